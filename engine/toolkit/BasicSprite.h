#pragma once

#include "engine/toolkit/Widget.h"

namespace tarsk::toolkit {

/// What sprites and textures share: a picture drawn whole, sliced into nine parts whose borders keep their size, or
/// filled part-way, like a progress bar or a cool-down.
class BasicSprite : public Widget {
public:
    enum class Type { Simple, Sliced, Filled };
    /// `Radial90` turns about the lower left corner, `Radial180` about the middle of the bottom edge, `Radial360`
    /// about the centre, starting at the top; all of them clockwise, and inverted the other way round. `Horizontal`
    /// fills from the left and `Vertical` from the bottom, and inverted from the other side.
    enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Type GetType() const { return type_; }
    void SetType(Type type);
    FillDirection GetFillDirection() const { return fillDirection_; }
    void SetFillDirection(FillDirection direction);
    /// From 0 to 1.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool Invert() const { return invert_; }
    void SetInvert(bool invert);
    /// Whether a sliced picture draws its middle.
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool fill);

    static void Describe(auto& type) {
        using engine::ForBoth;
        type.Class("Toolkit.BasicSprite", engine::Extends<Widget>);
        // A template's "type" names the component, so there the kind of sprite goes by another name.
        type.Property("type", &BasicSprite::GetType, &BasicSprite::SetType, engine::ForScripts);
        type.Property("spriteType", &BasicSprite::GetType, &BasicSprite::SetType, engine::ForTemplates);
        type.Property("fillDirection", &BasicSprite::GetFillDirection, &BasicSprite::SetFillDirection, ForBoth);
        type.Property("fillAmount", &BasicSprite::FillAmount, &BasicSprite::SetFillAmount, ForBoth);
        type.Property("invert", &BasicSprite::Invert, &BasicSprite::SetInvert, ForBoth);
        type.Property("fillCenter", &BasicSprite::FillCenter, &BasicSprite::SetFillCenter, ForBoth);
    }
    friend engine::EnumType DescribeEnum(Type) {
        using enum Type;
        return {"Toolkit.BasicSprite.Type", {{"Simple", Simple}, {"Sliced", Sliced}, {"Filled", Filled}}};
    }
    friend engine::EnumType DescribeEnum(FillDirection) {
        using enum FillDirection;
        return {"Toolkit.BasicSprite.FillDirection",
                {{"Horizontal", Horizontal},
                 {"Vertical", Vertical},
                 {"Radial90", Radial90},
                 {"Radial180", Radial180},
                 {"Radial360", Radial360}}};
    }

protected:
    /// The part of the texture to draw, in texture coordinates from 0 to 1; none draws nothing.
    virtual std::optional<engine::Rect> OuterUv() const = 0;
    /// The border in pixels of the texture: left, bottom, right, top.
    virtual engine::Vector4 BorderPixels() const { return engine::Vector4(0); }
    /// The texture's size in pixels, and how big one of them is in the widget's units.
    virtual engine::Vector2 TextureSize() const = 0;
    virtual float PixelSize() const { return 1; }

    void OnFill(std::vector<engine::Vertex>& vertices) override;

private:
    void FillSliced(std::vector<engine::Vertex>& vertices, const engine::Rect& uv) const;
    void FillPart(std::vector<engine::Vertex>& vertices, const engine::Rect& uv) const;

    Type type_ = Type::Simple;
    FillDirection fillDirection_ = FillDirection::Radial360;
    float fillAmount_ = 1;
    bool invert_ = false;
    bool fillCenter_ = true;
};

} // namespace tarsk::toolkit
