#pragma once

#include "engine/base/Math.h"
#include "engine/base/Service.h"
#include "engine/scene/Handle.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

namespace tarsk::engine {
class AudioClip;
class Camera;
class Shader;
} // namespace tarsk::engine

namespace tarsk::toolkit {

class EventCamera;
class InputField;
class Panel;
class Root;
class Toggle;
class Widget;

/// The toolkit's share of an application: which widgets wait for a panel, the panels in their order, and the hooks
/// that the game gives it. The application batches once a frame, after the late steps and before the cameras draw.
class Toolkit final : public engine::Service<Toolkit> {
public:
    using ShaderLookup = std::function<engine::Shader*(std::string_view name)>;

    /// Roots fit the screen, widgets find their panels, and each panel rebuilds what changed and numbers its draw
    /// calls.
    void Batch();

    /// None when there is no shader of that name. Without a lookup the engine's own shaders serve.
    engine::Shader* FindShader(std::string_view name) const;
    /// How draw calls find their shaders by name.
    ShaderLookup shaderLookup;
    /// Whether a screen of another kind drawn over the toolkit's, such as a canvas, takes a finger that comes down at
    /// this screen point; the event cameras then leave that finger alone.
    std::function<bool(engine::Vector2 screenPoint)> coveredAt;

    /// The shared one-shot sound player's volume: 0 silences the toolkit's sounds, as the game's sound switch does.
    float soundVolume = 1;
    /// Plays the clip once through the shared player, at `volume` times `soundVolume`; nothing without a clip.
    void PlayOneShot(engine::AudioClip* clip, float volume = 1);

    const std::vector<Panel*>& Panels() const { return panels_; }
    /// How many times a draw call's geometry has been filled, for measuring what a frame rebuilds.
    std::uint64_t Refills() const { return refills_; }
    /// The camera of the first enabled event camera that draws the layer, or none.
    engine::Camera* CameraFor(int layer) const;

    static void Describe(auto& type) {
        type.Class("Toolkit.Tools");
        type.StaticField("soundVolume", &Toolkit::soundVolume);
        type.StaticMethod("PlayOneShot", [](engine::AudioClip* clip) { Current().PlayOneShot(clip); });
        type.StaticMethod("PlayOneShot", &Toolkit::PlayOneShot);
    }

private:
    friend class EventCamera;
    friend class InputField;
    friend class Panel;
    friend class Root;
    friend class Toggle;
    friend class Widget;

    /// The widget looks for its panel in the next batch.
    void Adopt(Widget& widget);
    void Release(Widget& widget);
    void Add(Panel& panel);
    void Remove(Panel& panel);
    void Add(Root& root) { roots_.push_back(&root); }
    void Remove(Root& root) { std::erase(roots_, &root); }

    std::vector<Widget*> homeless_;
    std::vector<Panel*> panels_;
    std::uint64_t refills_ = 0;
    std::vector<Root*> roots_;
    std::vector<EventCamera*> eventCameras_;
    std::vector<Toggle*> toggles_;
    /// The input field that typing goes to.
    engine::Handle<InputField> selectedInput_;
};

} // namespace tarsk::toolkit
