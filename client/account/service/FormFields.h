#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarsk {

/// The form fields of one account-service request: pairs in the order in which they were first set. Setting a key
/// again replaces its value in place; removing one leaves the others in their order. A value may be absent, which,
/// like an empty one, is not sent.
class FormFields {
public:
    using Pair = std::pair<std::string, std::optional<std::string>>;

    FormFields() = default;
    FormFields(std::initializer_list<Pair> pairs) {
        for (const Pair& pair : pairs) Set(pair.first, pair.second);
    }

    void Set(std::string_view key, std::optional<std::string> value);
    /// Only when the key is not there yet.
    void Add(std::string_view key, std::optional<std::string> value);
    void Remove(std::string_view key);
    bool Contains(std::string_view key) const;
    /// None when the key is missing or its value absent.
    std::optional<std::string> Get(std::string_view key) const;

    const std::vector<Pair>& Pairs() const { return pairs_; }
    bool Empty() const { return pairs_.empty(); }

private:
    std::vector<Pair> pairs_;
};

} // namespace tarsk
