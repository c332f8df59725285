#pragma once

#include "engine/render/Shader.h"

namespace tarsk::engine {

/// The asset of a ".shader" file: all the variants that it defines. They are its parts, and go with it.
class ShaderSet final : public Asset {
public:
    explicit ShaderSet(ShaderText text);

    Shader* Find(std::string_view name) const;
    Object* Part(std::string_view name) override { return name.empty() ? shaders_.front().Get() : Find(name); }

    int ShaderCount() const { return static_cast<int>(shaders_.size()); }
    bool IsWarmedUp() const { return warmedUp_; }
    /// Compiles every variant now instead of in the frame that first draws it.
    void WarmUp();

    static void Describe(auto& type) {
        type.Class("Engine.ShaderSet", Extends<Asset>);
        type.Property("shaderCount", &ShaderSet::ShaderCount);
        type.Property("isWarmedUp", &ShaderSet::IsWarmedUp);
        type.Method("Find", &ShaderSet::Find);
        type.Method("WarmUp", &ShaderSet::WarmUp);
    }

private:
    void Retire() override;

    std::vector<Handle<Shader>> shaders_;
    bool warmedUp_ = false;
};

} // namespace tarsk::engine
