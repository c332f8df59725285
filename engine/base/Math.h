#pragma once

#include "engine/base/Description.h"

#include <glm/common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>

#include <cstdint>
#include <limits>
#include <optional>

/// X points right, Y up, and Z away from the viewer. Angles are degrees.
namespace tarsk::engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    Vector4 ToVector() const { return {r, g, b, a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// One byte a channel, red in the lowest.
    std::uint32_t Packed() const;

    friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

/// (x, y) is the lower left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect Between(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return Min() + Size() * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool Overlaps(const Rect& other) const {
        return x <= other.Max().x && other.x <= Max().x && y <= other.Max().y && other.y <= Max().y;
    }
    bool operator==(const Rect&) const = default;

    static void Describe(auto& type) {
        type.Class("Engine.Rect");
        type.Constructor([](float x, float y, float width, float height) { return Rect{x, y, width, height}; });
        type.Field("x", &Rect::x);
        type.Field("y", &Rect::y);
        type.Field("width", &Rect::width);
        type.Field("height", &Rect::height);
        type.Property("center", &Rect::Center);
        type.Method("Contains", &Rect::Contains);
    }
};

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};

    Vector3 At(float distance) const { return origin + direction * distance; }
};

/// A box along the axes.
struct Bounds {
    Vector3 center{0};
    Vector3 size{0};

    static Bounds Between(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }
    Vector3 Min() const { return center - size * 0.5f; }
    Vector3 Max() const { return center + size * 0.5f; }
    void Encapsulate(Vector3 point) { *this = Between(glm::min(Min(), point), glm::max(Max(), point)); }
    /// The box along the axes that holds this one after the transformation.
    Bounds Transformed(const Matrix4& matrix) const;
    /// How far along the ray it enters the box: 0 when it starts inside, none when it misses.
    std::optional<float> Intersect(const Ray& ray) const;
};

/// Limits to 0..1. Unlike a plain clamp it also makes a number of NaN, which scripts can hand to anything.
inline float Clamp01(float value) {
    return value > 0 ? (value < 1 ? value : 1) : 0;
}

/// Truncates towards zero and saturates; NaN gives 0. A plain cast of such values is undefined.
template <class Integer = int>
Integer Truncate(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    return value == value ? static_cast<Integer>(value) : 0;
}

inline int RoundToInt(double value) {
    return Truncate(std::round(value));
}

/// `t` is not limited to 0..1.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
Color Lerp(const Color& from, const Color& to, float t);

inline Vector3 TransformPoint(const Matrix4& matrix, Vector3 point) {
    return Vector3(matrix * Vector4(point, 1));
}

Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);
/// The inverse of a product of `Compose` results; all zero where a scale of zero leaves none.
Matrix4 Inverse(const Matrix4& matrix);

/// Turns about Z first, then X, then Y.
Quaternion FromEuler(Vector3 degrees);
/// Each angle lies in 0..360.
Vector3 ToEuler(Quaternion rotation);
/// The same angle in -180..180.
float WrapAngle(float degrees);

} // namespace tarsk::engine
