#pragma once

#include "client/core/Engine.h"
#include "client/script/LuaRef.h"

namespace tarsk {

/// One field, property or element of a host object, as an inspector written in script shows it.
struct LuaValueInfo {
    /// The member's name, or "[index]" for an element.
    std::string name;
    /// The class of the value, or the kind of script value; " " when there is none.
    std::string valueType;
    /// Its text; "Null" when there is none or it could not be read.
    std::string valueStr;
    /// A number, a text or a flag.
    bool isValue = false;

    static void Describe(auto& type) {
        type.Class("LuaValueInfo");
        type.Constructor(Taking<>);
        type.Field("name", &LuaValueInfo::name);
        type.Field("valueType", &LuaValueInfo::valueType);
        type.Field("valueStr", &LuaValueInfo::valueStr);
        type.Field("isValue", &LuaValueInfo::isValue);
    }
};

/// Lists what scripts can read of a host object: the elements of an array, or the properties of its class and then
/// of its bases, each class's by name. A property that fails to read is listed as "Null", and the failure logged.
class LuaDebugTool {
public:
    static std::vector<std::shared_ptr<LuaValueInfo>> getUserDataInfo(const LuaValue& obj);

    static void Describe(auto& type) {
        type.Class("LuaDebugTool");
        type.Constructor(Taking<>);
        type.StaticMethod("getUserDataInfo", &LuaDebugTool::getUserDataInfo);
    }
};

} // namespace tarsk
