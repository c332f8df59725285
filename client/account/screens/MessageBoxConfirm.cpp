/*
 * Builds dialogs from the screens' template and turns button clicks into handler calls. Both
 * factories return null when there are no screens or no box could be made, so test the result
 * before adding handlers to it. The caller adds them after creation, and they last until the box
 * is disabled.
 */
#include "client/account/screens/MessageBoxConfirm.h"

#include "client/account/Localize.h"
#include "client/account/screens/SDK.h"

namespace tarsk {

MessageBoxConfirm* MessageBoxConfirm::CreateMessageBox(const std::string& text, Transform* parent,
                                                       const std::optional<std::string>& confirm,
                                                       const std::optional<std::string>& cancel) {
    // A game without the account screens has no box to show.
    SDK* screens = SDK::Instance();
    MessageBoxConfirm* box = screens ? screens->CreateMessageBox() : nullptr;
    if (!box) return nullptr;
    screens->Adopt(box->Owner(), parent);
    if (box->Description) box->Description->SetText(text);
    // Only an absent label falls back to the default text; an empty string that was passed in is
    // shown as empty.
    if (box->ConfirmText)
        box->ConfirmText->SetText(confirm ? *confirm : Localize::Text("default_confirm").value_or(""));
    if (box->CancelText) box->CancelText->SetText(cancel ? *cancel : Localize::Text("default_cancel").value_or(""));
    return box;
}

MessageBoxConfirm* MessageBoxConfirm::CreateMessageBox(const std::string& text, bool isShowCancel, Transform* parent) {
    SDK* screens = SDK::Instance();
    MessageBoxConfirm* box = screens ? screens->CreateMessageBox() : nullptr;
    if (!box) return nullptr;
    if (box->CancelBtn) box->CancelBtn->Owner().SetActive(isShowCancel);
    if (box->ConfirmBtn) {
        Transform& place = box->ConfirmBtn->GetTransform();
        place.SetLocalPosition({0, place.LocalPosition().y, 0});
    }
    screens->Adopt(box->Owner(), parent);
    if (box->Description) box->Description->SetText(text);
    if (box->ConfirmText) box->ConfirmText->SetText(Localize::Text("default_confirm").value_or(""));
    if (box->CancelText) box->CancelText->SetText(Localize::Text("default_cancel").value_or(""));
    return box;
}

void MessageBoxConfirm::OnClickConfirm() {
    OnConfirm();
    OnClickAnyButton(true);
}

void MessageBoxConfirm::OnClickCancel() {
    OnCancel();
    OnClickAnyButton(false);
}

// Called directly, this skips OnConfirm and OnCancel and runs only OnReturn. Destruction is
// requested last, so handlers still have a box to work with.
void MessageBoxConfirm::OnClickAnyButton(bool confirmed) {
    OnReturn(confirmed);
    Owner().Destroy();
}

// The lists do not come back with the object: a box disabled and then enabled again needs its
// handlers added anew.
void MessageBoxConfirm::OnDisable() {
    // A box that is put away answers nobody.
    OnConfirm = {};
    OnCancel = {};
    OnReturn = {};
}

} // namespace tarsk
