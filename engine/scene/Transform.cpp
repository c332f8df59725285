/*
 * Keeps the parent links of the hierarchy and works out world places from local ones. Setters
 * store local values and pass through `Changed`, which stamps this transform and marks the cached
 * matrices from it downwards stale; `LocalToWorld` rebuilds a matrix when it is next read.
 * `SetParent` changes the links through `Attach` once its checks have passed.
 */
#include "engine/scene/Transform.h"

#include "engine/base/Error.h"
#include "engine/scene/SceneObject.h"

#include <glm/ext/quaternion_common.hpp>

#include <algorithm>

namespace tarsk::engine {
namespace {

/// Most work on a hierarchy recurses, so a runaway script must not be able to make one arbitrarily deep.
constexpr int kMaxDepth = 256;

} // namespace

void Transform::SetParent(Transform* parent, Keep keep) {
    if (parent == parent_ || Owner().IsLeaving()) return;
    if (parent) {
        // The checks come before the first change, so a throw leaves the hierarchy as it was. A
        // loop would make `Root`, `Depth` and the other recursions endless.
        if (parent->IsWithin(*this)) throw Error("\"{}\" cannot be put below itself", Name());
        if (parent->Owner().IsLeaving()) throw Error("\"{}\" is being destroyed and takes no children", parent->Name());
        // A parent at depth 250 accepts a subtree of height 6, which reaches 256, and refuses one
        // of height 7.
        if (parent->Depth() + Height() > kMaxDepth) throw Error("\"{}\" would lie too deep in the scene", Name());
    }
    // Read before `Attach`, since these values depend on the old parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = WorldScale();
    Attach(parent);
    if (keep == Keep::World) {
        SetPosition(position);
        SetRotation(rotation);
        const Vector3 above = parent ? parent->WorldScale() : Vector3(1);
        // A zero in the scale above cannot be divided out, so the local scale then stays as it
        // was.
        if (above.x != 0 && above.y != 0 && above.z != 0) SetLocalScale(scale / above);
    }
    Owner().Reparented();
}

void Transform::Attach(Transform* parent) {
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Changed();
}

Transform& Transform::Root() {
    return parent_ ? parent_->Root() : *this;
}

bool Transform::IsWithin(const Transform& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

int Transform::Depth() const {
    return parent_ ? parent_->Depth() + 1 : 1;
}

int Transform::Height() const {
    int below = 0;
    for (const Transform* child : children_) below = std::max(below, child->Height());
    return below + 1;
}

Transform& Transform::Child(int index) const {
    if (index < 0 || index >= ChildCount()) throw Error("\"{}\" has no child {}", Name(), index);
    return *children_[index];
}

int Transform::SiblingIndex() const {
    return parent_ ? static_cast<int>(std::ranges::find(parent_->children_, this) - parent_->children_.begin()) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    // Taking it out first leaves `ChildCount` one smaller: with four children an index of 9 clamps
    // to 3, which is the end.
    std::erase(parent_->children_, this);
    parent_->children_.insert(parent_->children_.begin() + std::clamp(index, 0, parent_->ChildCount()), this);
}

Transform* Transform::Find(std::string_view path) {
    if (path.empty()) return this;
    const std::size_t slash = path.find('/');
    for (Transform* child : children_) {
        if (child->Name() != path.substr(0, slash)) continue;
        // Siblings may share a name, so when the rest of the path is not below one, the search
        // goes on to the next.
        if (Transform* found = slash == std::string_view::npos ? child : child->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

std::string Transform::PathFromRoot() const {
    return parent_ ? parent_->PathFromRoot() + "/" + Name() : Name();
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(parent_ ? glm::conjugate(parent_->Rotation()) * rotation : rotation);
}

const Matrix4& Transform::LocalToWorld() const {
    if (std::exchange(stale_, false)) {
        localToWorld_ = parent_ ? parent_->LocalToWorld() * LocalToParent() : LocalToParent();
    }
    return localToWorld_;
}

void Transform::Changed() {
    static std::uint64_t lastStamp = 0;
    changeStamp_ = ++lastStamp;
    Invalidate();
}

void Transform::Invalidate() {
    // Whatever lies below a stale transform is stale already, so the walk can stop here.
    if (std::exchange(stale_, true)) return;
    for (Transform* child : children_) child->Invalidate();
}

bool Transform::CanBeDestroyed() const {
    return Owner().IsLeaving();
}

} // namespace tarsk::engine
