#pragma once

#include "engine/render/Font.h"
#include "engine/toolkit/Widget.h"

namespace tarsk::toolkit {

class GlyphAtlas;

/// Text in one font and size, wrapped to the widget's width and aligned in it. Text is UTF-8; what is not valid draws
/// as U+FFFD. Labels of one font and size draw together, since their glyphs share a texture.
class Label : public Widget {
public:
    enum class Alignment { Left, Center, Right };
    /// What happens to text that does not fit: it is cut off below the last line that fits, shrunk until it fits, or
    /// the widget grows to fit it, in both directions or only in height.
    enum class Overflow { ClampContent, ShrinkContent, ResizeFreely, ResizeHeight };

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    engine::Font* GetFont() const { return font_; }
    void SetFont(engine::Font* font);
    int FontSize() const { return fontSize_; }
    /// In pixels; at least 1.
    void SetFontSize(int size);
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment);
    Overflow GetOverflow() const { return overflow_; }
    void SetOverflow(Overflow overflow);
    /// Extra pixels between letters and between lines.
    int SpacingX() const { return spacingX_; }
    void SetSpacingX(int spacing);
    int SpacingY() const { return spacingY_; }
    void SetSpacingY(int spacing);
    /// 0 for no limit.
    int MaxLineCount() const { return maxLineCount_; }
    void SetMaxLineCount(int count);

    /// The size of the text as last laid out, in pixels.
    engine::Vector2 PrintedSize() const { return printedSize_; }
    /// The size that the text takes at its font size, laid out now as the next frame will: what a background sized
    /// to the text needs before the text has drawn.
    engine::Vector2 CalculatePrintedSize();
    /// The font size it drew with, smaller than `FontSize` where it had to shrink.
    int PrintedFontSize() const { return printedFontSize_; }

    engine::Texture* MainTexture() const override;

    static void Describe(auto& type) {
        using engine::ForBoth;
        type.Class("Toolkit.Label", engine::Extends<Widget>);
        type.Property("text", &Label::Text, &Label::SetText, ForBoth);
        type.Property("font", &Label::GetFont, &Label::SetFont, ForBoth);
        type.Property("fontSize", &Label::FontSize, &Label::SetFontSize, ForBoth);
        type.Property("alignment", &Label::GetAlignment, &Label::SetAlignment, ForBoth);
        type.Property("overflowMethod", &Label::GetOverflow, &Label::SetOverflow, ForBoth);
        type.Property("spacingX", &Label::SpacingX, &Label::SetSpacingX, ForBoth);
        type.Property("spacingY", &Label::SpacingY, &Label::SetSpacingY, ForBoth);
        type.Property("maxLineCount", &Label::MaxLineCount, &Label::SetMaxLineCount, ForBoth);
        type.Property("printedSize", &Label::PrintedSize);
        type.Method("CalculatePrintedSize", &Label::CalculatePrintedSize);
    }
    friend engine::EnumType DescribeEnum(Alignment) {
        using enum Alignment;
        return {"Toolkit.Label.Alignment", {{"Left", Left}, {"Center", Center}, {"Right", Right}}};
    }
    friend engine::EnumType DescribeEnum(Overflow) {
        using enum Overflow;
        return {"Toolkit.Label.Overflow",
                {{"ClampContent", ClampContent},
                 {"ShrinkContent", ShrinkContent},
                 {"ResizeFreely", ResizeFreely},
                 {"ResizeHeight", ResizeHeight}}};
    }

protected:
    void OnFill(std::vector<engine::Vertex>& vertices) override;
    bool IsStale() const override;

private:
    struct Line {
        std::size_t first = 0;
        std::size_t last = 0;
        float width = 0;
    };
    struct Placed {
        unsigned glyph;
        float x;
        float advance;
        bool breaksBefore;
        bool space;
    };

    GlyphAtlas* Atlas(int size) const;
    /// Shapes the text and breaks it into lines no wider than `width` (none for no limit).
    void Layout(GlyphAtlas& atlas, std::optional<float> width);

    std::string text_;
    engine::Handle<engine::Font> font_;
    int fontSize_ = 20;
    Alignment alignment_ = Alignment::Left;
    Overflow overflow_ = Overflow::ShrinkContent;
    int spacingX_ = 0;
    int spacingY_ = 0;
    int maxLineCount_ = 0;

    std::u32string decoded_;
    std::vector<Placed> placed_;
    std::vector<Line> lines_;
    engine::Vector2 printedSize_{0};
    int printedFontSize_ = 0;
    std::uint64_t generation_ = 0;
    GlyphAtlas* atlas_ = nullptr;
};

} // namespace tarsk::toolkit
