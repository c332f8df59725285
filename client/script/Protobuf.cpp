/*
 * Converts between Lua tables and protobuf messages by reflection, so no generated message classes
 * are needed. OpenProtobuf puts one Registry into a Lua userdata and gives it to the script
 * functions as their first upvalue, which is how they share a descriptor pool. A script has to
 * call register before encode or decode can find a type. Encoding goes from Encode through Fill to
 * SetValue, which calls Fill again for a nested message; decoding goes from Decode through
 * PushTable and PushValue in the same recursive way. Fill and SetValue leave the Lua stack
 * balanced, while PushTable and PushValue leave one new value on top.
 */
#include "client/script/Interpreter.h"

#include <fmt/core.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

/// The module "protobuf_c": messages described by descriptor sets that scripts register, encoded from tables and
/// decoded into tables. Enumeration values go by name, and are also taken as numbers; repeated fields are arrays.
namespace tarsk::script {
namespace {

namespace pb = google::protobuf;

/// The types that scripts registered in this interpreter. It ends with the interpreter.
struct Registry {
    // Declared before the factory because the factory refers to it: members are destroyed in
    // reverse order, so the pool outlives the factory.
    pb::DescriptorPool pool;
    // Owns the prototypes that Encode and Decode create messages from, so those messages have to
    // be destroyed before the registry is.
    pb::DynamicMessageFactory factory{&pool};
};

// Works only inside a closure that OpenProtobuf made, since it takes the registry from upvalue 1
// without checking its type.
Registry& RegistryOf(lua_State* L) {
    return *static_cast<Registry*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Looks up the full name, package included and without a leading dot. The dereference at the end
// relies on RaiseError not returning. The descriptor belongs to the pool and lives as long as the
// registry.
const pb::Descriptor& MessageType(lua_State* L, int index) {
    const char* name = luaL_checkstring(L, index);
    const pb::Descriptor* type = RegistryOf(L).pool.FindMessageTypeByName(name);
    if (!type) RaiseError(L, fmt::format("protobuf_c: no message type {} is registered", name));
    return *type;
}

// Declared early because SetValue and Fill call each other for nested messages.
void Fill(lua_State* L, int table, pb::Message& message);

/// Sets one value of a field from the value at the top of the stack.
void SetValue(lua_State* L, pb::Message& message, const pb::FieldDescriptor& field) {
    const pb::Reflection& reflection = *message.GetReflection();
    const bool repeated = field.is_repeated();
    // Called only by the numeric cases. lua_isnumber also accepts a string that converts to a
    // number, so "12" works as 12.
    const auto number = [&] {
        if (!lua_isnumber(L, -1)) RaiseError(L, fmt::format("protobuf_c: {} takes a number", field.full_name()));
        return lua_tonumber(L, -1);
    };
    switch (field.cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32: {
        // Clamping comes before the cast because converting an out-of-range double to an integer
        // is undefined in C++. 3e9 is stored as 2147483647, and 2.7 is cut to 2.
        const auto value = static_cast<std::int32_t>(std::clamp(number(), -2147483648.0, 2147483647.0));
        repeated ? reflection.AddInt32(&message, &field, value) : reflection.SetInt32(&message, &field, value);
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_INT64: {
        // The bounds lie a little inside the 64-bit range on purpose: the largest int64 has no
        // exact double and would round up to 2^63, which no longer fits. 9.2e18 is below that
        // limit.
        const auto value = static_cast<std::int64_t>(std::clamp(number(), -9.2e18, 9.2e18));
        repeated ? reflection.AddInt64(&message, &field, value) : reflection.SetInt64(&message, &field, value);
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_UINT32: {
        // A negative number becomes 0 instead of wrapping round to a large one.
        const auto value = static_cast<std::uint32_t>(std::clamp(number(), 0.0, 4294967295.0));
        repeated ? reflection.AddUInt32(&message, &field, value) : reflection.SetUInt32(&message, &field, value);
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_UINT64: {
        const auto value = static_cast<std::uint64_t>(std::clamp(number(), 0.0, 1.8e19));
        repeated ? reflection.AddUInt64(&message, &field, value) : reflection.SetUInt64(&message, &field, value);
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_DOUBLE: {
        const double value = number();
        repeated ? reflection.AddDouble(&message, &field, value) : reflection.SetDouble(&message, &field, value);
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_FLOAT: {
        // A double beyond the range of float is brought back to ±3.4e38 first, so an infinity is
        // stored as a large finite value.
        const auto value = static_cast<float>(std::clamp(number(), -3.4e38, 3.4e38));
        repeated ? reflection.AddFloat(&message, &field, value) : reflection.SetFloat(&message, &field, value);
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_BOOL: {
        // Follows Lua's truth rule and so accepts any type: false is false, but 0 and the empty
        // string are true.
        const bool value = lua_toboolean(L, -1) != 0;
        repeated ? reflection.AddBool(&message, &field, value) : reflection.SetBool(&message, &field, value);
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_STRING: {
        std::size_t length = 0;
        // lua_tolstring turns a number on the stack into a string in place. The slot is a copy of
        // the table's entry, so the script's table keeps its number. The length is passed on,
        // which lets bytes fields hold zero bytes.
        const char* text = lua_tolstring(L, -1, &length);
        if (!text) RaiseError(L, fmt::format("protobuf_c: {} takes a string", field.full_name()));
        std::string value(text, length);
        repeated ? reflection.AddString(&message, &field, std::move(value))
                 : reflection.SetString(&message, &field, std::move(value));
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_ENUM: {
        // Tests the exact Lua type, unlike the numeric fields: the string "1" is looked up as a
        // name, not as the number 1. The clamp keeps the cast to int defined.
        const pb::EnumValueDescriptor* value =
            lua_type(L, -1) == LUA_TNUMBER
                ? field.enum_type()->FindValueByNumber(static_cast<int>(std::clamp(lua_tonumber(L, -1), -2e9, 2e9)))
                : field.enum_type()->FindValueByName(luaL_checkstring(L, -1));
        if (!value) {
            RaiseError(L, fmt::format("protobuf_c: {} has no such value of {}", field.full_name(),
                                      field.enum_type()->full_name()));
        }
        repeated ? reflection.AddEnum(&message, &field, value) : reflection.SetEnum(&message, &field, value);
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_MESSAGE: {
        if (!lua_istable(L, -1)) RaiseError(L, fmt::format("protobuf_c: {} takes a table", field.full_name()));
        // MutableMessage marks the field as present, so an empty table still encodes an empty
        // nested message, whereas a nil leaves the field out.
        pb::Message* inner =
            repeated ? reflection.AddMessage(&message, &field) : reflection.MutableMessage(&message, &field);
        // The nested table's absolute index is passed because Fill pushes values, which would
        // shift a relative index such as -1.
        Fill(L, lua_gettop(L), *inner);
        break;
    }
    }
}

// Walks the fields of the message type rather than the keys of the table, so keys that match no
// field are ignored. `table` must be an absolute stack index. In a oneof, the member declared last
// wins when the table holds several, as setting one clears the others.
void Fill(lua_State* L, int table, pb::Message& message) {
    const pb::Descriptor& type = *message.GetDescriptor();
    // Lua promises a C function only a limited number of free slots, and the recursion keeps a
    // table, and perhaps an array, on the stack at each level.
    luaL_checkstack(L, 4, "protobuf_c: the message nests too deeply");
    for (int i = 0; i < type.field_count(); ++i) {
        const pb::FieldDescriptor& field = *type.field(i);
        lua_getfield(L, table, field.name().c_str());
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            continue;
        }
        // Map fields count as repeated messages in reflection, so a script gives them as an array
        // of tables with `key` and `value`.
        if (field.is_repeated()) {
            if (!lua_istable(L, -1)) RaiseError(L, fmt::format("protobuf_c: {} takes an array", field.full_name()));
            const int values = lua_gettop(L);
            // Only the entries from 1 to the length that Lua reports are read; other keys in the
            // array table are ignored.
            for (int n = 1, count = static_cast<int>(lua_objlen(L, values)); n <= count; ++n) {
                lua_rawgeti(L, values, n);
                SetValue(L, message, field);
                lua_pop(L, 1);
            }
        } else {
            SetValue(L, message, field);
        }
        lua_pop(L, 1);
    }
}

void PushTable(lua_State* L, const pb::Message& message);

// Pushes one value. `index` is the zero-based place in a repeated field, and -1 stands for a field
// that is not repeated.
void PushValue(lua_State* L, const pb::Message& message, const pb::FieldDescriptor& field, int index) {
    const pb::Reflection& reflection = *message.GetReflection();
    const bool repeated = index >= 0;
    switch (field.cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32:
        lua_pushnumber(L, repeated ? reflection.GetRepeatedInt32(message, &field, index)
                                   : reflection.GetInt32(message, &field));
        break;
    case pb::FieldDescriptor::CPPTYPE_INT64:
        // Where lua_Number is a double, integers beyond 2^53 lose their lowest digits here:
        // 9007199254740993 arrives as 9007199254740992. The same holds for UINT64.
        lua_pushnumber(L, static_cast<lua_Number>(repeated ? reflection.GetRepeatedInt64(message, &field, index)
                                                           : reflection.GetInt64(message, &field)));
        break;
    case pb::FieldDescriptor::CPPTYPE_UINT32:
        lua_pushnumber(L, repeated ? reflection.GetRepeatedUInt32(message, &field, index)
                                   : reflection.GetUInt32(message, &field));
        break;
    case pb::FieldDescriptor::CPPTYPE_UINT64:
        lua_pushnumber(L, static_cast<lua_Number>(repeated ? reflection.GetRepeatedUInt64(message, &field, index)
                                                           : reflection.GetUInt64(message, &field)));
        break;
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
        lua_pushnumber(L, repeated ? reflection.GetRepeatedDouble(message, &field, index)
                                   : reflection.GetDouble(message, &field));
        break;
    case pb::FieldDescriptor::CPPTYPE_FLOAT:
        lua_pushnumber(L, repeated ? reflection.GetRepeatedFloat(message, &field, index)
                                   : reflection.GetFloat(message, &field));
        break;
    case pb::FieldDescriptor::CPPTYPE_BOOL:
        lua_pushboolean(L, repeated ? reflection.GetRepeatedBool(message, &field, index)
                                    : reflection.GetBool(message, &field));
        break;
    case pb::FieldDescriptor::CPPTYPE_STRING: {
        const std::string value =
            repeated ? reflection.GetRepeatedString(message, &field, index) : reflection.GetString(message, &field);
        // Pushed with its length, so zero bytes inside a bytes field survive.
        lua_pushlstring(L, value.data(), value.size());
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_ENUM: {
        const pb::EnumValueDescriptor* value =
            repeated ? reflection.GetRepeatedEnum(message, &field, index) : reflection.GetEnum(message, &field);
        lua_pushstring(L, value->name().c_str());
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_MESSAGE:
        PushTable(L, repeated ? reflection.GetRepeatedMessage(message, &field, index)
                              : reflection.GetMessage(message, &field));
        break;
    }
}

/// Fields that are set; proto3's scalars without presence also when they hold their default.
void PushTable(lua_State* L, const pb::Message& message) {
    luaL_checkstack(L, 4, "protobuf_c: the message nests too deeply");
    const pb::Reflection& reflection = *message.GetReflection();
    std::vector<const pb::FieldDescriptor*> fields;
    // ListFields leaves out empty repeated fields, and scalars without presence that hold their
    // default. Such a key is missing from the table: an int32 of 0 in a plain proto3 field reads
    // as nil in the script.
    reflection.ListFields(message, &fields);
    lua_createtable(L, 0, static_cast<int>(fields.size()));
    for (const pb::FieldDescriptor* field : fields) {
        if (field->is_repeated()) {
            const int count = reflection.FieldSize(message, field);
            lua_createtable(L, count, 0);
            for (int i = 0; i < count; ++i) {
                PushValue(L, message, *field, i);
                // Protobuf counts from 0 and Lua from 1, so element 0 goes to slot 1. The array is
                // at -2 because the value lies above it.
                lua_rawseti(L, -2, i + 1);
            }
        } else {
            PushValue(L, message, *field, -1);
        }
        lua_setfield(L, -2, field->name().c_str());
    }
}

/// register(bytes of a descriptor set, as `protoc -o` writes with --include_imports)
int Register(lua_State* L) {
    std::size_t length = 0;
    const char* bytes = luaL_checklstring(L, 1, &length);
    pb::FileDescriptorSet set;
    if (!set.ParseFromArray(bytes, static_cast<int>(length))) RaiseError(L, "protobuf_c: that is no descriptor set");
    Registry& registry = RegistryOf(L);
    // A file has to come after the files it imports, since BuildFile resolves imports against what
    // the pool already holds. If one fails, the files built before it stay registered.
    for (const pb::FileDescriptorProto& file : set.file()) {
        // Sets that share imports can be registered one after another. The check is by file name
        // alone: a second file of the same name is skipped even when its contents differ.
        if (registry.pool.FindFileByName(file.name())) continue;
        if (!registry.pool.BuildFile(file)) {
            RaiseError(L, fmt::format("protobuf_c: {} does not build on what is registered", file.name()));
        }
    }
    lua_pushboolean(L, 1);
    return 1;
}

/// encode(type name, table) → bytes
int Encode(lua_State* L) {
    const pb::Descriptor& type = MessageType(L, 1);
    luaL_checktype(L, 2, LUA_TTABLE);
    // The prototype remains the factory's; New gives a fresh message that the unique_ptr owns.
    std::unique_ptr<pb::Message> message(RegistryOf(L).factory.GetPrototype(&type)->New());
    Fill(L, 2, *message);
    const std::string bytes = message->SerializeAsString();
    lua_pushlstring(L, bytes.data(), bytes.size());
    return 1;
}

/// decode(type name, bytes) → table, or nil and a reason
int Decode(lua_State* L) {
    const pb::Descriptor& type = MessageType(L, 1);
    std::size_t length = 0;
    const char* bytes = luaL_checklstring(L, 2, &length);
    std::unique_ptr<pb::Message> message(RegistryOf(L).factory.GetPrototype(&type)->New());
    // Fails for malformed bytes and also when a required proto2 field is missing. Bad bytes are
    // reported through return values, while an unknown type name raises an error in MessageType.
    if (!message->ParseFromArray(bytes, static_cast<int>(length))) {
        lua_pushnil(L);
        lua_pushfstring(L, "protobuf_c: the bytes are no %s", type.full_name().c_str());
        return 2;
    }
    PushTable(L, *message);
    return 1;
}

// Makes a separate plain C function for each F. As F is a template argument, the lambda captures
// nothing and needs no data, hence the null pointer.
template <lua_CFunction F>
int Protected(lua_State* L) {
    return Guarded(
        L, [](lua_State* S, const void*) { return F(S); }, nullptr);
}

} // namespace

void OpenProtobuf(lua_State* L) {
    // Lua owns the memory and C++ the object in it, so the registry is built in place, and __gc
    // below runs the destructor without freeing anything.
    new (lua_newuserdata(L, sizeof(Registry))) Registry();
    lua_newtable(L);
    lua_pushcfunction(L, [](lua_State* S) {
        static_cast<Registry*>(lua_touserdata(S, 1))->~Registry();
        return 0;
    });
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);

    const luaL_Reg functions[] = {{"register", &Protected<&Register>},
                                  {"encode", &Protected<&Encode>},
                                  {"decode", &Protected<&Decode>},
                                  {nullptr, nullptr}};
    lua_newtable(L);
    for (const luaL_Reg* each = functions; each->name; ++each) {
        // The registry's userdata lies just below the module table. Every closure gets it as
        // upvalue 1, which also keeps it from being collected while one of the functions is
        // reachable.
        lua_pushvalue(L, -2);
        lua_pushcclosure(L, each->func, 1);
        lua_setfield(L, -2, each->name);
    }
    lua_pushvalue(L, -1);
    lua_setglobal(L, "protobuf_c");
    // Entering the table in package.loaded makes require("protobuf_c") return it without searching
    // for a file.
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaded");
    lua_pushvalue(L, -3);
    lua_setfield(L, -2, "protobuf_c");
    // Removes `loaded`, `package`, the module table and the registry's userdata, leaving the stack
    // as it was on entry.
    lua_pop(L, 4);
}

} // namespace tarsk::script
