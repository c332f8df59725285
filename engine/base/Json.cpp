#include "engine/base/Json.h"

#include "engine/base/Error.h"

#include <nlohmann/json.hpp>

namespace tarsk::engine {
namespace {

/// Copying, comparing and printing a document all recurse, so its depth is bounded before it is built.
bool NestsTooDeeply(std::string_view text) {
    constexpr int kMaxDepth = 128;
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            inString = !inString;
        } else if (inString) {
            if (c == '\\') ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

Json ParseJson(std::string_view text) {
    if (NestsTooDeeply(text)) throw Error("the JSON nests too deeply");
    try {
        return Json::parse(text);
    } catch (const Json::exception& failure) {
        const std::string_view message = failure.what();
        throw Error("{}", message.substr(message.find(' ') + 1));
    }
}

std::optional<Json> ParseJsonObject(std::string_view text) {
    if (NestsTooDeeply(text)) return std::nullopt;
    Json value = Json::parse(text, nullptr, false);
    if (!value.is_object()) return std::nullopt;
    return std::optional<Json>(std::in_place, std::move(value));
}

std::string JsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string TextOf(const Json& value) {
    return value.is_string() ? value.get<std::string>() : JsonText(value);
}

std::optional<std::optional<std::string>> MemberText(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    if (found->is_null()) return std::optional<std::string>();
    return TextOf(*found);
}

} // namespace tarsk::engine
