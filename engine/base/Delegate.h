#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace tarsk::engine {

/// A string literal as a template argument.
template <std::size_t Size>
struct Literal {
    constexpr Literal(const char (&text)[Size]) { std::copy_n(text, Size, characters); }
    constexpr std::string_view View() const { return {characters, Size - 1}; }

    char characters[Size];
};

template <Literal Name, class Signature>
class Delegate;

/// A callback: an immutable list of functions that are called in order. `Name` is the type's name for scripts.
///
/// Copies are cheap and compare equal; two delegates made from the same function do not. A failing member stops the
/// rest. A member may replace the very delegate that is calling it.
template <Literal Name, class Result, class... Args>
class Delegate<Name, Result(Args...)> {
public:
    using Member = std::shared_ptr<const std::function<Result(Args...)>>;
    static constexpr std::string_view kName = Name.View();

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class Function, class = std::enable_if_t<std::is_invocable_r_v<Result, Function&, Args...>>>
    Delegate(Function function)
        : Delegate(List{std::make_shared<const std::function<Result(Args...)>>(std::move(function))}) {}

    template <Literal OtherName>
    Delegate(const Delegate<OtherName, Result(Args...)>& other)
        : Delegate(List(other.Members().begin(), other.Members().end())) {}

    explicit operator bool() const { return members_ != nullptr; }
    std::span<const Member> Members() const { return members_ ? std::span(*members_) : std::span<const Member>(); }

    /// Gives the last member's result. An empty delegate does nothing and gives the default value.
    Result operator()(Args... args) const {
        const auto members = members_;
        if (!members) return Result();
        for (std::size_t i = 0; i + 1 < members->size(); ++i) (*(*members)[i])(args...);
        return (*members->back())(args...);
    }

    friend Delegate operator+(const Delegate& left, const Delegate& right) {
        List members(left.Members().begin(), left.Members().end());
        members.insert(members.end(), right.Members().begin(), right.Members().end());
        return Delegate(std::move(members));
    }

    /// Removes the last occurrence of `right`.
    friend Delegate operator-(const Delegate& left, const Delegate& right) {
        List members(left.Members().begin(), left.Members().end());
        const auto found = std::ranges::find_end(members, right.Members());
        members.erase(found.begin(), found.end());
        return Delegate(std::move(members));
    }

    Delegate& operator+=(const Delegate& other) { return *this = *this + other; }
    Delegate& operator-=(const Delegate& other) { return *this = *this - other; }
    bool operator==(const Delegate& other) const { return std::ranges::equal(Members(), other.Members()); }

private:
    using List = std::vector<Member>;

    explicit Delegate(List members)
        : members_(members.empty() ? nullptr : std::make_shared<const List>(std::move(members))) {}

    std::shared_ptr<const List> members_;
};

using Action = Delegate<"Action", void()>;

} // namespace tarsk::engine
