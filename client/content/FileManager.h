#pragma once

#include "client/core/Engine.h"

#include <optional>

namespace tarsk::engine {
class AudioClip;
class TextAsset;
class Texture;
} // namespace tarsk::engine

namespace tarsk {

/// The older loaders: each looks for a replacement file in the persistent data folder, under "asset/iOS/Res/", and
/// falls back to the built-in resource of the path. All are synchronous; nothing in the client calls them and
/// scripts cannot reach them.
class FileManager {
public:
    /// The built-in text asset, or none.
    static Handle<engine::TextAsset> LoadTextAsset(const std::string& path);
    /// "Textures/<folder>/<name>.dat" from the path's last two parts, else the built-in image. None for neither; a
    /// replacement that is no image throws `Error`.
    static Handle<engine::Texture> LoadTexture(const std::string& path);
    /// "Mocs/<name>.dat" (name without ".moc"), else the bytes of the built-in text asset; none for neither.
    static std::optional<Bytes> LoadMoc(const std::string& path);
    /// "Motions/<name>.dat" (name without ".mtn"), as `LoadMoc`.
    static std::optional<Bytes> LoadMtn(const std::string& path);
    /// `LoadMoc` as UTF-8 text.
    static std::optional<std::string> LoadString(const std::string& path);
    /// The built-in sound of the name without its ".mp3"; none when there is none or it cannot be read.
    static Handle<engine::AudioClip> LoadAssetsSound(const std::string& name);

    /// The whole file; throws `Error` when it cannot be read.
    static Bytes LoadBytes(const std::string& path);
    /// Throws `Error` when the file cannot be read or is no image.
    static Handle<engine::Texture> LoadTextureWithFile(const std::string& path);

    /// After the last "/": "a/b/c.txt" gives "c.txt".
    static std::string getFilename(const std::string& path);
    /// Up to the last "/" that something follows: "a/b/" gives "a/". A text without one stays as it is.
    static std::string getDirName(const std::string& path);
};

} // namespace tarsk
