#pragma once

#include "client/core/Engine.h"
#include "engine/render/Camera.h"

namespace tarsk {

class RoleController;
class Scene;

/// The map scene, on the object "SceneRoot": its camera, the current map and the walking figure. Whenever map or
/// figure changes and both are there, the camera takes its range from the map and follows the figure, and the figure
/// takes the map's borders.
class SceneManager final : public Component {
public:
    engine::Camera* Camera() const { return cam.Get(); }
    Scene* GetScene() const { return scene_.Get(); }
    void SetScene(Scene* scene);
    RoleController* GetRoleController() const { return roleController_.Get(); }
    void SetRoleController(RoleController* role);
    SceneObject* SceneUI() const { return sceneUI_.Get(); }
    void SetSceneUI(SceneObject* ui) { sceneUI_ = ui; }

    void OnSceneChanged();
    /// Places the camera at once, within its range.
    void SetCameraPosition(Vector3 position);

    Handle<engine::Camera> cam;

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Scene.SceneManager", Extends<Component>);
        type.Field("cam", &SceneManager::cam, ForBoth);
        type.Property("Camera", &SceneManager::Camera);
        type.Property("Scene", &SceneManager::GetScene, &SceneManager::SetScene, ForBoth);
        type.Property("RoleController", &SceneManager::GetRoleController, &SceneManager::SetRoleController);
        type.Property("SceneUI", &SceneManager::SceneUI, &SceneManager::SetSceneUI, ForBoth);
        type.Method("OnSceneChanged", &SceneManager::OnSceneChanged);
        type.Method("SetCameraPosition", &SceneManager::SetCameraPosition);
    }

private:
    Handle<Scene> scene_;
    Handle<RoleController> roleController_;
    Handle<SceneObject> sceneUI_;
};

} // namespace tarsk
