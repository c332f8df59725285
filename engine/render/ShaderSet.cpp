/*
 * Makes one shader for each variant of a parsed text, all sharing that one immutable copy, and
 * finds, compiles or destroys them as a group.
 */
#include "engine/render/ShaderSet.h"

namespace tarsk::engine {

ShaderSet::ShaderSet(ShaderText text) {
    const auto shared = std::make_shared<const ShaderText>(std::move(text));
    for (std::size_t i = 0; i < shared->variants.size(); ++i) shaders_.push_back(MakeAsset<Shader>(shared, i));
}

Shader* ShaderSet::Find(std::string_view name) const {
    for (Shader* shader : shaders_) {
        if (shader && shader->Name() == name) return shader;
    }
    return nullptr;
}

void ShaderSet::WarmUp() {
    for (Shader* shader : shaders_) {
        // The result is dropped: the call is made to compile the passes now rather than at their
        // first use.
        if (shader) shader->IsSupported();
    }
    warmedUp_ = true;
}

void ShaderSet::Retire() {
    for (Shader* shader : shaders_) {
        if (shader) shader->DestroyNow();
    }
}

} // namespace tarsk::engine
