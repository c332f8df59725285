#include "engine/toolkit/BasicSprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarsk::toolkit {

using namespace engine;

namespace {

/// A point of the widget in fractions of its rectangle, from (0, 0) at the lower left.
using Fraction = Vector2;
using Polygon = std::array<Fraction, 4>;

/// The part of a quarter that a sweep of `amount` (0 to 1) covers, in the quarter's own frame: the sweep turns about
/// (0, 0) from the edge along y towards the edge along x. Four points, counter-clockwise; a triangle repeats one.
std::optional<Polygon> QuarterSweep(float amount) {
    if (amount <= 0) return std::nullopt;
    if (amount >= 1) return Polygon{Fraction(0, 0), Fraction(1, 0), Fraction(1, 1), Fraction(0, 1)};
    const float angle = amount * std::numbers::pi_v<float> / 2;
    const float sine = std::sin(angle);
    const float cosine = std::cos(angle);
    if (sine <= cosine) {
        const Fraction hit(sine / cosine, 1);
        return Polygon{Fraction(0, 0), hit, Fraction(0, 1), Fraction(0, 1)};
    }
    const Fraction hit(1, cosine / sine);
    return Polygon{Fraction(0, 0), hit, Fraction(1, 1), Fraction(0, 1)};
}

/// A quarter of the widget: where its corner lies, and the axes along which its sweep ends and starts.
struct Quarter {
    Fraction corner;
    Fraction end;
    Fraction start;
};

void AddQuad(std::vector<Vertex>& vertices, const Polygon& points, const Rect& area, const Rect& uv,
             std::uint32_t color) {
    for (const Fraction& point : points) {
        vertices.push_back({{area.Min() + point * area.Size(), 0}, uv.Min() + point * uv.Size(), color});
    }
}

} // namespace

void BasicSprite::SetType(Type type) {
    Assign(type_, type);
}

void BasicSprite::SetFillDirection(FillDirection direction) {
    Assign(fillDirection_, direction);
}

void BasicSprite::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.f, 1.f);
    Assign(fillAmount_, amount);
}

void BasicSprite::SetInvert(bool invert) {
    Assign(invert_, invert);
}

void BasicSprite::SetFillCenter(bool fill) {
    Assign(fillCenter_, fill);
}

void BasicSprite::OnFill(std::vector<Vertex>& vertices) {
    const std::optional<Rect> uv = OuterUv();
    if (!uv) return;
    switch (type_) {
    case Type::Simple: AppendQuad(vertices, LocalRect(), *uv, GetColor().Packed()); break;
    case Type::Sliced: FillSliced(vertices, *uv); break;
    case Type::Filled: FillPart(vertices, *uv); break;
    }
}

void BasicSprite::FillSliced(std::vector<Vertex>& vertices, const Rect& uv) const {
    const Rect area = LocalRect();
    const Vector4 pixels = BorderPixels();
    const Vector2 texture = TextureSize();
    // Borders wider than the widget shrink together, so that the middle never turns inside out.
    Vector4 border = pixels * PixelSize();
    const float across = border.x + border.z;
    const float up = border.y + border.w;
    if (across > area.width) border.x *= area.width / across, border.z *= area.width / across;
    if (up > area.height) border.y *= area.height / up, border.w *= area.height / up;

    const std::array<float, 4> xs{area.x, area.x + border.x, area.Max().x - border.z, area.Max().x};
    const std::array<float, 4> ys{area.y, area.y + border.y, area.Max().y - border.w, area.Max().y};
    const std::array<float, 4> us{uv.x, uv.x + pixels.x / texture.x, uv.Max().x - pixels.z / texture.x, uv.Max().x};
    const std::array<float, 4> vs{uv.y, uv.y + pixels.y / texture.y, uv.Max().y - pixels.w / texture.y, uv.Max().y};
    const std::uint32_t color = GetColor().Packed();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter_) continue;
            if (xs[column] == xs[column + 1] || ys[row] == ys[row + 1]) continue;
            AppendQuad(vertices, Rect::Between({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}),
                       Rect::Between({us[column], vs[row]}, {us[column + 1], vs[row + 1]}), color);
        }
    }
}

void BasicSprite::FillPart(std::vector<Vertex>& vertices, const Rect& uv) const {
    const Rect area = LocalRect();
    const std::uint32_t color = GetColor().Packed();
    const float amount = fillAmount_;
    if (amount <= 0) return;

    if (fillDirection_ == FillDirection::Horizontal || fillDirection_ == FillDirection::Vertical) {
        const bool across = fillDirection_ == FillDirection::Horizontal;
        const float from = invert_ ? 1 - amount : 0;
        const float to = invert_ ? 1 : amount;
        const Fraction low = across ? Fraction(from, 0) : Fraction(0, from);
        const Fraction high = across ? Fraction(to, 1) : Fraction(1, to);
        AddQuad(vertices, {low, Fraction(high.x, low.y), high, Fraction(low.x, high.y)}, area, uv, color);
        return;
    }

    // Each sweep is made of quarter sweeps, one after the other, each in its own part of the widget.
    std::vector<Quarter> quarters;
    switch (fillDirection_) {
    case FillDirection::Radial90: quarters = {{{0, 0}, {1, 0}, {0, 1}}}; break;
    case FillDirection::Radial180: quarters = {{{0.5f, 0}, {0, 1}, {-0.5f, 0}}, {{0.5f, 0}, {0.5f, 0}, {0, 1}}}; break;
    default:
        quarters = {{{0.5f, 0.5f}, {0.5f, 0}, {0, 0.5f}},
                    {{0.5f, 0.5f}, {0, -0.5f}, {0.5f, 0}},
                    {{0.5f, 0.5f}, {-0.5f, 0}, {0, -0.5f}},
                    {{0.5f, 0.5f}, {0, 0.5f}, {-0.5f, 0}}};
        break;
    }
    const float count = static_cast<float>(quarters.size());
    for (std::size_t i = 0; i < quarters.size(); ++i) {
        const std::optional<Polygon> sweep = QuarterSweep(amount * count - static_cast<float>(i));
        if (!sweep) break;
        const Quarter& quarter = quarters[i];
        Polygon points;
        for (std::size_t corner = 0; corner < 4; ++corner) {
            Fraction point = quarter.corner + (*sweep)[corner].x * quarter.end + (*sweep)[corner].y * quarter.start;
            // Inverted, the sweep runs the other way round: a mirror image, about the diagonal through the corner
            // for a quarter, and about the vertical middle otherwise.
            if (invert_ && quarters.size() == 1) point = Fraction(point.y, point.x);
            if (invert_ && quarters.size() > 1) point.x = 1 - point.x;
            points[invert_ ? 3 - corner : corner] = point;
        }
        AddQuad(vertices, points, area, uv, color);
    }
}

} // namespace tarsk::toolkit
