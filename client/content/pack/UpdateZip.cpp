/*
 * Shows how far the pack's download and extraction have come, and a box that waits for the
 * player's consent. The two refresh methods take progress as a share of 1, turn it into a
 * percentage text through Percent and hand the share itself to the slider. ShowConfirm stores a
 * callback, which Confirm runs once. The widget handles are tested before use, so a panel may lack
 * one.
 */
#include "client/content/pack/UpdateZip.h"

#include "client/account/Localize.h"
#include "client/content/BundleUtils.h"
#include "client/core/Debugger.h"
#include "engine/assets/Bundle.h"
#include "engine/base/Format.h"
#include "engine/render/Font.h"

namespace tarsk {
namespace {

/// A text of the table formatted with the percent; a malformed text shows as it stands.
std::string Percent(std::string_view key, float progress) {
    // With the fallback text, 0.456 shows as 45.6%.
    std::string format = Localize::Text(key).value_or("{0:F1}%");
    try {
        return engine::Format(format, progress * 100);
    } catch (const Error&) {
        return format;
    }
}

} // namespace

void UpdateZip::refreshDownloadUpdateView(float progress, float speed) {
    if (updateTip) {
        updateTip->SetText(Percent("update_downloadzip_tips", progress) + fmt::format(" {:.2f}mb/s", speed));
    }
    if (updateSlider) updateSlider->SetValue(progress);
}

void UpdateZip::refreshUpdateView(float progress, int kind) {
    const std::string_view key = kind == 0   ? "update_downloadzip_tips"
                                 : kind == 1 ? "update_unzip_tips"
                                             : "update_unzip_finish_tips";
    if (updateTip) updateTip->SetText(Percent(key, progress));
    if (updateSlider) updateSlider->SetValue(progress);
}

void UpdateZip::ShowConfirm(const std::string& text, Callback onConfirm) {
    onConfirm_ = std::move(onConfirm);
    if (confirmText) confirmText->SetText(text);
    if (confirmBox) confirmBox->SetActive(true);
}

bool UpdateZip::IsConfirming() const {
    return confirmBox && confirmBox->IsActiveSelf();
}

void UpdateZip::Confirm() {
    // Taken out before it runs, so a further press finds nothing to run, and the action outlives a
    // change to onConfirm_ made meanwhile.
    const Callback action = std::exchange(onConfirm_, nullptr);
    if (action) action();
    if (confirmBox) confirmBox->SetActive(false);
}

} // namespace tarsk

namespace tarsk {

void UpdateZip::LoadFont() {
    engine::Bundle* bundle = nullptr;
    try {
        bundle = &engine::Bundle::Open(BundleUtils::RealPath(fontPath));
    } catch (const Error& failure) {
        Debugger::LogError("{}", failure.what());
        return;
    }
    engine::Font* font = nullptr;
    // Keeps the first font found and passes over the rest.
    for (engine::Asset* asset : bundle->LoadAll()) font = font ? font : dynamic_cast<engine::Font*>(asset);
    // Inactive objects are included because the confirm box is hidden at first; a label that
    // already has a font keeps it.
    for (toolkit::Label* label : Owner().GetComponentsInChildren<toolkit::Label>(engine::Inactive::Include)) {
        if (!label->GetFont()) label->SetFont(font);
    }
    // The labels hold the font; the bundle manager opens the bundle again when the game asks for it.
    bundle->Unload(false);
}

} // namespace tarsk
