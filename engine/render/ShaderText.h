#pragma once

#include "engine/base/Math.h"

#include <map>
#include <string>
#include <vector>

namespace tarsk::engine {

/// Lower queues are drawn first.
inline constexpr int kOpaqueQueue = 2000;
inline constexpr int kTransparentQueue = 3000;

enum class Blend { Off, Alpha, Premultiplied, Additive, Multiply };

/// A ".shader" file taken apart: GLSL ES 3.00 with a few directives of our own, which docs/formats.md explains.
struct ShaderText {
    /// One file defines several shaders that differ in their macros.
    struct Variant {
        std::string name;
        std::string macros;
    };
    struct Pass {
        /// Empty for the standard vertex stage.
        std::string vertex;
        std::string fragment;
    };

    /// Throws `Error` with the line.
    static ShaderText Parse(std::string_view text);

    /// The complete source of a stage.
    std::string VertexSource(const Variant& variant, const Pass& pass) const;
    std::string FragmentSource(const Variant& variant, const Pass& pass) const;

    std::vector<Variant> variants;
    int queue = kTransparentQueue;
    Blend blend = Blend::Alpha;
    std::map<std::string, Vector4, std::less<>> defaults{{"_Color", Vector4(1)}};
    /// What stands before the first stage; it is part of every stage.
    std::string common;
    std::vector<Pass> passes;
};

} // namespace tarsk::engine
