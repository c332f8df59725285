#pragma once

#include "engine/render/ShaderText.h"
#include "engine/scene/Asset.h"

namespace tarsk::engine {

/// One named variant of a shader file. Each pass is compiled when it is first needed; one that does not compile is
/// reported once and draws nothing.
class Shader final : public Asset {
public:
    static constexpr std::string_view kDefaultName = "Unlit/Transparent Colored";

    struct Uniform {
        std::string name;
        int location;
        unsigned type;
        Vector4 fallback;
    };
    struct Program {
        unsigned id = 0;
        bool tried = false;
        std::vector<Uniform> uniforms;
    };

    Shader(std::shared_ptr<const ShaderText> text, std::size_t variant);
    ~Shader() override;

    /// One of the engine's own shaders, or none.
    static Shader* Find(std::string_view name);
    /// Every shader that is loaded, from whichever bundle.
    static std::vector<Shader*> Resident() { return ObjectStore::Current().All<Shader>(); }

    int Queue() const { return text_->queue; }
    Blend BlendMode() const { return text_->blend; }
    int PassCount() const { return static_cast<int>(programs_.size()); }
    /// Compiles every pass.
    bool IsSupported();
    /// None for a pass that does not exist or does not compile.
    const Program* Pass(int index);

    static void Describe(auto& type) {
        type.Class("Engine.Shader", Extends<Asset>);
        type.StaticMethod("Find", &Shader::Find);
        type.Property("isSupported", &Shader::IsSupported);
        type.Property("renderQueue", &Shader::Queue);
    }

private:
    void Link(Program& program, const ShaderText::Pass& pass) const;

    std::shared_ptr<const ShaderText> text_;
    std::size_t variant_;
    std::vector<Program> programs_;
};

} // namespace tarsk::engine
