#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace tarsk::engine {

/// A scene object's place: its parent and children, and its position, rotation and scale relative to the parent.
class Transform final : public Component {
public:
    /// What stays the same when the parent changes.
    enum class Keep { Local, World };

    Transform* Parent() const { return parent_; }
    /// None makes it a root. Throws `Error` for a parent that lies below this one or is being destroyed.
    void SetParent(Transform* parent, Keep keep);
    Transform& Root();
    /// True for itself too.
    bool IsWithin(const Transform& ancestor) const;

    /// Copy the list before a loop that may add, move or at once destroy children.
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    /// Throws `Error` for an index out of range.
    Transform& Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// A descendant by a path such as "list/title", active or not.
    Transform* Find(std::string_view path);
    /// The names from the root down, joined by "/".
    std::string PathFromRoot() const;

    Vector3 LocalPosition() const { return position_; }
    Quaternion LocalRotation() const { return rotation_; }
    Vector3 LocalEulerAngles() const { return ToEuler(rotation_); }
    Vector3 LocalScale() const { return scale_; }
    void SetLocalPosition(Vector3 position) { Change(position_, position); }
    void SetLocalRotation(Quaternion rotation) { Change(rotation_, glm::normalize(rotation)); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vector3 scale) { Change(scale_, scale); }

    Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
    Quaternion Rotation() const { return parent_ ? parent_->Rotation() * rotation_ : rotation_; }
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    /// The product of the scales above, which is exact unless a scaled ancestor is also rotated.
    Vector3 WorldScale() const { return parent_ ? parent_->WorldScale() * scale_ : scale_; }
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 degrees) { SetRotation(FromEuler(degrees)); }

    Matrix4 LocalToParent() const { return Compose(position_, rotation_, scale_); }
    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const { return Inverse(LocalToWorld()); }
    Vector3 TransformPoint(Vector3 local) const { return engine::TransformPoint(LocalToWorld(), local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return engine::TransformPoint(WorldToLocal(), world); }

    /// A number that grows whenever this transform's own position, rotation, scale or parent changes. The numbers of
    /// all transforms come from one counter, so the largest along a path tells whether anything on it has changed.
    std::uint64_t ChangeStamp() const { return changeStamp_; }

    static void Describe(auto& type) {
        type.Class("Engine.Transform", Extends<Component>);
        type.Property("parent", &Transform::Parent,
                      [](Transform& self, Transform* parent) { self.SetParent(parent, Keep::World); });
        type.Property("root", &Transform::Root);
        type.Property("childCount", &Transform::ChildCount);
        type.Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition, ForBoth);
        type.Property("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation, ForBoth);
        type.Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles);
        type.Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale, ForBoth);
        type.Property("position", &Transform::Position, &Transform::SetPosition);
        type.Property("rotation", &Transform::Rotation, &Transform::SetRotation);
        type.Property("eulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles);
        type.Property("worldScale", &Transform::WorldScale);
        type.Method("SetParent", [](Transform& self, Transform* parent, bool keepWorld) {
            self.SetParent(parent, keepWorld ? Keep::World : Keep::Local);
        });
        type.Method("IsChildOf", &Transform::IsWithin);
        type.Method("GetChild", &Transform::Child);
        type.Method("GetSiblingIndex", &Transform::SiblingIndex);
        type.Method("SetSiblingIndex", &Transform::SetSiblingIndex);
        type.Method("Find", &Transform::Find);
        type.Method("TransformPoint", &Transform::TransformPoint);
        type.Method("InverseTransformPoint", &Transform::InverseTransformPoint);
    }

private:
    friend class SceneObject;

    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Changed();
    }
    void Changed();
    void Invalidate();
    void Attach(Transform* parent);
    int Depth() const;
    int Height() const;
    bool CanBeDestroyed() const override;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 position_{0};
    Quaternion rotation_{1, 0, 0, 0};
    Vector3 scale_{1};
    std::uint64_t changeStamp_ = 0;
    mutable Matrix4 localToWorld_{1};
    /// Holds for all descendants of a transform for which it holds.
    mutable bool stale_ = false;
};

} // namespace tarsk::engine
