#pragma once

#include "engine/base/Bytes.h"
#include "engine/scene/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct lua_State;

namespace tarsk {

namespace script {
struct Interpreter;
struct Life;
} // namespace script

/// A byte string that scripts receive as one string of exactly these bytes, zero bytes included.
struct LuaStringBuffer {
    bool operator==(const LuaStringBuffer&) const = default;
    LuaStringBuffer() = default;
    explicit LuaStringBuffer(engine::Bytes bytes) : buffer(std::move(bytes)) {}
    explicit LuaStringBuffer(std::string_view text) : buffer(engine::ToBytes(text)) {}

    /// None reaches scripts as nil.
    std::optional<engine::Bytes> buffer;
};

/// A script value kept in the interpreter's registry for as long as a copy of the handle lives. Dropping the last copy
/// gives the reference back at the next script update, on the main thread. A handle of a runtime that has been closed
/// touches nothing.
class LuaRef {
public:
    LuaRef() = default;

    explicit operator bool() const { return reference_ != nullptr; }
    /// The registry reference; -1 for an empty handle or a closed runtime.
    int GetReference() const;
    /// Whether the runtime that it belongs to is still open.
    bool IsAlive() const;
    /// Pushes the value onto `L`, which must belong to the same interpreter; nil for an empty or stale handle.
    void Push(lua_State* L) const;
    /// Gives up the reference now; other copies become empty too.
    void Dispose();

    bool operator==(const LuaRef& other) const { return reference_ == other.reference_; }

protected:
    struct Reference;

    /// Takes a new reference on the value at the top of `L`'s stack and pops it.
    explicit LuaRef(lua_State* L);

    std::shared_ptr<Reference> reference_;
};

class LuaValue;
using LuaValues = std::vector<LuaValue>;

/// A handle on a script function.
class LuaFunctionRef : public LuaRef {
public:
    LuaFunctionRef() = default;
    /// A new handle on the function at `index`.
    LuaFunctionRef(lua_State* L, int index);

    /// A protected call with all results; none when it returned nothing. A failure throws `LuaScriptError`.
    /// A handle of a closed runtime logs a warning and gives none.
    std::optional<LuaValues> Call(const LuaValues& arguments) const;
    /// Without arguments. Not a default argument: `LuaValue` is not complete here.
    std::optional<LuaValues> Call() const;

    /// The interpreter state to call in, or none for a closed runtime.
    lua_State* BeginCall() const;
};

/// A handle on a script table.
class LuaTableRef : public LuaRef {
public:
    LuaTableRef() = default;
    LuaTableRef(lua_State* L, int index);

    /// The table's values as the generic reader gives them: entries 1 to n in order, then the others.
    LuaValues Values() const;
    /// A field read without metamethods.
    LuaValue Get(const std::string& key) const;
    /// A field written without metamethods; nothing for a closed runtime.
    void Set(const std::string& key, const LuaValue& value) const;
    /// Removes every entry.
    void Clear() const;
};

/// A host object as a script held it, by the class it had there.
struct LuaObject {
    /// The `engine::TypeInfo` of its exact class.
    const void* type = nullptr;
    /// Its address as that class; none once an engine object is destroyed.
    void* Address() const { return isObject && !object.Get() ? nullptr : address; }
    bool operator==(const LuaObject& other) const { return type == other.type && Address() == other.Address(); }

    void* address = nullptr;
    /// What keeps a shared record or a copy alive.
    std::shared_ptr<void> shared;
    /// For an engine object.
    engine::Handle<engine::Object> object;
    bool isObject = false;
    /// How an array reaches its elements, or an enumeration value its names.
    const void* access = nullptr;
    int value = 0;
};

/// Any script value, as the generic reader gives it: numbers are doubles, and an object stays what it is.
class LuaValue {
public:
    using Variant = std::variant<std::monostate, bool, double, std::string, LuaStringBuffer, LuaTableRef,
                                 LuaFunctionRef, LuaObject>;

    LuaValue() = default;
    LuaValue(std::nullptr_t) {}
    LuaValue(bool flag) : value_(flag) {}
    template <class Number>
    requires std::is_arithmetic_v<Number> &&(!std::is_same_v<Number, bool>)LuaValue(Number number)
        : value_(static_cast<double>(number)) {}
    LuaValue(std::string text) : value_(std::move(text)) {}
    LuaValue(const char* text) : value_(std::string(text)) {}
    LuaValue(std::string_view text) : value_(std::string(text)) {}
    LuaValue(LuaStringBuffer bytes) : value_(std::move(bytes)) {}
    /// An engine object; nil once it is destroyed.
    LuaValue(engine::Object* object);
    LuaValue(LuaTableRef table) : value_(std::move(table)) {}
    LuaValue(LuaFunctionRef function) : value_(std::move(function)) {}
    LuaValue(LuaObject object) : value_(std::move(object)) {}

    bool IsNil() const { return std::holds_alternative<std::monostate>(value_); }
    template <class T>
    const T* As() const {
        return std::get_if<T>(&value_);
    }
    const Variant& Get() const { return value_; }
    bool operator==(const LuaValue&) const = default;

private:
    Variant value_;
};

} // namespace tarsk
