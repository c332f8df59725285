#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::engine {

class Source;

/// A hierarchy of objects to make copies of: a ".prefab". Its own objects are outside the scene and never wake.
class Template final : public Asset {
public:
    /// Throws `Error` with the place for an unknown type, field or reference.
    static Handle<Template> Load(const Source& source);

    SceneObject& Root() const { return *root_; }
    /// The copy has the root's name and local place.
    SceneObject& Instantiate(Transform* parent = nullptr) const { return SceneObject::Instantiate(*root_, parent); }

    /// An object by its path below the root.
    Object* Part(std::string_view name) override { return root_->Child(name); }

    static void Describe(auto& type) {
        type.Class("Engine.Template", Extends<Asset>);
        type.Method("Instantiate", &Template::Instantiate, Omittable{1});
    }

private:
    void Retire() override;

    Handle<SceneObject> root_;
};

} // namespace tarsk::engine
