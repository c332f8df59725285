#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarsk::engine {

/// The names of an enumeration and its members, as templates and scripts write them. An enumeration states them in
/// a function `EnumType DescribeEnum(TheEnum)` beside itself (a friend, when it is nested in a class).
struct EnumType {
    struct Member {
        template <class Enum>
        Member(std::string_view memberName, Enum member) : name(memberName), value(static_cast<int>(member)) {}

        std::string_view name;
        int value;
    };

    std::optional<int> Find(std::string_view member) const {
        for (const Member& candidate : members) {
            if (candidate.name == member) return candidate.value;
        }
        return std::nullopt;
    }

    /// The number, for a value that names no member.
    std::string NameOf(int value) const {
        for (const Member& member : members) {
            if (member.value == value) return std::string(member.name);
        }
        return std::to_string(value);
    }

    std::string_view name;
    std::vector<Member> members;
};

template <class T>
concept DescribedEnum = std::is_enum_v<T> && requires(T value) {
    DescribeEnum(value);
};

template <DescribedEnum Enum>
const EnumType& EnumOf() {
    static const EnumType type = DescribeEnum(Enum{});
    return type;
}

template <DescribedEnum Enum>
std::string NameOf(Enum value) {
    return EnumOf<Enum>().NameOf(static_cast<int>(value));
}

} // namespace tarsk::engine
