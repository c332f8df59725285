#pragma once

#include "engine/assets/AssetKind.h"
#include "engine/base/Bytes.h"
#include "engine/scene/Asset.h"

namespace tarsk::engine {

/// A TrueType or OpenType font: a ".ttf" or ".otf" file, or a ".ttc" collection of several faces. It is checked when it
/// is loaded and kept as it came, for the text renderer. Fonts with many scripts are large, so the file is shared with
/// its bundle rather than copied: the text renderer reads only the tables and glyphs that it draws.
class Font final : public Asset {
public:
    struct Face {
        std::string family;
        std::string style;
    };
    /// A file whose faces have been read.
    struct File {
        /// With what keeps it alive: the bundle that it came from, or a copy.
        AssetKind::Content content;
        std::vector<Face> faces;
    };

    /// Throws `Error` with the reason when the content is not a font that can be drawn with. Bytes without a keeper are
    /// copied.
    static File Check(const AssetKind::Content& content);

    explicit Font(File file) : file_(std::move(file)) {}

    /// The first face's.
    const std::string& FamilyName() const { return file_.faces.front().family; }
    /// At least one; a collection's in its order.
    const std::vector<Face>& Faces() const { return file_.faces; }
    int FaceCount() const { return static_cast<int>(file_.faces.size()); }
    /// Shared, so that the text renderer can keep them beyond the asset.
    const AssetKind::Content& FileBytes() const { return file_.content; }

    static void Describe(auto& type) {
        type.Class("Engine.Font", Extends<Asset>);
        type.Property("familyName", &Font::FamilyName);
        type.Property("faceCount", &Font::FaceCount);
    }

private:
    File file_;
};

} // namespace tarsk::engine
