#include "client/net/NetworkObserver.h"

#include "client/core/Debugger.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace tarsk {
namespace {

struct Observed : Shared<Observed> {
    Handle<NetworkObserver> instance;
};

} // namespace

NetworkObserver* NetworkObserver::Instance() {
    Handle<NetworkObserver>& found = Observed::Current().instance;
    if (NetworkObserver* live = found.Get(); live && !live->IsDoomed()) return live;
    NetworkObserver& made = SceneObject::Create("NetworkObserver").AddComponent<NetworkObserver>();
    made.reachability_ = engine::Input::Current().reachability;
    found = &made;
    return &made;
}

void NetworkObserver::RegisterStatusObserver(CallbackNetStatus cb) {
    if (!cb || std::ranges::find(statusChangeObservers_, cb) != statusChangeObservers_.end()) return;
    statusChangeObservers_.push_back(std::move(cb));
}

void NetworkObserver::UnRegisterStatusObserver(const CallbackNetStatus& cb) {
    std::erase(statusChangeObservers_, cb);
}

void NetworkObserver::Start() {
    StartRoutine(Poll());
}

Routine NetworkObserver::Poll() {
    using engine::Reachability;
    while (true) {
        co_await Wait::Seconds(1.0);
        const Reachability status = engine::Input::Current().reachability;
        if (status == reachability_) continue;
        reachability_ = status;
        switch (status) {
        case Reachability::Wifi: Debugger::Log("network wifi"); break;
        case Reachability::MobileData: Debugger::Log("network mobile data"); break;
        case Reachability::None: Debugger::Log("network invalid"); continue;
        }
        Notify(status);
    }
}

void NetworkObserver::Notify(engine::Reachability status) {
    // From a copy, and each on its own: a listener that fails, registers or unregisters must not end the watch, or
    // the downloads waiting for a network would never resume.
    const std::vector<CallbackNetStatus> listeners = statusChangeObservers_;
    for (const CallbackNetStatus& listener : listeners) {
        engine::Contain([&] { listener(status); });
    }
}

} // namespace tarsk
