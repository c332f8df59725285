#pragma once

#include "client/core/Callbacks.h"
#include "client/core/Engine.h"
#include "engine/canvas/PushButton.h"
#include "engine/canvas/Text.h"

namespace tarsk {

/// A confirm and cancel dialog of the account screens. Either button runs its own handlers, then the `OnReturn`
/// handlers with which it was, and then the box is gone.
class MessageBoxConfirm final : public Component {
public:
    using ReturnHandler = Delegate<"Orvel.TesselSDK.MessageBoxConfirm.ReturnHandler", void(bool confirmed)>;

    /// A box from the screens' template under `parent` (none: the screens' canvas), keeping its place on screen, with
    /// the labels given or the default texts.
    static MessageBoxConfirm* CreateMessageBox(const std::string& text, Transform* parent,
                                               const std::optional<std::string>& confirm,
                                               const std::optional<std::string>& cancel);
    /// The same with the default labels; without cancel only the confirm button shows, in the middle.
    static MessageBoxConfirm* CreateMessageBox(const std::string& text, bool isShowCancel, Transform* parent);

    void OnClickConfirm();
    void OnClickCancel();
    void OnClickAnyButton(bool confirmed);

    Handle<canvas::Text> ConfirmText;
    Handle<canvas::Text> CancelText;
    Handle<canvas::PushButton> ConfirmBtn;
    Handle<canvas::PushButton> CancelBtn;
    Handle<canvas::Text> Description;
    /// Handlers are added and removed as values, so that one that runs may change the list.
    Callback OnConfirm;
    Callback OnCancel;
    ReturnHandler OnReturn;

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.MessageBoxConfirm", Extends<Component>);
        type.Field("ConfirmText", &MessageBoxConfirm::ConfirmText);
        type.Field("CancelText", &MessageBoxConfirm::CancelText);
        type.Field("ConfirmBtn", &MessageBoxConfirm::ConfirmBtn);
        type.Field("CancelBtn", &MessageBoxConfirm::CancelBtn);
        type.Field("Description", &MessageBoxConfirm::Description);
        type.Method("OnClickConfirm", &MessageBoxConfirm::OnClickConfirm, ForBoth);
        type.Method("OnClickCancel", &MessageBoxConfirm::OnClickCancel, ForBoth);
        type.Method("OnClickAnyButton", &MessageBoxConfirm::OnClickAnyButton);
        type.Field("OnConfirm", &MessageBoxConfirm::OnConfirm, ForScripts);
        type.Field("OnCancel", &MessageBoxConfirm::OnCancel, ForScripts);
        type.Field("OnReturn", &MessageBoxConfirm::OnReturn, ForScripts);
        type.StaticMethod("CreateMessageBox",
                          Overload<const std::string&, Transform*, const std::optional<std::string>&,
                                   const std::optional<std::string>&>(&CreateMessageBox));
        type.StaticMethod("CreateMessageBox", Overload<const std::string&, bool, Transform*>(&CreateMessageBox));
    }

private:
    void OnDisable() override;
};

} // namespace tarsk
