/*
 * Converts a value of run-time type to the type a caller asks for, giving nothing where the kinds
 * do not match. ToText builds on these conversions, and their order there decides the form of the
 * text.
 */
#include "engine/base/Value.h"

#include "engine/base/Text.h"

#include <fmt/core.h>

#include <cmath>

namespace tarsk::engine {

// Widening 0.1f directly would give 0.10000000149; its shortest decimal, "0.1", is parsed as a
// double instead.
Value::Value(float number) : value_(ParseNumber<double>(fmt::format("{}", number)).value_or(number)) {}

std::optional<bool> Value::AsBool() const {
    const bool* flag = std::get_if<bool>(&value_);
    return flag ? std::optional(*flag) : std::nullopt;
}

std::optional<double> Value::AsNumber() const {
    if (const auto* integer = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*integer);
    if (const auto* number = std::get_if<double>(&value_)) return *number;
    return std::nullopt;
}

std::optional<std::int64_t> Value::AsInteger() const {
    if (const auto* integer = std::get_if<std::int64_t>(&value_)) return *integer;
    const auto* number = std::get_if<double>(&value_);
    // The bound keeps the cast defined, and NaN fails the comparison.
    if (number && std::abs(*number) < 0x1p63 && *number == std::trunc(*number)) {
        return static_cast<std::int64_t>(*number);
    }
    return std::nullopt;
}

std::string Value::ToText() const {
    if (const std::string* text = AsText()) return *text;
    if (const auto flag = AsBool()) return *flag ? "True" : "False";
    // Whole doubles end here too, so 1e17 shows all its digits and no exponent.
    if (const auto integer = AsInteger()) return std::to_string(*integer);
    if (const auto number = AsNumber()) return fmt::format("{}", *number);
    return {};
}

} // namespace tarsk::engine
