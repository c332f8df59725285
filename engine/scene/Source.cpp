/*
 * Reads JSON values as the types that callers ask for and turns a mismatch into an error with a
 * place. A reader checks the kind of the value and calls Fail, which has Place search the document
 * for it. Lists, members and lookups hand out further sources that point into the same document
 * and share the resolver and the top. Failures from outside, such as the resolver's, come in
 * through Attribute and get their place in Reattribute.
 */
#include "engine/scene/Source.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace tarsk::engine {
namespace {

// A separate type lets Reattribute tell a failure that already names its place.
class PlacedError final : public Error {
public:
    using Error::Error;
};

/// Appends the steps from `node` down to `target` to `place`; false, with `place` as it was, when it holds no such
/// value.
bool AppendPath(const Json& node, const Json* target, std::string& place) {
    // Addresses are compared, not contents, so two equal numbers in a list are told apart.
    if (&node == target) return true;
    const std::size_t kept = place.size();
    if (node.is_object()) {
        for (auto member = node.begin(); member != node.end(); ++member) {
            // An empty place takes no dot. For the last item of {"a": {"b": [1, 2, 3]}} it grows
            // from "a" to "a.b" to "a.b[2]", and a wrong branch is cut back to the old length.
            place += kept == 0 ? member.key() : fmt::format(".{}", member.key());
            if (AppendPath(member.value(), target, place)) return true;
            place.resize(kept);
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            place += fmt::format("[{}]", i);
            if (AppendPath(node[i], target, place)) return true;
            place.resize(kept);
        }
    }
    return false;
}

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
    return Number(*value_);
}

double Source::Number(const Json& value) const {
    if (!value.is_number()) Fail("expected a number");
    const double number = value.get<double>();
    // The negated test also refuses NaN. The bound is that of float, so the cast in AsNumbers
    // stays in range; 1e39 fails here.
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
    // A list or an object ends up in AsNumber, which fails.
    return value_->is_boolean() ? Value(AsBool()) : Value(AsNumber());
}

Object& Source::AsObject() const {
    Object* object = nullptr;
    // Attribute returns only when the resolver gave an object, so the pointer is set below. A
    // failure of AsText already has its place and passes unchanged.
    Attribute([&] { object = &(*resolver_)(AsText()); });
    return *object;
}

std::vector<float> Source::AsNumbers(std::size_t least, std::size_t most) const {
    if (!IsList() || value_->size() < least || value_->size() > most) {
        Fail(least == most ? fmt::format("expected a list of {} numbers", least)
                           : fmt::format("expected a list of {} to {} numbers", least, most));
    }
    std::vector<float> numbers;
    // A wrong item fails at the place of the list.
    for (const Json& item : *value_) numbers.push_back(static_cast<float>(Number(item)));
    return numbers;
}

std::vector<Source> Source::AsList() const {
    if (!IsList()) Fail("expected a list");
    std::vector<Source> items;
    for (const Json& item : *value_) items.push_back(Below(item));
    return items;
}

std::vector<std::pair<std::string, Source>> Source::AsMembers() const {
    if (!value_->is_object()) Fail("expected an object");
    std::vector<std::pair<std::string, Source>> members;
    members.reserve(value_->size());
    for (const auto& [name, value] : value_->items()) members.emplace_back(name, Below(value));
    return members;
}

std::vector<std::string_view> Source::MemberNames() const {
    if (!value_->is_object()) Fail("expected an object");
    std::vector<std::string_view> names;
    names.reserve(value_->size());
    for (auto member = value_->begin(); member != value_->end(); ++member) names.emplace_back(member.key());
    return names;
}

std::optional<Source> Source::Find(std::string_view member) const {
    if (!value_->is_object()) Fail("expected an object");
    const auto found = value_->find(member);
    // A member that is present but null gives a source, not an empty result.
    return found == value_->end() ? std::nullopt : std::optional(Below(*found));
}

Source Source::operator[](std::string_view member) const {
    std::optional<Source> found = Find(member);
    if (!found) Fail(fmt::format("\"{}\" is missing", member));
    return *std::move(found);
}

void Source::Allow(std::initializer_list<std::string_view> members) const {
    for (const std::string_view name : MemberNames()) {
        if (std::ranges::find(members, name) == members.end()) Fail(fmt::format("unknown field \"{}\"", name));
    }
}

std::string Source::Place() const {
    std::string place = topPlace_ ? *topPlace_ : std::string();
    AppendPath(*top_, value_, place);
    return place;
}

void Source::Fail(std::string_view reason) const {
    const std::string place = Place();
    throw PlacedError("{}{}{}", place, place.empty() ? "" : ": ", reason);
}

void Source::Reattribute(const Error& failure) const {
    // The bare throw passes on the failure being handled with its own type; throwing `failure`
    // would copy it as a plain `Error`.
    if (dynamic_cast<const PlacedError*>(&failure)) throw;
    Fail(failure.what());
}

} // namespace tarsk::engine
