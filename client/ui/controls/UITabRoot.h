#pragma once

#include "client/core/Engine.h"

namespace tarsk::toolkit {
class Button;
}

namespace tarsk {

/// A tab and the content that it shows.
struct UITabPair {
    Handle<toolkit::Button> tab;
    Handle<SceneObject> goTween;
    /// Selected when the group starts.
    bool isStart = false;

    bool operator==(const UITabPair&) const = default;

    static void Describe(auto& type) {
        type.Class("UITabPair");
        type.Constructor([] { return UITabPair{}; });
        type.Field("tab", &UITabPair::tab);
        type.Field("goTween", &UITabPair::goTween);
        type.Field("isStart", &UITabPair::isStart);
    }
};

/// A group of tabs of which one is selected: its button is disabled and looks pressed and its content shows, while the
/// others look normal and hide theirs. `onSelect` hears every change of a pair, deselections first.
class UITabRoot final : public Component {
public:
    using OnSelect = Delegate<"UITabRoot.OnSelect", void(SceneObject* content, bool selected)>;

    void AddPair(toolkit::Button* tab, SceneObject* content);
    /// None deselects all.
    void SetCurrent(const std::optional<UITabPair>& pair);
    void SetCurrentIndex(int index);
    std::optional<UITabPair> Current() const;
    /// Only marks the pair as current: no state changes and nobody hears of it. A pair not in the list marks none.
    void AssignCurrent(const std::optional<UITabPair>& pair);

    std::vector<UITabPair> pairList;
    OnSelect onSelect;

    static void Describe(auto& type) {
        type.Class("UITabRoot", Extends<Component>);
        type.Field("pairList", &UITabRoot::pairList, ForTemplates);
        type.Field("onSelect", &UITabRoot::onSelect);
        type.Property("current", &UITabRoot::Current, &UITabRoot::AssignCurrent);
        type.Method("AddPair", &UITabRoot::AddPair);
        type.Method("SetCurrent", &UITabRoot::SetCurrent);
        type.Method("SetCurrentIndex", &UITabRoot::SetCurrentIndex);
    }

private:
    void Start() override;
    void Initialize();
    void Listen(std::size_t index);
    void SetState(const UITabPair& pair, bool selected);
    void OnClick(toolkit::Button* tab);

    /// Into `pairList`, so that it follows the pair when the list grows.
    std::optional<std::size_t> current_;
    bool initialized = false;
};

} // namespace tarsk
