#include "client/script/Interpreter.h"

#include <google/protobuf/descriptor.pb.h>
#include <lua.hpp>

#include <cstdlib>

using namespace tarsk;

namespace {

namespace pb = google::protobuf;

/// A message type with a field of each kind that a game's messages use, nested and repeated among them.
std::string DescriptorSet() {
    pb::FileDescriptorSet set;
    pb::FileDescriptorProto& file = *set.add_file();
    file.set_name("fuzz.proto");
    file.set_package("fuzz");
    pb::EnumDescriptorProto& kind = *file.add_enum_type();
    kind.set_name("Kind");
    for (const auto& [name, number] : {std::pair{"NONE", 0}, {"ONE", 1}, {"TWO", 2}}) {
        pb::EnumValueDescriptorProto& value = *kind.add_value();
        value.set_name(name);
        value.set_number(number);
    }
    pb::DescriptorProto& message = *file.add_message_type();
    message.set_name("Reply");
    using Field = pb::FieldDescriptorProto;
    const std::tuple<const char*, Field::Type, Field::Label, const char*> fields[] = {
        {"name", Field::TYPE_STRING, Field::LABEL_OPTIONAL, nullptr},
        {"level", Field::TYPE_INT32, Field::LABEL_OPTIONAL, nullptr},
        {"gold", Field::TYPE_INT64, Field::LABEL_OPTIONAL, nullptr},
        {"id", Field::TYPE_UINT64, Field::LABEL_OPTIONAL, nullptr},
        {"rate", Field::TYPE_DOUBLE, Field::LABEL_OPTIONAL, nullptr},
        {"scale", Field::TYPE_FLOAT, Field::LABEL_OPTIONAL, nullptr},
        {"ok", Field::TYPE_BOOL, Field::LABEL_OPTIONAL, nullptr},
        {"blob", Field::TYPE_BYTES, Field::LABEL_OPTIONAL, nullptr},
        {"kind", Field::TYPE_ENUM, Field::LABEL_OPTIONAL, ".fuzz.Kind"},
        {"items", Field::TYPE_SINT32, Field::LABEL_REPEATED, nullptr},
        {"tags", Field::TYPE_STRING, Field::LABEL_REPEATED, nullptr},
        {"child", Field::TYPE_MESSAGE, Field::LABEL_OPTIONAL, ".fuzz.Reply"},
        {"children", Field::TYPE_MESSAGE, Field::LABEL_REPEATED, ".fuzz.Reply"},
        {"kinds", Field::TYPE_ENUM, Field::LABEL_REPEATED, ".fuzz.Kind"},
    };
    int number = 0;
    for (const auto& [name, type, label, typeName] : fields) {
        Field& field = *message.add_field();
        field.set_name(name);
        field.set_number(++number);
        field.set_type(type);
        field.set_label(label);
        if (typeName) field.set_type_name(typeName);
    }
    return set.SerializeAsString();
}

/// Decodes the frame's body, and encodes the table that came out again, as a script that answers would.
constexpr const char* kScript = R"(
    local body = ...
    local reply = protobuf_c.decode('fuzz.Reply', body)
    if reply then protobuf_c.encode('fuzz.Reply', reply) end
)";

} // namespace

/// The body of a game-server frame, decoded by the scripts' message module into a table.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static lua_State* const L = [] {
        lua_State* state = luaL_newstate();
        luaL_openlibs(state);
        script::OpenProtobuf(state);
        lua_getglobal(state, "protobuf_c");
        lua_getfield(state, -1, "register");
        const std::string set = DescriptorSet();
        lua_pushlstring(state, set.data(), set.size());
        if (lua_pcall(state, 1, 0, 0) != 0) std::abort();
        lua_pop(state, 1);
        return state;
    }();
    if (luaL_loadstring(L, kScript) != 0) std::abort();
    lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
    // A script error is the refusal; only a crash or a leak is a finding.
    if (lua_pcall(L, 1, 0, 0) != 0) lua_pop(L, 1);
    lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
}
