#pragma once

#include "client/core/Engine.h"
#include "engine/animation/BoneAnimation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/toolkit/EventCamera.h"

namespace tarsk {

/// The walking figure of a map. A tap in the lower band of the view, and not on the interface, sets where it walks
/// to along x, within the map's borders; the scripts hear of it through "SetRoleStandPos". It walks there at
/// `runSpeed`, facing its way, and shows its "idle" or "walk" look.
class RoleController final : public Component {
public:
    enum class EAnim { invalid = -1, idle = 0, walk = 1 };

    /// Walks there from the next frame, past the borders too, and tells nobody.
    void MoveTo(float x) { targetPos = x; }
    /// Takes the borders of the manager's current map.
    void OnSceneChanged();

    float runSpeed = 4;
    Handle<Transform> graphicsRoot;
    /// Seconds between two taps that count.
    float touchInterval = 0.2f;
    Handle<engine::BoneAnimation> skeletonAnimation;
    std::string runName = "Run";
    std::string idleName = "Idle";

    Handle<engine::Camera> cam;
    Handle<engine::Camera> uicam;
    Handle<Transform> leftBorder;
    Handle<Transform> rightBorder;
    float targetPos = 0;
    Handle<engine::CharacterController> controller;
    engine::Quaternion flippedRotation = engine::FromEuler({0, 180, 0});
    /// x: the shortest step that counts; y and z: the band of world y that takes taps, from y up to but not z.
    Vector3 validOpArea{0};
    Handle<Transform> shadow;
    Handle<Transform> idle;
    Handle<Transform> walk;
    EAnim animState = EAnim::invalid;
    Handle<toolkit::EventCamera> uiCamera;
    engine::RaycastHit hit;
    std::vector<engine::RaycastHit> raycastHits;
    /// Real time of the last tap that hit the map; -1 before the first.
    double touchTime = -1;

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Scene.RoleController", Extends<Component>);
        type.Field("runSpeed", &RoleController::runSpeed, ForBoth);
        type.Field("graphicsRoot", &RoleController::graphicsRoot, ForBoth);
        type.Field("touchInterval", &RoleController::touchInterval, ForBoth);
        type.Field("skeletonAnimation", &RoleController::skeletonAnimation, ForBoth);
        type.Field("runName", &RoleController::runName, ForBoth);
        type.Field("idleName", &RoleController::idleName, ForBoth);
        type.Field("flippedRotation", &RoleController::flippedRotation, ForTemplates);
        type.Method("MoveTo", &RoleController::MoveTo);
        type.Method("OnSceneChanged", &RoleController::OnSceneChanged);
    }

private:
    void Awake() override;
    void Update() override;

    void HandleTap(float at);
    bool OnInterface(Vector2 pointer);
    void Walk(float at);
    void Show(EAnim look);
    float X() const;
};

} // namespace tarsk
