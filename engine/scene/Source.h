#pragma once

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Value.h"

#include <functional>
#include <initializer_list>
#include <memory>

namespace tarsk::engine {

class Object;

/// A value in a JSON asset, which knows its place in the file. Asking it for what it is not throws an `Error` that
/// names that place. It refers to the document and the resolver, and lives no longer than they do.
class Source {
public:
    /// Gives the object that a reference names, or throws `Error`.
    using Resolver = std::function<Object&(std::string_view reference)>;

    Source(const Json& value, const Resolver& resolver, std::string place = {})
        : Source(value, resolver, value,
                 place.empty() ? nullptr : std::make_shared<const std::string>(std::move(place))) {}

    bool IsNull() const;
    bool IsText() const;
    bool IsList() const;

    bool AsBool() const;
    double AsNumber() const;
    /// Fails for a fraction and outside the range.
    std::int64_t AsInteger(std::int64_t min, std::int64_t max) const;
    const std::string& AsText() const;
    Value AsValue() const;
    /// What the text refers to.
    Object& AsObject() const;
    /// A list of `least` to `most` numbers.
    std::vector<float> AsNumbers(std::size_t least, std::size_t most) const;
    std::vector<Source> AsList() const;
    std::vector<std::pair<std::string, Source>> AsMembers() const;
    /// The names of the members alone, which stay valid as long as the document.
    std::vector<std::string_view> MemberNames() const;

    std::optional<Source> Find(std::string_view member) const;
    /// Fails when the member is missing.
    Source operator[](std::string_view member) const;
    /// Fails for a member with any other name.
    void Allow(std::initializer_list<std::string_view> members) const;

    const Resolver& GetResolver() const { return *resolver_; }
    Source WithResolver(const Resolver& resolver) const { return {*value_, resolver, *top_, topPlace_}; }
    Source WithPlace(std::string place) const { return {*value_, *resolver_, std::move(place)}; }

    [[noreturn]] void Fail(std::string_view reason) const;
    /// Runs `work`, and gives this place to a failure that has none yet.
    template <class Work>
    void Attribute(Work&& work) const {
        try {
            std::forward<Work>(work)();
        } catch (const Error& failure) {
            Reattribute(failure);
        }
    }

private:
    Source(const Json& value, const Resolver& resolver, const Json& top, std::shared_ptr<const std::string> topPlace)
        : value_(&value), resolver_(&resolver), top_(&top), topPlace_(std::move(topPlace)) {}

    Source Below(const Json& value) const { return {value, *resolver_, *top_, topPlace_}; }
    /// As a failure names it: "a.b[2]" below the place that was given.
    std::string Place() const;
    /// Called while `failure` is being handled: throws it again when it names its place, or else with this one.
    [[noreturn]] void Reattribute(const Error& failure) const;
    double Number(const Json& value) const;

    const Json* value_;
    const Resolver* resolver_;
    // Most values never fail, so a value's own place is only worked out when one does: from the value that was given
    // a place, which holds this one, down to it.
    const Json* top_;
    std::shared_ptr<const std::string> topPlace_;
};

} // namespace tarsk::engine
