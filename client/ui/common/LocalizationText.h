#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// Gives the label on its object the game's text for `key` when it wakes.
class LocalizationText final : public Component {
public:
    /// Has effect only before the component wakes.
    void setKey(const std::string& value) { key = value; }

    std::string key;

    static void Describe(auto& type) {
        type.Class("LocalizationText", Extends<Component>);
        type.Field("key", &LocalizationText::key, ForTemplates);
    }

private:
    void Awake() override;
    void Start() override;
};

} // namespace tarsk
