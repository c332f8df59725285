/*
 * Keeps the stack of interface layers, a queue of message boxes and the message root with its
 * loading, blocking and tip panels. Layers and boxes open in two steps: a request blocks input and
 * starts a load, and the load's callback instantiates the template, records it and sees the block
 * lifted. layerList_ orders the layers from bottom to top while layerDict_ finds them by name, so
 * both must change together. Scripts called on the way may close layers themselves, hence the
 * handles checked again after such calls and the pruning before reads.
 */
#include "client/ui/UIManager.h"

#include "client/content/BundleManager.h"
#include "client/content/BundleUtils.h"
#include "client/content/ResManager.h"
#include "client/core/Debugger.h"
#include "client/core/GameManager.h"
#include "client/core/Util.h"
#include "client/core/diagnostics/StuckChecker.h"
#include "client/core/ioo.h"
#include "client/platform/SDKManager.h"
#include "client/ui/BaseLua.h"
#include "client/ui/MsgBox.h"
#include "client/ui/MsgTips.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/EventCamera.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Root.h"

namespace tarsk {
namespace {

using toolkit::Panel;

// Seconds between closing a layer or box and unloading its asset.
constexpr float kReleaseDelay = 3;
constexpr float kPopUnblockDelay = 0.3f;
// A pop layer opened over a panel of depth 40 starts at depth 60.
constexpr int kPopDepthStep = 20;

// An object marked for destruction counts as gone, even while its handle still resolves.
bool Alive(const Handle<SceneObject>& object) {
    return object && !object->IsDoomed();
}

BaseLua* ScriptOf(SceneObject& layer) {
    return layer.GetComponent<BaseLua>();
}

/// Where a box waits that is not shown: out of the interface camera's view.
constexpr Vector3 kParked{0, 0, 10000};

} // namespace

void UIManager::Awake() {
    FitRoots();
}

// Gives every root the device's size and exactly one fitting rule: by width when the game
// manager's iPadBg is set and the hardware rates high, by height otherwise, also when there is no
// game manager. The closing call fills the cached main root.
void UIManager::FitRoots() {
    const Vector2 size = Util::GetDeviceSize();
    GameManager* boot = ioo::gameManager();
    const bool byWidth = boot && boot->iPadBg && Util::IsHighHWRate();
    for (toolkit::Root* root : engine::Scene::Current().FindAll<toolkit::Root>()) {
        root->manualWidth = static_cast<int>(size.x);
        root->manualHeight = static_cast<int>(size.y);
        root->fitWidth = byWidth;
        root->fitHeight = !byWidth;
    }
    UIRoot();
}

// Remembers the first root tagged "MainGui". A doomed or missing one is sought again on the next
// call, so the result may be null early on and valid later.
toolkit::Root* UIManager::UIRoot() {
    if (uiRoot_ && !uiRoot_->IsDoomed()) return uiRoot_;
    uiRoot_ = nullptr;
    for (toolkit::Root* root : engine::Scene::Current().FindAll<toolkit::Root>()) {
        if (root->Owner().Tag() == "MainGui") {
            uiRoot_ = root;
            break;
        }
    }
    return uiRoot_;
}

toolkit::EventCamera* UIManager::UICamera() {
    if (uiCamera_ && !uiCamera_->IsDoomed()) return uiCamera_;
    toolkit::Root* root = UIRoot();
    // Inactive children are searched too, so a camera that is switched off is still found.
    uiCamera_ = root ? root->Owner().GetComponentInChildren<toolkit::EventCamera>(engine::Inactive::Include) : nullptr;
    return uiCamera_;
}

Transform* UIManager::UIParent() {
    if (uiParent_ && !uiParent_->IsDoomed()) return uiParent_;
    SceneObject* parent = engine::Scene::Current().FindWithTag("Gui");
    uiParent_ = parent ? &parent->GetTransform() : nullptr;
    return uiParent_;
}

// Objects can be destroyed without passing through DestroyLayer or DestroyMsgBox, which leaves
// dead handles here. The counting and lookup methods prune first, so an index or a count refers to
// living layers only.
void UIManager::Prune() {
    std::erase_if(layerList_, [](const Handle<SceneObject>& layer) { return !Alive(layer); });
    std::erase_if(layerDict_, [](const auto& entry) { return !Alive(entry.second); });
    std::erase_if(msgBoxQueue_, [](const Handle<SceneObject>& box) { return !Alive(box); });
}

int UIManager::LayerCount() {
    Prune();
    return static_cast<int>(layerList_.size());
}

SceneObject* UIManager::Top() {
    Prune();
    return layerList_.empty() ? nullptr : layerList_.back().Get();
}

SceneObject* UIManager::Root() {
    Prune();
    return layerList_.empty() ? nullptr : layerList_.front().Get();
}

SceneObject* UIManager::LoopTaskPanel() {
    if (LayerCount() == 0) return nullptr;
    SceneObject* panel = engine::Scene::Current().Find("LoopTaskSelectRole");
    return panel && panel->IsActiveInHierarchy() ? panel : nullptr;
}

// Counts from 1 at the top: with three layers, 1 gives index 2 and 3 gives index 0, while 0 and 4
// give null. RootN counts from 1 at the bottom, and GetLayer takes a plain zero-based index.
SceneObject* UIManager::TopN(int n) {
    const int count = LayerCount();
    return n <= 0 || n > count ? nullptr : layerList_[static_cast<std::size_t>(count - n)].Get();
}

SceneObject* UIManager::RootN(int n) {
    return n <= 0 || n > LayerCount() ? nullptr : layerList_[static_cast<std::size_t>(n - 1)].Get();
}

SceneObject* UIManager::GetLayer(int index) {
    return index < 0 || index >= LayerCount() ? nullptr : layerList_[static_cast<std::size_t>(index)].Get();
}

// Drops the folders first and then the last extension, so a dot in a folder name does no harm:
// "ui/v1.2/Shop.prefab" becomes "Shop". A bare name without a dot comes back unchanged.
std::string UIManager::GetLayerName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

SceneObject* UIManager::GetLayerByName(const std::string& name) {
    Prune();
    const auto found = layerDict_.find(name);
    return found == layerDict_.end() ? nullptr : found->second.Get();
}

bool UIManager::HasLayer(const std::string& name) {
    return GetLayerByName(GetLayerName(name)) != nullptr;
}

// True only for the layer on top, whereas HasLayer accepts one at any height.
bool UIManager::InLayer(const std::string& name) {
    SceneObject* top = Top();
    return top && top->Name() == GetLayerName(name);
}

bool UIManager::IsRootLayer(const std::string& name) {
    SceneObject* root = Root();
    return root && root->Name() == GetLayerName(name);
}

// Climbs from the object to the ancestor that sits directly under the layers' parent. The object
// itself qualifies if it is such a child; one outside that parent gives null.
SceneObject* UIManager::GetUIOfObject(SceneObject* object) {
    Transform* parent = UIParent();
    if (!object || !parent) return nullptr;
    for (SceneObject* node = object; node; node = node->Parent()) {
        if (node->Parent() == &parent->Owner()) return node;
    }
    return nullptr;
}

bool UIManager::IsInside(SceneObject* object, SceneObject* layer) const {
    return object && layer && object->GetTransform().IsWithin(layer->GetTransform());
}

// Prefers the game manager's delayed call and falls back to a routine of this component when there
// is no game manager.
void UIManager::Later(Callback callback, float delay) {
    if (GameManager* boot = ioo::gameManager()) {
        boot->DelayCall(std::move(callback), delay);
    } else {
        StartRoutine(CallLater(std::move(callback), delay));
    }
}

Routine UIManager::CallLater(Callback callback, float delay) {
    // A zero delay still waits one frame, so the callback does not run inside the call to Later.
    co_await (delay == 0 ? Wait::Frame() : Wait::Seconds(delay));
    callback();
}

// An empty path is ignored, which lets callers pass one for an object without a script. The lambda
// holds only the path and asks for the bundle manager when it runs, so it does not depend on this
// object still being there.
void UIManager::ReleaseLater(const std::string& resPath) {
    if (resPath.empty()) return;
    Later(Callback([resPath] {
              if (BundleManager* bundles = ioo::bundleManager()) bundles->UnLoadAsset(resPath);
          }),
          kReleaseDelay);
}

// Layers.

void UIManager::CreateLayer(const std::string& path, bool isPop, CallbackObject callback) {
    Debugger::Log("CreateLayer {}", path);
    const std::string name = GetLayerName(path);
    const std::string resPath = BundleUtils::ResPath(path);
    // A layer that is already open is raised, not loaded again. Its old list entry goes before the
    // new one is added, so the stack holds it once.
    if (SceneObject* open = GetLayerByName(name)) {
        Handle<SceneObject> layer = open;
        std::erase_if(layerList_, [&](const Handle<SceneObject>& entry) { return entry.Get() == open; });
        layerList_.push_back(layer);
        // Drawn last among its siblings.
        if (Transform* parent = open->GetTransform().Parent()) {
            open->GetTransform().SetSiblingIndex(parent->ChildCount() - 1);
        }
        // Runs scripts that may destroy the layer, hence the checks of the handle before each
        // later use.
        LoadLayer(isPop, resPath);
        if (layer) {
            if (BaseLua* script = ScriptOf(*layer)) script->StartLayer();
        }
        if (layer && callback) callback(layer);
        return;
    }
    BundleManager* bundles = ioo::bundleManager();
    if (!bundles) {
        Debugger::LogWarning("Prefab {} not found!", resPath);
        return;
    }
    // A second request during the load is dropped together with its callback.
    if (bundles->isLoading(resPath)) {
        Debugger::LogWarning("loading layer {} multi times", name);
        return;
    }
    // The block goes up before the load starts, so a load that finishes at once still ends with
    // input free. Each way through OnLayerLoaded lifts it, directly or by a delayed call.
    DisableControl();
    bundles->LoadAssetAsync(
        resPath, CallbackAsset(WhileAlive(this, [this, name, resPath, isPop, callback](engine::Asset* asset) {
            OnLayerLoaded(name, resPath, isPop, asset, callback);
        })));
}

void UIManager::OnLayerLoaded(const std::string& name, const std::string& resPath, bool isPop, engine::Asset* asset,
                              CallbackObject callback) {
    // Null both for a failed load and for an asset of another kind.
    auto* prefab = dynamic_cast<engine::Template*>(asset);
    Transform* parent = UIParent();
    if (!prefab || !parent) {
        EnableControl();
        Debugger::LogWarning("Prefab {} not found!", resPath);
        // A template that is no template, or has nowhere to go, is given back.
        if (asset) ioo::bundleManager()->UnLoadAsset(resPath);
        return;
    }
    // Checked again because the stack may have changed during the load. Paths in different folders
    // can also share a name, and then the second to arrive is turned away and its asset given
    // back.
    if (GetLayerByName(name)) {
        Debugger::LogError("create layer {} multi times", name);
        EnableControl();
        ioo::bundleManager()->UnLoadAsset(resPath);
        return;
    }
    // Whatever the layer's scripts do, input is unblocked when the opening ends.
    Later(Callback(WhileAlive(this, [this] { EnableControl(); })), isPop ? kPopUnblockDelay : 0);
    SceneObject& layer = prefab->Instantiate(parent);
    layer.GetTransform().SetLocalScale(Vector3(1));
    layer.SetName(name);
    layerDict_[name] = &layer;
    // Must be on the stack before LoadLayer, which takes the last entry as the layer being opened.
    layerList_.emplace_back(&layer);
    Handle<SceneObject> kept = &layer;
    LoadLayer(isPop, resPath);
    if (!kept || !callback) return;
    // A failure in the caller's callback is logged and goes no further; the layer stays open.
    try {
        callback(kept);
    } catch (const std::exception& failure) {
        Debugger::LogError("{}", failure.what());
    }
}

// Hides what the new top layer covers. An ordinary layer hides everything beneath it; a pop layer
// leaves alone the run of pop layers directly below and the first ordinary layer under them. With
// Main, Shop and pop Item on the stack, opening another pop keeps Item and Shop and hides Main.
void UIManager::LoadLayer(bool isPop, const std::string& resPath) {
    Prune();
    if (layerList_.empty()) return;
    Handle<SceneObject> top = layerList_.back();
    // A copy: the layers' scripts may change the stack while it is walked.
    const std::vector<Handle<SceneObject>> beneath(layerList_.begin(), layerList_.end() - 1);
    bool inChain = isPop;
    for (auto layer = beneath.rbegin(); layer != beneath.rend(); ++layer) {
        if (!Alive(*layer)) continue;
        if (inChain) {
            BaseLua* script = ScriptOf(**layer);
            // The layer that ends the run is itself kept; hiding starts with the one below it. A
            // layer without a script ends the run as an ordinary one does.
            if (!script || !script->IsPop()) inChain = false;
            continue;
        }
        HideLayer(**layer);
    }
    if (!Alive(top)) return;
    ShowLayer(*top);
    // Only pop layers are moved in depth; an ordinary one keeps the depths of its template.
    if (isPop && !beneath.empty() && Alive(beneath.back())) {
        SceneObject& under = *beneath.back();
        if (Panel* panel = under.GetComponent<Panel>()) {
            AdapterDepth(*top, panel->Depth() + kPopDepthStep);
        } else {
            Debugger::LogError("layer {} has no panel of its own", under.Name());
        }
    }
    // A template without a BaseLua gets one here. It is handed the path and pop flag that
    // DestroyLayer and the walks down the stack later ask it for.
    if (Alive(top)) top->GetOrAddComponent<BaseLua>().OnInit(resPath, isPop);
}

// Shifts all the object's panels so that the first lands on the given depth and the others keep
// their distance from it: depths 5, 7 and 6 moved to 60 become 60, 62 and 61.
void UIManager::AdapterDepth(SceneObject& object, int depth) {
    const std::vector<Panel*> panels = object.GetComponentsInChildren<Panel>(engine::Inactive::Include);
    if (panels.empty()) {
        Debugger::LogError("{} has no panel", object.Name());
        return;
    }
    // Read before the loop, which overwrites the first panel's depth.
    const int first = panels.front()->Depth();
    for (Panel* panel : panels) panel->SetDepth(depth + (panel->Depth() - first));
}

// The position is reset even for a layer already visible, but OnShow is called only when it was
// not. The script hears of it before the object is activated, and may destroy the layer, so the
// handle is tested before activation.
void UIManager::ShowLayer(SceneObject& layer) {
    Handle<SceneObject> kept = &layer;
    layer.GetTransform().SetLocalPosition(Vector3(0));
    if (layer.IsActiveInHierarchy()) return;
    if (BaseLua* script = ScriptOf(layer)) script->CallMethod("OnShow");
    if (kept) kept->SetActive(true);
}

// OnHide runs while the object is still active. Hiding a layer that is not visible does nothing,
// so the script is not told twice.
void UIManager::HideLayer(SceneObject& layer) {
    Handle<SceneObject> kept = &layer;
    if (!layer.IsActiveInHierarchy()) return;
    if (BaseLua* script = ScriptOf(layer)) script->CallMethod("OnHide");
    if (kept) kept->SetActive(false);
}

// Brings back a layer that has become the top, undoing the hiding done by LoadLayer. For a pop
// layer it goes on down the stack, showing and refreshing each one until it has done the first
// ordinary layer: over Main, Shop and pop Item, refreshing Item also refreshes Shop and leaves
// Main hidden.
void UIManager::RefreshLayer(SceneObject& layer) {
    try {
        Handle<SceneObject> top = &layer;
        ShowLayer(layer);
        if (!top) return;
        BaseLua* script = ScriptOf(*top);
        if (script) script->CallMethod("OnRefresh");
        if (!top || !script || !script->IsPop()) return;
        Prune();
        // A copy, since OnShow and OnRefresh may open or close layers during the walk.
        const std::vector<Handle<SceneObject>> stack = layerList_;
        const auto at = std::ranges::find_if(stack, [&](const Handle<SceneObject>& entry) { return entry == top; });
        if (at == stack.end()) return;
        // The reversed iterator starts at the entry just below the layer, which has already been
        // refreshed.
        for (auto below = std::make_reverse_iterator(at); below != stack.rend(); ++below) {
            if (!Alive(*below)) continue;
            ShowLayer(**below);
            if (!Alive(*below)) continue;
            BaseLua* under = ScriptOf(**below);
            if (under) under->CallMethod("OnRefresh");
            if (!under || !under->IsPop()) break;
        }
    } catch (const std::exception& failure) {
        Debugger::LogError("{}", failure.what());
    }
}

// Closes one layer without refreshing the one it uncovers; Backward, BackTo and BacktoRoot do that
// afterwards.
void UIManager::DestroyLayer(SceneObject* layer) {
    // The name must lead back to this very object, which turns away null, layers already closed
    // and objects that merely share a layer's name.
    if (!layer || GetLayerByName(layer->Name()) != layer) {
        Debugger::LogWarning("Try to destroy an unexist layer!");
        return;
    }
    Handle<SceneObject> kept = layer;
    // Both records are cleared before the script's teardown runs, so a script that asks for the
    // top layer does not get this one, and a second attempt to close it is refused above.
    layerDict_.erase(layer->Name());
    std::erase_if(layerList_, [&](const Handle<SceneObject>& entry) { return entry.Get() == layer; });
    BaseLua* script = ScriptOf(*layer);
    // The path is taken from the script before the teardown and the destruction.
    ReleaseLater(script ? script->ResPath() : std::string());
    if (script) script->DestroyLayer();
    if (kept) kept->Destroy();
}

void UIManager::DestroyLayer(const std::string& path) {
    if (SceneObject* layer = GetLayerByName(GetLayerName(path))) DestroyLayer(layer);
}

// Closes the top layer when the source lies inside it and returns the new top. Without a source it
// closes nothing and returns the current top. The last remaining layer is not closed; null is
// returned instead.
SceneObject* UIManager::Backward(SceneObject* source) {
    // Each round closes at least one layer, so the stack's height bounds the rounds.
    for (int rounds = LayerCount() + 1; rounds > 0; --rounds) {
        SceneObject* top = Top();
        if (!top) return nullptr;
        if (!source) return top;
        if (IsInside(source, top)) {
            if (LayerCount() == 1) {
                Debugger::LogWarning("Have backward to the root layer");
                return nullptr;
            }
            // Given something inside the top layer, the layer itself closes.
            DestroyLayer(top);
            SceneObject* newTop = Top();
            if (newTop) RefreshLayer(*newTop);
            // Asked for afresh, because the refresh may have changed the stack.
            return Top();
        }
        Debugger::LogWarning("Backward from wrong layer, source:{}, top:{}", source->Name(), top->Name());
        Handle<SceneObject> kept = source;
        // Looks for a layer bearing the source's own name and closes those above it; the next
        // round then tests the source against the new top. With no layer of that name the result
        // is null.
        if (!BackTo(source->Name()) || !kept) return nullptr;
        source = kept;
    }
    return Top();
}

// Closes the layers above the named one and refreshes it: with A, B, C and D open, going back to B
// closes D, then C. If the target is already on top it is returned without a refresh. Null means
// fewer than two layers, an unknown name, or scripts that left something else on top.
SceneObject* UIManager::BackTo(const std::string& name) {
    if (LayerCount() < 2) {
        Debugger::LogWarning("Have backward to the root layer");
        return nullptr;
    }
    Handle<SceneObject> target = GetLayerByName(GetLayerName(name));
    if (!target) {
        Debugger::LogError("Try to backward to an unexist layer");
        return nullptr;
    }
    if (Top() == target.Get()) return target;
    // Bounded, in case a script opens a layer as each one closes.
    for (int rounds = LayerCount(); rounds > 0 && target && Top() != target.Get(); --rounds) DestroyLayer(Top());
    if (!target || Top() != target.Get()) return nullptr;
    if (target->Name() == "LotteryDrawPanel") {
        if (BaseLua* script = ScriptOf(*target)) script->CallMethod("ShowLotteryUIByReturn");
    }
    // The script call just above may have destroyed the target.
    if (target) RefreshLayer(*target);
    return target;
}

void UIManager::BacktoRoot() {
    if (LayerCount() <= 1) return;
    for (int rounds = LayerCount(); rounds > 0 && LayerCount() > 1; --rounds) DestroyLayer(Top());
    if (SceneObject* root = Root()) RefreshLayer(*root);
}

// Gives an existing object a script and a name taken from the path, marked as a pop layer. The
// object is not added to the stack here.
void UIManager::AddBaseLua(SceneObject* object, const std::string& path) {
    if (!object) return;
    object->SetName(GetLayerName(path));
    object->AddComponent<BaseLua>().OnInit(BundleUtils::ResPath(path), true);
}

void UIManager::DestroyBaseLua(const std::string& path) {
    if (SceneObject* layer = GetLayerByName(GetLayerName(path))) {
        if (BaseLua* script = ScriptOf(*layer)) script->DestroyLayer();
    }
}

// The back key.

void UIManager::Update() {
    if (engine::Input::Current().KeyPressed(engine::Key::Back)) OnBackKey();
}

// Offers the key to one taker at a time: the front message box, then rules for particular layers,
// then the step back to the layer beneath. With one layer or none it goes to the login page, the
// loop task panel or the login layer, and quits the application if none of these applies.
void UIManager::OnBackKey() {
    Prune();
    // While a box is queued the layers do not see the key, even if the box has no MsgBox component
    // to cancel.
    if (!msgBoxQueue_.empty()) {
        if (MsgBox* box = msgBoxQueue_.front()->GetComponent<MsgBox>()) box->OnCancel();
        return;
    }
    const int count = LayerCount();
    SceneObject* top = Top();
    SceneObject* root = Root();
    SceneObject* beneath = TopN(2);
    GameManager* boot = ioo::gameManager();
    // More than one layer means that top, root and beneath are all set; the tests further down
    // check for a count of 1 before they use root.
    if (count > 1) {
        if (top->Name() == "PopItemPanel" && beneath->Name() == "LotteryDrawPanel") {
            // A layer renamed by its script is not found under its new name.
            SceneObject* layer = GetLayerByName(top->Name());
            if (!layer) {
                Debugger::LogError("Do some change for PopItemPanel");
            } else if (BaseLua* script = ScriptOf(*layer)) {
                script->CallMethod("SpecialReturn");
            }
            return;
        }
        // Must come before the general "DialogPanel" case, which would otherwise take the key from
        // this one.
        if (top->Name() == "DialogPanel" && beneath->Name() == "LoginPanel") {
            if (boot) boot->QuitApp();
            return;
        }
        if (top->Name() == "DialogPanel") {
            OnEscapeKeyDown(top);
            return;
        }
        // The root layer's script can claim the key by answering true; any other answer lets the
        // top layer close.
        if (root->Name() == "MainUIPanel" && OnEscapeKeyDownInterface(root)) {
            Debugger::Log("OnEscapeKeyDown break by lua code");
            return;
        }
        BackTo(beneath->Name());
        return;
    }
    if (SDKManager* platform = ioo::sdkManager(); platform && platform->isClickEmailLogin) {
        // The account screens' login page is open over the game: the back key cancels it.
        if (Component* page = platform->loginPageCancel.Get()) page->Owner().SendMessage("OnCancel");
        return;
    }
    if (count == 1 && LoopTaskPanel()) {
        if (BaseLua* script = ScriptOf(*root)) script->CallMethod("DestroyLoopRole");
        return;
    }
    if (count == 1 && root->Name() == "LoginPanel") {
        OnEscapeKeyDown(root);
        return;
    }
    if (boot) boot->QuitApp();
}

void UIManager::OnEscapeKeyDown(SceneObject* layer) {
    BaseLua* script = layer ? ScriptOf(*layer) : nullptr;
    if (!script) return;
    Debugger::Log("OnEscapeKeyDown {}", layer->Name());
    try {
        script->CallMethod("OnEscapeKeyDown");
    } catch (const std::exception& failure) {
        Debugger::LogError("{}", failure.what());
    }
}

// Calls the same script method as OnEscapeKeyDown but reads its answer. Only a first result that
// is the boolean true counts; no result, another type or an exception gives false, and the back
// key carries on.
bool UIManager::OnEscapeKeyDownInterface(SceneObject* layer) {
    BaseLua* script = layer ? ScriptOf(*layer) : nullptr;
    if (!script) return false;
    Debugger::Log("OnEscapeKeyDownInterface {}", layer->Name());
    try {
        const std::optional<LuaValues> results = script->CallMethod("OnEscapeKeyDown");
        if (!results || results->empty()) return false;
        const bool* answer = results->front().As<bool>();
        Debugger::Log("OnEscapeKeyDownInterface resultBool={}", answer && *answer ? "True" : "False");
        return answer && *answer;
    } catch (const std::exception&) {
        return false;
    }
}

// The message root.

Transform* UIManager::MsgRoot() {
    // Makes the root on first use and again after it has been destroyed, so null means that it
    // could not be made.
    CreateMsgRoot();
    return msgRoot_ ? &msgRoot_->GetTransform() : nullptr;
}

void UIManager::CreateMsgRoot() {
    if (Alive(msgRoot_)) return;
    msgRoot_ = nullptr;
    ResManager* resources = ioo::resManager();
    toolkit::Root* root = UIRoot();
    auto* prefab = resources ? dynamic_cast<engine::Template*>(resources->LoadAsset(kMsgRootPath)) : nullptr;
    if (!prefab || !root) {
        if (resources) resources->UnLoadAsset(kMsgRootPath);
        Debugger::LogError("the message root {} cannot be made", kMsgRootPath);
        return;
    }
    SceneObject& made = prefab->Instantiate(&root->GetTransform());
    made.GetTransform().SetLocalScale(Vector3(1));
    made.GetTransform().SetLocalPosition(Vector3(0));
    made.SetName("Msg");
    msgRoot_ = &made;
}

// The panels cached from this root need no clearing, since MsgChild tests each handle and looks in
// the new root once the old panel is gone.
void UIManager::DestroyMsgRoot() {
    if (!msgRoot_) return;
    msgRoot_->DestroyNow();
    msgRoot_ = nullptr;
    if (ResManager* resources = ioo::resManager()) resources->UnLoadAsset(kMsgRootPath);
}

// Each caller passes its own cache slot. A missing or dead panel is looked up by name, which may
// create the message root; a failed lookup is tried again on the next call.
SceneObject* UIManager::MsgChild(Handle<SceneObject>& cached, std::string_view name) {
    if (Alive(cached)) return cached;
    Transform* root = MsgRoot();
    cached = root ? root->Owner().Child(name) : nullptr;
    return cached;
}

// With a positive delay the panel appears at once but its first child, the visible content, waits:
// a delay of 0.5 shows the content half a second later. Without a delay the content is left as it
// is.
void UIManager::ShowLoading(float delay) {
    SceneObject* loading = MsgChild(loadingLayer_, "LoadingPanel");
    if (!loading) return;
    loading->SetActive(true);
    if (delay <= 0) return;
    if (!Alive(loadingContainer_) && loading->GetTransform().ChildCount() > 0) {
        loadingContainer_ = &loading->GetTransform().Child(0).Owner();
    }
    if (!Alive(loadingContainer_)) return;
    loadingContainer_->SetActive(false);
    // Holds the content by handle, so nothing happens if it is destroyed during the wait.
    Later(Callback([content = loadingContainer_] {
              if (content) content->SetActive(true);
          }),
          delay);
}

void UIManager::HideLoading() {
    SceneObject* loading = MsgChild(loadingLayer_, "LoadingPanel");
    if (!loading) return;
    loading->SetActive(false);
    if (!Alive(loadingContainer_) && loading->GetTransform().ChildCount() > 0) {
        loadingContainer_ = &loading->GetTransform().Child(0).Owner();
    }
    // Turned back on even if a delayed showing has not come due, because a later ShowLoading
    // without a delay would not do so and would show an empty panel.
    if (Alive(loadingContainer_)) loadingContainer_->SetActive(true);
}

// The block is a switch, not a count: one EnableControl undoes any number of calls.
void UIManager::DisableControl() {
    if (SceneObject* panel = MsgChild(disableLayer_, "DisablePanel")) panel->SetActive(true);
}

void UIManager::EnableControl() {
    if (SceneObject* panel = MsgChild(disableLayer_, "DisablePanel")) panel->SetActive(false);
}

// Reports the blocking panel's own state: true while DisableControl's panel is up, false when it
// is down or absent.
bool UIManager::IsControlEnable() {
    SceneObject* panel = MsgChild(disableLayer_, "DisablePanel");
    return panel && panel->IsActiveSelf();
}

// Uses a panel of its own, so the EnableControl that ends a layer's or box's opening does not lift
// a block set here.
void UIManager::ManualDisableControl() {
    if (SceneObject* panel = MsgChild(manualDisableLayer_, "ManualDisablePanel")) panel->SetActive(true);
}

void UIManager::ManualEnableControl() {
    if (SceneObject* panel = MsgChild(manualDisableLayer_, "ManualDisablePanel")) panel->SetActive(false);
}

void UIManager::EnableManualDisableLayerStuck(bool enable) {
    if (SceneObject* panel = MsgChild(manualDisableLayer_, "ManualDisablePanel")) {
        if (StuckChecker* checker = panel->GetComponent<StuckChecker>()) checker->SetEnabled(enable);
    }
}

// Message boxes.

void UIManager::CreateMsgBox(const std::string& path, int depth, CallbackObject callback) {
    // Blocks input until the box arrives. Unlike CreateLayer it does not look for a box of the
    // same name or a load in progress, so equal boxes can queue behind one another.
    DisableControl();
    const std::string name = GetLayerName(path);
    const std::string resPath = BundleUtils::ResPath(path);
    BundleManager* bundles = ioo::bundleManager();
    if (!bundles) {
        EnableControl();
        Debugger::LogWarning("Prefab {} could not found!", resPath);
        return;
    }
    bundles->LoadAssetAsync(
        resPath, CallbackAsset(WhileAlive(this, [this, name, resPath, depth, callback](engine::Asset* asset) {
            OnMsgBoxLoaded(name, resPath, depth, asset, callback);
        })));
}

void UIManager::OnMsgBoxLoaded(const std::string& name, const std::string& resPath, int depth, engine::Asset* asset,
                               CallbackObject callback) {
    auto* prefab = dynamic_cast<engine::Template*>(asset);
    Transform* parent = UIParent();
    if (!prefab || !parent) {
        EnableControl();
        Debugger::LogWarning("Prefab {} could not found!", resPath);
        if (asset) ioo::bundleManager()->UnLoadAsset(resPath);
        return;
    }
    SceneObject& box = prefab->Instantiate(parent);
    box.GetTransform().SetLocalScale(Vector3(1));
    box.GetTransform().SetLocalPosition(Vector3(0));
    box.GetTransform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    box.SetName(name);
    Handle<SceneObject> kept = &box;
    // Recorded before the box is queued, since RemoveMsgBox reads the path back to release the
    // asset.
    if (MsgBox* msgBox = box.GetComponent<MsgBox>()) msgBox->SetResPath(resPath);
    AdapterDepth(box, depth);
    EnableControl();
    // A dead box left at the front would make the queue look occupied, and this one would be
    // parked behind nothing.
    Prune();
    // Only the front box is shown. Of two boxes opened in a row, the second waits at the parked
    // position until DestroyMsgBox removes the first.
    const bool first = msgBoxQueue_.empty();
    msgBoxQueue_.push_back(kept);
    if (first) {
        if (MsgBox* msgBox = box.GetComponent<MsgBox>()) msgBox->Show();
    } else {
        box.GetTransform().SetLocalPosition(kParked);
    }
    if (!kept || !callback) return;
    try {
        callback(kept);
    } catch (const std::exception& failure) {
        Debugger::LogError("{}", failure.what());
    }
}

// Takes any object inside the front box, such as a button, and closes that box. An object from a
// waiting box is refused, so boxes close in the order in which they were queued.
void UIManager::DestroyMsgBox(SceneObject* object) {
    if (!object) return;
    try {
        Prune();
        if (msgBoxQueue_.empty() || !IsInside(object, msgBoxQueue_.front())) {
            Debugger::LogError("Try to destroy an not top MessageBox");
            return;
        }
        Handle<SceneObject> head = msgBoxQueue_.front();
        msgBoxQueue_.pop_front();
        RemoveMsgBox(*head);
        // The next box may itself have been destroyed while it waited.
        Prune();
        if (!msgBoxQueue_.empty()) {
            SceneObject& next = *msgBoxQueue_.front();
            next.GetTransform().SetLocalPosition(Vector3(0));
            if (MsgBox* box = next.GetComponent<MsgBox>()) box->Show();
        }
    } catch (const std::exception& failure) {
        Debugger::LogError("{}", failure.what());
    }
}

// Leaves the queue alone; both callers take the box out of it first.
void UIManager::RemoveMsgBox(SceneObject& box) {
    const MsgBox* msgBox = box.GetComponent<MsgBox>();
    ReleaseLater(msgBox ? msgBox->ResPath() : std::string());
    box.Destroy();
}

void UIManager::DestroyAllMsgBox() {
    if (GameManager* boot = ioo::gameManager()) boot->SetPressedQuit(false);
    try {
        // The queue is emptied before any box goes, and no waiting box is brought forward in
        // between.
        const std::deque<Handle<SceneObject>> boxes = std::exchange(msgBoxQueue_, {});
        for (const Handle<SceneObject>& box : boxes) {
            if (Alive(box)) RemoveMsgBox(*box);
        }
    } catch (const std::exception& failure) {
        Debugger::LogError("{}", failure.what());
    }
}

// Tips.

MsgTips* UIManager::Tips() {
    // The component is reused only while its panel lives; once the message root has been replaced,
    // both are looked up again.
    if (msgTips_ && Alive(msgPanel_)) return msgTips_;
    SceneObject* panel = MsgChild(msgPanel_, "MsgPanel");
    msgTips_ = panel ? panel->GetComponent<MsgTips>() : nullptr;
    return msgTips_;
}

void UIManager::PopMsg(const std::string& text, int type, engine::Texture* texture) {
    // Without a message panel the text is dropped.
    if (MsgTips* tips = Tips()) tips->PopMsg(text, type, texture);
}

} // namespace tarsk
