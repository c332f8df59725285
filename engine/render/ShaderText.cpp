/*
 * Turns the text of a shader file into variants, render settings and passes, and later joins these
 * again into complete GLSL sources. Parse reads the text once, line by line, and sends each line
 * that is not one of its directives to the section that is open at that point. VertexSource and
 * FragmentSource then build one stage for one variant and pass from the macros, the preludes, the
 * common text and the stage's own text. The macros carry the differences between variants: the
 * preludes switch their clipping code on CLIP_LEVELS and CLIP_TEXTURE.
 */
#include "engine/render/ShaderText.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"

namespace tarsk::engine {
namespace {

// Stands in both stages. CLIP_LEVELS falls back to 0 only where the variant has not defined it, so
// a variant without clipping declares no clip uniforms at all. The uniforms serve at most four
// levels. The precision line is needed because a GLSL ES fragment stage has no default precision
// for floats.
constexpr std::string_view kSharedPrelude = R"(
precision highp float;
#ifndef CLIP_LEVELS
#define CLIP_LEVELS 0
#endif
uniform mat4 _ObjectToClip;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Time;
#if CLIP_LEVELS > 0
uniform vec4 _ClipRange0, _ClipRange1, _ClipRange2, _ClipRange3;
uniform vec4 _ClipArgs0, _ClipArgs1, _ClipArgs2, _ClipArgs3;
#endif
)";

// InClipArea rotates a point by the sine and cosine in args.zw, then scales and shifts it by the
// range, so that the clip area spans -1 to 1 on both axes. With no rotation and a range of (0, 0,
// 0.01, 0.01), the point (50, 0) becomes (0.5, 0).
constexpr std::string_view kVertexPrelude = R"(
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
#if CLIP_LEVELS > 0
uniform mat4 _TransMatrix;
out vec2 v_clip[CLIP_LEVELS];
vec2 InClipArea(vec2 p, vec4 range, vec4 args) {
    return vec2(p.x * args.w - p.y * args.z, p.x * args.z + p.y * args.w) * range.zw + range.xy;
}
#endif
void StandardVertex() {
    gl_Position = _ObjectToClip * a_position;
    v_uv = a_uv;
    v_color = a_color;
#if CLIP_LEVELS > 0
    vec2 p = (_TransMatrix * a_position).xy;
    v_clip[0] = InClipArea(p, _ClipRange0, _ClipArgs0);
#endif
#if CLIP_LEVELS > 1
    v_clip[1] = InClipArea(p, _ClipRange1, _ClipArgs1);
#endif
#if CLIP_LEVELS > 2
    v_clip[2] = InClipArea(p, _ClipRange2, _ClipArgs2);
#endif
#if CLIP_LEVELS > 3
    v_clip[3] = InClipArea(p, _ClipRange3, _ClipArgs3);
#endif
}
)";

// Inside gives 1 within an area and 0 outside, with a ramp at the edge whose steepness is args.xy:
// with 10 for both, the point (0.95, 0) gives 0.05 * 10 = 0.5. ClipAlpha takes the least of all
// levels, and a stage has to apply the result to its colour itself. CLIP_TEXTURE needs at least
// one clip level, since _ClipTex and v_clip exist only then.
constexpr std::string_view kFragmentPrelude = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
#if CLIP_LEVELS > 0
in vec2 v_clip[CLIP_LEVELS];
uniform sampler2D _ClipTex;
float Inside(vec2 p, vec4 args) {
    vec2 edge = (1.0 - abs(p)) * args.xy;
    return clamp(min(edge.x, edge.y), 0.0, 1.0);
}
#endif
float ClipAlpha() {
    float alpha = 1.0;
#if CLIP_LEVELS > 0
    alpha = Inside(v_clip[0], _ClipArgs0);
#endif
#if CLIP_LEVELS > 1
    alpha = min(alpha, Inside(v_clip[1], _ClipArgs1));
#endif
#if CLIP_LEVELS > 2
    alpha = min(alpha, Inside(v_clip[2], _ClipArgs2));
#endif
#if CLIP_LEVELS > 3
    alpha = min(alpha, Inside(v_clip[3], _ClipArgs3));
#endif
#ifdef CLIP_TEXTURE
    alpha *= texture(_ClipTex, v_clip[0] * 0.5 + 0.5).a;
#endif
    return alpha;
}
)";

// Runs of spaces leave empty pieces after the split, which are dropped here, so extra spaces
// between words do no harm.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words = Split(text, ' ');
    std::erase(words, "");
    return words;
}

// The Error thrown here reaches the handler in Parse, which puts the line number before it.
template <class Number>
Number NumberIn(std::string_view word) {
    const std::optional<Number> number = ParseNumber<Number>(word);
    if (!number) throw Error("\"{}\" is not a number", word);
    return *number;
}

// Takes a quoted name and then macros: "Glow" CLIP_LEVELS=2 SOFT gives the name Glow and the lines
// "#define CLIP_LEVELS 2" and "#define SOFT". A macro's value cannot contain a space, as the space
// would begin the next macro.
ShaderText::Variant ParseVariant(std::string_view text) {
    const std::size_t close = text.find('"', 1);
    if (!text.starts_with('"') || close == std::string_view::npos) throw Error("expected a name in double quotes");
    ShaderText::Variant variant{std::string(text.substr(1, close - 1))};
    for (const std::string& macro : Words(text.substr(close + 1))) {
        variant.macros += fmt::format("#define {}\n", ReplaceAll(macro, "=", " "));
    }
    return variant;
}

Blend ParseBlend(std::string_view word) {
    if (word == "off") return Blend::Off;
    if (word == "alpha") return Blend::Alpha;
    if (word == "premultiplied") return Blend::Premultiplied;
    if (word == "additive") return Blend::Additive;
    if (word == "multiply") return Blend::Multiply;
    throw Error("unknown blend mode \"{}\"", word);
}

// Components without a number stay 0, so "_Tint 1 0.5" gives (1, 0.5, 0, 0).
std::pair<std::string, Vector4> ParseDefault(std::string_view text) {
    const std::vector<std::string> words = Words(text);
    if (words.size() < 2 || words.size() > 5) throw Error("expected a name and one to four numbers");
    Vector4 value(0);
    for (std::size_t i = 1; i < words.size(); ++i) value[static_cast<int>(i) - 1] = NumberIn<float>(words[i]);
    return {words.front(), value};
}

} // namespace

ShaderText ShaderText::Parse(std::string_view text) {
    ShaderText shader;
    // Points to the text that receives ordinary lines: the common part until the first stage
    // directive, then the stage opened last.
    std::string* section = &shader.common;
    int number = 0;
    // The try block is the body of the loop, so an error in a line gets that line's number, while
    // the checks after the loop report without one.
    for (const std::string& line : Split(text, '\n')) try {
            ++number;
            const std::string_view trimmed = Trim(line);
            // Without a space, find returns npos and the whole line is the directive. Lines such
            // as "#define" or "#if" match none of the names below and pass through to GLSL.
            const std::string_view directive = trimmed.substr(0, trimmed.find(' '));
            const std::string_view rest = Trim(trimmed.substr(directive.size()));
            if (directive == "#shader") {
                shader.variants.push_back(ParseVariant(rest));
            } else if (directive == "#queue") {
                shader.queue = NumberIn<int>(rest);
            } else if (directive == "#blend") {
                shader.blend = ParseBlend(rest);
            } else if (directive == "#default") {
                const auto [name, value] = ParseDefault(rest);
                shader.defaults[name] = value;
            } else if (directive == "#vertex" || directive == "#fragment") {
                // A pass is complete once it has a fragment stage, so the next stage directive
                // opens a new one. "#vertex", "#fragment", "#fragment" make two passes, the second
                // with the standard vertex stage. Growing the vector may move the passes, so
                // section must be set again afterwards, as the next line does.
                if (shader.passes.empty() || !shader.passes.back().fragment.empty()) shader.passes.emplace_back();
                section = directive == "#vertex" ? &shader.passes.back().vertex : &shader.passes.back().fragment;
                *section = fmt::format("#line {}\n", number + 1);
            } else {
                section->append(line).push_back('\n');
            }
        } catch (const Error& failure) {
            throw Error("line {}: {}", number, failure.what());
        }
    if (shader.variants.empty()) throw Error("it has no #shader line");
    // Checking the last pass is enough, because a further pass is only opened after the one before
    // it has its fragment stage.
    if (shader.passes.empty() || shader.passes.back().fragment.empty()) throw Error("a #fragment stage is missing");
    return shader;
}

// The order matters. GLSL wants the version line first, the macros must precede the prelude that
// tests CLIP_LEVELS, and the common text can use what the preludes declare. A pass without a
// vertex stage gets a main that only calls StandardVertex.
std::string ShaderText::VertexSource(const Variant& variant, const Pass& pass) const {
    return fmt::format("#version 300 es\n{}{}{}{}{}", variant.macros, kSharedPrelude, kVertexPrelude, common,
                       pass.vertex.empty() ? "void main() { StandardVertex(); }" : pass.vertex);
}

// There is no standard fragment stage to fall back on, as Parse refuses a text whose pass lacks
// one. The common text comes here as well as in the vertex source, so it has to compile in both.
std::string ShaderText::FragmentSource(const Variant& variant, const Pass& pass) const {
    return fmt::format("#version 300 es\n{}{}{}{}{}", variant.macros, kSharedPrelude, kFragmentPrelude, common,
                       pass.fragment);
}

} // namespace tarsk::engine
