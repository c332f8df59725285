#pragma once

#include "client/core/Callbacks.h"
#include "engine/base/Math.h"

#include <deque>
#include <memory>
#include <unordered_map>

namespace tarsk::engine {
class Template;
}

namespace tarsk::toolkit {
class Panel;
class ScrollView;
class Widget;
} // namespace tarsk::toolkit

namespace tarsk {

/// One item object of a loop list and the entry it shows. The list owns it; scripts get copies.
struct LoopScrollViewItem {
    Handle<SceneObject> obj;
    Handle<toolkit::Widget> widget;
    /// -1 for the head and for items in the pool.
    int index = -1;
    /// The entry's key; "-1" in the pool, "head" for the head.
    std::string name;

    static void Describe(auto& type) {
        type.Class("LoopScrollViewItem");
        type.Field("obj", &LoopScrollViewItem::obj);
        type.Field("widget", &LoopScrollViewItem::widget);
        type.Field("index", &LoopScrollViewItem::index);
        type.Field("name", &LoopScrollViewItem::name);
    }
};

/// A list of any length that keeps only one window of item objects: enough rows to fill its panel's view and one more.
/// As the panel scrolls, items that leave the view at one end are filled again, by `OnItemInit`, for the entries
/// coming in at the other, a whole row of `maxColum` items at a time. Its scroll view treats the whole list as content
/// although only the window exists.
///
/// Put it on the clipping panel that its scroll view moves. Scripts give it the entries as keys, one per entry.
class UILoopScrollView final : public Component {
public:
    /// Named for the drag that brings later entries into view.
    enum class EDir { Left_to_Right, Right_to_Left, Up_to_Down, Down_to_Up };

    /// The panel's place now is where the list starts: the distance from it decides which entries show.
    void SetStartPosition();
    /// Fills an empty list and makes the window.
    void Init(const std::optional<std::vector<std::string>>& datas);
    void Refresh(const std::optional<std::vector<std::string>>& datas);
    /// New entries, with the window rebuilt where the panel is now.
    void RefreshWithCurPos(const std::optional<std::vector<std::string>>& datas);
    /// Empties the list and springs the panel back to its start.
    void Reset();
    /// Empties the list and leaves the panel where it is; the keys stay until the next `Init`.
    void ResetWithoutPos();
    void Append(const std::optional<std::vector<std::string>>& datas);
    void ChangeItemName(const std::string& name, const std::string& newName);
    std::vector<LoopScrollViewItem> GetItemList() const;
    /// On the next frame, springs the panel until the entry with that key is in view; `cb` is heard once that is done,
    /// or the request has failed.
    void ScrollTo(const std::string& data, Callback cb);
    /// Extends a scroll view's content by the entries that have no item. False when it changed nothing.
    bool AdjustBounds(engine::Bounds& bounds) const;
    /// Logs the live items, for looking into a list that shows the wrong thing.
    void PrintItemsList() const;

    int DataCount() const { return dataCount_; }
    /// The number of items that live, once known; -1 before.
    int InitCount() const { return initCount_; }
    int PooledCount() const { return static_cast<int>(itemLoop_.size()); }

    EDir dir = EDir::Down_to_Up;
    Handle<engine::Template> itemPrefab;
    Handle<engine::Template> headPrefab;
    bool isShowHead = false;
    float itemScale = 1;
    std::vector<std::string> dataList;
    Handle<toolkit::Panel> panel;
    Handle<toolkit::ScrollView> scrollView;
    Handle<SceneObject> itemParent;
    int maxColum = 1;
    /// Where an item sits while it is being filled, before it is placed.
    Vector3 itemStartPos{0};
    float cellWidth = 100;
    float cellHeight = 100;
    ObjectDelegate OnItemInit;

    static void Describe(auto& type) {
        type.Class("UILoopScrollView", Extends<Component>);
        type.Field("dir", &UILoopScrollView::dir);
        type.Field("itemPrefab", &UILoopScrollView::itemPrefab);
        type.Field("headPrefab", &UILoopScrollView::headPrefab);
        type.Field("isShowHead", &UILoopScrollView::isShowHead);
        type.Field("itemScale", &UILoopScrollView::itemScale);
        type.Field("dataList", &UILoopScrollView::dataList);
        type.Field("panel", &UILoopScrollView::panel);
        type.Field("scrollView", &UILoopScrollView::scrollView);
        type.Field("itemParent", &UILoopScrollView::itemParent);
        type.Field("maxColum", &UILoopScrollView::maxColum);
        type.Field("itemStartPos", &UILoopScrollView::itemStartPos, ForTemplates);
        type.Field("cellWidth", &UILoopScrollView::cellWidth);
        type.Field("cellHeight", &UILoopScrollView::cellHeight);
        type.Field("OnItemInit", &UILoopScrollView::OnItemInit);
        type.Method("SetStartPosition", &UILoopScrollView::SetStartPosition);
        type.Method("Init", &UILoopScrollView::Init);
        type.Method("Refresh", &UILoopScrollView::Refresh);
        type.Method("RefreshWithCurPos", &UILoopScrollView::RefreshWithCurPos);
        type.Method("Reset", &UILoopScrollView::Reset);
        type.Method("ResetWithoutPos", &UILoopScrollView::ResetWithoutPos);
        type.Method("Append", &UILoopScrollView::Append);
        type.Method("ChangeItemName", &UILoopScrollView::ChangeItemName);
        type.Method("GetItemList", &UILoopScrollView::GetItemList);
        type.Method("ScrollTo", &UILoopScrollView::ScrollTo);
        type.Method("PrintItemsList", &UILoopScrollView::PrintItemsList);
        type.Property("dataCount", &UILoopScrollView::DataCount);
    }
    friend EnumType DescribeEnum(EDir) {
        using enum EDir;
        return {"UILoopScrollView.EDir",
                {{"Left_to_Right", Left_to_Right},
                 {"Right_to_Left", Right_to_Left},
                 {"Up_to_Down", Up_to_Down},
                 {"Down_to_Up", Down_to_Up}}};
    }

private:
    using Item = std::shared_ptr<LoopScrollViewItem>;

    void Awake() override;
    void Update() override;

    bool Horizontal() const { return dir == EDir::Left_to_Right || dir == EDir::Right_to_Left; }
    std::string LayerName() const;
    void HookScrollView();
    void InitCreateItems();
    /// False when the list was refreshed or reset from inside the script's callback, so the caller must stop.
    bool InitItem(LoopScrollViewItem& item, int index, const std::string& key);
    void PositionItem(LoopScrollViewItem& item, int index) const;
    Item CreateItem(const Handle<engine::Template>& prefab, std::string_view what);
    Item GetItemFromLoop();
    void PutItemToLoop(const Item& item);
    int GetInitCount();
    void OnMove(toolkit::Panel* moved);
    /// The forward distance of the panel from its start.
    float Distance(Vector3 position) const;
    Vector3 GetSizeInFront() const;
    Vector3 GetSizeInBack() const;
    void Scroll();
    void OnScrollFinished();
    /// Whether the item's whole rectangle lies inside the panel's view.
    bool CheckInRegion(const LoopScrollViewItem& item) const;
    void UpdateFrameForPositionAdaption();

    std::unordered_map<std::string, int> dataDict_;
    std::deque<Item> itemList_;
    Item headItem_;
    std::deque<Item> itemLoop_;
    Vector3 initPos_{0};
    float lastX_ = 0;
    float lastY_ = 0;
    int dataCount_ = 0;
    int initCount_ = -1;
    engine::Vector2 v2HeadItem_{0};
    int posAdptFrame_ = -1;
    std::optional<std::string> scrollToData_;
    Callback scrollToCallback_;
    /// Counts the fillings and emptyings of the list, so that a loop can tell that a callback did one behind its back.
    std::uint64_t generation_ = 0;
    Handle<toolkit::ScrollView> hooked_;
};

} // namespace tarsk
