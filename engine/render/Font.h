#pragma once

#include "engine/assets/AssetKind.h"
#include "engine/base/Bytes.h"
#include "engine/scene/Asset.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace tarsk::engine {

/// A TrueType or OpenType font: a ".ttf" or ".otf" file, or a ".ttc" collection of several faces, of which the first is
/// drawn with. It is checked when it is loaded and kept as it came, for the text renderer. Fonts with many scripts are
/// large, so the file is shared with its bundle rather than copied, and the text renderer reads only the tables and
/// glyphs that it draws.
class Font final : public Asset {
public:
    /// A file whose first face has been read.
    struct File {
        /// With what keeps it alive: the bundle that it came from, or a copy.
        AssetKind::Content content;
        std::string family;
        int faceCount = 1;
    };

    /// Throws `Error` with the reason when the content is not a font that can be drawn with. Bytes without a keeper are
    /// copied.
    static File Check(const AssetKind::Content& content);
    /// Opens the first face of checked content in `library`. Content in a mapped file is read through the file as the
    /// face needs it: the glyphs of a few labels are a small part of a large font, and touching the mapping would make
    /// far more of it resident. Throws `Error` with the reason.
    static FT_FaceRec_* OpenFace(FT_LibraryRec_* library, const AssetKind::Content& content);

    explicit Font(File file) : file_(std::move(file)) {}

    /// The first face's.
    const std::string& FamilyName() const { return file_.family; }
    /// At least one.
    int FaceCount() const { return file_.faceCount; }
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
