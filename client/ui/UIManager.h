#pragma once

#include "client/core/Callbacks.h"

#include <deque>
#include <map>

namespace tarsk {

namespace toolkit {
class EventCamera;
class Root;
} // namespace toolkit

class MsgTips;

/// The game's screens: a stack of layers, each a template copied under the object tagged "Gui" and driven by the
/// script table of its name through its `BaseLua`; the message-box queue; and the message root with the loading
/// panel, the two input-blocking panels and the tips. The boot chain adds it to the boot object, which it lives as
/// long as; it owns the layers and boxes and gives their templates back three seconds after each goes.
///
/// A layer's name is its template's file name without folder and extension. The first entry of the stack is the root
/// layer, the last the top. A full layer hides every layer beneath; a pop-up leaves the pop-ups beneath it and the
/// first full layer under them as they are, and sits 20 panel depths above the layer under it.
///
/// Whatever a layer's script does inside the calls that the stack makes, even opening or closing layers, the stack
/// stays consistent: a layer destroyed from outside simply drops out of it. Main thread only.
class UIManager final : public Component {
public:
    /// The depth bands of the screen, as panel depths. The program's own message boxes use `Top`.
    enum class LayerDepth {
        Normal = 0,
        Pop = 100,
        Low = 200,
        MsgBox_Low = 500,
        Notice = 600,
        MsgBox_Medium = 700,
        Loading = 800,
        MsgBox_High = 900,
        Guide = 980,
        Top = 1000
    };

    static constexpr std::string_view kMsgRootPath = "Prefabs/CommonPrefabs/Msg.prefab";

    /// The UI root tagged "MainGui", the event camera below it, and the layer parent tagged "Gui"; each found once and
    /// kept while it lives.
    toolkit::Root* UIRoot();
    toolkit::EventCamera* UICamera();
    Transform* UIParent();

    int LayerCount();
    /// None when the stack is empty.
    SceneObject* Top();
    SceneObject* Root();
    /// Exactly one layer is open.
    bool InRoot() { return LayerCount() == 1; }
    /// The active object "LoopTaskSelectRole" while any layer is open.
    SceneObject* LoopTaskPanel();
    /// Made on first use.
    Transform* MsgRoot();
    /// 1 is the top, or the root; none outside 1 to the count.
    SceneObject* TopN(int n);
    SceneObject* RootN(int n);
    /// From 0 at the root.
    SceneObject* GetLayer(int index);
    /// These take a layer name or a template path.
    bool HasLayer(const std::string& name);
    bool InLayer(const std::string& name);
    bool IsRootLayer(const std::string& name);
    /// The layer or message box that holds the object: the direct child of the layer parent above it.
    SceneObject* GetUIOfObject(SceneObject* object);

    /// Opens a layer, or raises and initialises again the one of that name. Input is blocked while its template
    /// loads, until the next frame after a full layer opens or 0.3 s after a pop-up does. `callback` gets the layer;
    /// it is not called when the template is missing or still loading for an earlier request.
    void CreateLayer(const std::string& path, bool isPop, CallbackObject callback);
    /// Closes the top layer when given it or something inside it, and refreshes the one beneath; given a lower
    /// layer, closes everything above it and then it. Gives the new top; none when nothing closed.
    SceneObject* Backward(SceneObject* source);
    /// Closes every layer above the named one and refreshes it. Gives it; none when it is not open or only one
    /// layer is.
    SceneObject* BackTo(const std::string& name);
    void BacktoRoot();
    /// Takes one layer off the stack and destroys it, without showing or refreshing any other.
    void DestroyLayer(SceneObject* layer);
    void DestroyLayer(const std::string& path);
    /// Makes `object` a pop-up driven by the script table of the path's name, outside the stack.
    void AddBaseLua(SceneObject* object, const std::string& path);
    /// Runs the script destroy step of an open layer and leaves its object.
    void DestroyBaseLua(const std::string& path);

    void CreateMsgRoot();
    /// At once; the next use makes a new one.
    void DestroyMsgRoot();
    /// With a delay above 0 the panel's content shows only after it. No count: any hide hides.
    void ShowLoading(float delay);
    void HideLoading();
    /// Blocks and unblocks input. No count: the first unblock ends it, whoever blocked.
    void DisableControl();
    void EnableControl();
    /// True while input is blocked.
    bool IsControlEnable();
    /// A second blocking panel of the scripts' own, with a watchdog against a player stuck behind it.
    void ManualDisableControl();
    void ManualEnableControl();
    void EnableManualDisableLayerStuck(bool enable);

    /// Loads a message box, shows it when no other is queued and parks it out of view otherwise. `callback` gets
    /// the box, already opening when it is the first.
    void CreateMsgBox(const std::string& path, int depth, CallbackObject callback);
    /// Removes the shown box, given it or something inside it, and shows the next.
    void DestroyMsgBox(SceneObject* object);
    /// Removes every box without results, and lets the exit confirmation be asked for again.
    void DestroyAllMsgBox();
    int MsgBoxCount() const { return static_cast<int>(msgBoxQueue_.size()); }
    /// A floating tip in a style of the tip template; none for the texture keeps the style's icon.
    void PopMsg(const std::string& text, int type, engine::Texture* texture);

    /// The file name without folder and extension.
    static std::string GetLayerName(std::string_view path);
    SceneObject* GetLayerByName(const std::string& name);
    /// Sets the depth of the object's first panel and moves the others below it by as much.
    static void AdapterDepth(SceneObject& object, int depth);

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.UIManager", Extends<Component>);
        type.Property("UIRoot", &UIManager::UIRoot);
        type.Property("UICamera", &UIManager::UICamera);
        type.Property("UIParent", &UIManager::UIParent);
        type.Property("LayerCount", &UIManager::LayerCount);
        type.Property("Top", &UIManager::Top);
        type.Property("Root", &UIManager::Root);
        type.Property("InRoot", &UIManager::InRoot);
        type.Property("LoopTaskPanel", &UIManager::LoopTaskPanel);
        type.Property("MsgRoot", &UIManager::MsgRoot);
        type.Method("TopN", &UIManager::TopN);
        type.Method("RootN", &UIManager::RootN);
        type.Method("GetLayer", &UIManager::GetLayer);
        type.Method("HasLayer", &UIManager::HasLayer);
        type.Method("InLayer", &UIManager::InLayer);
        type.Method("IsRootLayer", &UIManager::IsRootLayer);
        type.Method("GetUIOfObject", &UIManager::GetUIOfObject);
        type.Method("CreateLayer", &UIManager::CreateLayer, Omittable{1});
        type.Method("Backward", &UIManager::Backward);
        type.Method("BackTo", &UIManager::BackTo);
        type.Method("BacktoRoot", &UIManager::BacktoRoot);
        type.Method("DestroyLayer", Overload<SceneObject*>(&UIManager::DestroyLayer));
        type.Method("DestroyLayer", Overload<const std::string&>(&UIManager::DestroyLayer));
        type.Method("AddBaseLua", &UIManager::AddBaseLua);
        type.Method("DestroyBaseLua", &UIManager::DestroyBaseLua);
        type.Method("CreateMsgRoot", &UIManager::CreateMsgRoot);
        type.Method("DestroyMsgRoot", &UIManager::DestroyMsgRoot);
        type.Method("ShowLoading", &UIManager::ShowLoading, Omittable{1});
        type.Method("HideLoading", &UIManager::HideLoading);
        type.Method("DisableControl", &UIManager::DisableControl);
        type.Method("EnableControl", &UIManager::EnableControl);
        type.Method("IsControlEnable", &UIManager::IsControlEnable);
        type.Method("ManualDisableControl", &UIManager::ManualDisableControl);
        type.Method("ManualEnableControl", &UIManager::ManualEnableControl);
        type.Method("EnableManualDisableLayerStuck", &UIManager::EnableManualDisableLayerStuck);
        type.Method("CreateMsgBox", &UIManager::CreateMsgBox, Omittable{1});
        type.Method("DestroyMsgBox", &UIManager::DestroyMsgBox);
        type.Method("DestroyAllMsgBox", &UIManager::DestroyAllMsgBox);
        type.Method("PopMsg", &UIManager::PopMsg, Omittable{1});
    }
    friend EnumType DescribeEnum(LayerDepth) {
        using enum LayerDepth;
        return {"Com.Orvel.Framework.Manager.UIManager.LayerDepth",
                {{"Normal", Normal},
                 {"Pop", Pop},
                 {"Low", Low},
                 {"MsgBox_Low", MsgBox_Low},
                 {"Notice", Notice},
                 {"MsgBox_Medium", MsgBox_Medium},
                 {"Loading", Loading},
                 {"MsgBox_High", MsgBox_High},
                 {"Guide", Guide},
                 {"Top", Top}}};
    }

    /// The steps of the stack, for the scripts' own calls and the back key.
    void LoadLayer(bool isPop, const std::string& resPath);
    void ShowLayer(SceneObject& layer);
    void HideLayer(SceneObject& layer);
    void RefreshLayer(SceneObject& layer);
    void OnEscapeKeyDown(SceneObject* layer);
    bool OnEscapeKeyDownInterface(SceneObject* layer);

private:
    void Awake() override;
    void Update() override;

    /// Screens fit the device's design size, by its width on a tall screen when the boot object asks for it.
    void FitRoots();
    /// Forgets the layers and boxes that were destroyed behind the stack's back.
    void Prune();
    void OnBackKey();
    /// The message root's child of that name, looked up once per root.
    SceneObject* MsgChild(Handle<SceneObject>& cached, std::string_view name);
    MsgTips* Tips();
    /// Through the boot object, which outlives layers; on this component where there is none.
    void Later(Callback callback, float delay);
    Routine CallLater(Callback callback, float delay);
    /// Gives a template back, three seconds from now.
    void ReleaseLater(const std::string& resPath);
    void OnLayerLoaded(const std::string& name, const std::string& resPath, bool isPop, engine::Asset* asset,
                       CallbackObject callback);
    void OnMsgBoxLoaded(const std::string& name, const std::string& resPath, int depth, engine::Asset* asset,
                        CallbackObject callback);
    void RemoveMsgBox(SceneObject& box);
    bool IsInside(SceneObject* object, SceneObject* layer) const;

    Handle<toolkit::Root> uiRoot_;
    Handle<toolkit::EventCamera> uiCamera_;
    Handle<Transform> uiParent_;
    std::map<std::string, Handle<SceneObject>, std::less<>> layerDict_;
    std::vector<Handle<SceneObject>> layerList_;
    std::deque<Handle<SceneObject>> msgBoxQueue_;
    Handle<SceneObject> msgRoot_;
    Handle<SceneObject> loadingLayer_;
    Handle<SceneObject> loadingContainer_;
    Handle<SceneObject> disableLayer_;
    Handle<SceneObject> manualDisableLayer_;
    Handle<SceneObject> msgPanel_;
    Handle<MsgTips> msgTips_;
};

} // namespace tarsk
