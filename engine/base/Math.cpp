#include "engine/base/Math.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace tarsk::engine {

std::uint32_t Color::Packed() const {
    const auto byte = [](float channel) { return static_cast<std::uint32_t>(Clamp01(channel) * 510 + 1) / 2; };
    return byte(r) | byte(g) << 8 | byte(b) << 16 | byte(a) << 24;
}

Color Lerp(const Color& from, const Color& to, float t) {
    const Vector4 mixed = Lerp(from.ToVector(), to.ToVector(), t);
    return {mixed.x, mixed.y, mixed.z, mixed.w};
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    Vector3 extent(0);
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(Vector3(matrix[axis]) * size[axis]);
    return {TransformPoint(matrix, center), extent};
}

std::optional<float> Bounds::Intersect(const Ray& ray) const {
    float enter = 0;
    float leave = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float half = std::abs(size[axis]) * 0.5f;
        const float offset = center[axis] - ray.origin[axis];
        if (std::abs(ray.direction[axis]) < 1e-12f) {
            if (!(std::abs(offset) <= half)) return std::nullopt;
            continue;
        }
        const float first = (offset - half) / ray.direction[axis];
        const float second = (offset + half) / ray.direction[axis];
        enter = std::max(enter, std::min(first, second));
        leave = std::min(leave, std::max(first, second));
    }
    return enter <= leave && leave < kInfinity ? std::optional(enter) : std::nullopt;
}

Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}

Matrix4 Inverse(const Matrix4& matrix) {
    const glm::mat3 axes(matrix);
    if (!std::isnormal(glm::determinant(axes))) return Matrix4(0);
    const glm::mat3 undone = glm::inverse(axes);
    Matrix4 inverse(undone);
    inverse[3] = Vector4(-(undone * Vector3(matrix[3])), 1);
    return inverse;
}

Quaternion FromEuler(Vector3 degrees) {
    const Vector3 angles = glm::radians(degrees);
    return glm::angleAxis(angles.y, Vector3(0, 1, 0)) * glm::angleAxis(angles.x, Vector3(1, 0, 0)) *
           glm::angleAxis(angles.z, Vector3(0, 0, 1));
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    Vector3 angles(std::asin(std::clamp(-m[2][1], -1.0f, 1.0f)), 0, 0);
    if (std::abs(m[2][1]) < 0.99999f) {
        angles.y = std::atan2(m[2][0], m[2][2]);
        angles.z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, Y and Z turn about the same axis.
        angles.y = std::atan2(-m[0][2], m[0][0]);
    }
    return glm::mod(glm::degrees(angles) + 360.0f, 360.0f);
}

float WrapAngle(float degrees) {
    return std::remainder(degrees, 360.0f);
}

} // namespace tarsk::engine
