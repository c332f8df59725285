#pragma once

#include "client/core/Callbacks.h"

#include <deque>

namespace tarsk {

class MsgTip;

/// The tips of the message root's "MsgPanel": a pool of copies of one template tip. Several can show at once,
/// stacked; a new one waits until the newest shown has moved up one step. The panel is active while a tip shows.
class MsgTips final : public Component {
public:
    struct MsgItem {
        std::string strMsg;
        int type = 0;
        Handle<engine::Texture> texIcon;
    };

    void PopMsg(const std::string& text, int type, engine::Texture* icon);
    int ActiveCount() const { return static_cast<int>(activeTips_.size()); }
    int WaitingCount() const { return static_cast<int>(cachedMsgs_.size()); }

    /// The template tip, which is also the first one used.
    Handle<MsgTip> tip;

    static void Describe(auto& type) {
        type.Class("MsgTips", Extends<Component>);
        type.Field("tip", &MsgTips::tip);
    }

private:
    void Awake() override { MakeLists(); }
    void MakeLists();
    void Pop(const MsgItem& item);
    void MoveMsgs();

    bool listsMade_ = false;
    std::vector<Handle<MsgTip>> activeTips_;
    std::deque<Handle<MsgTip>> inactiveTips_;
    std::deque<MsgItem> cachedMsgs_;
    bool isMoving_ = false;
    /// The newest tip, whose move the waiting ones wait for.
    Handle<MsgTip> movingTip_;
};

} // namespace tarsk
