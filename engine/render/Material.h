#pragma once

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <variant>

namespace tarsk::engine {

class Source;

/// A shader and the values of its uniforms, by name. What is not set is the shader's default; for a texture that is
/// plain white, and for a matrix the identity.
class Material final : public Asset {
public:
    using Property = std::variant<Vector4, Matrix4, Handle<Texture>>;

    /// Without a shader it draws with `Shader::kDefaultName`.
    explicit Material(Shader* shader = nullptr) : shader_(shader) {}

    /// A ".mat" file.
    static Handle<Asset> Load(const Source& source);
    /// A new material with the same name, shader, queue and values.
    Handle<Material> Copy() const;

    Shader* GetShader() const { return shader_ ? shader_.Get() : Shader::Find(Shader::kDefaultName); }
    void SetShader(Shader* shader) {
        shader_ = shader;
        ++version_;
    }
    /// The shader's, unless another was set. A negative value returns to the shader's.
    int RenderQueue() const;
    void SetRenderQueue(int queue) { queue_ = queue; }

    void SetFloat(std::string_view name, float value) { Set(name, Vector4(value, 0, 0, 0)); }
    void SetVector(std::string_view name, Vector4 value) { Set(name, value); }
    void SetColor(std::string_view name, Color value) { Set(name, value.ToVector()); }
    void SetMatrix(std::string_view name, const Matrix4& value) { Set(name, value); }
    void SetTexture(std::string_view name, Texture* value) { Set(name, Handle(value)); }

    bool HasProperty(std::string_view name) const { return properties_.contains(name); }
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    Vector4 GetVector(std::string_view name, Vector4 fallback = Vector4(0)) const { return Get(name, fallback); }
    Color GetColor(std::string_view name) const;
    Matrix4 GetMatrix(std::string_view name) const { return Get(name, Matrix4(1)); }
    Texture* GetTexture(std::string_view name) const { return Get(name, Handle<Texture>()); }

    Texture* MainTexture() const { return GetTexture("_MainTex"); }
    /// Grows with every change of the shader or of a value, so that copies can tell that they are behind.
    std::uint64_t Version() const { return version_; }
    void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }

    static void Describe(auto& type) {
        type.Class("Engine.Material", Extends<Asset>);
        type.Constructor([](Shader* shader) { return MakeAsset<Material>(shader); });
        type.Constructor([](Material& original) { return original.Copy(); });
        type.Property("shader", &Material::GetShader, &Material::SetShader);
        type.Property("renderQueue", &Material::RenderQueue, &Material::SetRenderQueue);
        type.Property("mainTexture", &Material::MainTexture, &Material::SetMainTexture);
        type.Method("HasProperty", &Material::HasProperty);
        type.Method("SetFloat", &Material::SetFloat);
        type.Method("SetVector", &Material::SetVector);
        type.Method("SetColor", &Material::SetColor);
        type.Method("SetTexture", &Material::SetTexture);
        type.Method("GetFloat", &Material::GetFloat);
        type.Method("GetVector", &Material::GetVector, Omittable{1});
        type.Method("GetColor", &Material::GetColor);
        type.Method("GetTexture", &Material::GetTexture);
    }

private:
    void Set(std::string_view name, Property value);

    template <class T>
    T Get(std::string_view name, const T& fallback) const {
        const auto found = properties_.find(name);
        const T* value = found == properties_.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }

    Handle<Shader> shader_;
    int queue_ = -1;
    std::uint64_t version_ = 0;
    std::map<std::string, Property, std::less<>> properties_;
};

} // namespace tarsk::engine
