/*
 * Shows short messages as tips that stack upwards, using a pool of reusable tip objects. PopMsg
 * shows a message at once when no tip is up and none waits; otherwise it queues the message and
 * lets MoveMsgs make room. MoveMsgs and Pop then drive each other: when the newest tip has
 * finished its step up, the next waiting message is popped and the cycle repeats until the queue
 * is empty.
 */
#include "client/ui/MsgTips.h"

#include "client/ui/MsgTip.h"

namespace tarsk {

// Both Awake and PopMsg call this, and only the first call does the work: a second would forget
// the tips on show and pool the template again.
void MsgTips::MakeLists() {
    if (std::exchange(listsMade_, true)) return;
    activeTips_.clear();
    inactiveTips_.clear();
    cachedMsgs_.clear();
    if (tip) inactiveTips_.push_back(tip);
}

void MsgTips::PopMsg(const std::string& text, int type, engine::Texture* icon) {
    if (!Owner().IsActiveSelf()) Owner().SetActive(true);
    MakeLists();
    std::erase_if(activeTips_, [](const Handle<MsgTip>& shown) { return !shown; });
    MsgItem item{text, type, icon};
    // Waiting messages count too, so a new one cannot overtake them.
    if (activeTips_.empty() && cachedMsgs_.empty()) {
        Pop(item);
        return;
    }
    cachedMsgs_.push_back(std::move(item));
    MoveMsgs();
}

void MsgTips::Pop(const MsgItem& item) {
    std::erase_if(inactiveTips_, [](const Handle<MsgTip>& pooled) { return !pooled; });
    Handle<MsgTip> chosen;
    if (!inactiveTips_.empty()) {
        chosen = inactiveTips_.front();
        inactiveTips_.pop_front();
    } else if (tip) {
        SceneObject& copy = SceneObject::Instantiate(tip->Owner(), &GetTransform());
        copy.GetTransform().SetLocalPosition(Vector3(0));
        copy.GetTransform().SetLocalScale(Vector3(1));
        // Numbered by the tips already showing: with two up, the copy is "tip2".
        copy.SetName(fmt::format("tip{}", activeTips_.size()));
        copy.SetActive(false);
        chosen = copy.GetComponent<MsgTip>();
    }
    if (!chosen) return;
    activeTips_.push_back(chosen);
    chosen->PopMsg(item.strMsg, item.type, item.texIcon, WhileAlive(this, [this, chosen] {
                       if (chosen) inactiveTips_.push_back(chosen);
                       std::erase_if(activeTips_, [&](const Handle<MsgTip>& shown) { return shown == chosen; });
                       if (activeTips_.empty()) Owner().SetActive(false);
                   }));
}

void MsgTips::MoveMsgs() {
    // A tip destroyed in its move never finishes it.
    if (isMoving_ && !movingTip_) isMoving_ = false;
    if (isMoving_ || cachedMsgs_.empty()) return;
    isMoving_ = true;
    std::erase_if(activeTips_, [](const Handle<MsgTip>& shown) { return !shown; });
    if (activeTips_.empty()) {
        // Nothing moves, so nothing would clear the flag: clear it here, or every later tip would wait for ever.
        isMoving_ = false;
        const MsgItem next = std::move(cachedMsgs_.front());
        cachedMsgs_.pop_front();
        Pop(next);
        MoveMsgs();
        return;
    }
    const std::vector<Handle<MsgTip>> shown = activeTips_;
    // With three shown, the first two move without a callback and only the third reports back.
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) shown[i]->MoveUp({});
    movingTip_ = shown.back();
    shown.back()->MoveUp(WhileAlive(this, [this] {
        // Cleared before MoveMsgs is called below, which returns at once while the flag is set.
        isMoving_ = false;
        if (cachedMsgs_.empty()) return;
        const MsgItem next = std::move(cachedMsgs_.front());
        cachedMsgs_.pop_front();
        Pop(next);
        MoveMsgs();
    }));
}

} // namespace tarsk
