/*
 * Loads textures, sounds, text and raw bytes for the game. Textures and the Moc and Mtn data look
 * first for a replacement file in the persistent folder and only then ask the engine's resources;
 * text assets and sounds go straight to the resources. `LoadBytes` and `LoadTextureWithFile` read
 * exactly the file they are given.
 */
#include "client/content/FileManager.h"

#include "client/content/BundleUtils.h"
#include "client/core/Debugger.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Files.h"
#include "engine/render/Texture.h"

namespace tarsk {
namespace {

using engine::Path;

/// The replacement of that name under "asset/iOS/Res/<kind>/", when there is one. The name comes from the caller's
/// path, so one that would leave the folder finds nothing.
std::optional<Path> Replacement(std::string_view kind, const std::string& name) {
    const std::string folder = BundleUtils::PersistentDataPath() + "asset/iOS/Res/" + std::string(kind);
    // ".dat" is added to whatever is left of the name: a texture "a.png" is looked up as
    // "a.png.dat", while "hero.moc" has lost its suffix and becomes "hero.dat".
    std::optional<Path> file = engine::JoinInside(folder, name + ".dat");
    if (!file || !std::filesystem::is_regular_file(*file)) return std::nullopt;
    return file;
}

std::string WithoutSuffix(std::string text, std::string_view suffix) {
    if (text.ends_with(suffix)) text.resize(text.size() - suffix.size());
    return text;
}

std::optional<Bytes> LoadData(const std::string& path, std::string_view kind, std::string_view suffix) {
    // Only the last component counts, so "a/hero.moc" and "b/hero.moc" share one replacement.
    const std::string name = WithoutSuffix(FileManager::getFilename(path), suffix);
    if (const std::optional<Path> file = Replacement(kind, name)) {
        Debugger::Log("load moc stream >>{}", name);
        return engine::ReadFile(*file);
    }
    // The resources get the full path, with its suffix.
    const auto* text = engine::Resources::Current().LoadAs<engine::TextAsset>(path);
    return text ? std::optional(text->Content()) : std::nullopt;
}

} // namespace

Handle<engine::TextAsset> FileManager::LoadTextAsset(const std::string& path) {
    return engine::Resources::Current().LoadAs<engine::TextAsset>(path);
}

Handle<engine::Texture> FileManager::LoadTexture(const std::string& path) {
    const std::string name = getFilename(path);
    // The replacement keeps one folder level: "ui/icons/a" is looked up as "icons/a", and a bare
    // "a" as "a".
    const std::string folder = getFilename(WithoutSuffix(path.substr(0, path.size() - name.size()), "/"));
    if (const std::optional<Path> file = Replacement("Textures", folder.empty() ? name : folder + "/" + name)) {
        Debugger::Log("load texture stream >>{}", name);
        return LoadTextureWithFile(file->string());
    }
    return engine::Resources::Current().LoadAs<engine::Texture>(path);
}

std::optional<Bytes> FileManager::LoadMoc(const std::string& path) {
    return LoadData(path, "Mocs", ".moc");
}

std::optional<Bytes> FileManager::LoadMtn(const std::string& path) {
    return LoadData(path, "Motions", ".mtn");
}

std::optional<std::string> FileManager::LoadString(const std::string& path) {
    // Text takes the route of the Moc data, so a replacement under "Mocs" applies to it too.
    const std::optional<Bytes> bytes = LoadMoc(path);
    return bytes ? std::optional(engine::ToText(*bytes)) : std::nullopt;
}

Handle<engine::AudioClip> FileManager::LoadAssetsSound(const std::string& name) {
    // A sound that fails to load costs a warning and gives null; the other loaders here let the
    // error through to their caller.
    try {
        return engine::Resources::Current().LoadAs<engine::AudioClip>(WithoutSuffix(name, ".mp3"));
    } catch (const Error& failure) {
        Debugger::LogWarning("LoadAssetsSound {}: {}", name, failure.what());
        return nullptr;
    }
}

Bytes FileManager::LoadBytes(const std::string& path) {
    return engine::ReadFile(path);
}

Handle<engine::Texture> FileManager::LoadTextureWithFile(const std::string& path) {
    return engine::MakeAsset<engine::Texture>(engine::Image::Decode(LoadBytes(path)));
}

std::string FileManager::getFilename(const std::string& path) {
    // A path that ends in "/" gives an empty name.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FileManager::getDirName(const std::string& path) {
    // Shorter paths must leave here, as the subtraction below would wrap around.
    if (path.size() < 2) return path;
    // The search starts before the last character, so a closing slash is passed over: "a/b/" and
    // "a/b" both give "a/". Without another slash the path itself comes back.
    const std::size_t slash = path.rfind('/', path.size() - 2);
    return slash == std::string::npos ? path : path.substr(0, slash + 1);
}

} // namespace tarsk
