/*
 * Turns virtual paths into bundle paths with `BundleUtils::ResPath` and passes them to the bundle
 * manager, which does the loading and counting. The typed loads narrow the result with a
 * `dynamic_cast`, so an asset of the wrong type comes back as null while its reference still has
 * to be released. Shaders take a second route: `InitShaders` fills `shaderDict_` and hooks the
 * toolkit's lookup, and `LoadShader` then searches the listed bundles, which `LoadAllShaders`
 * opens beforehand. Textures from URLs bypass the bundles and go through a cache folder, with a
 * routine for the download.
 */
#include "client/content/ResManager.h"

#include "client/content/BundleManager.h"
#include "client/content/BundleUtils.h"
#include "client/core/Debugger.h"
#include "client/core/ioo.h"
#include "client/core/native/PlatformPlugin.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/render/ShaderSet.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Toolkit.h"
#include "engine/web/WebRequest.h"

#include <nlohmann/json.hpp>

namespace tarsk {
namespace {

using engine::Asset;
using engine::Path;
using engine::Shader;
using engine::Texture;

// A cast of null gives null, so a missing asset and one that is no text asset both end as none.
std::optional<Bytes> BytesOf(Asset* asset) {
    auto* text = dynamic_cast<engine::TextAsset*>(asset);
    return text ? std::optional(text->Content()) : std::nullopt;
}

std::optional<std::string> TextOf(const std::optional<Bytes>& bytes) {
    return bytes ? std::optional(engine::ToText(*bytes)) : std::nullopt;
}

/// The cache file of a URL: its last component inside the cache folder, or none when that would name anything else.
std::optional<Path> CacheFileOf(std::string_view url) {
    const std::string_view name = engine::LastComponent(url);
    // An empty name or "." would stand for the cache folder itself, and a backslash can part
    // folders on some platforms.
    if (name.empty() || name == "." || engine::Contains(name, "\\")) return std::nullopt;
    return engine::JoinInside(BundleUtils::UpdateCachePath(), name);
}

// Turns the decoder's exception into none, so that a damaged image can be handled like a missing
// one. `failure` is written only when decoding fails.
std::optional<engine::Image> DecodeImage(ByteView bytes, std::string* failure = nullptr) {
    try {
        return engine::Image::Decode(bytes);
    } catch (const Error& error) {
        if (failure) *failure = error.what();
        return std::nullopt;
    }
}

} // namespace

// Asks for the manager at every call instead of keeping a pointer, and throws when there is none,
// so callers can use the result unchecked.
BundleManager& ResManager::Bundles() const {
    BundleManager* bundles = ioo::bundleManager();
    if (!bundles) throw Error("there is no bundle manager");
    return *bundles;
}

void ResManager::InitShaders() {
    const std::optional<std::string> text = TextOf(LoadBytes(kShaderList));
    // `LoadBytes` leaves a reference on the asset. It is given back before the checks below, so
    // that neither throw leaves it behind; `text` is a copy of its own.
    UnLoadAsset(kShaderList);
    if (!text) throw Error("the shader list {} is missing", kShaderList);
    const std::optional<engine::Json> list = engine::ParseJsonObject(*text);
    if (!list) throw Error("the shader list {} is no JSON object", kShaderList);

    // Cleared only once the new list has parsed, so a failed read leaves the former entries in
    // place.
    shaderDict_.clear();
    // A value "Glow,common/Fx" becomes {"Glow", "common/Fx"}: the asset name at 0 and the bundle's
    // virtual path at 1, as `LoadShader` reads them.
    for (const auto& [name, value] : list->items()) shaderDict_[name] = engine::Split(engine::TextOf(value), ',');
    // The toolkit's draw calls find their shaders here, and the engine's own again once this manager is gone.
    toolkit::Toolkit::Current().shaderLookup = [manager = Handle<ResManager>(this)](std::string_view name) {
        return manager ? manager->LoadShader(name) : Shader::Find(name);
    };
}

std::string ResManager::GetResPath(std::string_view virtualPath) const {
    return BundleUtils::RealPath(BundleUtils::ResPath(virtualPath));
}

Asset* ResManager::LoadAsset(std::string_view virtualPath, const std::optional<std::string>& tag) {
    return Bundles().LoadAsset(BundleUtils::ResPath(virtualPath, tag));
}

void ResManager::LoadAssetAsync(std::string_view virtualPath, CallbackAsset callback) {
    Bundles().LoadAssetAsync(BundleUtils::ResPath(virtualPath), std::move(callback));
}

void ResManager::UnLoadAsset(std::string_view virtualPath) {
    Bundles().UnLoadAsset(BundleUtils::ResPath(virtualPath));
}

Texture* ResManager::LoadTexture(std::string_view virtualPath) {
    return dynamic_cast<Texture*>(LoadAsset(virtualPath));
}

void ResManager::LoadTextureAsync(std::string_view virtualPath, CallbackTex2D callback) {
    // The callback also runs, with null, when the asset is missing or is no texture.
    LoadAssetAsync(virtualPath, [callback](Asset* asset) { callback(dynamic_cast<Texture*>(asset)); });
}

namespace {

std::string FontPath(std::string_view name) {
    return fmt::format("common/Fonts/{}.prefab", name);
}

} // namespace

engine::Font* ResManager::LoadFont(std::string_view name) {
    // A font is kept as a template whose root label shows it, so that the font file stays a dependency of its own.
    const auto* holder = dynamic_cast<engine::Template*>(LoadAsset(FontPath(name)));
    // Only the root object is asked for a label; one further down in the template is not found.
    const auto* label = holder ? holder->Root().GetComponent<toolkit::Label>() : nullptr;
    return label ? label->GetFont() : nullptr;
}

void ResManager::UnloadFont(std::string_view name) {
    UnLoadAsset(FontPath(name));
}

std::optional<Bytes> ResManager::LoadBytes(std::string_view virtualPath, const std::optional<std::string>& tag) {
    Asset* asset = LoadAsset(virtualPath, tag);
    // Closing comes after the load, which needs the bundle open, and uses the same tag, so that it
    // closes the bundle just opened. The asset outlives it through its own reference, which is why
    // its bytes can still be read below.
    UnloadAssetBundle(virtualPath, tag);
    return BytesOf(asset);
}

std::optional<std::string> ResManager::LoadText(std::string_view virtualPath, const std::optional<std::string>& tag) {
    return TextOf(LoadBytes(virtualPath, tag));
}

void ResManager::LoadBytesAsync(std::string_view virtualPath, CallbackBytes callback) {
    // The path is copied because the view may no longer be valid when the load ends. The handle
    // covers a manager that is gone by then: the bundle is not closed through it, but the callback
    // still gets its bytes.
    LoadAssetAsync(virtualPath,
                   [self = Handle<ResManager>(this), path = std::string(virtualPath), callback](Asset* asset) {
                       if (self) self->UnloadAssetBundle(path);
                       callback(BytesOf(asset));
                   });
}

std::optional<Bytes> ResManager::LoadLuaBytes(std::string_view fileName) {
    // Only the last component counts, so a dot in a folder name does not pass for an extension:
    // "v1.2/Init" becomes "Lua/v1.2/Init.lua.bytes".
    const bool hasExtension = engine::Contains(engine::LastComponent(fileName), ".");
    const std::string path = fmt::format("Lua/{}{}.bytes", fileName, hasExtension ? "" : ".lua");
    std::optional<Bytes> bytes = LoadBytes(path);
    // Gives back the reference that `LoadBytes` took, also when no bytes were found. `bytes` is a
    // separate copy and stays valid.
    UnLoadAsset(path);
    return bytes;
}

std::optional<std::string> ResManager::LoadLua(std::string_view fileName) {
    return TextOf(LoadLuaBytes(fileName));
}

void ResManager::UnloadUnusedAssets() {
    // The engine ends every asset that nothing holds by itself, at the end of the frame.
    Bundles().UnloadUnusedAssets();
}

void ResManager::UnloadAssetBundle(std::string_view virtualPath, const std::optional<std::string>& tag) {
    Bundles().UnloadAssetBundle(BundleUtils::ResPath(virtualPath, tag));
}

bool ResManager::ResExist(std::string_view virtualPath) const {
    return BundleUtils::IsAssetExists(BundleUtils::ResPath(virtualPath));
}

engine::Bundle* ResManager::GetAssetBundle(std::string_view virtualPath, const std::optional<std::string>& tag) {
    return Bundles().GetAssetBundle(BundleUtils::ResPath(virtualPath, tag));
}

void ResManager::LoadAllShaders(std::string_view virtualPath) {
    // The asset itself is not used: loading it opens the bundle that the next line asks for. No
    // `UnLoadAsset` follows, so the reference stays.
    LoadAsset(virtualPath);
    if (engine::Bundle* bundle = GetAssetBundle(virtualPath)) bundle->LoadAll();
}

void ResManager::WarmUpShaders(std::string_view virtualPath) {
    if (auto* shaders = dynamic_cast<engine::ShaderSet*>(LoadAsset(virtualPath))) {
        Debugger::Log("WarmUpShaders {} shaderCount: {}, isWarmedUp: {}", virtualPath, shaders->ShaderCount(),
                      shaders->IsWarmedUp());
        shaders->WarmUp();
    }
    // The load took a reference whatever it found.
    UnLoadAsset(virtualPath);
}

Shader* ResManager::LoadShader(std::string_view name) {
    if (Shader* shader = Shader::Find(name)) return shader;
    // An entry without a comma has one part and no bundle path, so it is passed over; the check
    // also guards the access to index 1.
    if (const auto listed = shaderDict_.find(name); listed != shaderDict_.end() && listed->second.size() > 1) {
        if (engine::Bundle* bundle = GetAssetBundle(listed->second[1])) {
            Asset* asset = bundle->Load(listed->second[0]);
            if (auto* shader = dynamic_cast<Shader*>(asset)) return shader;
            // The listed asset may be a whole set of shaders, in which case the wanted one is
            // picked by its shader name, not by the asset name.
            if (auto* shaders = dynamic_cast<engine::ShaderSet*>(asset)) {
                if (Shader* shader = shaders->Find(name)) return shader;
            }
        }
    }
    if (Shader* shader = LoadShaderInResources(name)) return shader;
    Debugger::LogError("load shader failed: {}", name);
    return nullptr;
}

Shader* ResManager::LoadShaderInResources(std::string_view name) {
    for (Shader* shader : Shader::Resident()) {
        // A doomed shader is passed over even when its name fits, so that another one of the same
        // name can still be found.
        if (shader->Name() == name && !shader->IsDoomed()) {
            engine::Log::Warning("load shader in resources !! {}", name);
            return shader;
        }
    }
    engine::Log::Warning("load shader in resources is null!! {}", name);
    return nullptr;
}

void ResManager::LoadOrDownloadTexture(std::string url, CallbackTex2D callback) {
    // Done before the cache name is derived, so the file name holds the escaped form: "my pic.png"
    // is kept as "my%20pic.png". `ClearCache` compares with that form too.
    url = engine::ReplaceAll(url, " ", "%20");
    const std::optional<Path> cacheFile = CacheFileOf(url);
    if (!cacheFile) Debugger::LogWarning("the texture of {} is not cached: its name would leave the cache folder", url);

    std::error_code failure;
    // With the error code, a check that fails counts as no cached file instead of throwing.
    if (cacheFile && std::filesystem::is_regular_file(*cacheFile, failure)) {
        std::optional<engine::Image> cached;
        try {
            cached = DecodeImage(engine::ReadFile(*cacheFile));
        } catch (const Error& error) {
            Debugger::LogWarning("{}", error.what());
        }
        if (cached) {
            // On a hit the callback runs before this method returns; on a miss the routine calls
            // it once the request is done. Either way it gets a plain pointer to a texture held
            // just for the call, so a receiver that wants to keep it must take a handle.
            callback(engine::MakeAsset<Texture>(std::move(*cached)).Get());
            return;
        }
        // A damaged cache file is fetched again.
        std::filesystem::remove(*cacheFile, failure);
    }
    StartRoutine(WWWLoadTexture(std::move(url), cacheFile, std::move(callback)));
}

// The parameters are values because a coroutine keeps them in its frame across the wait, where
// references to the caller's variables could dangle.
Routine ResManager::WWWLoadTexture(std::string url, std::optional<Path> cacheFile, CallbackTex2D callback) {
    // Letting go of the request aborts it, also when the routine is stopped.
    const auto request = std::make_shared<engine::WebRequest>(url);
    request->Send();
    co_await Wait::Until([&] { return request->IsDone(); });

    std::string failure;
    std::optional<engine::Image> image;
    if (const std::optional<std::string> error = request->Failure()) {
        Debugger::LogError("WWW load file:{} error:{}", url, *error);
    } else if (request->Body().empty()) {
        Debugger::LogError("WWW load file:{}  bytes null", url);
    } else {
        image = DecodeImage(request->Body(), &failure);
        if (!image) Debugger::LogError("WWW load file:{} error:{}", url, failure);
    }
    // A failed request, an empty body and an undecodable image all end here, so the callback runs
    // with null once and nothing is cached.
    if (!image) {
        callback(nullptr);
        co_return;
    }
    if (cacheFile) {
        try {
            // The decoded image is written as PNG whatever format arrived, under the URL's own
            // name, so "a.jpg" in the cache holds PNG data. This has to come before the image is
            // moved into the texture below. A failed write is only logged, and the caller still
            // gets the texture.
            engine::ReplaceFile(*cacheFile, image->EncodePng(engine::Image::Channels::Rgba));
            PlatformPlugin::SkipBackup(BundleUtils::UpdateCachePath());
        } catch (const Error& error) {
            Debugger::LogWarning("{}", error.what());
        }
    }
    callback(engine::MakeAsset<Texture>(std::move(*image)).Get());
}

void ResManager::ClearCache(const std::vector<std::string>& ignore, int maxCount) {
    const Path folder = BundleUtils::UpdateCachePath();
    std::error_code failure;
    if (!std::filesystem::is_directory(folder, failure)) return;
    // The paths are gathered first, since it is unspecified whether a directory iterator notices
    // files removed during the walk.
    std::vector<Path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        if (entry.is_regular_file(failure)) files.push_back(entry.path());
    }
    // With a `maxCount` of 10, nine files are left alone, while ten are cleared down to the
    // ignored ones, not down to nine.
    if (static_cast<int>(files.size()) < maxCount) return;
    for (const Path& file : files) {
        const std::string name = file.filename().string();
        // An entry "ui/my pic.png" keeps both "my%20pic.png", the name the cache uses, and "my
        // pic.png".
        const bool kept = std::ranges::any_of(ignore, [&](const std::string& entry) {
            return engine::LastComponent(engine::ReplaceAll(entry, " ", "%20")) == name ||
                   engine::LastComponent(entry) == name;
        });
        // A file that cannot be deleted is left, and the loop goes on with the others.
        if (!kept) std::filesystem::remove(file, failure);
    }
}

} // namespace tarsk
