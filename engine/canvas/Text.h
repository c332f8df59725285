#pragma once

#include "engine/toolkit/Label.h"

namespace tarsk::canvas {

/// A label of a canvas: it draws as a toolkit label does, and takes its canvas's font when it names none.
class Text final : public toolkit::Label {
public:
    static void Describe(auto& type) { type.Class("Engine.Text", engine::Extends<toolkit::Label>); }

private:
    void Awake() override;
};

} // namespace tarsk::canvas
