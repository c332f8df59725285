#pragma once

#include "client/core/Engine.h"
#include "engine/input/Input.h"

namespace tarsk {

/// Tells its listeners when the device moves onto mobile data or onto wifi; a loss of the network is only logged. It
/// is one component on a scene object "NetworkObserver" of its own, made on first request, which reads the
/// reachability once a second. The object does not survive a change of scene: the next request makes a fresh one.
///
/// Listeners are kept once each: the same callback registered twice counts once. A script function is wrapped anew at
/// every call, so it is a new listener each time. Main thread only.
class NetworkObserver final : public Component {
public:
    using CallbackNetStatus = Delegate<"NetworkObserver.CallbackNetStatus", void(engine::Reachability status)>;

    /// The live instance, made if there is none.
    static NetworkObserver* Instance();

    void RegisterStatusObserver(CallbackNetStatus cb);
    void UnRegisterStatusObserver(const CallbackNetStatus& cb);

    static void Describe(auto& type) {
        type.Class("NetworkObserver", Extends<Component>);
        type.StaticProperty("Instance", &NetworkObserver::Instance);
        type.Method("RegisterStatusObserver", &NetworkObserver::RegisterStatusObserver);
        type.Method("UnRegisterStatusObserver", &NetworkObserver::UnRegisterStatusObserver);
    }

protected:
    void Start() override;

private:
    Routine Poll();
    void Notify(engine::Reachability status);

    std::vector<CallbackNetStatus> statusChangeObservers_;
    engine::Reachability reachability_ = engine::Reachability::None;
};

} // namespace tarsk
