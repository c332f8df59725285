/*
 * Chooses at compile time how a member of each type is read from a template and how it is carried
 * over when objects are copied. Load and CopyOf are the ways in. The codecs for optionals, lists,
 * maps and records call them again for their contents, so nested types work to any depth.
 * References end in CandidatesFor when loading and in Copies::Of when copying.
 */
#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/EnumType.h"
#include "engine/base/Math.h"
#include "engine/scene/OperationCall.h"
#include "engine/scene/Source.h"
#include "engine/scene/TypeInfo.h"

#include <map>

namespace tarsk::engine {

/// How a member of type `T` is read from a template: `static T Load(const Source&)`. A type that can refer to objects
/// also has `static T Copy(const T&, const Copies&)`.
template <class T>
struct Codec;

// Codec has no general definition, so a type without a specialization simply fails this test. The
// containers below require it of their items, so a vector of an unsupported type is not loadable
// either.
template <class T>
concept Loadable = requires(const Source& source) {
    Codec<T>::Load(source);
};

template <class T>
T Load(const Source& source) {
    return Codec<T>::Load(source);
}

// Copy is optional: a codec without one, such as that for numbers or text, has its value copied as
// it is.
template <class T>
T CopyOf(const T& value, const Copies& copies) {
    if constexpr (requires { Codec<T>::Copy(value, copies); }) {
        return Codec<T>::Copy(value, copies);
    } else {
        return value;
    }
}

// Declared here because the record codec below calls it.
template <class T>
const TypeInfo& RegisterType();

/// What a reference leads to, in the order of preference: the object itself, then its components or the part that
/// stands for an asset.
std::vector<Object*> CandidatesFor(const Source& reference);

template <class T>
requires std::is_arithmetic_v<T>
struct Codec<T> {
    static T Load(const Source& source) {
        // bool counts as an integral type too, so it has to be singled out first.
        if constexpr (std::same_as<T, bool>) {
            return source.AsBool();
        } else if constexpr (std::integral<T>) {
            using Limits = std::numeric_limits<T>;
            // The type's own limits bound the value: std::uint8_t takes 0 to 255. For
            // std::uint64_t the upper bound is cut to INT64_MAX, the largest signed 64-bit number.
            return static_cast<T>(source.AsInteger(Limits::min(), std::min<std::uint64_t>(Limits::max(), INT64_MAX)));
        } else {
            return static_cast<T>(source.AsNumber());
        }
    }
};

template <>
struct Codec<std::string> {
    static std::string Load(const Source& source) { return source.AsText(); }
};

template <>
struct Codec<Value> {
    static Value Load(const Source& source) { return source.AsValue(); }
};

template <DescribedEnum Enum>
struct Codec<Enum> {
    static Enum Load(const Source& source) {
        // Enums are stored by the name of the member, not by its number.
        const std::optional<int> value = EnumOf<Enum>().Find(source.AsText());
        if (!value) source.Fail(fmt::format("{} has no member \"{}\"", EnumOf<Enum>().name, source.AsText()));
        return static_cast<Enum>(*value);
    }
};

/// [x, y], [x, y, z] and so on.
template <glm::length_t Size>
struct Codec<glm::vec<Size, float>> {
    static glm::vec<Size, float> Load(const Source& source) {
        glm::vec<Size, float> vector;
        // Size is both the least and the greatest count, so a Vector3 takes exactly three numbers.
        const std::vector<float> numbers = source.AsNumbers(Size, Size);
        for (glm::length_t i = 0; i < Size; ++i) vector[i] = numbers[i];
        return vector;
    }
};

/// Euler angles.
template <>
struct Codec<Quaternion> {
    static Quaternion Load(const Source& source) { return FromEuler(engine::Load<Vector3>(source)); }
};

/// "#rrggbb", "#rrggbbaa", or a list of three or four channels from 0 to 1.
template <>
struct Codec<Color> {
    static Color Load(const Source& source);
};

/// [x, y, width, height].
template <>
struct Codec<Rect> {
    // Goes through Vector4, and so needs exactly four numbers.
    static Rect Load(const Source& source) {
        const auto numbers = engine::Load<Vector4>(source);
        return {numbers.x, numbers.y, numbers.z, numbers.w};
    }
};

/// "#path/to/child" ("#" is the root), "folder/asset.png", "folder/asset.atlas#part", or null.
template <std::derived_from<Object> T>
struct Codec<T*> {
    // The first candidate of the right type wins. For a reference to a scene object, a T of
    // SceneObject gives the object itself and a component type gives the first such component in
    // its list. A null candidate fails the cast and is skipped. Nothing is returned after Fail, so
    // it must not come back.
    static T* Load(const Source& source) {
        if (source.IsNull()) return nullptr;
        for (Object* candidate : CandidatesFor(source)) {
            if (T* match = dynamic_cast<T*>(candidate)) return match;
        }
        source.Fail(fmt::format("\"{}\" is no {}", source.AsText(), TypeOf<T>().ShortName()));
    }
    static T* Copy(T* object, const Copies& copies) { return copies.Of(object); }
};

// Loads and copies through the plain pointer, so the same references are accepted.
template <class T>
struct Codec<Handle<T>> {
    static Handle<T> Load(const Source& source) { return engine::Load<T*>(source); }
    static Handle<T> Copy(const Handle<T>& object, const Copies& copies) { return copies.Of(object.Get()); }
};

template <Loadable T>
struct Codec<std::optional<T>> {
    // Null is taken as "no value" before the codec of T sees it, so an optional pointer loads as
    // empty rather than as holding a null pointer.
    static std::optional<T> Load(const Source& source) {
        return source.IsNull() ? std::nullopt : std::optional(engine::Load<T>(source));
    }
    static std::optional<T> Copy(const std::optional<T>& value, const Copies& copies) {
        return value ? std::optional(CopyOf(*value, copies)) : std::nullopt;
    }
};

template <Loadable T>
struct Codec<std::vector<T>> {
    static std::vector<T> Load(const Source& source) {
        std::vector<T> items;
        for (const Source& item : source.AsList()) items.push_back(engine::Load<T>(item));
        return items;
    }
    // Copies item by item, so that references inside the items go through the copies too.
    static std::vector<T> Copy(const std::vector<T>& items, const Copies& copies) {
        std::vector<T> copied;
        copied.reserve(items.size());
        for (const T& item : items) copied.push_back(CopyOf(item, copies));
        return copied;
    }
};

template <Loadable T, class Order>
struct Codec<std::map<std::string, T, Order>> {
    using Map = std::map<std::string, T, Order>;

    static Map Load(const Source& source) {
        Map items;
        // emplace keeps the first item if a name comes twice.
        for (const auto& [name, item] : source.AsMembers()) items.emplace(name, engine::Load<T>(item));
        return items;
    }
    // The map is taken by value and is itself the copy: names stay, and each item is replaced in
    // place.
    static Map Copy(Map items, const Copies& copies) {
        for (auto& [name, item] : items) item = CopyOf(item, copies);
        return items;
    }
};

/// A list of `OperationCall`s. A copy keeps those alone: what code added belongs to the original.
template <Literal Name, class... Args>
struct Codec<Delegate<Name, void(Args...)>> {
    using Callback = Delegate<Name, void(Args...)>;

    static Callback Load(const Source& source) {
        Callback callback;
        // Each entry adds one call, so the calls stand in the delegate in the order of the list.
        for (const Source& item : source.AsList()) callback += OperationCall::Load(item);
        return callback;
    }
    static Callback Copy(const Callback& callback, const Copies& copies) {
        Callback copied;
        for (const auto& member : callback.Members()) {
            if (const auto* call = member->template target<OperationCall>()) {
                // The target goes through the copies like any other reference, while the operation
                // and its argument are carried over unchanged.
                copied += OperationCall{copies.Of(call->target.Get()), call->operation, call->argument};
            }
        }
        return copied;
    }
};

// A record must be default constructible and copyable, since loading starts from an empty one and
// copying from a full duplicate. Rect is excluded because it has its own codec, which reads a
// list.
template <class T>
concept Record = Described<T> && std::semiregular<T> && !std::same_as<T, Rect>;

/// A JSON object with the record's own described members.
template <Record T>
struct Codec<T> {
    static T Load(const Source& source) {
        // Members that LoadMembers does not set keep the defaults of the type.
        T record{};
        LoadMembers(RegisterType<T>(), &record, source);
        return record;
    }
    static T Copy(T record, const Copies& copies) {
        // Duplicates the whole record first, so a member that CopyMembers leaves alone still has
        // the original's value.
        T copied = record;
        CopyMembers(RegisterType<T>(), &record, &copied, copies);
        return copied;
    }
};

} // namespace tarsk::engine
