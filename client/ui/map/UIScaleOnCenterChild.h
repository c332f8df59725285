#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// Scales the children of its object by their distance from a centre mark while the list that holds them moves:
/// `scale` at the mark, falling evenly to `remoteScale` at `scaleDist` and beyond.
class UIScaleOnCenterChild final : public Component {
public:
    void ScaleContent();

    Handle<Transform> uiPanel;
    Handle<Transform> center;
    float scaleDist = 150;
    float remoteScale = 1;
    float scale = 2;

    static void Describe(auto& type) {
        type.Class("UIScaleOnCenterChild", Extends<Component>);
        type.Field("uiPanel", &UIScaleOnCenterChild::uiPanel);
        type.Field("center", &UIScaleOnCenterChild::center);
        type.Field("scaleDist", &UIScaleOnCenterChild::scaleDist);
        type.Field("remoteScale", &UIScaleOnCenterChild::remoteScale);
        type.Field("scale", &UIScaleOnCenterChild::scale);
        type.Method("ScaleContent", &UIScaleOnCenterChild::ScaleContent);
    }

private:
    void Start() override;
    void Update() override;

    Vector3 centerPos{0};
    bool isDragOrMoving = false;
};

} // namespace tarsk
