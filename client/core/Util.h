#pragma once

#include "client/core/Callbacks.h"
#include "client/script/LuaRef.h"
#include "engine/animation/BoneAnimation.h"
#include "engine/base/Value.h"

#include <optional>

namespace tarsk {

class MsgBox;

namespace engine {
class Asset;
class Material;
class Renderer;
class Scene;
class Shader;
} // namespace engine

namespace toolkit {
class Button;
} // namespace toolkit

/// A local date and time.
struct LocalDateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;

    bool operator==(const LocalDateTime&) const = default;

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Utils.LocalDateTime");
        type.Field("year", &LocalDateTime::year, ForScripts);
        type.Field("month", &LocalDateTime::month, ForScripts);
        type.Field("day", &LocalDateTime::day, ForScripts);
        type.Field("hour", &LocalDateTime::hour, ForScripts);
        type.Field("minute", &LocalDateTime::minute, ForScripts);
        type.Field("second", &LocalDateTime::second, ForScripts);
        type.Field("millisecond", &LocalDateTime::millisecond, ForScripts);
    }
};

/// The framework's toolbox: the settings store under the application prefix, conversions, time stamps, the
/// screen-ratio arithmetic that layout rests on, scene-object operations, byte tests and restarts of the scripts.
/// Main thread only, but for `Reload`, which any thread may call.
class Util {
public:
    /// Settings keys. An application key is the prefix and the key; an account key puts the user id and "_" between.
    static std::string GetKey(const std::string& key);
    static std::string GetAppKey(const std::string& key);
    static bool HasKey(const std::string& key, bool accountKey);
    /// 0 when absent.
    static int GetInt(const std::string& key, bool accountKey);
    static float GetFloat(const std::string& key, float defaultValue, bool accountKey);
    /// Empty when absent.
    static std::string GetString(const std::string& key, bool accountKey);
    /// Each store replaces the old value and saves the store at once.
    static void SetInt(const std::string& key, int value, bool accountKey);
    static void SetFloat(const std::string& key, float value, bool accountKey);
    static void SetString(const std::string& key, const std::string& value, bool accountKey);
    /// Without saving.
    static void RemoveData(const std::string& key, bool accountKey);
    /// The account that account keys belong to from now on.
    static void SetUserId(const std::string& id);

    /// A number, a flag or a text that spells an integer; a fraction goes to the nearest whole number, a half to the
    /// even one, and none gives 0. Throws `Error` for any other text or a value out of range.
    static int Int(const engine::Value& value);
    static std::int64_t Long(const engine::Value& value);
    /// Single precision, kept to two decimal places.
    static float Float(const engine::Value& value);
    /// The part after the last "_".
    static std::string Uid(const std::optional<std::string>& uid);
    static std::string FormatString(const std::string& format, const engine::Values& values);
    /// Every value must be present.
    static std::string ConcatString(const engine::Values& values);
    /// Nothing but the digits 0 to 9; the empty text counts.
    static bool IsNumber(const std::optional<std::string>& text);
    /// The first `count` bytes in upper-case hex, `sep` between two. `count` runs from 1 to the length.
    static std::string GetBytesHexString(ByteView bytes, int count, const std::optional<std::string>& sep = {});
    /// A light scrambling of a text into hex digits, for values that should not read plainly in a file.
    static std::string EncryptString(const std::string& text);
    /// None, and an error line, for a text of odd length; throws `Error` for a character that is no hex digit.
    static std::optional<std::string> DecryptString(const std::string& text);

    /// Milliseconds since 1970 began in UTC.
    static std::int64_t GetTime();
    /// The local time of a stamp in milliseconds since 1970, given as a decimal integer.
    static LocalDateTime GetTime(const std::string& timeStamp);
    static bool IsTimeSameDay(const std::string& stamp1, const std::string& stamp2);
    /// The local time now in 100-nanosecond ticks since the year 1 began.
    static std::string getTimestamp();
    /// From `min` up to but without `max`.
    static int Random(int min, int max);
    /// Both included.
    static float Random(float min, float max);

    /// The screen's height over its width, against that of the reference screen: above 1 for a taller screen.
    static float GetScreenScale();
    /// The main interface root's design pixels per screen pixel; 1 without one.
    static float GetScaling();
    /// Wider than the reference by more than two pixels' worth.
    static bool IsLowHWRate();
    /// Taller than the reference by more than two pixels' worth.
    static bool IsHighHWRate();
    /// The centred part of the screen, in fractions, that has the reference ratio: bars at the sides of a wider
    /// screen, above and below a taller one.
    static engine::Rect GetCameraViewport();
    /// The one device class, whose folder holds device-specific assets.
    static std::string GetDevice();
    static Vector2 GetDeviceSize() { return {750, 1334}; }
    /// The folder name of the platform that the engine reports.
    static std::string GetTargetDevice();
    static bool NetAvailable();
    static bool IsWifi();
    static engine::Scene& AcitveScene();
    static bool isLogin();
    static bool IsDebugBuild();
    /// The client's own memory is not collected; the scripts collect theirs themselves.
    static void GcCollect() {}

    /// A copy of a template under `parent`, keeping its orientation in the world, at the parent's origin with
    /// scale 1, named `name`. Throws `Error` when the asset is no template.
    static SceneObject& InitObject(engine::Asset* asset, Transform* parent, const std::string& name);
    /// A component by the class name `assembly` + "." + `classname`. Throws `Error` for an unknown class.
    static Component& AddComponent(SceneObject& object, const std::string& assembly, const std::string& classname);
    /// Nothing for no transform.
    static void ChangeLayerRecursively(Transform* transform, int layer);
    static engine::Material* GetRenderMaterial(engine::Renderer* renderer);
    /// The first state of a bone animation; none for no component, and none with an error line when it has none.
    static std::optional<engine::BoneAnimation::State> GetBoneAnimState(engine::BoneAnimation* animation);
    /// A copy of `material` for one object, named with " (Dynamic)" after it, with `shader` or its own. A material
    /// that is such a copy already is given back, with `shader` when there is one. None, and an error, on failure.
    static Handle<engine::Material> CreateMaterial(engine::Material* material, engine::Shader* shader = nullptr);
    /// Shows a button's state at once: 0 normal, 1 hover, 2 pressed, 3 disabled. State 3 also turns off the button
    /// and the collider of its object, so that nothing reaches it, and state 0 turns both on again; 1 and 2 leave
    /// them. Nothing for no button or another number.
    static void SetUIButtonState(toolkit::Button* button, int state);
    /// Every tween on the object back to its beginning; `index` takes no part. Nothing for no transform.
    static void ResetTweenGroup(Transform* transform, int index);

    /// Restarts the scripts at the start of the next frame, from any thread.
    static void Reload();
    /// Shows `content` in the box, and restarts the scripts however it is answered.
    static void ConfirmReload(MsgBox* msgBox, const std::string& content);
    /// Runs a script file once and gives the table that it returns: none for an empty name, without a script runtime,
    /// or when the file was run already or returned nothing. A result that is no table throws `Error`.
    static std::optional<LuaTableRef> RequireLua(const std::string& name);
    /// Runs script text on the main thread at the dispatcher's next turn, from any thread.
    static void RunOnMainThread(std::string luaStr);

    static bool BytesStartsWith(const std::optional<Bytes>& bytes, const std::optional<Bytes>& toFind);
    static bool BytesEndsWith(const std::optional<Bytes>& bytes, const std::optional<Bytes>& toFind);
    /// Anywhere, up to and including the last byte. An empty `toFind` is in any array but an empty one.
    static bool BytesContains(const std::optional<Bytes>& bytes, const std::optional<Bytes>& toFind);

    /// Replaces every `T` on `object` with one fresh `T`: the old ones go at the end of the frame, and searches pass
    /// over them at once. None for no object.
    template <std::derived_from<Component> T>
    static T* Add(SceneObject* object) {
        if (!object) return nullptr;
        for (T* old : object->GetComponents<T>()) old->Destroy();
        return &object->AddComponent<T>();
    }
    template <std::derived_from<Component> T>
    static T* Add(Transform* transform);

    /// The `T` on `transform`, or on its descendant at the relative path `subnode`. None where either is missing.
    template <class T>
    static T* Get(Transform* transform, std::string_view subnode = {});
    template <class T>
    static T* Get(SceneObject* object, std::string_view subnode = {});

    static void Describe(auto& type) {
        type.Library("Com.Orvel.Framework.Utils.Util");
        type.StaticMethod("GetKey", &Util::GetKey);
        type.StaticMethod("GetAppKey", &Util::GetAppKey);
        type.StaticMethod("HasKey", &Util::HasKey);
        type.StaticMethod("GetInt", &Util::GetInt);
        type.StaticMethod("SetInt", &Util::SetInt);
        type.StaticMethod("GetFloat", &Util::GetFloat);
        type.StaticMethod("SetFloat", &Util::SetFloat);
        type.StaticMethod("GetString", &Util::GetString);
        type.StaticMethod("SetString", &Util::SetString);
        type.StaticMethod("RemoveData", &Util::RemoveData);
        type.StaticMethod("SetUserId", &Util::SetUserId);
        type.StaticMethod("Int", &Util::Int);
        type.StaticMethod("Long", &Util::Long);
        type.StaticMethod("Float", &Util::Float);
        type.StaticMethod("Uid", &Util::Uid);
        type.StaticMethod("FormatString", &Util::FormatString);
        type.StaticMethod("ConcatString", &Util::ConcatString);
        type.StaticMethod("IsNumber", &Util::IsNumber);
        type.StaticMethod("GetBytesHexString", &Util::GetBytesHexString, Omittable{1});
        type.StaticMethod("EncryptString", &Util::EncryptString);
        type.StaticMethod("DecryptString", &Util::DecryptString);
        type.StaticMethod("GetTime", Overload<>(&Util::GetTime));
        type.StaticMethod("GetTime", Overload<const std::string&>(&Util::GetTime));
        type.StaticMethod("IsTimeSameDay", &Util::IsTimeSameDay);
        type.StaticMethod("getTimestamp", &Util::getTimestamp);
        type.StaticMethod("Random", Overload<int, int>(&Util::Random));
        type.StaticMethod("Random", Overload<float, float>(&Util::Random));
        type.StaticMethod("GetScreenScale", &Util::GetScreenScale);
        type.StaticMethod("GetScaling", &Util::GetScaling);
        type.StaticMethod("IsLowHWRate", &Util::IsLowHWRate);
        type.StaticMethod("IsHighHWRate", &Util::IsHighHWRate);
        type.StaticMethod("GetCameraViewport", &Util::GetCameraViewport);
        type.StaticMethod("GetDevice", &Util::GetDevice);
        type.StaticMethod("GetDeviceSize", &Util::GetDeviceSize);
        type.StaticMethod("GetTargetDevice", &Util::GetTargetDevice);
        type.StaticProperty("NetAvailable", &Util::NetAvailable);
        type.StaticProperty("IsWifi", &Util::IsWifi);
        type.StaticProperty("AcitveScene", &Util::AcitveScene);
        type.StaticProperty("isLogin", &Util::isLogin);
        type.StaticMethod("IsDebugBuild", &Util::IsDebugBuild);
        type.StaticMethod("GcCollect", &Util::GcCollect);
        type.StaticMethod("InitObject", &Util::InitObject);
        type.StaticMethod("AddComponent", &Util::AddComponent);
        type.StaticMethod("ChangeLayerRecursively", &Util::ChangeLayerRecursively);
        type.StaticMethod("GetRenderMaterial", &Util::GetRenderMaterial);
        type.StaticMethod("GetBoneAnimState", &Util::GetBoneAnimState);
        type.StaticMethod("CreateMaterial", &Util::CreateMaterial, Omittable{1});
        type.StaticMethod("SetUIButtonState", &Util::SetUIButtonState);
        type.StaticMethod("ResetTweenGroup", &Util::ResetTweenGroup);
        type.StaticMethod("Reload", &Util::Reload);
        type.StaticMethod("ConfirmReload", &Util::ConfirmReload);
        type.StaticMethod("RequireLua", &Util::RequireLua);
        type.StaticMethod("RunOnMainThread", &Util::RunOnMainThread);
        type.StaticMethod("BytesStartsWith", &Util::BytesStartsWith);
        type.StaticMethod("BytesEndsWith", &Util::BytesEndsWith);
        type.StaticMethod("BytesContains", &Util::BytesContains);
    }
};

template <std::derived_from<Component> T>
T* Util::Add(Transform* transform) {
    return transform ? Add<T>(&transform->Owner()) : nullptr;
}

template <class T>
T* Util::Get(SceneObject* object, std::string_view subnode) {
    if (!object) return nullptr;
    SceneObject* node = subnode.empty() ? object : object->Child(subnode);
    return node ? node->GetComponent<T>() : nullptr;
}

template <class T>
T* Util::Get(Transform* transform, std::string_view subnode) {
    return transform ? Get<T>(&transform->Owner(), subnode) : nullptr;
}

} // namespace tarsk
