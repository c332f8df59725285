#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/EnumType.h"
#include "engine/canvas/Selectable.h"

namespace tarsk::toolkit {
class Widget;
} // namespace tarsk::toolkit

namespace tarsk::canvas {

class Text;

/// A line of text on a canvas that takes the typing while it has the focus, which a tap or `Select` gives it and a tap
/// elsewhere, Return or disabling the event system takes away. It shows its value in its text, as dots for a
/// password, its placeholder while the value is empty, and a blinking caret after the last character while focused.
class TextField final : public Selectable {
public:
    enum class ContentType { Standard, Password };
    using TextEvent = engine::Delegate<"Engine.TextField.TextEvent", void(const std::string& text)>;

    const std::string& Value() const { return value_; }
    /// Cut to `characterLimit`; calls `onValueChanged` when it changes.
    void SetValue(std::string value);
    bool IsFocused() const { return IsSelected(); }
    /// What the text shows: the value, or a dot for each of its characters.
    std::string ShownText() const;

    engine::Handle<Text> textComponent;
    /// Shown while the value is empty.
    engine::Handle<toolkit::Widget> placeholder;
    /// A thin widget placed after the text while focused; none draws no caret.
    engine::Handle<toolkit::Widget> caret;
    ContentType contentType = ContentType::Standard;
    /// Characters, not bytes; 0 for no limit.
    int characterLimit = 0;
    TextEvent onValueChanged;
    /// With the value, when the focus goes.
    TextEvent onEndEdit;

    static void Describe(auto& type) {
        using engine::ForBoth;
        using engine::ForScripts;
        type.Class("Engine.TextField", engine::Extends<Selectable>);
        type.Property("text", &TextField::Value, &TextField::SetValue, ForBoth);
        type.Property("isFocused", &TextField::IsFocused);
        type.Field("textComponent", &TextField::textComponent);
        type.Field("placeholder", &TextField::placeholder);
        type.Field("caret", &TextField::caret);
        type.Field("contentType", &TextField::contentType);
        type.Field("characterLimit", &TextField::characterLimit);
        type.Field("onValueChanged", &TextField::onValueChanged, ForScripts);
        type.Field("onEndEdit", &TextField::onEndEdit, ForScripts);
        type.Method("ActivateInputField", &TextField::Select);
    }
    friend engine::EnumType DescribeEnum(ContentType) {
        using enum ContentType;
        return {"Engine.TextField.ContentType", {{"Standard", Standard}, {"Password", Password}}};
    }

private:
    void Start() override { Show(); }
    void Update() override;
    void OnSelect() override { Show(); }
    void OnDeselect() override;
    void Show();

    std::string value_;
    bool caretShown_ = false;
};

} // namespace tarsk::canvas
