/*
 * Joins the current map and the walking figure in either order of arrival: both setters run one
 * step that waits until both are present.
 */
#include "client/presentation/map/SceneManager.h"

#include "client/presentation/map/ConstrainedCamera.h"
#include "client/presentation/map/RoleController.h"
#include "client/presentation/map/Scene.h"
#include "engine/render/Camera.h"

namespace tarsk {

void SceneManager::SetScene(Scene* scene) {
    scene_ = scene;
    OnSceneChanged();
}

void SceneManager::SetRoleController(RoleController* role) {
    roleController_ = role;
    OnSceneChanged();
}

void SceneManager::OnSceneChanged() {
    if (!scene_ || !roleController_) return;
    if (ConstrainedCamera* follower = cam ? cam->Owner().GetComponent<ConstrainedCamera>() : nullptr) {
        follower->Init(&roleController_->GetTransform(),
                       scene_->background ? &scene_->background->GetTransform() : nullptr);
    }
    // This stands outside the camera's branch, so the figure hears of the new map even when there
    // is no camera or the camera has no follower.
    roleController_->OnSceneChanged();
}

void SceneManager::SetCameraPosition(Vector3 position) {
    if (ConstrainedCamera* follower = cam ? cam->Owner().GetComponent<ConstrainedCamera>() : nullptr) {
        follower->SetPosition(position);
    }
}

} // namespace tarsk
