/*
 * Builds materials from their files and keeps their values in one map by name, whatever their
 * type. The setters all end in `Set`, which also raises the version.
 */
#include "engine/render/Material.h"

#include "engine/scene/Codec.h"

namespace tarsk::engine {

Handle<Asset> Material::Load(const Source& source) {
    source.Allow({"shader", "renderQueue", "floats", "vectors", "colors", "textures"});
    const Handle<Material> material = MakeAsset<Material>();
    if (const auto shader = source.Find("shader")) {
        Shader* builtIn = Shader::Find(shader->AsText());
        // The name of a built-in shader wins; other values are loaded as a reference to a shader.
        material->SetShader(builtIn ? builtIn : engine::Load<Shader*>(*shader));
    }
    if (const auto queue = source.Find("renderQueue")) material->SetRenderQueue(engine::Load<int>(*queue));

    // `T` follows from the setter. The groups share one map, so a name in both "floats" and
    // "colors" ends up as the colour.
    const auto loadGroup = [&]<class T>(std::string_view group, void (Material::*set)(std::string_view, T)) {
        const std::optional<Source> values = source.Find(group);
        if (!values) return;
        for (const auto& [name, value] : values->AsMembers()) (*material.*set)(name, engine::Load<T>(value));
    };
    loadGroup("floats", &Material::SetFloat);
    loadGroup("vectors", &Material::SetVector);
    loadGroup("colors", &Material::SetColor);
    loadGroup("textures", &Material::SetTexture);
    return material;
}

Handle<Material> Material::Copy() const {
    Handle<Material> copy = MakeAsset<Material>(shader_.Get());
    copy->SetName(Name());
    // Written directly, past the setters, so the copy's version does not carry on from the
    // original's.
    copy->queue_ = queue_;
    copy->properties_ = properties_;
    return copy;
}

int Material::RenderQueue() const {
    if (queue_ >= 0) return queue_;
    return shader_ ? shader_->Queue() : kTransparentQueue;
}

Color Material::GetColor(std::string_view name) const {
    // A colour that is not set is opaque white, while `GetVector` alone would give zeros.
    const Vector4 channels = GetVector(name, Vector4(1));
    return {channels.x, channels.y, channels.z, channels.w};
}

void Material::Set(std::string_view name, Property value) {
    ++version_;
    // Looked up first, so that setting a value every frame allocates nothing.
    if (const auto found = properties_.find(name); found != properties_.end()) {
        // The new value may be of another type, which replaces the old one.
        found->second = std::move(value);
    } else {
        properties_.emplace(name, std::move(value));
    }
}

} // namespace tarsk::engine
