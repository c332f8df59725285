#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// One map of the map scene, on the map's root: what its template sets and the scripts read.
class Scene final : public Component {
public:
    int id = 0;
    /// Its local scale sizes the camera's range.
    Handle<SceneObject> background;
    /// Their world x limits where the figure walks.
    Handle<SceneObject> leftBorder;
    Handle<SceneObject> rightBorder;
    /// The parent of the map's named trigger points.
    Handle<SceneObject> triggers;
    Handle<SceneObject> entrances;

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Scene.Scene", Extends<Component>);
        type.Field("id", &Scene::id, ForBoth);
        type.Field("background", &Scene::background, ForBoth);
        type.Field("leftBorder", &Scene::leftBorder, ForBoth);
        type.Field("rightBorder", &Scene::rightBorder, ForBoth);
        type.Field("triggers", &Scene::triggers, ForBoth);
        type.Field("entrances", &Scene::entrances, ForBoth);
    }
};

} // namespace tarsk
