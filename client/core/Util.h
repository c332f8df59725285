#pragma once

#include "client/core/Callbacks.h"

namespace tarsk {

/// The framework's toolbox: the settings store under the application prefix, conversions, time stamps, the
/// screen-ratio arithmetic that layout rests on, scene-object operations, byte tests and restarts of the scripts.
class Util {
public:
    /// Replaces every `T` on `object` with one fresh `T`: the old ones go at the end of the frame, and searches pass
    /// over them at once. None for no object.
    template <std::derived_from<Component> T>
    static T* Add(SceneObject* object) {
        if (!object) return nullptr;
        for (T* old : object->GetComponents<T>()) old->Destroy();
        return &object->AddComponent<T>();
    }
    template <std::derived_from<Component> T>
    static T* Add(Transform* transform);

    /// The `T` on `transform`, or on its descendant at the relative path `subnode`. None where either is missing.
    template <class T>
    static T* Get(Transform* transform, std::string_view subnode = {});
    template <class T>
    static T* Get(SceneObject* object, std::string_view subnode = {});
};

template <std::derived_from<Component> T>
T* Util::Add(Transform* transform) {
    return transform ? Add<T>(&transform->Owner()) : nullptr;
}

template <class T>
T* Util::Get(SceneObject* object, std::string_view subnode) {
    if (!object) return nullptr;
    SceneObject* node = subnode.empty() ? object : object->Child(subnode);
    return node ? node->GetComponent<T>() : nullptr;
}

template <class T>
T* Util::Get(Transform* transform, std::string_view subnode) {
    return transform ? Get<T>(&transform->Owner(), subnode) : nullptr;
}

} // namespace tarsk
