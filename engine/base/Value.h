#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarsk::engine {

/// A plain value whose type is known at run time only: the argument of a message or of a composite format.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(std::same_as<bool> auto flag) : value_(flag) {}
    template <std::integral Integer, class = std::enable_if_t<!std::same_as<Integer, bool>>>
    Value(Integer number) : value_(static_cast<std::int64_t>(number)) {}
    /// Keeps the decimal that the float stands for: 0.1f stays 0.1.
    Value(float number);
    Value(double number) : value_(number) {}
    Value(std::string text) : value_(std::move(text)) {}
    Value(std::string_view text) : value_(std::string(text)) {}
    Value(const char* text) : value_(std::string(text)) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }
    std::optional<bool> AsBool() const;
    std::optional<double> AsNumber() const;
    /// Also for a floating-point number that is whole.
    std::optional<std::int64_t> AsInteger() const;
    const std::string* AsText() const { return std::get_if<std::string>(&value_); }

    /// Empty for none, "True" or "False", or the shortest decimal that reads back as the same number.
    std::string ToText() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string> value_;
};

/// As the last parameter of a described operation, takes all the remaining arguments of a script's call.
struct Values : std::vector<Value> {
    using std::vector<Value>::vector;
};

} // namespace tarsk::engine
