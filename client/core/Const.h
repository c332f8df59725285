#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// The framework's fixed values and switches, as `Const::Current()`. Scripts may overwrite all but the first two.
struct Const : Shared<Const> {
    static constexpr bool LuaEncode = false;
    static constexpr bool AutoWrapMode = true;

    /// Which libraries a new script runtime opens. The last three name libraries that the client does not carry.
    bool UsePbc = true;
    bool UseLpeg = true;
    bool UsePbLua = false;
    bool UseCJson = false;
    bool UseSproto = false;

    int TimerInterval = 1;
    int GameFrameRate = 30;
    /// The height of the reference screen over its width.
    float TargetHWRate = 1.7777778f;
    std::string AppName = "tarsk";
    std::string AppPrefix = AppName + "_";
    std::string UserId;
    int roleTag = 1;
    std::string GlobalFont = "droidfont";

    /// What marks an error page that came in place of content.
    Bytes htmlTag = engine::ToBytes("<html>");
    Bytes htmlTag2 = engine::ToBytes("<!DOCTYPE");
    Bytes notFoundTag = engine::ToBytes("404 Not Found");
    Bytes rangeInvalid = engine::ToBytes("416 Requested Range Not Satisfiable");

    static std::string LuaBasePath();
    static std::string LuaWrapPath() { return LuaBasePath() + "LuaWrap/"; }

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Utils.Const");
        type.Constructor(Taking<>);
        type.Constant("LuaEncode", LuaEncode);
        type.Constant("AutoWrapMode", AutoWrapMode);
        type.StaticField("UsePbc", &Const::UsePbc);
        type.StaticField("UseLpeg", &Const::UseLpeg);
        type.StaticField("UsePbLua", &Const::UsePbLua);
        type.StaticField("UseCJson", &Const::UseCJson);
        type.StaticField("UseSproto", &Const::UseSproto);
        type.StaticField("TimerInterval", &Const::TimerInterval);
        type.StaticField("GameFrameRate", &Const::GameFrameRate);
        type.StaticField("TargetHWRate", &Const::TargetHWRate);
        type.StaticField("AppName", &Const::AppName);
        type.StaticField("AppPrefix", &Const::AppPrefix);
        type.StaticField("UserId", &Const::UserId);
        type.StaticField("roleTag", &Const::roleTag);
        type.StaticField("GlobalFont", &Const::GlobalFont);
        type.StaticField("htmlTag", &Const::htmlTag);
        type.StaticField("htmlTag2", &Const::htmlTag2);
        type.StaticField("notFoundTag", &Const::notFoundTag);
        type.StaticField("rangeInvalid", &Const::rangeInvalid);
        type.StaticProperty("LuaBasePath", &Const::LuaBasePath);
        type.StaticProperty("LuaWrapPath", &Const::LuaWrapPath);
    }
};

} // namespace tarsk
