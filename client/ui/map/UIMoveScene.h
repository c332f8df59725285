#pragma once

#include "client/core/Engine.h"
#include "engine/toolkit/EventReceiver.h"

namespace tarsk::toolkit {
class TweenPosition;
}

namespace tarsk {

/// Background layers that drift with the phone's tilt, each by its share, and slide to a left or right set of places
/// on a sideways drag. The tilt rests for `tweentime` after each slide.
class UIMoveScene final : public Component, public toolkit::EventReceiver {
public:
    enum class location { mid, left, right };

    void OnDrag(Vector2 delta) override;
    /// Moves the tween's object from where it is to `to`.
    void PlayTween(toolkit::TweenPosition* tween, Vector3 to);
    /// Follows the tilt, on every `accFrameCount`-th frame.
    void UpdateAcce();
    location Location() const { return loc; }

    std::vector<Handle<SceneObject>> layers;
    std::vector<float> layerRates;
    float leftMax = 0.5f;
    float rightMax = 0.5f;
    float tweenleft = 0;
    float tweenright = 0;
    float range = 100;
    float tweentime = 0.5f;
    int accFrameCount = 5;

    static void Describe(auto& type) {
        type.Class("UIMoveScene", Extends<Component>);
        type.Field("layers", &UIMoveScene::layers, ForTemplates);
        type.Field("layerRates", &UIMoveScene::layerRates, ForTemplates);
        type.Field("leftMax", &UIMoveScene::leftMax, ForTemplates);
        type.Field("rightMax", &UIMoveScene::rightMax, ForTemplates);
        type.Field("tweenleft", &UIMoveScene::tweenleft, ForTemplates);
        type.Field("tweenright", &UIMoveScene::tweenright, ForTemplates);
        type.Field("range", &UIMoveScene::range, ForTemplates);
        type.Field("tweentime", &UIMoveScene::tweentime, ForTemplates);
        type.Field("accFrameCount", &UIMoveScene::accFrameCount, ForTemplates);
    }
    friend EnumType DescribeEnum(location) {
        using enum location;
        return {"UIMoveScene.location", {{"mid", mid}, {"left", left}, {"right", right}}};
    }

private:
    void Start() override;
    void Update() override;
    float Rate(std::size_t layer) const { return layer < layerRates.size() ? layerRates[layer] : 0; }

    std::vector<Vector3> poss;
    std::vector<Vector3> lposs;
    std::vector<Vector3> rposs;
    float countdown = 0;
    location loc = location::mid;
    std::vector<Handle<toolkit::TweenPosition>> layersTP;
    float lastPos = 0;
};

} // namespace tarsk
