#pragma once

#include "engine/assets/AssetKind.h"
#include "engine/base/Bytes.h"
#include "engine/base/Math.h"
#include "engine/base/Service.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <unordered_map>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct FT_SizeRec_;
struct hb_face_t;
struct hb_font_t;

namespace tarsk::engine {
class Font;
} // namespace tarsk::engine

namespace tarsk::toolkit {

/// A font's first face, opened once for all the sizes that it is drawn at, with what the shaper reads of it. Main
/// thread only.
class FontFace {
public:
    FontFace(FT_LibraryRec_* library, engine::AssetKind::Content file);
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    FT_FaceRec_* Face() const { return face_; }
    hb_face_t* Shaping() const { return shaping_; }

private:
    engine::AssetKind::Content file_;
    FT_FaceRec_* face_ = nullptr;
    hb_face_t* shaping_ = nullptr;
};

/// The glyphs of one font at one size in pixels, drawn on demand into one texture, which the labels of that font and
/// size share and so draw together. When the texture is full it starts afresh, and `Generation` tells the labels that
/// placed glyphs of the old one. Main thread only.
class GlyphAtlas {
public:
    struct Glyph {
        /// In pixels from the pen on the baseline to the lower left of the picture.
        engine::Vector2 offset{0};
        engine::Vector2 size{0};
        engine::Rect uv;
    };

    /// The atlas of the font's first face at that size; made on first use and kept until the application ends.
    static GlyphAtlas& For(const engine::Font& font, int pixelSize);

    /// Throws `Error` when the face cannot be drawn at that size.
    GlyphAtlas(const FontFace& face, int pixelSize);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    /// By the font's glyph index, drawn into the texture on first use. A glyph with no picture has an empty size.
    const Glyph& Get(unsigned index);
    engine::Texture& GetTexture() const { return *texture_; }
    std::uint64_t Generation() const { return generation_; }
    hb_font_t* Shaper() const { return shaper_; }
    int PixelSize() const { return pixelSize_; }
    /// Above and below the baseline, and from one baseline to the next, in pixels.
    float Ascender() const { return ascender_; }
    float Descender() const { return descender_; }
    float LineHeight() const { return lineHeight_; }

private:
    void StartAfresh();

    FT_FaceRec_* face_;
    int pixelSize_;
    /// The face's scale for this atlas; the face draws at whichever of its sizes is active.
    FT_SizeRec_* size_ = nullptr;
    hb_font_t* shaper_ = nullptr;
    engine::Handle<engine::Texture> texture_;
    std::unordered_map<unsigned, Glyph> glyphs_;
    std::uint64_t generation_ = 0;
    float ascender_ = 0;
    float descender_ = 0;
    float lineHeight_ = 0;
    /// The side of its picture. Most sizes of most fonts draw a few dozen glyphs, so it starts small and doubles as
    /// it fills.
    int side_ = 256;
    /// The shelf that glyphs are being put on: where the next goes, and the row's height.
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

/// The faces and atlases of an application, and the font library that draws them.
class GlyphAtlases final : public engine::Shared<GlyphAtlases> {
public:
    GlyphAtlases();
    ~GlyphAtlases();

private:
    friend class GlyphAtlas;

    FT_LibraryRec_* library_ = nullptr;
    /// By the font file's first byte.
    std::map<const std::uint8_t*, std::unique_ptr<FontFace>> faces_;
    /// By the font file's first byte and the size.
    std::map<std::pair<const std::uint8_t*, int>, std::unique_ptr<GlyphAtlas>> atlases_;
};

} // namespace tarsk::toolkit
