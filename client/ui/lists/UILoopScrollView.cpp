/*
 * Shows a long list of keys through a small window of live items. Init stores the keys and builds
 * the first window; when the panel moves, OnMove takes items from one end of itemList_, fills them
 * with the next entry and puts them at the other end, so the list stays in index order.
 * AdjustBounds adds the entries that have no item to the scroll bounds, and resets send items to
 * the pool itemLoop_. The item callback may rebuild the list, so generation_ tells running loops
 * to stop.
 */
#include "client/ui/lists/UILoopScrollView.h"

#include "client/core/Debugger.h"
#include "client/core/ioo.h"
#include "client/ui/UIManager.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/ScrollView.h"
#include "engine/toolkit/SpringPanel.h"
#include "engine/toolkit/Widget.h"

#include <cmath>

namespace tarsk {

using toolkit::Panel;
using toolkit::ScrollView;

namespace {

/// The pool keeps this many rows of items; more are destroyed.
constexpr int kPooledRows = 6;

bool IsTopPivot(toolkit::Pivot pivot) {
    using enum toolkit::Pivot;
    return pivot == TopLeft || pivot == Top || pivot == TopRight;
}

} // namespace

void UILoopScrollView::Awake() {
    if (!panel) panel = Owner().GetComponent<Panel>();
    HookScrollView();
    if (panel) {
        panel->onClipMove = WhileAlive(this, [this](Panel* moved) { OnMove(moved); });
    }
    SetStartPosition();
}

// Awake and every Init come through here, so a scrollView exchanged in between is picked up and
// the former one loses its bounds callback.
void UILoopScrollView::HookScrollView() {
    if (hooked_ == scrollView) return;
    if (hooked_) hooked_->adjustBounds = nullptr;
    hooked_ = scrollView;
    if (!scrollView) return;
    scrollView->movement = Horizontal() ? ScrollView::Movement::Horizontal : ScrollView::Movement::Vertical;
    scrollView->adjustBounds = WhileAlive(this, [this](engine::Bounds& bounds) { AdjustBounds(bounds); });
}

std::string UILoopScrollView::LayerName() const {
    UIManager* manager = ioo::uiManager();
    SceneObject* layer = manager ? manager->GetUIOfObject(&Owner()) : nullptr;
    return layer ? layer->Name() : "null";
}

// The panel's position now becomes the zero point that Distance measures from. Calling this while
// the list is scrolled would make OnMove count too few rows as passed.
void UILoopScrollView::SetStartPosition() {
    if (!panel) return;
    initPos_ = panel->GetTransform().LocalPosition();
    lastX_ = initPos_.x;
    lastY_ = initPos_.y;
}

// Expects no live items, since new ones are appended to itemList_; Refresh and RefreshWithCurPos
// put the old ones away first. No value is treated as an empty list.
void UILoopScrollView::Init(const std::optional<std::vector<std::string>>& datas) {
    ++generation_;
    HookScrollView();
    dataList = datas.value_or(std::vector<std::string>{});
    dataCount_ = static_cast<int>(dataList.size());
    dataDict_.clear();
    // Of equal keys the last one wins: with a, b, a the key a leads to index 2, which is where a
    // scroll to it goes.
    for (int i = 0; i < dataCount_; ++i) dataDict_[dataList[static_cast<std::size_t>(i)]] = i;
    Debugger::Log("LoopScrollView Init {0} count:{1}", Owner().Name(), dataCount_);
    InitCreateItems();
}

void UILoopScrollView::InitCreateItems() {
    const std::uint64_t generation = generation_;
    // OnMove and GetInitCount divide by the cell size, so a list without a usable one gets no
    // items at all.
    if (maxColum <= 0 || (Horizontal() ? cellWidth : cellHeight) <= 0) {
        Debugger::LogError("LoopScrollView {} needs a column count and a cell size above 0, not {} and {}x{}",
                           Owner().Name(), maxColum, cellWidth, cellHeight);
        return;
    }
    try {
        if (isShowHead) {
            Item head = CreateItem(headPrefab, "headPrefab");
            if (!head) throw Error("the list has no head template");
            v2HeadItem_ =
                head->widget ? engine::Vector2(head->widget->Width(), head->widget->Height()) : engine::Vector2(0);
            // Stored before it is filled, so that a reset from within the callback finds the head
            // and destroys it.
            headItem_ = head;
            if (!InitItem(*head, -1, "head")) return;
            PositionItem(*head, -1);
        }
        // -1 makes GetInitCount work the number out anew instead of returning that of the previous
        // data.
        initCount_ = -1;
        if (dataCount_ <= 0) return;
        for (int i = 0;; ++i) {
            Item item = GetItemFromLoop();
            if (!item) throw Error("the list has no item template");
            const std::string key = dataList[static_cast<std::size_t>(i)];
            if (!InitItem(*item, i, key)) return;
            if (i == 0) GetInitCount();
            PositionItem(*item, i);
            itemList_.push_back(item);
            if (i + 1 >= dataCount_ || i + 1 >= initCount_) break;
        }
    } catch (const std::exception& failure) {
        // A failure that belongs to a list rebuilt in the meantime is not logged.
        if (generation == generation_) Debugger::LogError("{}", failure.what());
    }
}

// Fills an item for an entry; the head comes with index -1. False means that the list was rebuilt
// or destroyed during the callback, and the caller must return without touching its items further.
// An exception from the callback is logged and the item stays in use.
bool UILoopScrollView::InitItem(LoopScrollViewItem& item, int index, const std::string& key) {
    const std::uint64_t generation = generation_;
    item.index = index;
    if (OnItemInit) {
        // Index, key and object name are set before the callback, which can therefore rely on
        // them.
        item.name = key;
        if (item.obj) item.obj->SetName(key);
        try {
            OnItemInit(item.obj.Get(), index);
        } catch (const std::exception& failure) {
            Debugger::LogError("{}", failure.what());
            Debugger::LogError("LoopScrollView InitItem layer:{}", LayerName());
        }
    }
    // A script may refresh or reset its own list while it fills an item; what the caller was doing is then void.
    if (generation != generation_ || IsDestroyed()) return false;
    if (item.widget) item.widget->GetTransform().SetLocalPosition(itemStartPos);
    return true;
}

// Rows follow the scroll axis and columns run across it. With 3 columns, index 7 is row 2, column
// 1; for Down_to_Up with cells of 100 by 80 and a head 50 high that gives x 100 and y -210. The
// direction names how the content travels: in Down_to_Up later rows lie further down, and the
// panel moves up to show them.
void UILoopScrollView::PositionItem(LoopScrollViewItem& item, int index) const {
    if (!item.widget) return;
    Transform& place = item.widget->GetTransform();
    if (index < 0) {
        place.SetLocalPosition(Vector3(0));
        return;
    }
    const int columns = std::max(maxColum, 1);
    const int wholeRows = index / columns;
    const auto row = static_cast<float>(wholeRows);
    const float column = static_cast<float>(index % columns);
    const float hx = isShowHead ? v2HeadItem_.x : 0;
    const float hy = isShowHead ? v2HeadItem_.y : 0;
    // In a horizontal list the columns are stacked downwards from a top pivot, and upwards
    // otherwise.
    const float across = scrollView && IsTopPivot(scrollView->contentPivot) ? -1.f : 1.f;
    switch (dir) {
    case EDir::Up_to_Down: place.SetLocalPosition({cellWidth * column, hy + cellHeight * row, 0}); break;
    case EDir::Down_to_Up: place.SetLocalPosition({cellWidth * column, -(hy + cellHeight * row), 0}); break;
    case EDir::Right_to_Left: place.SetLocalPosition({hx + cellWidth * row, across * cellHeight * column, 0}); break;
    case EDir::Left_to_Right: place.SetLocalPosition({-(hx + cellWidth * row), across * cellHeight * column, 0}); break;
    }
}

UILoopScrollView::Item UILoopScrollView::CreateItem(const Handle<engine::Template>& prefab, std::string_view what) {
    if (!prefab) {
        Debugger::LogError("LoopScrollView {} is null  layer:{}", what, LayerName());
        return nullptr;
    }
    SceneObject& object = prefab->Instantiate(itemParent ? &itemParent->GetTransform() : &GetTransform());
    auto item = std::make_shared<LoopScrollViewItem>();
    item->obj = &object;
    item->widget = object.GetComponent<toolkit::Widget>();
    object.GetTransform().SetLocalScale(Vector3(itemScale));
    object.SetActive(true);
    return item;
}

// Takes the item that has been pooled longest and creates one when the pool has none left. The
// result is null when the template is missing, which callers turn into an exception.
UILoopScrollView::Item UILoopScrollView::GetItemFromLoop() {
    Item item;
    while (!item && !itemLoop_.empty()) {
        item = itemLoop_.front();
        itemLoop_.pop_front();
        // Something else may have destroyed a pooled object.
        if (!item->obj) item = nullptr;
    }
    if (!item) item = CreateItem(itemPrefab, "itemPrefab");
    if (item && item->obj) item->obj->SetActive(true);
    return item;
}

void UILoopScrollView::PutItemToLoop(const Item& item) {
    if (!item->obj) return;
    // With 2 columns the pool holds 12 items, and a thirteenth is destroyed.
    if (static_cast<int>(itemLoop_.size()) >= kPooledRows * std::max(maxColum, 1)) {
        item->obj->Destroy();
        return;
    }
    item->index = -1;
    item->name = "-1";
    // Without its old key as a name, a pooled object can't be taken for a live entry when
    // ChangeItemName searches itemParent by name.
    item->obj->SetName("-1");
    item->obj->SetActive(false);
    itemLoop_.push_back(item);
}

// Gives the number of live items that cover the view, kept until initCount_ is set to -1. A panel
// that doesn't clip has no view size of its own, so the root's manual size stands in.
int UILoopScrollView::GetInitCount() {
    if (initCount_ != -1) return initCount_;
    engine::Vector2 extent(0);
    if (panel && panel->clipping != Panel::Clipping::None) {
        extent = {panel->baseClipRegion.z, panel->baseClipRegion.w};
    } else if (auto* root = Owner().GetComponentInParent<toolkit::Root>()) {
        extent = {static_cast<float>(root->manualWidth), static_cast<float>(root->manualHeight)};
    }
    const float cell = Horizontal() ? cellWidth : cellHeight;
    const float length = Horizontal() ? extent.x : extent.y;
    // The additional row covers the gap when the first one is partly scrolled out. A view of 600
    // with cells of 100 needs 7 rows, so 14 items in 2 columns, or fewer if there is less data.
    const int rows = cell > 0 ? static_cast<int>(std::ceil(length / cell)) + 1 : 1;
    initCount_ = std::min(dataCount_, std::max(maxColum, 1) * rows);
    return initCount_;
}

// Grows as the list moves on to later entries, whichever way it runs, and is negative when the
// panel is pulled back past its start.
float UILoopScrollView::Distance(Vector3 position) const {
    switch (dir) {
    case EDir::Right_to_Left: return initPos_.x - position.x;
    case EDir::Left_to_Right: return position.x - initPos_.x;
    case EDir::Down_to_Up: return position.y - initPos_.y;
    case EDir::Up_to_Down: return initPos_.y - position.y;
    }
    return 0;
}

void UILoopScrollView::OnMove(Panel* /*moved*/) {
    // The loops below take an item out and then read the index at the other end, which needs at
    // least two items.
    if (!itemPrefab || dataList.empty() || itemList_.size() < 2 || !panel) return;
    const Vector3 position = panel->GetTransform().LocalPosition();
    // A reference, so that storing the new position below updates lastX_ or lastY_ itself.
    float& last = Horizontal() ? lastX_ : lastY_;
    const float now = Horizontal() ? position.x : position.y;
    if (now == last) return;
    Vector3 before = initPos_;
    (Horizontal() ? before.x : before.y) = last;
    const bool forward = Distance(position) > Distance(before);
    last = now;

    float distance = Distance(position);
    // The head lies before row 0, so no row counts as passed until the head's whole length is.
    if (isShowHead) {
        const float head = Horizontal() ? v2HeadItem_.x : v2HeadItem_.y;
        distance = distance > head ? distance - head : 0;
    }
    const float cell = Horizontal() ? cellWidth : cellHeight;
    if (cell <= 0) return;
    const int rowsPassed = engine::Truncate(distance / cell);
    const int columns = std::max(maxColum, 1);
    const std::uint64_t generation = generation_;

    if (forward) {
        // With one column, items 0 to 6 and a distance of 250 at cells of 100, two rows have
        // passed: items 0 and 1 become 7 and 8. A long jump runs through every entry in between
        // and fills an item for each.
        while (itemList_.front()->index / columns < rowsPassed && itemList_.back()->index != dataCount_ - 1) {
            Item moved = itemList_.front();
            itemList_.pop_front();
            const int index = itemList_.back()->index + 1;
            // Back in the list before it is filled, so that a reset during the callback also puts
            // this item away.
            itemList_.push_back(moved);
            if (index >= 0 && index < dataCount_) {
                if (moved->obj) moved->obj->SetActive(true);
                if (!InitItem(*moved, index, dataList[static_cast<std::size_t>(index)])) return;
                PositionItem(*moved, index);
            }
            if (generation != generation_) return;
        }
    } else {
        // The mirror case: with 7 live items in one column and the panel back at the start, row 6
        // is the last to keep, so items 8 and 7 become 1 and 0.
        while (itemList_.back()->index / columns > rowsPassed + initCount_ / columns - 1 &&
               itemList_.front()->index != 0) {
            Item moved = itemList_.back();
            itemList_.pop_back();
            const int index = itemList_.front()->index - 1;
            itemList_.push_front(moved);
            if (index >= 0 && index < dataCount_) {
                if (moved->obj) moved->obj->SetActive(true);
                if (!InitItem(*moved, index, dataList[static_cast<std::size_t>(index)])) return;
                PositionItem(*moved, index);
            }
            if (generation != generation_) return;
        }
    }
}

Vector3 UILoopScrollView::GetSizeInFront() const {
    if (itemList_.empty()) return Vector3(0);
    const int wholeRows = itemList_.front()->index / std::max(maxColum, 1);
    const auto rows = static_cast<float>(wholeRows);
    switch (dir) {
    case EDir::Left_to_Right: return {cellWidth * rows, 0, 0};
    case EDir::Right_to_Left: return {-cellWidth * rows, 0, 0};
    case EDir::Up_to_Down: return {0, -cellHeight * rows, 0};
    case EDir::Down_to_Up: return {0, cellHeight * rows, 0};
    }
    return Vector3(0);
}

// The signs are the reverse of those in GetSizeInFront, as these entries lie at the other end. A
// partly filled row counts in full: with 20 entries in 3 columns and index 11 last in the window,
// 8 entries take 3 rows.
Vector3 UILoopScrollView::GetSizeInBack() const {
    if (itemList_.empty()) return Vector3(0);
    const float rows = std::ceil(static_cast<float>(dataCount_ - 1 - itemList_.back()->index) /
                                 static_cast<float>(std::max(maxColum, 1)));
    switch (dir) {
    case EDir::Left_to_Right: return {-cellWidth * rows, 0, 0};
    case EDir::Right_to_Left: return {cellWidth * rows, 0, 0};
    case EDir::Up_to_Down: return {0, cellHeight * rows, 0};
    case EDir::Down_to_Up: return {0, -cellHeight * rows, 0};
    }
    return Vector3(0);
}

// The live items cover just a part of the list, and without this the view would take their edges
// for the ends of the content. False leaves the bounds untouched because no row is missing.
bool UILoopScrollView::AdjustBounds(engine::Bounds& bounds) const {
    Vector3 front = GetSizeInFront();
    const Vector3 back = GetSizeInBack();
    if (front == Vector3(0) && back == Vector3(0)) return false;
    // The head stays at the start, so the content already reaches there and only the entries behind are missing.
    if (headItem_ && headItem_->obj) front = Vector3(0);
    Vector3 min = bounds.Min();
    Vector3 max = bounds.Max();
    // Each size goes to the side it points to. For Down_to_Up with 20 entries of 100 in one column
    // and items 2 to 8 live, max.y rises by 200 and min.y falls by 1100.
    if (dir == EDir::Left_to_Right || dir == EDir::Down_to_Up) {
        min += back;
        max += front;
    } else {
        min += front;
        max += back;
    }
    bounds = engine::Bounds::Between(min, max);
    return true;
}

// Stores the request; the scroll begins in the next Update. A later call before then replaces both
// target and callback.
void UILoopScrollView::ScrollTo(const std::string& data, Callback cb) {
    scrollToData_ = data;
    scrollToCallback_ = std::move(cb);
}

void UILoopScrollView::OnScrollFinished() {
    scrollToData_.reset();
    // Taken out before it is called, so that the callback can ask for another scroll without
    // losing it here.
    const Callback callback = std::exchange(scrollToCallback_, nullptr);
    callback();
}

// Tests in the coordinates of the panel's parent whether the whole item is in view; one cut off at
// an edge doesn't count. The item's place is taken as its middle.
bool UILoopScrollView::CheckInRegion(const LoopScrollViewItem& item) const {
    if (!item.widget || !panel) return false;
    const engine::Vector4 clip = panel->DrawCallClipRange();
    const Vector3 offset = panel->GetTransform().LocalPosition();
    const float left = clip.x - clip.z + offset.x, right = clip.x + clip.z + offset.x;
    const float bottom = clip.y - clip.w + offset.y, top = clip.y + clip.w + offset.y;
    // The item's place in the panel's parent: its own and its ancestors' below that parent.
    Vector3 place(0);
    const Transform* stop = panel->GetTransform().Parent();
    for (const Transform* at = &item.widget->GetTransform(); at && at != stop; at = at->Parent()) {
        place += at->LocalPosition();
    }
    const float halfWidth = static_cast<float>(item.widget->Width()) * itemScale / 2;
    const float halfHeight = static_cast<float>(item.widget->Height()) * itemScale / 2;
    return place.x - halfWidth >= left && place.x + halfWidth <= right && place.y - halfHeight >= bottom &&
           place.y + halfHeight <= top;
}

// Called every frame, and idle without a target. A target waits while there are no items or no
// panel, and an unknown key ends the scroll at once, callback included.
void UILoopScrollView::Scroll() {
    if (!scrollToData_ || itemList_.empty() || !panel) return;
    const auto found = dataDict_.find(*scrollToData_);
    if (found == dataDict_.end()) {
        Debugger::LogWarning("scroll error: no item:{}", *scrollToData_);
        OnScrollFinished();
        return;
    }
    const LoopScrollViewItem* first = nullptr;
    const LoopScrollViewItem* last = nullptr;
    for (const Item& item : itemList_) {
        if (!CheckInRegion(*item)) continue;
        if (!first) first = item.get();
        last = item.get();
    }
    if (!first) {
        Debugger::LogError("scroll error: no loop item!");
        OnScrollFinished();
        return;
    }
    const int target = found->second;
    const int columns = std::max(maxColum, 1);
    const auto indexOf = [this](const LoopScrollViewItem& item) {
        const auto known = dataDict_.find(item.name);
        // An item filled without a callback was not given its key as a name, so its own index is
        // used.
        return known == dataDict_.end() ? item.index : known->second;
    };
    const int firstIndex = indexOf(*first);
    const int lastIndex = indexOf(*last);
    if (target >= firstIndex && target <= lastIndex) {
        OnScrollFinished();
        return;
    }
    const bool forward = target > lastIndex;
    // With 4 to 8 in view and 2 columns, target 15 is 7 entries on, so 4 rows forward; target 1 is
    // 3 entries back, so 2 rows.
    const int rows = static_cast<int>(std::ceil(static_cast<float>(forward ? target - lastIndex : firstIndex - target) /
                                                static_cast<float>(columns)));
    float step = static_cast<float>(rows) * (Horizontal() ? cellWidth : cellHeight);
    if (!forward) step = -step;
    Vector3 goal = panel->GetTransform().LocalPosition();
    // The signs match those in Distance: a positive step increases it.
    switch (dir) {
    case EDir::Down_to_Up: goal.y += step; break;
    case EDir::Up_to_Down: goal.y -= step; break;
    case EDir::Right_to_Left: goal.x -= step; break;
    case EDir::Left_to_Right: goal.x += step; break;
    }
    // Cleared now, or the next Update would start the spring again. The callback stays stored
    // until the spring has finished.
    scrollToData_.reset();
    // 30 rows in 2 columns give a strength of 15; short ways get at least 4.
    const float strength = std::max(std::ceil(static_cast<float>(rows) / static_cast<float>(columns)), 4.f);
    toolkit::SpringPanel& spring = toolkit::SpringPanel::Begin(panel->Owner(), goal, strength);
    spring.onFinished = WhileAlive(this, [this] { OnScrollFinished(); });
}

void UILoopScrollView::ResetWithoutPos() {
    // Stops the loops that are still filling items further up the call stack.
    ++generation_;
    if (isShowHead && headItem_) {
        // The head has a template of its own, so it can't join the pool, whose objects are reused
        // as ordinary items.
        if (headItem_->obj) headItem_->obj->Destroy();
        headItem_ = nullptr;
    }
    // Emptied first, so that itemList_ holds no item that is already being switched off or
    // destroyed.
    const std::deque<Item> live = std::exchange(itemList_, {});
    for (const Item& item : live) PutItemToLoop(item);
}

void UILoopScrollView::Reset() {
    ResetWithoutPos();
    if (scrollView) scrollView->ResetPosition();
    if (panel) toolkit::SpringPanel::Begin(panel->Owner(), initPos_, 999);
}

void UILoopScrollView::Refresh(const std::optional<std::vector<std::string>>& datas) {
    Reset();
    Init(datas);
}

// Exchanges the data but leaves the panel where it is. Init builds the window from entry 0;
// setting the last position back to the start then makes OnMove see the whole offset as one
// forward move. At 500 past the start with cells of 100 it turns 5 rows over, if there are enough
// entries.
void UILoopScrollView::RefreshWithCurPos(const std::optional<std::vector<std::string>>& datas) {
    ResetWithoutPos();
    Init(datas);
    const std::uint64_t generation = generation_;
    lastX_ = initPos_.x;
    lastY_ = initPos_.y;
    OnMove(panel.Get());
    if (generation == generation_) posAdptFrame_ = 1;
}

// The count set to 1 reaches -1 in the second call, and then the view is pulled back within its
// bounds, which a shorter list may have left behind.
void UILoopScrollView::UpdateFrameForPositionAdaption() {
    if (posAdptFrame_ < 0) return;
    if (--posAdptFrame_ < 0 && scrollView) scrollView->RestrictWithinBounds(false);
}

void UILoopScrollView::Update() {
    Scroll();
    UpdateFrameForPositionAdaption();
}

void UILoopScrollView::Append(const std::optional<std::vector<std::string>>& datas) {
    if (!datas || datas->empty()) return;
    if (dataList.empty() || itemList_.empty()) {
        Init(datas);
        return;
    }
    const std::uint64_t generation = generation_;
    for (const std::string& key : *datas) {
        dataDict_[key] = dataCount_++;
        dataList.push_back(key);
    }
    // The window grows if there was too little data to fill it: with room for 7 and 3 entries
    // live, appending 10 creates items 3 to 6. All old entries are live in that case, so k
    // continues their indices. A full window stays as it is, and OnMove brings in the new entries.
    const int oldCount = initCount_;
    initCount_ = -1;
    GetInitCount();
    try {
        for (int k = oldCount; k < initCount_; ++k) {
            Item item = GetItemFromLoop();
            if (!item) throw Error("the list has no item template");
            if (!InitItem(*item, k, dataList[static_cast<std::size_t>(k)])) return;
            PositionItem(*item, k);
            itemList_.push_back(item);
        }
    } catch (const std::exception& failure) {
        if (generation == generation_) Debugger::LogError("{}", failure.what());
    }
}

// Gives an entry a new key in the lookup, the data, the scene and the live item. Its index stays
// and the callback isn't run; an unknown name is ignored.
void UILoopScrollView::ChangeItemName(const std::string& name, const std::string& newName) {
    const auto found = dataDict_.find(name);
    if (found == dataDict_.end()) return;
    const int index = found->second;
    // Erased before the new key is entered, so that renaming an entry to its present name doesn't
    // remove it.
    dataDict_.erase(found);
    dataDict_[newName] = index;
    dataList[static_cast<std::size_t>(index)] = newName;
    if (itemParent) {
        if (SceneObject* child = itemParent->Child(name)) child->SetName(newName);
    }
    for (const Item& item : itemList_) {
        if (item->name == name) item->name = newName;
    }
}

// Returns copies of the live items in index order, without the head. Changing a copy's name or
// index doesn't affect the list.
std::vector<LoopScrollViewItem> UILoopScrollView::GetItemList() const {
    std::vector<LoopScrollViewItem> items;
    items.reserve(itemList_.size());
    for (const Item& item : itemList_) items.push_back(*item);
    return items;
}

void UILoopScrollView::PrintItemsList() const {
    for (const Item& item : itemList_) Debugger::Log("{}, {}", item->name, item->index);
}

} // namespace tarsk
