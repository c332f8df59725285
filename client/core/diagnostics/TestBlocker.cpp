#include "client/core/diagnostics/TestBlocker.h"

#include "client/core/Debugger.h"
#include "client/core/GameManager.h"
#include "client/core/ioo.h"
#include "client/ui/UIManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Clock.h"
#include "engine/toolkit/EventCamera.h"

using namespace tarsk;

namespace {

constexpr std::size_t kMostHits = 20;

void LogPath(const engine::RaycastHit& hit) {
    if (hit.collider) Debugger::Log("{}", hit.collider->GetTransform().PathFromRoot());
}

} // namespace

void TestBlocker::Start() {
    if (GameManager* boot = ioo::gameManager()) boot->SetForceLog(true);
}

void TestBlocker::FindBlocks() {
    const engine::Input& input = engine::Input::Current();
    const auto now = static_cast<float>(engine::Clock::Current().UnscaledTime());
    if (!input.PointerHeld() || now - touchTime < 1) return;
    touchTime = now;
    try {
        UIManager* ui = ioo::uiManager();
        toolkit::EventCamera* eventCamera = ui ? ui->UICamera() : nullptr;
        auto* camera = eventCamera ? eventCamera->Owner().GetComponent<engine::Camera>() : nullptr;
        if (!camera) return;
        const engine::Ray ray = camera->ScreenPointToRay(input.PointerPosition());
        const engine::LayerMask mask = camera->cullingMask & eventCamera->eventReceiverMask;
        const float distance =
            eventCamera->rangeDistance > 0 ? eventCamera->rangeDistance : camera->farClipPlane - camera->nearClipPlane;
        const engine::Physics& physics = engine::Physics::Current();
        std::vector<engine::RaycastHit> hits = physics.RaycastAll(ray, distance, mask);
        if (hits.size() > kMostHits) hits.resize(kMostHits);
        for (const engine::RaycastHit& hit : hits) LogPath(hit);
        if (hits.empty()) {
            if (const auto hit = physics.Raycast(ray)) LogPath(*hit);
        }
    } catch (const std::exception& failure) {
        Debugger::LogError("{}", failure.what());
    }
}
