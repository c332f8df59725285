#include "client/account/service/FormFields.h"

#include <algorithm>

namespace tarsk {

void FormFields::Set(std::string_view key, std::optional<std::string> value) {
    const auto found = std::ranges::find(pairs_, key, &Pair::first);
    if (found != pairs_.end()) {
        found->second = std::move(value);
    } else {
        pairs_.emplace_back(std::string(key), std::move(value));
    }
}

void FormFields::Add(std::string_view key, std::optional<std::string> value) {
    if (!Contains(key)) pairs_.emplace_back(std::string(key), std::move(value));
}

void FormFields::Remove(std::string_view key) {
    std::erase_if(pairs_, [&](const Pair& pair) { return pair.first == key; });
}

bool FormFields::Contains(std::string_view key) const {
    return std::ranges::find(pairs_, key, &Pair::first) != pairs_.end();
}

std::optional<std::string> FormFields::Get(std::string_view key) const {
    const auto found = std::ranges::find(pairs_, key, &Pair::first);
    return found != pairs_.end() ? found->second : std::nullopt;
}

} // namespace tarsk
