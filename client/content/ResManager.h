#pragma once

#include "client/core/Callbacks.h"
#include "engine/assets/Bundle.h"
#include "engine/render/Font.h"
#include "engine/render/Shader.h"

#include <map>

namespace tarsk {

class BundleManager;

/// The resource facade: loads content by virtual path ("ui/Login.png") through `BundleManager`, which holds the
/// references. Every load adds one that the caller gives back with `UnLoadAsset` of the same path, except where an
/// operation says that it gives it back itself. A tag, where one is taken, replaces the device folder.
///
/// It also keeps the shader list, finds shaders by name, and fetches textures from URLs into a cache folder.
class ResManager final : public Component {
public:
    /// The shader list's virtual path. It maps each shader's name to "asset name,bundle virtual path".
    static constexpr std::string_view kShaderList = "common/Shaders/shaderlist.txt.bytes";

    void Init() { InitShaders(); }
    /// Reads the shader list. Throws `Error` when it is missing or no JSON object.
    /// Reads the shader list, and becomes where the toolkit's draw calls look for their shaders.
    void InitShaders();

    /// The file that holds the path's bundle.
    std::string GetResPath(std::string_view virtualPath) const;

    engine::Asset* LoadAsset(std::string_view virtualPath, const std::optional<std::string>& tag = std::nullopt);
    void LoadAssetAsync(std::string_view virtualPath, CallbackAsset callback);
    /// Takes no tag, so it releases nothing that was loaded under another.
    void UnLoadAsset(std::string_view virtualPath);
    /// None when the asset is no texture; the reference stays all the same.
    engine::Texture* LoadTexture(std::string_view virtualPath);
    void LoadTextureAsync(std::string_view virtualPath, CallbackTex2D callback);
    /// The font that the template "common/Fonts/{name}.prefab" gives its root's label; none when the template is
    /// missing or has no label with a font. The reference stays either way, until `UnloadFont` of the name.
    engine::Font* LoadFont(std::string_view name);
    void UnloadFont(std::string_view name);

    /// A text asset's bytes, or none. The bundle file is closed at once, and the asset held until `UnLoadAsset`.
    std::optional<Bytes> LoadBytes(std::string_view virtualPath, const std::optional<std::string>& tag = std::nullopt);
    std::optional<std::string> LoadText(std::string_view virtualPath,
                                        const std::optional<std::string>& tag = std::nullopt);
    void LoadBytesAsync(std::string_view virtualPath, CallbackBytes callback);
    /// A script file by name: "sys/Init" is "Lua/sys/Init.lua.bytes", "cfg.txt" is "Lua/cfg.txt.bytes". It holds
    /// no reference afterwards.
    std::optional<Bytes> LoadLuaBytes(std::string_view fileName);
    std::optional<std::string> LoadLua(std::string_view fileName);

    void UnloadUnusedAssets();
    void UnloadAssetBundle(std::string_view virtualPath, const std::optional<std::string>& tag = std::nullopt);
    bool IsAssetBundleLoaded(std::string_view virtualPath, const std::optional<std::string>& tag = std::nullopt) {
        return GetAssetBundle(virtualPath, tag) != nullptr;
    }
    engine::Bundle* GetAssetBundle(std::string_view virtualPath, const std::optional<std::string>& tag = std::nullopt);
    /// Whether any source of content has the path's bundle.
    bool ResExist(std::string_view virtualPath) const;

    /// Loads a bundle of shaders and keeps it open, so that `LoadShader` finds what the shader list puts there.
    void LoadAllShaders(std::string_view virtualPath);
    /// Compiles every shader of a shader file now.
    void WarmUpShaders(std::string_view virtualPath);
    /// The engine's own, then one of the shader list in an open bundle, then any loaded one of that name.
    engine::Shader* LoadShader(std::string_view name);
    engine::Shader* LoadShaderInResources(std::string_view name);

    /// From the cache folder when it has the URL's last component, else from the URL, then cached as PNG.
    void LoadOrDownloadTexture(std::string url, CallbackTex2D callback);
    /// When the cache folder holds `maxCount` files or more, deletes all those that no entry of `ignore` names by
    /// its last component.
    void ClearCache(const std::vector<std::string>& ignore, int maxCount);

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.ResManager", Extends<Component>);
        type.Method("Init", &ResManager::Init);
        type.Method("InitShaders", &ResManager::InitShaders);
        type.Method("GetResPath", &ResManager::GetResPath);
        type.Method("LoadAsset", &ResManager::LoadAsset, Omittable{1});
        type.Method("LoadAssetAsync", &ResManager::LoadAssetAsync, Omittable{1});
        type.Method("UnLoadAsset", &ResManager::UnLoadAsset);
        type.Method("LoadTexture", &ResManager::LoadTexture);
        type.Method("LoadTextureAsync", &ResManager::LoadTextureAsync);
        type.Method("LoadFont", &ResManager::LoadFont);
        type.Method("UnloadFont", &ResManager::UnloadFont);
        type.Method("LoadBytes", &ResManager::LoadBytes, Omittable{1});
        type.Method("LoadText", &ResManager::LoadText, Omittable{1});
        type.Method("LoadBytesAsync", &ResManager::LoadBytesAsync);
        type.Method("LoadLuaBytes", &ResManager::LoadLuaBytes);
        type.Method("LoadLua", &ResManager::LoadLua);
        type.Method("UnloadUnusedAssets", &ResManager::UnloadUnusedAssets);
        type.Method("UnloadAssetBundle", &ResManager::UnloadAssetBundle, Omittable{1});
        type.Method("IsAssetBundleLoaded", &ResManager::IsAssetBundleLoaded, Omittable{1});
        type.Method("GetAssetBundle", &ResManager::GetAssetBundle, Omittable{1});
        type.Method("ResExist", &ResManager::ResExist);
        type.Method("LoadAllShaders", &ResManager::LoadAllShaders);
        type.Method("WarmUpShaders", &ResManager::WarmUpShaders);
        type.Method("LoadShader", &ResManager::LoadShader);
        type.Method("LoadOrDownloadTexture", &ResManager::LoadOrDownloadTexture);
        type.Method("ClearCache", &ResManager::ClearCache);
    }

private:
    BundleManager& Bundles() const;
    Routine WWWLoadTexture(std::string url, std::optional<engine::Path> cacheFile, CallbackTex2D callback);

    /// Shader name to asset name and bundle virtual path.
    std::map<std::string, std::vector<std::string>, std::less<>> shaderDict_;
};

} // namespace tarsk
