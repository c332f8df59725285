/*
 * Draws glyphs with FreeType on demand and packs them into one texture for each font and pixel
 * size, beside a HarfBuzz font that shapes text at the same scale. `For` finds or builds an atlas,
 * and `Get` looks a glyph up, drawing it onto the current shelf when it is new. Atlases of one
 * font share a face, so each has to activate its own size before it loads a glyph. Running out of
 * room replaces the texture and raises the generation, after which earlier uvs no longer apply.
 */
#include "engine/toolkit/GlyphAtlas.h"

#include "engine/base/Error.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>

namespace tarsk::toolkit {

using namespace engine;

namespace {

constexpr int kMaxSide = 1024;
/// Between pictures, so that bilinear sampling never reaches a neighbour.
constexpr int kPadding = 1;

} // namespace

GlyphAtlases::GlyphAtlases() {
    if (FT_Init_FreeType(&library_) != 0) throw Error("the font library cannot start");
}

GlyphAtlases::~GlyphAtlases() {
    // An atlas frees a size that belongs to a face, and a face belongs to the library, so they
    // have to go in this order.
    atlases_.clear();
    faces_.clear();
    FT_Done_FreeType(library_);
}

FontFace::FontFace(FT_LibraryRec_* library, AssetKind::Content file)
    : file_(std::move(file)), face_(Font::OpenFace(library, file_)) {
    // The shaper takes the tables that it needs through the face, so that it reads them as the rasteriser does.
    shaping_ = hb_ft_face_create_referenced(face_);
}

FontFace::~FontFace() {
    // The shaping face holds its own reference to the FreeType face, so both releases are needed.
    hb_face_destroy(shaping_);
    FT_Done_Face(face_);
}

GlyphAtlas& GlyphAtlas::For(const Font& font, int pixelSize) {
    GlyphAtlases& all = GlyphAtlases::Current();
    const std::uint8_t* const key = font.FileBytes().bytes.data();
    // The lookup leaves an empty slot for a new key. If a constructor below throws, the slot stays
    // empty and the next call tries again.
    std::unique_ptr<GlyphAtlas>& atlas = all.atlases_[{key, pixelSize}];
    if (!atlas) {
        std::unique_ptr<FontFace>& face = all.faces_[key];
        if (!face) face = std::make_unique<FontFace>(all.library_, font.FileBytes());
        atlas = std::make_unique<GlyphAtlas>(*face, pixelSize);
    }
    return *atlas;
}

GlyphAtlas::GlyphAtlas(const FontFace& face, int pixelSize) : face_(face.Face()), pixelSize_(pixelSize) {
    if (FT_New_Size(face_, &size_) != 0 || FT_Activate_Size(size_) != 0 ||
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        // No destructor runs when a constructor throws, so the size is freed here.
        if (size_) FT_Done_Size(size_);
        throw Error("the font cannot be drawn at {} pixels", pixelSize);
    }
    ascender_ = static_cast<float>(size_->metrics.ascender) / 64;
    // FreeType gives the descender as a negative count of 1/64 pixels: -320 becomes 5 pixels below
    // the baseline.
    descender_ = static_cast<float>(-size_->metrics.descender) / 64;
    lineHeight_ = static_cast<float>(size_->metrics.height) / 64;

    shaper_ = hb_font_create(face.Shaping());
    // Positions come in 1/64 pixels, as the rasteriser's do.
    hb_font_set_scale(shaper_, pixelSize * 64, pixelSize * 64);
    hb_ot_font_set_funcs(shaper_);
    StartAfresh();
}

GlyphAtlas::~GlyphAtlas() {
    hb_font_destroy(shaper_);
    FT_Done_Size(size_);
}

void GlyphAtlas::StartAfresh() {
    glyphs_.clear();
    ++generation_;
    texture_ = MakeAsset<Texture>(Image(side_, side_));
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(unsigned index) {
    if (const auto found = glyphs_.find(index); found != glyphs_.end()) return found->second;
    Glyph glyph;
    // A glyph that fails to load is kept as an empty one, so it is not tried again until the atlas
    // starts afresh.
    if (FT_Activate_Size(size_) != 0 || FT_Load_Glyph(face_, index, FT_LOAD_RENDER) != 0) return glyphs_[index] = glyph;
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    // Turning away what the largest texture cannot hold is also what lets the recursion below end.
    if (width == 0 || height == 0 || width + kPadding > kMaxSide || height + kPadding > kMaxSide) {
        return glyphs_[index] = glyph;
    }
    if (width + kPadding > side_ || height + kPadding > side_) {
        side_ *= 2;
        StartAfresh();
        return Get(index);
    }

    // At side 256 with 250 used, a picture 10 wide needs 261 with its padding, so a new shelf
    // opens above the tallest glyph of this one.
    if (shelfX_ + width + kPadding > side_) {
        shelfY_ += shelfHeight_;
        shelfX_ = shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > side_) {
        // Full: the labels that use it notice the new generation and place their glyphs again.
        side_ = std::min(side_ * 2, kMaxSide);
        StartAfresh();
        return Get(index);
    }
    Image picture(width, height);
    std::span<std::uint8_t> pixels = picture.Pixels();
    for (int row = 0; row < height; ++row) {
        // The rasteriser's rows run from the top, an image's from the bottom.
        const std::uint8_t* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::uint8_t* target = pixels.data() + static_cast<std::size_t>((height - 1 - row) * width) * 4;
        for (int x = 0; x < width; ++x) {
            target[x * 4] = target[x * 4 + 1] = target[x * 4 + 2] = 255;
            target[x * 4 + 3] = source[x];
        }
    }
    texture_->Write(shelfX_, shelfY_, picture);

    const Vector2 side(static_cast<float>(side_));
    // `bitmap_top` counts up from the baseline: 14 with a height of 18 puts the lower edge at -4.
    glyph.offset = {static_cast<float>(face_->glyph->bitmap_left),
                    static_cast<float>(face_->glyph->bitmap_top - height)};
    glyph.size = {static_cast<float>(width), static_cast<float>(height)};
    glyph.uv = Rect::Between(Vector2(shelfX_, shelfY_) / side, Vector2(shelfX_ + width, shelfY_ + height) / side);
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + kPadding);
    return glyphs_[index] = glyph;
}

} // namespace tarsk::toolkit
