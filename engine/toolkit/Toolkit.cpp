/*
 * Runs the toolkit's work for a frame over the lists in which widgets, panels, roots and event
 * cameras are kept. Batch depends on its order: roots scale first, waiting widgets join panels,
 * panels are sorted by depth, and only then are they rebuilt and given render queues. The rest
 * serves lookups of shaders and cameras, and one-shot sounds.
 */
#include "engine/toolkit/Toolkit.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/base/Log.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/toolkit/EventCamera.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/Widget.h"

#include <algorithm>

namespace tarsk::toolkit {

using namespace engine;

namespace {

// Starts at the object itself and climbs; a disabled panel is passed over in favour of one further
// up.
Panel* NearestPanel(const SceneObject& start) {
    for (const SceneObject* object = &start; object; object = object->Parent()) {
        for (Component* component : object->Components()) {
            auto* panel = dynamic_cast<Panel*>(component);
            if (panel && panel->IsActiveAndEnabled()) return panel;
        }
    }
    return nullptr;
}

} // namespace

void Toolkit::Batch() {
    for (Root* root : roots_) root->UpdateScale();
    // A widget with no active panel above it stays in the list and is tried again in the next
    // batch.
    std::erase_if(homeless_, [](Widget* widget) {
        Panel* panel = NearestPanel(widget->Owner());
        if (panel) panel->Add(*widget);
        return panel != nullptr;
    });

    // Stable, and allocation-free: the order rarely changes between frames.
    for (std::size_t i = 1; i < panels_.size(); ++i) {
        // The strict comparison leaves panels of equal depth in their order. Depths 0, 2, 1 need
        // one swap.
        for (std::size_t j = i; j > 0 && panels_[j]->Depth() < panels_[j - 1]->Depth(); --j) {
            std::swap(panels_[j], panels_[j - 1]);
        }
    }
    for (Panel* panel : panels_) Contain([&] { panel->Rebuild(); });
    // Each panel starts from the number that the one before it returned, so the sort must come
    // first.
    int queue = kTransparentQueue;
    for (Panel* panel : panels_) queue = panel->AssignQueues(queue);
}

void Toolkit::PlayOneShot(engine::AudioClip* clip, float volume) {
    const float gain = volume * soundVolume;
    if (!clip || gain <= 0) return;
    // An engine error is logged here, so a sound that fails does not interrupt the caller.
    try {
        engine::Mixer::Current().PlayOneShot(*clip, gain);
    } catch (const engine::Error& failure) {
        engine::Log::Error("the sound {} does not play: {}", clip->Name(), failure.what());
    }
}

Shader* Toolkit::FindShader(std::string_view name) const {
    return shaderLookup ? shaderLookup(name) : Shader::Find(name);
}

Camera* Toolkit::CameraFor(int layer) const {
    for (const EventCamera* eventCamera : eventCameras_) {
        auto* camera = eventCamera->Owner().GetComponent<Camera>();
        if (camera && camera->IsActiveAndEnabled() && Includes(camera->cullingMask, layer)) return camera;
    }
    return nullptr;
}

void Toolkit::Adopt(Widget& widget) {
    // Kept unique, or one batch would add the widget to its panel twice.
    if (std::ranges::find(homeless_, &widget) == homeless_.end()) homeless_.push_back(&widget);
}

void Toolkit::Release(Widget& widget) {
    std::erase(homeless_, &widget);
}

void Toolkit::Add(Panel& panel) {
    panels_.push_back(&panel);
}

void Toolkit::Remove(Panel& panel) {
    std::erase(panels_, &panel);
}

} // namespace tarsk::toolkit
