/*
 * Turns the passes of a shader variant into linked GL programs on demand, and supplies the
 * engine's built-in shaders. Pass does the work at the first request for an index and remembers
 * the outcome, good or bad; Link joins the two stages and lists the active uniforms with their
 * default values. Compile and link errors travel as exceptions up to Pass, which logs them and
 * returns null. Compiling and deleting programs need a current GL context.
 */
#include "engine/render/Shader.h"

#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/render/ShaderSet.h"

#include <GLES3/gl3.h>

#include <array>

namespace tarsk::engine {
namespace {

// One fragment body serves all nine names, which differ in their defines. In the TextureClip names
// the number is one below CLIP_LEVELS: "(TextureClip) 2" has three levels.
constexpr std::string_view kWidgetShaders = R"shader(
#shader "Unlit/Transparent Colored"
#shader "Hidden/Unlit/Transparent Colored 1" CLIP_LEVELS=1
#shader "Hidden/Unlit/Transparent Colored 2" CLIP_LEVELS=2
#shader "Hidden/Unlit/Transparent Colored 3" CLIP_LEVELS=3
#shader "Hidden/Unlit/Transparent Colored 4" CLIP_LEVELS=4
#shader "Hidden/Unlit/Transparent Colored (TextureClip)" CLIP_LEVELS=1 CLIP_TEXTURE
#shader "Hidden/Unlit/Transparent Colored (TextureClip) 1" CLIP_LEVELS=2 CLIP_TEXTURE
#shader "Hidden/Unlit/Transparent Colored (TextureClip) 2" CLIP_LEVELS=3 CLIP_TEXTURE
#shader "Hidden/Unlit/Transparent Colored (TextureClip) 3" CLIP_LEVELS=4 CLIP_TEXTURE
#fragment
void main() {
    o_color = texture(_MainTex, v_uv) * v_color * _Color;
    o_color.a *= ClipAlpha();
}
)shader";

// Unlike the widget shaders, this one leaves out the vertex colour and does not blend.
constexpr std::string_view kOpaqueShader = R"shader(
#shader "Unlit/Texture"
#queue 2000
#blend off
#fragment
void main() { o_color = texture(_MainTex, v_uv) * _Color; }
)shader";

// Making this parses both texts but compiles nothing; that waits until a pass is asked for.
struct BuiltInShaders : Shared<BuiltInShaders> {
    std::array<Handle<ShaderSet>, 2> sets{MakeAsset<ShaderSet>(ShaderText::Parse(kWidgetShaders)),
                                          MakeAsset<ShaderSet>(ShaderText::Parse(kOpaqueShader))};
};

void AttachStage(GLuint program, GLenum kind, const std::string& source) {
    const GLuint stage = glCreateShader(kind);
    // Runs on the throwing path too. After a successful attach, GL only marks the stage and frees
    // it once the program lets go of it.
    const ScopeExit release([&] { glDeleteShader(stage); });
    const char* text = source.c_str();
    glShaderSource(stage, 1, &text, nullptr);
    glCompileShader(stage);
    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        std::array<char, 2048> report{};
        glGetShaderInfoLog(stage, report.size(), nullptr, report.data());
        throw Error("{}", report.data());
    }
    glAttachShader(program, stage);
}

} // namespace

// `programs_` is sized through `text_`, as the parameter has been moved from by then. This relies
// on `text_` being declared before `programs_`.
Shader::Shader(std::shared_ptr<const ShaderText> text, std::size_t variant)
    : text_(std::move(text)), variant_(variant), programs_(text_->passes.size()) {
    SetName(text_->variants[variant].name);
}

Shader::~Shader() {
    for (const Program& program : programs_) {
        // An id of 0 belongs to a pass that was never requested or that failed.
        if (program.id) glDeleteProgram(program.id);
    }
}

Shader* Shader::Find(std::string_view name) {
    for (const Handle<ShaderSet>& set : BuiltInShaders::Current().sets) {
        if (Shader* shader = set ? set->Find(name) : nullptr) return shader;
    }
    return nullptr;
}

bool Shader::IsSupported() {
    bool supported = true;
    // Pass(i) stands first so that it still runs, and compiles, after an earlier pass has failed.
    for (int i = 0; i < PassCount(); ++i) supported = Pass(i) && supported;
    return supported;
}

const Shader::Program* Shader::Pass(int index) {
    if (index < 0 || index >= PassCount()) return nullptr;
    Program& program = programs_[index];
    // `tried` is set before linking, so a broken pass is not compiled and logged again at every
    // draw.
    if (!std::exchange(program.tried, true)) try {
            Link(program, text_->passes[index]);
        } catch (const Error& failure) {
            Log::Error("the shader \"{}\" does not compile: {}", Name(), failure.what());
            // Deletes the half-built program and zeroes the id, which makes this and later calls
            // return null.
            glDeleteProgram(std::exchange(program.id, 0));
        }
    return program.id ? &program : nullptr;
}

void Shader::Link(Program& program, const ShaderText::Pass& pass) const {
    // Stored before anything can throw, so that Pass can delete the program after a failure.
    program.id = glCreateProgram();
    AttachStage(program.id, GL_VERTEX_SHADER, text_->VertexSource(text_->variants[variant_], pass));
    AttachStage(program.id, GL_FRAGMENT_SHADER, text_->FragmentSource(text_->variants[variant_], pass));
    glLinkProgram(program.id);

    std::array<char, 2048> text{};
    GLint result = GL_FALSE;
    glGetProgramiv(program.id, GL_LINK_STATUS, &result);
    if (!result) {
        glGetProgramInfoLog(program.id, text.size(), nullptr, text.data());
        throw Error("{}", text.data());
    }
    // `result` now holds the number of uniforms, and `text` is reused below for their names.
    glGetProgramiv(program.id, GL_ACTIVE_UNIFORMS, &result);
    for (GLint i = 0; i < result; ++i) {
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.id, i, text.size(), nullptr, &size, &type, text.data());
        // Defaults are matched by uniform name; a uniform without one falls back to zero in all
        // four components.
        const auto fallback = text_->defaults.find(text.data());
        program.uniforms.push_back({text.data(), glGetUniformLocation(program.id, text.data()), type,
                                    fallback == text_->defaults.end() ? Vector4(0) : fallback->second});
    }
}

} // namespace tarsk::engine
