#include "client/core/native/PlatformPlugin.h"

#include "engine/base/Log.h"
#include "engine/base/Module.h"
#include "engine/base/Settings.h"
#include "engine/device/Activity.h"

#include <dlfcn.h>

namespace tarsk {

PlatformPlugin::PlatformPlugin() = default;

PlatformPlugin::~PlatformPlugin() {
    if (library_) dlclose(library_);
}

void PlatformPlugin::Init() {
    const std::string text = engine::Settings::Current().Text(kKeyTextSetting);
    Current().reqAlertBytes_ = engine::ToBytes(text);
}

void* PlatformPlugin::Entry(const char* name) {
    const std::lock_guard lock(mutex_);
    if (const auto found = entries_.find(name); found != entries_.end()) return found->second;
    if (!library_) try {
            library_ = engine::LoadModule(fmt::format("lib{}.so", MYDLL));
        } catch (const Error& failure) {
            throw Error("cannot load the native library {} for {}: {}", MYDLL, name, failure.what());
        }
    void* entry = dlsym(library_, name);
    if (!entry) throw Error("the native library {} has no entry point {}", MYDLL, name);
    return entries_[name] = entry;
}

Bytes PlatformPlugin::GetDllVersion(ByteView p) {
    PlatformPlugin& self = Current();
    const Bytes& text = self.reqAlertBytes_;
    if (text.empty()) throw Error("there is no key-derivation text: the setting \"{}\" is empty", kKeyTextSetting);
    using Derive = void (*)(const std::uint8_t*, std::int32_t, const std::uint8_t*, std::int32_t, std::uint8_t*);
    const auto derive = reinterpret_cast<Derive>(self.Entry("_GetDllVersion"));
    Bytes material(p.size() + 2 * text.size());
    derive(text.data(), static_cast<std::int32_t>(text.size()), p.data(), static_cast<std::int32_t>(p.size()),
           material.data());
    return material;
}

Bytes PlatformPlugin::RunBlowfish(const char* entry, ByteView key, ByteView bytes, BlowfishMode mode) {
    const auto blowfish = reinterpret_cast<Blowfish>(Current().Entry(entry));
    // The library works on whole blocks, so the data is padded with zeros and worked on in place.
    Bytes result((bytes.size() + 7) / 8 * 8);
    std::ranges::copy(bytes, result.begin());
    blowfish(key.data(), static_cast<std::uint32_t>(key.size()), result.data(), result.data(),
             static_cast<std::uint32_t>(result.size()), static_cast<std::int32_t>(mode));
    return result;
}

Bytes PlatformPlugin::BlowfishEncrypt(ByteView key, ByteView bytes, BlowfishMode mode) {
    return RunBlowfish("_BlowfishEncrypt", key, bytes, mode);
}

Bytes PlatformPlugin::BlowfishDecrypt(ByteView key, ByteView bytes, BlowfishMode mode) {
    return RunBlowfish("_BlowfishDecrypt", key, bytes, mode);
}

int PlatformPlugin::MyTest(int i) {
    using Test = std::int32_t (*)(std::int32_t);
    return reinterpret_cast<Test>(Current().Entry("_MyTest"))(i);
}

void PlatformPlugin::NotImplemented() {
    engine::Log::Error("not implement!!!");
}

std::string PlatformPlugin::GetUUID() {
    return engine::Activity::Current().DeviceUniqueIdentifier();
}

} // namespace tarsk
