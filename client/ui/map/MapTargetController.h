#pragma once

#include "client/core/Engine.h"

namespace tarsk::toolkit {
class Widget;
}

namespace tarsk {

/// Pulses the marker on its object over 201 frames: it fades in while it grows, fades out while it grows on, and
/// starts again after one frame at rest.
class MapTargetController final : public Component {
public:
    static void Describe(auto& type) { type.Class("MapTargetController", Extends<Component>); }

private:
    void Start() override;
    void Update() override;

    Handle<toolkit::Widget> t;
    int f = 0;
};

/// A stage's entry on the map, for the scripts: which stage, and what a custom one shows and is told.
class StageItem final : public Component {
public:
    int mainlineID = 10101;
    std::string customEvent;
    Handle<engine::Template> customPrefab;
    std::vector<std::string> args;
    Color markColor{0, 0, 1, 0.5f};

    static void Describe(auto& type) {
        type.Class("StageItem", Extends<Component>);
        type.Field("mainlineID", &StageItem::mainlineID);
        type.Field("customEvent", &StageItem::customEvent);
        type.Field("customPrefab", &StageItem::customPrefab);
        type.Field("args", &StageItem::args);
        type.Field("markColor", &StageItem::markColor, ForTemplates);
    }
};

} // namespace tarsk
