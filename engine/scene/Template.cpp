/*
 * Builds a template's objects from JSON as a dormant tree, in which nothing becomes active.
 * LoadObject goes down the tree, makes the objects and components and puts each component's fields
 * aside. Load fills those fields afterwards, when a reference can reach objects that come later in
 * the source. The template keeps the root and destroys it when it retires.
 */
#include "engine/scene/Template.h"

#include "engine/scene/Codec.h"

namespace tarsk::engine {
namespace {

/// Components whose fields wait until every object that they might refer to exists.
using Unfilled = std::vector<std::pair<Component*, Source>>;

/// The Z of a position or scale may be left out.
Vector3 LoadPlace(const Source& source, float z) {
    // AsNumbers lets only two or three through, so [4, 5] with a `z` of 1 gives (4, 5, 1).
    const std::vector<float> numbers = source.AsNumbers(2, 3);
    return {numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : z};
}

void LoadObject(SceneObject& object, const Source& unnamed, Unfilled& unfilled) {
    if (const auto name = unnamed.Find("name")) object.SetName(name->AsText());
    Transform& transform = object.GetTransform();
    // Taken after the name is set, so that later failures name the object by its path.
    const Source node = unnamed.WithPlace(transform.PathFromRoot());
    node.Allow({"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"});

    if (const auto tag = node.Find("tag")) object.SetTag(tag->AsText());
    if (const auto layer = node.Find("layer")) object.SetLayer(static_cast<int>(layer->AsInteger(0, kLayerCount - 1)));
    if (const auto active = node.Find("active")) object.SetActive(active->AsBool());
    if (const auto position = node.Find("position")) transform.SetLocalPosition(LoadPlace(*position, 0));
    if (const auto rotation = node.Find("rotation")) transform.SetLocalRotation(Load<Quaternion>(*rotation));
    if (const auto scale = node.Find("scale")) transform.SetLocalScale(LoadPlace(*scale, 1));

    if (const auto components = node.Find("components")) {
        for (const Source& component : components->AsList()) {
            const std::string& typeName = component["type"].AsText();
            const TypeInfo* type = TypeInfo::Find(typeName);
            if (!type || !type->addTo) component.Fail(fmt::format("unknown component type \"{}\"", typeName));
            unfilled.emplace_back(&type->addTo(object),
                                  component.WithPlace(fmt::format("{}, {}", transform.PathFromRoot(), typeName)));
        }
    }
    if (const auto children = node.Find("children")) {
        // Create gives the child the layer of its parent, which is already loaded: below a parent
        // on layer 5, a child without "layer" is on 5 too.
        for (const Source& child : children->AsList()) LoadObject(SceneObject::Create({}, &transform), child, unfilled);
    }
}

} // namespace

Handle<Template> Template::Load(const Source& source) {
    // Should loading fail, the half-made template goes like any asset that nothing holds.
    const Handle<Template> loaded = MakeAsset<Template>();
    SceneObject& root = SceneObject::CreateDormant({});
    // Set before loading starts, so that Retire can reach the objects if it fails.
    loaded->root_ = &root;

    const Source::Resolver resolver = [&](std::string_view reference) -> Object& {
        // With its leading # removed, "#list/title" is looked up below the template's root; other
        // references go to the outer resolver.
        if (!reference.starts_with('#')) return source.GetResolver()(reference);
        SceneObject* object = root.Child(reference.substr(1));
        if (!object) throw Error("the template has no object \"{}\"", reference);
        return *object;
    };
    Unfilled unfilled;
    LoadObject(root, source.WithResolver(resolver), unfilled);
    for (const auto& [component, fields] : unfilled) LoadMembers(*component, fields, "type");
    return loaded;
}

void Template::Retire() {
    if (root_) root_->DestroyNow();
}

} // namespace tarsk::engine
