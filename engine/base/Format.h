#pragma once

#include "engine/base/Value.h"

#include <span>

namespace tarsk::engine {

/// Fills a composite format, for formats that are data (a script's, a text table's). Formats in code use fmt.
///
/// An item is "{index[,width][:form]}", and "{{" and "}}" are braces. A negative width pads on the right. The forms,
/// for numbers only, are D, X, F, N, P and G with an optional precision, and pictures such as "00" or "0.##".
/// Throws `Error` for a malformed format or an index without a value.
std::string FormatValues(std::string_view format, std::span<const Value> values);

std::string Format(std::string_view format, const auto&... values) {
    return FormatValues(format, Values{Value(values)...});
}

} // namespace tarsk::engine
