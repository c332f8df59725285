#pragma once

#include "client/core/Engine.h"

/// For a developer who wants to know what catches a touch: while the screen is held it logs, at most once a second,
/// the scene path of everything that the interface camera's ray hits. Nothing adds it; a developer puts it in a scene.
class TestBlocker final : public tarsk::Component {
public:
    void FindBlocks();

    /// Real time of the last report.
    float touchTime = 0;

    static void Describe(auto& type) {
        type.Class("TestBlocker", tarsk::Extends<tarsk::Component>);
        type.Method("FindBlocks", &TestBlocker::FindBlocks);
    }

private:
    void Start() override;
    void Update() override { FindBlocks(); }
};
