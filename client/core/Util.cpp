/*
 * Helpers that keep no state of their own: stored preferences, conversion of loosely typed values,
 * text and bytes, time, screen shape, scene objects and script calls. Preference keys are built
 * from the current `Const` values, so the prefix and, for account keys, the user id must be in
 * place before anything is read or written. Depending on the helper, bad input ends in a thrown
 * `Error` or in a log line with an empty result. `Reload` and `RunOnMainThread` only post their
 * work to the dispatcher, and the managers are looked up when that work runs.
 */
#include "client/core/Util.h"

#include "client/core/Const.h"
#include "client/core/Debugger.h"
#include "client/core/GameManager.h"
#include "client/core/ioo.h"
#include "client/script/LuaScriptMgr.h"
#include "client/ui/MsgBox.h"
#include "client/ui/UIManager.h"
#include "engine/application/Application.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/Tweener.h"

#include <cfenv>
#include <chrono>
#include <cmath>
#include <ctime>

namespace tarsk {
namespace {

using engine::Preferences;

// Any four values serve; the stored texts depend on them, so they never change.
constexpr std::uint8_t kScrambleKey[4] = {0x5A, 0x13, 0xC7, 0x2E};

std::string Chosen(const std::string& key, bool accountKey) {
    return accountKey ? Util::GetKey(key) : Util::GetAppKey(key);
}

// The shared path of the setters: the old entry goes first, then `store` writes the new one and
// the preferences are saved at once. `key` must be the full key, already built by `Chosen`.
void Saved(const std::string& key, auto store) {
    Preferences& preferences = Preferences::Current();
    preferences.DeleteKey(key);
    store(preferences);
    preferences.Save();
}

/// Half to even, as the rounding mode of the processor has it by default.
double RoundHalfEven(double number) {
    // `nearbyint` follows the current rounding mode, so the mode is fixed for this one call and
    // then put back for the rest of the thread. 2.5 becomes 2 and 3.5 becomes 4.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(number);
    std::fesetround(mode);
    return rounded;
}

// None counts as 0 and a flag as 1 or 0. Text must parse as a whole number of the target type or
// it throws, while a number with a fraction is rounded, not refused.
template <class Integer>
Integer ToInteger(const engine::Value& value) {
    if (value.IsNone()) return 0;
    if (const auto flag = value.AsBool()) return *flag ? 1 : 0;
    if (const std::string* text = value.AsText()) {
        if (const auto number = engine::ParseNumber<Integer>(*text)) return *number;
        throw Error("\"{}\" is no integer", *text);
    }
    const double rounded = RoundHalfEven(*value.AsNumber());
    // The upper bound is the negated minimum, a power of two that a double holds exactly, which
    // the maximum of a 64-bit integer is not; hence the strict "less than". The outer negation
    // also catches NaN, for which both comparisons are false.
    if (!(rounded >= static_cast<double>(std::numeric_limits<Integer>::min()) &&
          rounded < -static_cast<double>(std::numeric_limits<Integer>::min()))) {
        throw Error("{} is out of the range of an integer", value.ToText());
    }
    return static_cast<Integer>(rounded);
}

std::int64_t StampOf(const std::string& text) {
    const auto stamp = engine::ParseNumber<std::int64_t>(text);
    if (!stamp) throw Error("\"{}\" is no time stamp in milliseconds", text);
    return *stamp;
}

// Breaks a stamp down in the device's time zone. Division truncates toward zero, so a negative
// remainder takes one second more: -1 ms gives second -1, not 0, while -1000 ms stays at -1.
std::tm LocalOf(std::int64_t milliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000 - (milliseconds % 1000 < 0 ? 1 : 0));
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw Error("\"{}\" is no hex digit", c);
}

// Exclusive-or with a mask that depends on the position, so applying it twice with the same index
// gives the byte back; both directions use it. The sum wraps at 256. At index 5 the mask is the
// key's second value plus 5, 0x13 + 5 = 0x18.
std::uint8_t Scramble(std::uint8_t byte, std::size_t index) {
    return static_cast<std::uint8_t>(byte ^ static_cast<std::uint8_t>(kScrambleKey[index % 4] + index));
}

float Width() {
    return static_cast<float>(engine::Graphics::Current().Width());
}

float Height() {
    return static_cast<float>(engine::Graphics::Current().Height());
}

} // namespace

// The key of one account's entry: prefix "p", user "7" and key "vol" give "p7_vol". A change of
// the user id therefore makes the same short key point to another entry.
std::string Util::GetKey(const std::string& key) {
    const Const& values = Const::Current();
    return values.AppPrefix + values.UserId + "_" + key;
}

std::string Util::GetAppKey(const std::string& key) {
    return Const::Current().AppPrefix + key;
}

bool Util::HasKey(const std::string& key, bool accountKey) {
    return Preferences::Current().HasKey(Chosen(key, accountKey));
}

int Util::GetInt(const std::string& key, bool accountKey) {
    return Preferences::Current().GetInt(Chosen(key, accountKey));
}

float Util::GetFloat(const std::string& key, float defaultValue, bool accountKey) {
    return Preferences::Current().GetFloat(Chosen(key, accountKey), defaultValue);
}

std::string Util::GetString(const std::string& key, bool accountKey) {
    return Preferences::Current().GetString(Chosen(key, accountKey));
}

void Util::SetInt(const std::string& key, int value, bool accountKey) {
    const std::string chosen = Chosen(key, accountKey);
    Saved(chosen, [&](Preferences& store) { store.SetInt(chosen, value); });
}

void Util::SetFloat(const std::string& key, float value, bool accountKey) {
    const std::string chosen = Chosen(key, accountKey);
    Saved(chosen, [&](Preferences& store) { store.SetFloat(chosen, value); });
}

void Util::SetString(const std::string& key, const std::string& value, bool accountKey) {
    const std::string chosen = Chosen(key, accountKey);
    Saved(chosen, [&](Preferences& store) { store.SetString(chosen, value); });
}

void Util::RemoveData(const std::string& key, bool accountKey) {
    Preferences::Current().DeleteKey(Chosen(key, accountKey));
}

void Util::SetUserId(const std::string& id) {
    Const::Current().UserId = id;
}

int Util::Int(const engine::Value& value) {
    return ToInteger<int>(value);
}

std::int64_t Util::Long(const engine::Value& value) {
    return ToInteger<std::int64_t>(value);
}

// Gives at most two decimals, ties going to the even digit: 0.125 becomes 12.5, then 12, then
// 0.12. None counts as 0 and a flag as 1 or 0; text that does not parse throws.
float Util::Float(const engine::Value& value) {
    double number = 0;
    if (const std::string* text = value.AsText()) {
        const auto parsed = engine::ParseNumber<double>(*text);
        if (!parsed) throw Error("\"{}\" is no number", *text);
        number = *parsed;
    } else if (const auto flag = value.AsBool()) {
        number = *flag ? 1 : 0;
    } else {
        number = value.AsNumber().value_or(0);
    }
    // The number is narrowed to single precision before the rounding, so ties are judged on the
    // narrowed value: 1.005 is held as slightly less and gives 1, not 1.01.
    const float single = static_cast<float>(number);
    return static_cast<float>(RoundHalfEven(static_cast<double>(single) * 100) / 100);
}

// Takes what follows the last underscore: "a_b_12" gives "12", a text without one comes back
// whole, and one that ends in an underscore gives the empty text.
std::string Util::Uid(const std::optional<std::string>& uid) {
    if (!uid) throw Error("Uid needs a text");
    const std::size_t last = uid->rfind('_');
    return last == std::string::npos ? *uid : uid->substr(last + 1);
}

std::string Util::FormatString(const std::string& format, const engine::Values& values) {
    return engine::FormatValues(format, values);
}

std::string Util::ConcatString(const engine::Values& values) {
    std::string joined;
    for (const engine::Value& value : values) {
        // A none is refused rather than skipped, so a missing argument cannot silently shorten the
        // text. An empty list gives the empty text.
        if (value.IsNone()) throw Error("ConcatString needs every value");
        joined += value.ToText();
    }
    return joined;
}

// Accepts the digits 0 to 9 alone, so "-1" and "1.5" fail. The empty text passes, as it has no
// character that breaks the rule.
bool Util::IsNumber(const std::optional<std::string>& text) {
    if (!text) throw Error("IsNumber needs a text");
    return std::ranges::all_of(*text, [](char c) { return c >= '0' && c <= '9'; });
}

std::string Util::GetBytesHexString(ByteView bytes, int count, const std::optional<std::string>& sep) {
    // Negative counts are turned away before the cast, which would make them huge. Zero is refused
    // too, so an empty view throws for every count.
    if (count < 1 || static_cast<std::size_t>(count) > bytes.size()) {
        throw Error("{} bytes of {} cannot be written in hex", count, bytes.size());
    }
    std::string text;
    for (int i = 0; i < count; ++i) {
        // The separator stands between bytes only: 0A and FF with "-" give "0A-FF".
        if (i > 0 && sep) text += *sep;
        text += fmt::format("{:02X}", static_cast<unsigned>(bytes[static_cast<std::size_t>(i)]));
    }
    return text;
}

// Writes two lowercase hex digits for each scrambled byte, so the result is twice as long as the
// text and `DecryptString` can undo it pair by pair.
std::string Util::EncryptString(const std::string& text) {
    std::string hex;
    for (std::size_t i = 0; i < text.size(); ++i) {
        hex += fmt::format("{:02x}", Scramble(static_cast<std::uint8_t>(text[i]), i));
    }
    return hex;
}

// An odd length is logged and gives none, but a character that is no hex digit throws from
// `HexDigit`. Digits of either case are read, and the empty text gives an empty text, not none.
std::optional<std::string> Util::DecryptString(const std::string& text) {
    if (text.size() % 2 != 0) {
        Debugger::LogError("DecryptString Error!");
        return std::nullopt;
    }
    std::string plain;
    for (std::size_t j = 0; j < text.size() / 2; ++j) {
        const auto byte = static_cast<std::uint8_t>(HexDigit(text[2 * j]) * 16 + HexDigit(text[2 * j + 1]));
        plain += static_cast<char>(Scramble(byte, j));
    }
    return plain;
}

std::int64_t Util::GetTime() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime Util::GetTime(const std::string& timeStamp) {
    const std::int64_t stamp = StampOf(timeStamp);
    const std::tm local = LocalOf(stamp);
    // The C calendar counts years from 1900 and months from 0, hence the two additions. The last
    // field brings the remainder into 0 to 999, matching the second that `LocalOf` chose: for -1
    // ms it is 999.
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<int>((stamp % 1000 + 1000) % 1000)};
}

// Compares calendar days in the device's time zone, not a distance of 24 hours: two stamps a
// minute apart on either side of midnight differ. The day of the year repeats, so the year must
// match as well.
bool Util::IsTimeSameDay(const std::string& stamp1, const std::string& stamp2) {
    const std::tm first = LocalOf(StampOf(stamp1));
    const std::tm second = LocalOf(StampOf(stamp2));
    return first.tm_year == second.tm_year && first.tm_yday == second.tm_yday;
}

// Ticks of local time, unlike `GetTime`, which counts from 1970 without a zone. The broken-down
// time is needed only for its offset from UTC in seconds: one hour ahead adds 36000000000 ticks.
std::string Util::getTimestamp() {
    using namespace std::chrono;
    // Ticks of 100 ns from the year 1 to 1970.
    constexpr std::int64_t kTicksTo1970 = 621355968000000000;
    const auto now = system_clock::now().time_since_epoch();
    const std::time_t seconds = duration_cast<std::chrono::seconds>(now).count();
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::int64_t ticks = duration_cast<duration<std::int64_t, std::ratio<1, 10000000>>>(now).count();
    return std::to_string(kTicksTo1970 + ticks + static_cast<std::int64_t>(local.tm_gmtoff) * 10000000);
}

int Util::Random(int min, int max) {
    return engine::Random::Current().Integer(min, max);
}

float Util::Random(float min, float max) {
    return engine::Random::Current().Number(min, max);
}

// The screen's height over width, relative to the reference rate: 1 is the reference shape, less
// is a wider screen, more a taller one.
float Util::GetScreenScale() {
    return Height() / Width() / Const::Current().TargetHWRate;
}

// Height divided by the scale is the height that the reference shape has at this width. The test
// holds when the screen is more than 2 pixels shorter than that, so rounded screen sizes do not
// count as another shape. At a height of 1080 the limit is a scale of about 0.998.
bool Util::IsLowHWRate() {
    const float s = GetScreenScale();
    return s < 1 - 2 * s / Height();
}

// The mirror of `IsLowHWRate`: more than 2 pixels taller than the reference shape, at a height of
// 1080 a scale above about 1.002.
bool Util::IsHighHWRate() {
    const float s = GetScreenScale();
    return s > 1 + 2 * s / Height();
}

// Centres the reference shape on the screen, in fractions of it. A scale of 0.8 gives width 0.8 at
// x 0.1, and 1.25 gives height 0.8 at y 0.1. The 2 pixels of tolerance apply to the low side only;
// any scale above 1 cuts the height.
engine::Rect Util::GetCameraViewport() {
    engine::Rect viewport{0, 0, 1, 1};
    const float s = GetScreenScale();
    if (IsLowHWRate()) {
        viewport.width = s;
        viewport.x = (1 - s) * 0.5f;
    } else if (s > 1) {
        viewport.height = 1 / s;
        viewport.y = (1 - viewport.height) * 0.5f;
    }
    return viewport;
}

std::string Util::GetDevice() {
    return "i6";
}

std::string Util::GetTargetDevice() {
    using engine::RuntimePlatform;
    switch (engine::Application::Current().Platform()) {
    case RuntimePlatform::IOS:
    case RuntimePlatform::MacOS: return "iOS";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::Windows: return "StandaloneWindows";
    default: return "StandaloneWindows64";
    }
}

bool Util::NetAvailable() {
    return engine::Input::Current().reachability != engine::Reachability::None;
}

bool Util::IsWifi() {
    return engine::Input::Current().reachability == engine::Reachability::Wifi;
}

engine::Scene& Util::AcitveScene() {
    return engine::Scene::Current();
}

bool Util::isLogin() {
    return engine::Scene::Current().Name() == "login";
}

bool Util::IsDebugBuild() {
    return engine::Application::IsDebugBuild();
}

SceneObject& Util::InitObject(engine::Asset* asset, Transform* parent, const std::string& name) {
    // The cast also gives null for a null asset, so a missing asset and one of another kind end in
    // the same error.
    auto* scene = dynamic_cast<engine::Template*>(asset);
    if (!scene) throw Error("\"{}\" is made from no template", name);
    SceneObject& object = scene->Instantiate();
    // The parent comes first: keeping the world placement recomputes the local values, which would
    // undo a scale and position set earlier.
    object.GetTransform().SetParent(parent, Transform::Keep::World);
    object.GetTransform().SetLocalScale({1, 1, 1});
    object.GetTransform().SetLocalPosition({0, 0, 0});
    object.SetName(name);
    return object;
}

Component& Util::AddComponent(SceneObject& object, const std::string& assembly, const std::string& classname) {
    const std::string name = assembly + "." + classname;
    const engine::TypeInfo* type = engine::TypeInfo::Find(name);
    if (!type) throw Error("there is no component class {}", name);
    return object.AddComponentOfType(*type);
}

// Sets the object itself and then everything below it, inactive or not, as far as `Children` lists
// it; a null transform ends the call quietly.
void Util::ChangeLayerRecursively(Transform* transform, int layer) {
    if (!transform) return;
    transform->Owner().SetLayer(layer);
    for (Transform* child : transform->Children()) ChangeLayerRecursively(child, layer);
}

std::optional<engine::BoneAnimation::State> Util::GetBoneAnimState(engine::BoneAnimation* animation) {
    if (!animation) return std::nullopt;
    if (animation->states.empty()) {
        Debugger::LogError("GetBoneAnimState states null or len 0");
        return std::nullopt;
    }
    return animation->states.front();
}

engine::Material* Util::GetRenderMaterial(engine::Renderer* renderer) {
    return renderer ? renderer->SharedMaterial() : nullptr;
}

Handle<engine::Material> Util::CreateMaterial(engine::Material* material, engine::Shader* shader) {
    constexpr std::string_view kDynamic = " (Dynamic)";
    try {
        if (!material) throw Error("there is no material to copy");
        // The name's suffix marks a copy made here. Such a material is changed in place and
        // returned, so repeated calls do not pile up copies, but everyone who holds it gets the
        // new shader.
        if (material->Name().ends_with(kDynamic)) {
            if (shader) material->SetShader(shader);
            return material;
        }
        Handle<engine::Material> copy = material->Copy();
        copy->SetName(material->Name() + std::string(kDynamic));
        copy->SetShader(shader ? shader : material->GetShader());
        return copy;
    } catch (const std::exception& failure) {
        // No exception of the standard kind leaves this function: a null material or a failed copy
        // is logged, and the caller must be ready for null.
        engine::Log::Error("{}", failure.what());
        return nullptr;
    }
}

void Util::SetUIButtonState(toolkit::Button* button, int state) {
    if (!button || state < 0 || state > 3) return;
    button->SetState(static_cast<toolkit::Button::State>(state), true);
    // Only the normal and the disabled state say whether it takes touches; hover and pressed are looks alone.
    if (state != 0 && state != 3) return;
    // The duration is zero only while the enabled state changes, so that this change has no length
    // in time, and the button's own value returns afterwards.
    const float duration = std::exchange(button->duration, 0.f);
    button->SetIsEnabled(state == 0);
    button->duration = duration;
    engine::BoxCollider* collider = button->Owner().GetComponent<engine::BoxCollider>();
    // By now the button's look and enabled state have changed already; the throw leaves them so.
    if (!collider) throw Error("the button {} has no box collider", button->Name());
    collider->SetEnabled(state == 0);
}

void Util::ResetTweenGroup(Transform* transform, int /*index*/) {
    if (!transform) return;
    for (toolkit::Tweener* tween : transform->Owner().GetComponents<toolkit::Tweener>()) tween->ResetToBeginning();
}

// Posted, so the caller returns before the restart. The boot object is looked up when the post
// runs, and if there is none by then, nothing happens.
void Util::Reload() {
    engine::Dispatcher::Current().Post([] {
        if (GameManager* boot = ioo::gameManager()) boot->Reload();
    });
}

float Util::GetScaling() {
    const UIManager* ui = ioo::uiManager();
    const toolkit::Root* root = ui ? const_cast<UIManager*>(ui)->UIRoot() : nullptr;
    return root ? root->PixelSizeAdjustment() : 1.f;
}

void Util::ConfirmReload(MsgBox* msgBox, const std::string& content) {
    if (!msgBox) return;
    // Called directly, not through the dispatcher: the box answers on the main thread.
    msgBox->Init(content, [](int /*answer*/) {
        // The answer is not looked at: whichever one the box reports starts the reload.
        if (GameManager* boot = ioo::gameManager()) boot->Reload();
    });
}

// Only the script's first result counts. An empty name, no runtime or no result gives none, but a
// first result that is not a table throws.
std::optional<LuaTableRef> Util::RequireLua(const std::string& name) {
    if (name.empty()) return std::nullopt;
    LuaScriptMgr* scripts = ioo::luaMgr();
    if (!scripts) {
        Debugger::LogError("LuaScriptMgr is null");
        return std::nullopt;
    }
    const std::optional<LuaValues> results = scripts->DoFile(name);
    if (!results || results->empty()) return std::nullopt;
    const LuaTableRef* table = results->front().As<LuaTableRef>();
    if (!table) throw Error("the script {} returns no table", name);
    return *table;
}

// The text is taken by value and moved into the posted call, so the caller's string need not
// outlive this one. It runs on whichever runtime exists at that time, not on the one present at
// the call.
void Util::RunOnMainThread(std::string luaStr) {
    engine::Dispatcher::Current().Post([luaStr = std::move(luaStr)] {
        if (LuaScriptMgr* scripts = ioo::luaMgr()) {
            scripts->DoString(luaStr);
        } else {
            Debugger::LogError("LuaScriptMgr is null");
        }
    });
}

// A missing side gives false, while an empty `toFind` is a prefix of any present bytes. The size
// check must come first, as `equal` reads as many bytes as `toFind` has.
bool Util::BytesStartsWith(const std::optional<Bytes>& bytes, const std::optional<Bytes>& toFind) {
    return bytes && toFind && bytes->size() >= toFind->size() &&
           std::equal(toFind->begin(), toFind->end(), bytes->begin());
}

bool Util::BytesEndsWith(const std::optional<Bytes>& bytes, const std::optional<Bytes>& toFind) {
    return bytes && toFind && bytes->size() >= toFind->size() &&
           std::equal(toFind->rbegin(), toFind->rend(), bytes->rbegin());
}

bool Util::BytesContains(const std::optional<Bytes>& bytes, const std::optional<Bytes>& toFind) {
    // Empty bytes contain nothing here, not even an empty `toFind`, although `BytesStartsWith` and
    // `BytesEndsWith` say true for that pair.
    if (!bytes || !toFind || bytes->empty() || bytes->size() < toFind->size()) return false;
    return toFind->empty() || std::ranges::search(*bytes, *toFind).begin() != bytes->end();
}

} // namespace tarsk
