#include "engine/scene/Source.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace tarsk::engine {
namespace {

class PlacedError final : public Error {
public:
    using Error::Error;
};

} // namespace

bool Source::IsNull() const {
    return value_->is_null();
}

bool Source::IsText() const {
    return value_->is_string();
}

bool Source::IsList() const {
    return value_->is_array();
}

bool Source::AsBool() const {
    if (!value_->is_boolean()) Fail("expected true or false");
    return value_->get<bool>();
}

double Source::AsNumber() const {
    if (!value_->is_number()) Fail("expected a number");
    const double number = value_->get<double>();
    if (!(std::abs(number) <= std::numeric_limits<float>::max())) Fail("the number is too large");
    return number;
}

std::int64_t Source::AsInteger(std::int64_t min, std::int64_t max) const {
    const std::optional<std::int64_t> integer = Value(AsNumber()).AsInteger();
    if (!integer || *integer < min || *integer > max) Fail(fmt::format("expected an integer from {} to {}", min, max));
    return *integer;
}

const std::string& Source::AsText() const {
    if (!IsText()) Fail("expected a text");
    return value_->get_ref<const std::string&>();
}

Value Source::AsValue() const {
    if (IsNull()) return {};
    if (IsText()) return AsText();
    return value_->is_boolean() ? Value(AsBool()) : Value(AsNumber());
}

Object& Source::AsObject() const {
    Object* object = nullptr;
    Attribute([&] { object = &(*resolver_)(AsText()); });
    return *object;
}

std::vector<float> Source::AsNumbers(std::size_t least, std::size_t most) const {
    if (!IsList() || value_->size() < least || value_->size() > most) {
        Fail(least == most ? fmt::format("expected a list of {} numbers", least)
                           : fmt::format("expected a list of {} to {} numbers", least, most));
    }
    std::vector<float> numbers;
    for (const Json& item : *value_) numbers.push_back(static_cast<float>(Source(item, *resolver_, place_).AsNumber()));
    return numbers;
}

std::vector<Source> Source::AsList() const {
    if (!IsList()) Fail("expected a list");
    std::vector<Source> items;
    for (const Json& item : *value_) items.emplace_back(item, *resolver_, fmt::format("{}[{}]", place_, items.size()));
    return items;
}

std::vector<std::pair<std::string, Source>> Source::AsMembers() const {
    if (!value_->is_object()) Fail("expected an object");
    std::vector<std::pair<std::string, Source>> members;
    for (const auto& [name, value] : value_->items()) members.emplace_back(name, Member(name, value));
    return members;
}

std::optional<Source> Source::Find(std::string_view member) const {
    if (!value_->is_object()) Fail("expected an object");
    const auto found = value_->find(member);
    return found == value_->end() ? std::nullopt : std::optional(Member(member, *found));
}

Source Source::operator[](std::string_view member) const {
    std::optional<Source> found = Find(member);
    if (!found) Fail(fmt::format("\"{}\" is missing", member));
    return *std::move(found);
}

void Source::Allow(std::initializer_list<std::string_view> members) const {
    for (const auto& [name, value] : AsMembers()) {
        if (std::ranges::find(members, name) == members.end()) Fail(fmt::format("unknown field \"{}\"", name));
    }
}

Source Source::Member(std::string_view name, const Json& value) const {
    return {value, *resolver_, place_.empty() ? std::string(name) : fmt::format("{}.{}", place_, name)};
}

void Source::Fail(std::string_view reason) const {
    throw PlacedError("{}{}{}", place_, place_.empty() ? "" : ": ", reason);
}

void Source::Attribute(const std::function<void()>& work) const try { work(); } catch (const PlacedError&) {
    throw;
} catch (const Error& failure) {
    Fail(failure.what());
}

} // namespace tarsk::engine
