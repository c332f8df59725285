/*
 * Counts the number in a label up or down by a given amount over time. SetProgressText reads the
 * start from the label, Update advances it, and Finish or StopProgressAnimate ends on the exact
 * target.
 */
#include "client/ui/controls/UILabelEx.h"

#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "engine/scene/Clock.h"
#include "engine/toolkit/Label.h"

namespace tarsk {

void UILabelEx::Start() {
    if (!m_Label) m_Label = Owner().GetComponent<toolkit::Label>();
}

void UILabelEx::SetProgressText(int val, float time, Callback finished, const std::string& format) {
    if (!m_Label) m_Label = Owner().GetComponent<toolkit::Label>();
    // Nothing to add: the callback given is called without being stored, and a count already
    // running goes on.
    if (val == 0) {
        finished();
        return;
    }
    if (finished) m_OnFinished = std::move(finished);
    if (!engine::Trim(format).empty()) Format = format;
    const std::string_view shown = m_Label ? engine::Trim(m_Label->Text()) : std::string_view();
    const std::optional<double> current = shown.empty() ? 0.0 : engine::ParseNumber<double>(shown);
    if (!current) throw Error("the label shows \"{}\", which is not a number", shown);
    m_curVal = *current;
    // A label of "10" with `val` 5 aims at 15; over 2 seconds, frames of 0.5 s add 1.25 each and
    // show 11, 12, 13, 15.
    m_maxVal = val + engine::Truncate(*current);
    m_addVal = val;
    m_maxTime = time;
    m_isAnimate = true;
    m_isDone = false;
    // Ending here also keeps Update from dividing by a zero time.
    if (time <= 0) Finish();
}

void UILabelEx::Show(int number) {
    if (m_Label) m_Label->SetText(engine::Format(Format, static_cast<std::int64_t>(number)));
}

void UILabelEx::Update() {
    if (!m_isAnimate) return;
    m_curVal += m_addVal * static_cast<double>(engine::Clock::Current().DeltaTime()) / m_maxTime;
    Show(engine::Truncate(m_curVal));
    if ((m_addVal > 0 && m_curVal >= m_maxVal) || (m_addVal < 0 && m_curVal <= m_maxVal)) Finish();
}

void UILabelEx::Finish() {
    Show(m_maxVal);
    // Cleared before the callback, which may start another count.
    m_isAnimate = false;
    m_isDone = true;
    if (IsActiveAndEnabled()) m_OnFinished();
}

void UILabelEx::StopProgressAnimate() {
    // An idle label returns here, so its callback does not run a second time.
    if (!m_isAnimate) return;
    m_isAnimate = false;
    m_isDone = true;
    if (m_Label) m_Label->SetText(fmt::format("{}", m_maxVal));
    if (IsActiveAndEnabled()) m_OnFinished();
}

} // namespace tarsk
