/*
 * Turns taps into a target x and walks the figure towards it. Each frame HandleTap may change
 * `targetPos`, then Walk moves one step and picks the look through Show. Awake finds the cameras
 * and parts, and OnSceneChanged must run again when the map changes, since taps are ignored
 * without both borders.
 */
#include "client/presentation/map/RoleController.h"

#include "client/core/ioo.h"
#include "client/presentation/map/Scene.h"
#include "client/presentation/map/SceneManager.h"
#include "client/script/LuaScriptMgr.h"
#include "client/ui/UIManager.h"
#include "engine/animation/BoneAnimation.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Clock.h"
#include "engine/toolkit/EventCamera.h"

#include <cmath>

namespace tarsk {
namespace {

constexpr std::size_t kUiHits = 10;
constexpr float kAway = 10000;

} // namespace

void RoleController::Awake() {
    SceneManager* manager = ioo::sceneManager();
    if (manager) manager->SetRoleController(this);
    cam = manager ? manager->Camera() : nullptr;
    UIManager* ui = ioo::uiManager();
    uiCamera = ui ? ui->UICamera() : nullptr;
    uicam = uiCamera ? uiCamera->Owner().GetComponent<engine::Camera>() : nullptr;
    raycastHits.reserve(kUiHits);
    OnSceneChanged();

    controller = Owner().GetComponent<engine::CharacterController>();
    targetPos = X();
    if (cam) {
        const float size = cam->orthographicSize;
        const auto& graphics = engine::Graphics::Current();
        // The shortest step is a tenth of the view's width. A size of 5 at 1920x1080 gives about
        // 1.78, and a band from -5 up to about -1.67.
        validOpArea = {2 * size * static_cast<float>(graphics.Width()) / static_cast<float>(graphics.Height()) / 10,
                       -size, -size / 3};
    }
    if (graphicsRoot) {
        shadow = graphicsRoot->Find("shadow");
        idle = graphicsRoot->Find("idle");
        walk = graphicsRoot->Find("walk");
    }
    // Both looks stay active from here on; Show only moves them.
    if (idle) idle->Owner().SetActive(true);
    if (walk) walk->Owner().SetActive(true);
    Show(EAnim::idle);
}

void RoleController::OnSceneChanged() {
    SceneManager* manager = ioo::sceneManager();
    Scene* map = manager ? manager->GetScene() : nullptr;
    leftBorder = map && map->leftBorder ? &map->leftBorder->GetTransform() : nullptr;
    rightBorder = map && map->rightBorder ? &map->rightBorder->GetTransform() : nullptr;
}

float RoleController::X() const {
    return GetTransform().Position().x;
}

void RoleController::Update() {
    const float at = X();
    HandleTap(at);
    // The position is read afresh, as the script called by HandleTap may have moved the figure.
    Walk(X());
}

bool RoleController::OnInterface(Vector2 pointer) {
    if (!uiCamera || !uicam) return false;
    // Without a range of its own, the event camera reaches as far as its clip planes are apart.
    const float range =
        uiCamera->rangeDistance > 0 ? uiCamera->rangeDistance : uicam->farClipPlane - uicam->nearClipPlane;
    const engine::LayerMask layers = uicam->cullingMask & uiCamera->eventReceiverMask;
    raycastHits.clear();
    for (const engine::RaycastHit& found :
         engine::Physics::Current().RaycastAll(uicam->ScreenPointToRay(pointer), range, layers)) {
        if (raycastHits.size() == kUiHits) break;
        raycastHits.push_back(found);
    }
    return !raycastHits.empty();
}

void RoleController::HandleTap(float at) {
    // A figure without a map, or without the map's camera, stands still.
    if (!cam || !leftBorder || !rightBorder) return;
    const engine::Input& input = engine::Input::Current();
    if (!input.PointerHeld()) return;
    const double now = engine::Clock::Current().RealTime();
    // A held pointer counts again after each interval, so the figure follows a dragged finger
    // about five times a second at 0.2.
    if (touchTime >= 0 && now - touchTime <= touchInterval) return;

    const Vector2 pointer = input.PointerPosition();
    if (OnInterface(pointer)) return;
    const std::optional<engine::RaycastHit> scene =
        engine::Physics::Current().Raycast(cam->ScreenPointToRay(pointer), engine::kInfinity, cam->cullingMask);
    if (!scene) return;
    hit = *scene;
    // Set before the band is checked, so a hit outside the band also starts the interval; a tap on
    // the interface does not.
    touchTime = now;
    if (hit.point.y < validOpArea.y || hit.point.y >= validOpArea.z) return;

    const float radius = controller ? controller->radius : 0;
    // The borders are drawn in by two radii, but the range is widened to include the figure. With
    // a border at -10 and a radius of 0.5 the limit is -9, or -12 for a figure already at -12.
    // This also keeps `lo` from exceeding `hi`, which clamp requires.
    const float lo = std::min(at, leftBorder->Position().x + 2 * radius);
    const float hi = std::max(at, rightBorder->Position().x - 2 * radius);
    targetPos = std::clamp(hit.point.x, lo, hi);
    // A short step is dropped only while standing; during a walk it still changes the target.
    if (std::abs(targetPos - at) < validOpArea.x && animState != EAnim::walk) {
        targetPos = at;
        return;
    }
    if (LuaScriptMgr* scripts = ioo::luaMgr()) scripts->CallLuaFunction("SetRoleStandPos", targetPos);
}

void RoleController::Walk(float at) {
    if (targetPos == at) {
        Show(EAnim::idle);
        return;
    }
    const float direction = at < targetPos ? 1.0f : -1.0f;
    const Vector3 step{direction * std::abs(runSpeed) * engine::Clock::Current().DeltaTime(), 0, 0};
    if (controller) {
        controller->Move(step);
    } else {
        GetTransform().SetPosition(GetTransform().Position() + step);
    }
    // Read back after the move, since a collision can stop the controller short of the full step.
    const float reached = X();
    if ((direction > 0 && targetPos < reached) || (direction < 0 && reached < targetPos)) {
        // The target moves to the figure, not the reverse: walking to 3 and landing on 3.01 makes
        // 3.01 the target, so the next frame finds them equal and stands still.
        targetPos = reached;
        Show(EAnim::idle);
        return;
    }
    Show(EAnim::walk);
    if (graphicsRoot) graphicsRoot->SetLocalRotation(direction > 0 ? engine::Quaternion(1, 0, 0, 0) : flippedRotation);
    if (shadow) {
        Vector3 place = shadow->LocalPosition();
        // Half a turn about y reverses the local z axis, so the sign changes with it to keep the
        // shadow on the same side in the world.
        place.z = direction > 0 ? std::abs(place.z) : -std::abs(place.z);
        shadow->SetLocalPosition(place);
    }
}

// Hides a look by moving it far along z. The initial `invalid` state lets the first call through.
void RoleController::Show(EAnim look) {
    if (animState == look) return;
    Transform* shown = look == EAnim::walk ? walk.Get() : idle.Get();
    Transform* hidden = look == EAnim::walk ? idle.Get() : walk.Get();
    if (shown) shown->SetLocalPosition({0, 0, 0});
    if (hidden) hidden->SetLocalPosition({0, 0, kAway});
    animState = look;
}

} // namespace tarsk
