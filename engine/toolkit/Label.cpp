/*
 * Turns text into textured quads. `OnFill` decodes the text, `Layout` shapes it and breaks it into
 * lines, and the glyphs then come from the atlas of the font at the size in use. `Layout` leaves
 * its result in `placed_` and `lines_`, which `CalculatePrintedSize` overwrites too, so neither
 * outlives the next layout. The atlas generation noted at the end of a fill is what `IsStale`
 * later compares, to learn that the texture was replaced.
 */
#include "engine/toolkit/Label.h"

#include "engine/base/Text.h"
#include "engine/toolkit/GlyphAtlas.h"

#include <hb.h>

#include <algorithm>
#include <cmath>

namespace tarsk::toolkit {

using namespace engine;

namespace {

/// Scripts whose lines may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Lets a setter mark the label only when the stored value really differs.
template <class T>
bool Change(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

void Label::SetText(std::string text) {
    if (Change(text_, text)) MarkAsChanged();
}

void Label::SetFont(Font* font) {
    if (Change(font_, Handle(font))) MarkAsChanged();
}

void Label::SetFontSize(int size) {
    // The value is clamped before it is compared, so setting 0 and then -5 stores 1 and marks
    // nothing the second time.
    if (Change(fontSize_, std::max(size, 1))) MarkAsChanged();
}

void Label::SetAlignment(Alignment alignment) {
    if (Change(alignment_, alignment)) MarkAsChanged();
}

void Label::SetOverflow(Overflow overflow) {
    if (Change(overflow_, overflow)) MarkAsChanged();
}

void Label::SetSpacingX(int spacing) {
    if (Change(spacingX_, spacing)) MarkAsChanged();
}

void Label::SetSpacingY(int spacing) {
    if (Change(spacingY_, spacing)) MarkAsChanged();
}

void Label::SetMaxLineCount(int count) {
    if (Change(maxLineCount_, std::max(count, 0))) MarkAsChanged();
}

Texture* Label::MainTexture() const {
    return atlas_ ? &atlas_->GetTexture() : nullptr;
}

bool Label::IsStale() const {
    return atlas_ && atlas_->Generation() != generation_;
}

// Null without a font; both callers that dereference the result check `font_` first.
GlyphAtlas* Label::Atlas(int size) const {
    return font_ ? &GlyphAtlas::For(*font_, size) : nullptr;
}

void Label::Layout(GlyphAtlas& atlas, std::optional<float> width) {
    placed_.clear();
    lines_.clear();
    hb_buffer_t* buffer = hb_buffer_create();
    const auto length = static_cast<int>(decoded_.size());
    // `<=` gives text that ends in a newline its last, empty line: "a\n" makes two lines.
    for (int start = 0; start <= length;) {
        const int end = static_cast<int>(std::find(decoded_.begin() + start, decoded_.end(), U'\n') - decoded_.begin());
        hb_buffer_clear_contents(buffer);
        // The whole text goes in with a range, so the shaper sees the surroundings and its
        // clusters index `decoded_` directly. The newline itself is never shaped.
        hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(decoded_.data()), length,
                            static_cast<unsigned>(start), end - start);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(atlas.Shaper(), buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);

        const std::size_t first = placed_.size();
        char32_t previous = 0;
        for (unsigned i = 0; i < count; ++i) {
            const char32_t c = decoded_[infos[i].cluster];
            const bool breaks = i > 0 && (IsSpace(previous) || BreaksAnywhere(c) || BreaksAnywhere(previous));
            placed_.push_back({infos[i].codepoint, 0, static_cast<float>(positions[i].x_advance) / 64 + spacingX_,
                               breaks, IsSpace(c)});
            previous = c;
        }

        // Greedy: each line takes what fits, breaking at the last chance before the edge, or mid-word when none.
        std::size_t lineStart = first;
        float x = 0;
        std::optional<std::size_t> lastBreak;
        // Spaces at the end of a line are left out of its range and width, so they do not shift
        // centred or right-aligned text. The letter spacing after the last glyph is taken off as
        // well.
        const auto endLine = [&](std::size_t last) {
            std::size_t visible = last;
            while (visible > lineStart && placed_[visible - 1].space) --visible;
            float pen = 0;
            for (std::size_t k = lineStart; k < visible; ++k) {
                placed_[k].x = pen;
                pen += placed_[k].advance;
            }
            lines_.push_back({lineStart, visible, std::max(pen - static_cast<float>(spacingX_), 0.f)});
        };
        for (std::size_t i = first; i < placed_.size(); ++i) {
            if (i > lineStart && placed_[i].breaksBefore) lastBreak = i;
            // A space never starts a new line, so it may hang over the edge. With advances of 10
            // and a width of 50, "aaa bbb" overflows at its second b (50 + 10); the line ends
            // before the first b and is 30 wide.
            if (width && i > lineStart && !placed_[i].space && x + placed_[i].advance - spacingX_ > *width) {
                const std::size_t breakAt = lastBreak && *lastBreak > lineStart ? *lastBreak : i;
                endLine(breakAt);
                lineStart = breakAt;
                while (lineStart < placed_.size() && placed_[lineStart].space) ++lineStart;
                lastBreak.reset();
                x = 0;
                // The glyphs carried over from the broken line already take up room on the new
                // one; in that example x restarts at 10.
                for (std::size_t k = lineStart; k < i; ++k) x += placed_[k].advance;
                if (lineStart > i) continue;
            }
            x += placed_[i].advance;
        }
        endLine(placed_.size());
        start = end + 1;
    }
    hb_buffer_destroy(buffer);
}

Vector2 Label::CalculatePrintedSize() {
    decoded_ = DecodeUtf8(text_);
    if (!font_ || decoded_.empty()) return Vector2(0);
    GlyphAtlas& atlas = *Atlas(fontSize_);
    Layout(atlas, overflow_ == Overflow::ResizeFreely ? std::nullopt : std::optional(static_cast<float>(Width())));
    float widest = 0;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    const float lineStep = atlas.LineHeight() + static_cast<float>(spacingY_);
    // Line spacing lies only between lines: three lines of height 22 with a spacing of 2 make 3 *
    // 24 - 2 = 70.
    return {widest, std::max(static_cast<float>(lines_.size()) * lineStep - static_cast<float>(spacingY_), 0.f)};
}

void Label::OnFill(std::vector<Vertex>& vertices) {
    decoded_ = DecodeUtf8(text_);
    // Cleared before the early return, so a label without text or font has no texture and is not
    // stale.
    atlas_ = nullptr;
    printedSize_ = Vector2(0);
    if (!font_ || decoded_.empty()) return;

    // Each pass tries one size, and `continue` moves to the next smaller one. Every size tried
    // gets an atlas that is kept, so shrinking from 40 to 31 uses ten of them.
    for (int size = fontSize_;; --size) {
        GlyphAtlas& atlas = *Atlas(size);
        atlas_ = &atlas;
        Layout(atlas, overflow_ == Overflow::ResizeFreely ? std::nullopt : std::optional(static_cast<float>(Width())));
        const float lineStep = atlas.LineHeight() + static_cast<float>(spacingY_);
        std::size_t shown = lines_.size();
        if (maxLineCount_ > 0) shown = std::min(shown, static_cast<std::size_t>(maxLineCount_));
        float widest = 0;
        for (std::size_t k = 0; k < shown; ++k) widest = std::max(widest, lines_[k].width);
        const auto height = [&](std::size_t lines) {
            return std::max(static_cast<float>(lines) * lineStep - static_cast<float>(spacingY_), 0.f);
        };
        // Lines cut by the maximum line count also count as not fitting, so shrinking goes on
        // until the text needs no more lines than allowed.
        const bool fits = height(shown) <= static_cast<float>(Height()) && shown == lines_.size();
        // At 1 pixel the text is drawn whether it fits or not, which ends the search.
        if (overflow_ == Overflow::ShrinkContent && !fits && size > 1) continue;

        if (overflow_ == Overflow::ResizeFreely) {
            SetDimensions(static_cast<int>(std::ceil(widest)), static_cast<int>(std::ceil(height(shown))));
        } else if (overflow_ == Overflow::ResizeHeight) {
            SetDimensions(Width(), static_cast<int>(std::ceil(height(shown))));
        } else if (overflow_ == Overflow::ClampContent) {
            while (shown > 0 && height(shown) > static_cast<float>(Height())) --shown;
        }
        printedFontSize_ = size;
        printedSize_ = {widest, height(shown)};

        // The block of lines sits in the rectangle as the pivot says; glyphs go on whole pixels, so they stay sharp.
        const Rect area = LocalRect();
        // With a vertical pivot offset of 0.5, a text 60 high in an area of 100 starts 20 below
        // the upper edge.
        const float top = area.Max().y - (1 - PivotOffset(GetPivot()).y) * (area.height - printedSize_.y);
        const std::uint32_t color = GetColor().Packed();
        // Read before the first `Get`, since any of the calls below may start the atlas afresh.
        const std::uint64_t generation = atlas.Generation();
        for (std::size_t k = 0; k < shown; ++k) {
            const Line& line = lines_[k];
            const float free = area.width - line.width;
            const float left = area.x + (alignment_ == Alignment::Left     ? 0
                                         : alignment_ == Alignment::Center ? free / 2
                                                                           : free);
            const float baseline = std::round(top - atlas.Ascender() - static_cast<float>(k) * lineStep);
            for (std::size_t g = line.first; g < line.last; ++g) {
                const GlyphAtlas::Glyph glyph = atlas.Get(placed_[g].glyph);
                // Spaces have no picture; their advance is already in the positions of the glyphs
                // after them.
                if (glyph.size.x == 0) continue;
                const Vector2 corner(std::round(left + placed_[g].x) + glyph.offset.x, baseline + glyph.offset.y);
                AppendQuad(vertices, {corner.x, corner.y, glyph.size.x, glyph.size.y}, glyph.uv, color);
            }
        }
        // A texture that filled up and started afresh holds none of the glyphs placed before: place them again.
        if (atlas.Generation() != generation) {
            vertices.clear();
            // Cancels the loop's decrement, so the same size is laid out again.
            ++size;
            continue;
        }
        generation_ = generation;
        return;
    }
}

} // namespace tarsk::toolkit
