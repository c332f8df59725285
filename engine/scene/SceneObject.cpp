/*
 * Builds, copies, moves, switches and tears down scene objects, and looks up the components on
 * them. An object starts dormant, outside the scene, and Enter puts it below a parent or among the
 * roots. A change of parent or activity first marks the flags of the subtree and gathers the
 * affected components, and only then runs their steps. `ObjectStore` adopts the objects and
 * components, while `components_` holds plain pointers with the transform first.
 */
#include "engine/scene/SceneObject.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeInfo.h"

namespace tarsk::engine {
namespace {

bool IsOfType(const Component& component, const TypeInfo& type) {
    const TypeInfo* own = component.Type();
    return !component.IsDoomed() && own && own->IsA(type);
}

} // namespace

SceneObject& SceneObject::CreateDormant(std::string name) {
    SceneObject& object = ObjectStore::Current().Adopt(std::unique_ptr<SceneObject>(new SceneObject));
    object.name_ = std::move(name);
    // Added before anything else, since Retire skips the first component to keep the transform for
    // last.
    object.transform_ = &object.AddComponent<Transform>();
    return object;
}

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    SceneObject& object = CreateDormant(std::move(name));
    if (parent) object.layer_ = parent->Owner().layer_;
    object.Enter(parent);
    return object;
}

// The first pass makes the objects and components and pairs them with their originals; the second
// copies members, when a reference to an object further down already has its pair. The root stays
// dormant, so nothing becomes active on the way.
SceneObject& SceneObject::CopyDormant(SceneObject& original) {
    Copies copies;
    SceneObject* root = nullptr;
    original.Visit(Inactive::Include, [&](SceneObject& source) {
        SceneObject& copy = CreateDormant(source.name_);
        copy.tag_ = source.tag_;
        copy.layer_ = source.layer_;
        copy.activeSelf_ = source.activeSelf_;
        copies.Add(source, copy);
        copies.Add(*source.transform_, *copy.transform_);
        for (Component* component : source.components_) {
            const TypeInfo* type = component->Type();
            if (type && type->addTo && !component->IsDoomed()) copies.Add(*component, type->addTo(copy));
        }
        if (!root) {
            root = &copy;
        } else {
            // Enter clears the flag on the root alone, so a child left dormant would stay
            // inactive. Parents are visited first, so the parent's copy is already paired.
            copy.dormant_ = false;
            copy.transform_->Attach(copies.Of(source.transform_->Parent()));
        }
    });
    original.Visit(Inactive::Include, [&](SceneObject& source) {
        for (Component* component : source.components_) {
            Component* copy = copies.Of(component);
            // A component that comes back as itself has no copy, and writing to it would change
            // the original.
            if (copy != component) Contain([&] { CopyMembers(*component, *copy, copies); });
        }
    });
    return *root;
}

SceneObject& SceneObject::Instantiate(SceneObject& original, Transform* parent) {
    SceneObject& copy = CopyDormant(original);
    copy.Enter(parent);
    return copy;
}

// The flag is cleared first because Reparented lists no dormant object as a root. If entering
// throws an `Error`, the object is destroyed and the caller gets the error, not a half-placed
// object.
void SceneObject::Enter(Transform* parent) try {
    dormant_ = false;
    parent ? transform_->SetParent(parent, Transform::Keep::Local) : Reparented();
} catch (const Error&) {
    DestroyNow();
    throw;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) throw Error("there is no layer {}", layer);
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    activeSelf_ = active;
    UpdateActivity();
}

void SceneObject::Reparented() {
    const bool isRoot = !dormant_ && !Parent();
    // The scene hears only of a change: a root moved below a parent goes from true to false and is
    // taken off the list once.
    if (isRoot != std::exchange(listedAsRoot_, isRoot)) Scene::Current().ListRoot(*this, isRoot);

    std::vector<Component*> moved;
    // Gathered while the flag still has its old value, so components that were active before the
    // move are told, and those that it wakes are not.
    if (activeInHierarchy_) moved = GetComponentsInChildren<Component>();
    UpdateActivity();
    for (Component* component : moved) {
        if (component->live_) Contain([&] { component->OnParentChanged(); });
    }
}

void SceneObject::UpdateActivity() {
    // Every flag is set before the first step runs, so a step sees a consistent scene and may change it again.
    std::vector<Component*> affected;
    MarkActivity(!Parent() || Parent()->activeInHierarchy_, affected);
    RunActivitySteps(affected);
}

void SceneObject::RunActivitySteps(const std::vector<Component*>& affected) {
    for (Component* component : affected) component->Wake();
    for (Component* component : affected) component->Refresh();
}

void SceneObject::BecomeRoot(std::vector<Component*>& affected) {
    transform_->Attach(nullptr);
    listedAsRoot_ = true;
    Scene::Current().ListRoot(*this, true);
    MarkActivity(true, affected);
}

void SceneObject::MarkActivity(bool parentActive, std::vector<Component*>& affected) {
    const bool active = parentActive && activeSelf_ && !dormant_ && !IsRetiring();
    // A subtree whose top keeps its state needs no visit. If a parent turns on above a child with
    // `activeSelf_` false, the child stays false, and nothing below it is touched.
    if (active == std::exchange(activeInHierarchy_, active)) return;
    affected.insert(affected.end(), components_.begin(), components_.end());
    for (Transform* child : transform_->Children()) child->Owner().MarkActivity(active, affected);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    if (IsRetiring()) throw Error("\"{}\" is being destroyed and takes no components", name_);
    component->owner_ = this;
    Component& attached = ObjectStore::Current().Adopt(std::move(component));
    // Listed before Refresh, so that whatever it runs can find the component on its object.
    components_.push_back(&attached);
    attached.Refresh();
    return attached;
}

void SceneObject::Retire() {
    // A retiring object counts as inactive, so this switches off the subtree before anything in it
    // is destroyed.
    UpdateActivity();
    // Destroy steps run while the hierarchy is whole: children first, and the transform last.
    for (Transform* child : std::vector(transform_->Children())) {
        // The loop runs over a copy of the list, and an earlier step may have moved this child
        // elsewhere; it is then left alone.
        if (child->Parent() == transform_) child->Owner().DestroyNow();
    }
    for (Component* component : std::vector(components_.begin() + 1, components_.end())) component->DestroyNow();
    // A child that was already on its way out when this began is still attached.
    while (transform_->ChildCount() > 0) transform_->Children().back()->Attach(nullptr);
    transform_->Attach(nullptr);
    transform_->DestroyNow();
    if (listedAsRoot_) Scene::Current().ListRoot(*this, false);
}

SceneObject* SceneObject::Child(std::string_view path) const {
    const Transform* child = transform_->Find(path);
    return child ? &child->Owner() : nullptr;
}

Component& SceneObject::AddComponentOfType(const TypeInfo& type) {
    if (!type.addTo) throw Error("{} is not a component that can be added", type.name);
    return type.addTo(*this);
}

Component* SceneObject::FindComponent(const TypeInfo& type) const {
    const auto found = std::ranges::find_if(components_, [&](Component* own) { return IsOfType(*own, type); });
    return found == components_.end() ? nullptr : *found;
}

Component* SceneObject::FindComponent(std::string_view typeName) const {
    const TypeInfo* type = TypeInfo::Find(typeName);
    return type ? FindComponent(*type) : nullptr;
}

Component* SceneObject::FindComponentInParent(const TypeInfo& type) const {
    Component* found = FindComponent(type);
    return found || !Parent() ? found : Parent()->FindComponentInParent(type);
}

Component* SceneObject::FindComponentInChildren(const TypeInfo& type, Inactive inactive) {
    const SceneObject* holder = Search(inactive, [&](SceneObject& object) { return object.FindComponent(type); });
    return holder ? holder->FindComponent(type) : nullptr;
}

std::vector<Component*> SceneObject::FindComponentsInChildren(const TypeInfo& type, Inactive inactive) {
    std::vector<Component*> found = GetComponentsInChildren<Component>(inactive);
    std::erase_if(found, [&](Component* component) { return !IsOfType(*component, type); });
    return found;
}

bool SceneObject::SendMessage(std::string_view operation, const Value& argument) {
    bool received = false;
    for (Component* component : std::vector(components_)) {
        // Checked anew for each component: if the first receiver deactivates the object, the
        // second is skipped and the result is still true.
        if (!activeInHierarchy_ || component->IsDestroyed() || !HasOperation(*component, operation)) continue;
        received = true;
        Contain([&] { CallOperation(*component, operation, argument); });
    }
    return received;
}

} // namespace tarsk::engine
