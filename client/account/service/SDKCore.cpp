#include "client/account/service/SDKCore.h"

#include "client/account/service/AuthSystem.h"
#include "client/account/service/OrvelHTTP.h"
#include "client/core/Debugger.h"
#include "engine/scene/Scene.h"

namespace tarsk {
namespace {

/// The live core, which ends with the application.
struct CoreInstance : engine::Shared<CoreInstance> {
    Handle<SDKCore> core;
};

} // namespace

SDKCore::SDKCore() = default;
SDKCore::~SDKCore() = default;

SDKCore* SDKCore::Instance() {
    CoreInstance* holder = CoreInstance::TryCurrent();
    return holder ? holder->core.Get() : nullptr;
}

SDKCore* SDKCore::Initialize() {
    if (SDKCore* core = Instance()) {
        Debugger::LogWarning("Error : Initialize SDKCore more than once");
        return core;
    }
    SceneObject* object = engine::Scene::Current().Find("SDKCore");
    if (!object) {
        object = &SceneObject::Create("SDKCore");
        return &object->AddComponent<SDKCore>();
    }
    object->SetActive(true);
    if (SDKCore* core = object->GetComponent<SDKCore>()) {
        core->SetEnabled(true);
        return core;
    }
    return &object->AddComponent<SDKCore>();
}

void SDKCore::Awake() {
    CoreInstance::Current().core = Handle<SDKCore>(this);
    auto client = std::make_shared<OrvelCustomHTTP>();
    client->Init();
    // Those who listen now hear the client's failures too; later listeners of the core do not.
    client->OnException.Add(OnException.Bound());
    http_ = std::move(client);
    authSystem_ = std::make_shared<AuthSystem>();
}

void SDKCore::OnDestroy() {
    if (CoreInstance* holder = CoreInstance::TryCurrent(); holder && holder->core.Get() == this) holder->core = {};
}

void SDKCore::SetDeviceInfo(std::shared_ptr<IDeviceInfo> info) {
    deviceInfo_ = info;
    if (http_) http_->SetDeviceInfo(std::move(info));
}

} // namespace tarsk
