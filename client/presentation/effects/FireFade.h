#pragma once

#include "client/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace tarsk {

/// A fire that burns down by `level`, each time it is enabled: 3 lights the high flames, 2 the middle ones, 1 the
/// low ones, each putting out the group lit before, and 0 scatters the last group's particles, speeds them up and
/// puts out that group and the smoke. It disables itself afterwards, so the scripts set a level and enable it again.
class FireFade final : public Component {
public:
    using Group = std::vector<Handle<engine::ParticleSystem>>;

    Group firehigh;
    Group firemid;
    Group firelow;
    Group atmosphere;
    /// The burn-out's force on each axis lies between -k and k.
    float k = 0.1f;
    /// The burn-out's simulation speed.
    float speed = 2;
    /// The burn-out's force is drawn again every step.
    bool random = false;
    int level = 3;
    /// The group lit last; none before the first.
    Group current;

    static void Describe(auto& type) {
        type.Class("FireFade", Extends<Component>);
        type.Field("firehigh", &FireFade::firehigh, ForBoth);
        type.Field("firemid", &FireFade::firemid, ForBoth);
        type.Field("firelow", &FireFade::firelow, ForBoth);
        type.Field("atmosphere", &FireFade::atmosphere, ForBoth);
        type.Field("k", &FireFade::k, ForBoth);
        type.Field("speed", &FireFade::speed, ForBoth);
        type.Field("random", &FireFade::random, ForBoth);
        type.Field("level", &FireFade::level, ForBoth);
    }

private:
    void OnEnable() override;

    static void Switch(const Group& group, bool on);
};

} // namespace tarsk
