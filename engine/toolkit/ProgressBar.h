#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/EnumType.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/toolkit/EventDelegate.h"
#include "engine/toolkit/EventReceiver.h"

namespace tarsk::toolkit {

class Widget;

/// Shows a value from 0 to 1 by how much of its foreground widget shows: a filled sprite fills that far, any other
/// widget, pivoted at the side that the bar grows from, is as wide or as tall as that share of its full size. A
/// thumb, when given, sits at the end.
class ProgressBar : public engine::Component {
public:
    enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return value_; }
    /// Snaps to the steps, when there are any, and calls `onChange` when the value changes.
    void SetValue(float value);

    engine::Handle<Widget> foregroundWidget;
    engine::Handle<engine::Transform> thumb;
    FillDirection fillDirection = FillDirection::LeftToRight;
    /// 0 or 1 for any value, otherwise that many values evenly apart from 0 to 1.
    int numberOfSteps = 0;
    EventDelegate::Callback onChange;

    static void Describe(auto& type) {
        using engine::ForBoth;
        type.Class("Toolkit.ProgressBar", engine::Extends<engine::Component>);
        type.Property("value", &ProgressBar::Value, &ProgressBar::SetValue, ForBoth);
        type.Field("foregroundWidget", &ProgressBar::foregroundWidget);
        type.Field("thumb", &ProgressBar::thumb);
        type.Field("fillDirection", &ProgressBar::fillDirection);
        type.Field("numberOfSteps", &ProgressBar::numberOfSteps);
        type.Field("onChange", &ProgressBar::onChange, ForBoth);
    }
    friend engine::EnumType DescribeEnum(FillDirection) {
        using enum FillDirection;
        return {"Toolkit.ProgressBar.FillDirection",
                {{"LeftToRight", LeftToRight},
                 {"RightToLeft", RightToLeft},
                 {"BottomToTop", BottomToTop},
                 {"TopToBottom", TopToBottom}}};
    }

protected:
    void Start() override;
    /// The value at a point of the screen, along the foreground's full size.
    float ValueAt(engine::Vector2 screenPoint) const;

private:
    void Show();
    /// The foreground's rectangle at its full size.
    engine::Rect FullRect(const Widget& foreground) const;
    bool Horizontal() const;

    float value_ = 1;
    /// The foreground's full size, taken when it starts.
    std::optional<engine::Vector2> fullSize_;
};

/// A progress bar that a finger sets by pressing or dragging along it. Its object needs a collider.
class Slider final : public ProgressBar, public EventReceiver {
public:
    static void Describe(auto& type) { type.Class("Toolkit.Slider", engine::Extends<ProgressBar>); }

private:
    void OnPress(bool pressed) override;
    void OnDrag(engine::Vector2 delta) override;
};

} // namespace tarsk::toolkit
