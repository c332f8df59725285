#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tarsk::engine {

/// Keeps its members in their order. A source file that looks inside one includes <nlohmann/json.hpp>.
using Json = nlohmann::ordered_json;

/// Throws `Error` with the place for text that is not JSON, or that nests deeply enough to exhaust the stack.
Json ParseJson(std::string_view text);
/// None when the text is anything but a JSON object.
std::optional<Json> ParseJsonObject(std::string_view text);

/// Compact text. Invalid UTF-8 becomes U+FFFD instead of failing.
std::string JsonText(const Json& value);
/// A string as it is, and anything else as its JSON text.
std::string TextOf(const Json& value);
/// A member of an object by its text form, for answers where a missing member and a null one mean different things:
/// none when it is missing, an empty optional when it is null.
std::optional<std::optional<std::string>> MemberText(const Json& object, std::string_view key);

} // namespace tarsk::engine
