#include "engine/base/Format.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"

#include <algorithm>
#include <cmath>

namespace tarsk::engine {
namespace {

constexpr int kMaxWidth = 10'000;
constexpr std::size_t kNone = std::string_view::npos;

/// The digits of a number's magnitude, halves rounded away from zero.
std::string Fixed(double number, std::size_t decimals) {
    const double scale = std::pow(10.0, static_cast<double>(decimals));
    const double rounded = std::round(std::abs(number) * scale) / scale;
    return fmt::format("{:.{}f}", std::isfinite(rounded) ? rounded : std::abs(number), decimals);
}

std::string Grouped(std::string digits) {
    for (std::size_t at = std::min(digits.find('.'), digits.size()); at > 3; at -= 3) digits.insert(at - 3, 1, ',');
    return digits;
}

std::string Signed(double number, const std::string& digits) {
    return number < 0 && digits.find_first_of("123456789") != kNone ? "-" + digits : digits;
}

std::string Picture(double number, std::string_view picture) {
    const std::size_t first = picture.find_first_of("0#.");
    if (first == kNone) return std::string(picture);
    const std::size_t end = std::min(picture.find_first_not_of("0#.,", first), picture.size());
    const std::string_view places = picture.substr(first, end - first);
    const std::string_view whole = places.substr(0, places.find('.'));
    const std::string_view fraction = places.substr(std::min(whole.size() + 1, places.size()));
    if (Contains(picture, "%")) number *= 100;

    std::string digits = Fixed(number, fraction.size());
    for (std::size_t i = fraction.size(); i > 0 && fraction[i - 1] == '#' && digits.ends_with('0'); --i) {
        digits.pop_back();
    }
    if (digits.ends_with('.')) digits.pop_back();
    if (digits.starts_with('0')) digits.erase(0, 1);
    const std::size_t present = std::min(digits.find('.'), digits.size());
    const auto wanted = static_cast<std::size_t>(std::ranges::count(whole, '0'));
    if (present < wanted) digits.insert(0, wanted - present, '0');
    if (Contains(whole, ",")) digits = Grouped(digits);
    return fmt::format("{}{}{}", picture.substr(0, first), Signed(number, digits), picture.substr(end));
}

std::string InForm(const Value& value, std::string_view form) {
    const std::optional<double> number = value.AsNumber();
    if (form.empty() || !number || !std::isfinite(*number)) return value.ToText();

    const char letter = Upper(form.substr(0, 1)).front();
    const std::optional<std::uint8_t> precision = ParseNumber<std::uint8_t>(form.substr(1));
    if (letter < 'A' || letter > 'Z' || (form.size() > 1 && !precision)) return Picture(*number, form);

    const std::optional<std::int64_t> integer = value.AsInteger();
    if (letter == 'D' && integer) return fmt::format("{:0{}}", *integer, precision.value_or(0) + (*integer < 0));
    if (letter == 'X' && integer) {
        const std::string digits = fmt::format("{:0{}x}", static_cast<std::uint64_t>(*integer), precision.value_or(0));
        return form.front() == 'X' ? Upper(digits) : digits;
    }
    if (letter == 'F') return Signed(*number, Fixed(*number, precision.value_or(2)));
    if (letter == 'N') return Signed(*number, Grouped(Fixed(*number, precision.value_or(2))));
    if (letter == 'P') return Signed(*number, Grouped(Fixed(*number * 100, precision.value_or(2)))) + " %";
    if (letter == 'G') return precision ? fmt::format("{:.{}g}", *number, *precision) : value.ToText();
    throw Error("the form \"{}\" does not fit the number {}", form, value.ToText());
}

std::string Item(std::string_view item, std::span<const Value> values) {
    const std::size_t colon = item.find(':');
    const std::string_view place = item.substr(0, colon);
    const std::size_t comma = place.find(',');
    const auto index = ParseNumber<std::size_t>(place.substr(0, comma));
    const auto width = comma == kNone ? 0 : ParseNumber<int>(place.substr(comma + 1));
    if (!index || !width || *width < -kMaxWidth || *width > kMaxWidth) {
        throw Error("\"{{{}}}\" is not a format item", item);
    }
    if (*index >= values.size()) throw Error("the format item \"{{{}}}\" has no value", item);

    const std::string text = InForm(values[*index], colon == kNone ? "" : item.substr(colon + 1));
    const std::string padding(std::max(0, std::abs(*width) - static_cast<int>(DecodeUtf8(text).size())), ' ');
    return *width < 0 ? text + padding : padding + text;
}

} // namespace

std::string FormatValues(std::string_view format, std::span<const Value> values) {
    std::string result;
    for (std::size_t brace; (brace = format.find_first_of("{}")) != kNone;) {
        result += format.substr(0, brace);
        format.remove_prefix(brace);
        if (format.starts_with("{{") || format.starts_with("}}")) {
            result += format.front();
            format.remove_prefix(2);
            continue;
        }
        const std::size_t close = format.find('}');
        if (close == 0 || close == kNone) throw Error("the format has an unmatched brace");
        result += Item(format.substr(1, close - 1), values);
        format.remove_prefix(close + 1);
    }
    return result.append(format);
}

} // namespace tarsk::engine
