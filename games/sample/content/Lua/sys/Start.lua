-- The sample's start: the classes its screens use, and the home screen and the talk with the game server once the
-- client is ready.
import("Object")
import("Component")
import("SceneObject")
import("Transform")
import("EventListener")
import("Com.Orvel.Framework.Utils.ioo")
import("Com.Orvel.Framework.Manager.GameManager")
import("Com.Orvel.Framework.Manager.UIManager")
import("Com.Orvel.Framework.BaseLua")
import("MsgBox")
import("Toggle")
import("RoleManager")
import("Com.Orvel.Framework.Manager.MusicManager")
import("Com.Orvel.Framework.Manager.VideoManager")

local ioo = Com.Orvel.Framework.Utils.ioo

GameManager = {}

-- The screens' shared helpers.
Screens = {
    home = "Prefabs/Sample/MainUIPanel.prefab",
    reward = "Prefabs/Sample/RewardPanel.prefab",
    settings = "Prefabs/Sample/DialogPanel.prefab",
    providers = "Prefabs/Sample/ProvidersPanel.prefab",
    stage = "Prefabs/Sample/StagePanel.prefab",
    map = "Prefabs/Sample/Map/MapPanel.prefab",
    widgets = "Prefabs/Sample/WidgetsPanel.prefab",
    confirm = "Prefabs/CommonPrefabs/MsgBox_Ok_Cancel.prefab",
    notice = "Prefabs/CommonPrefabs/MsgBox_Ok.prefab",
}

function Screens.ui()
    return ioo.uiManager
end

-- Calls `action` when the child at `path` of `layer` is tapped.
function Screens.onTap(layer, path, action)
    local target = layer:Child(path)
    if target == nil then
        print("no such child: " .. path)
        return
    end
    Toolkit.EventListener.Get(target).onClick = function() action() end
end

-- A message box with a title and a text; `done` hears 1 for OK and 0 for cancel.
function Screens.ask(template, title, text, done)
    -- 1000 is the top band, where the client's own boxes go.
    Screens.ui():CreateMsgBox(template, 1000, function(go)
        local box = go:GetComponent("MsgBox")
        box:SetTitle(title)
        box:Init(text, function(result)
            if done then done(result) end
        end)
    end)
end

function g_StaticLuaScript()
    return { "net/Hosts", "sys/Splash", "sys/GlobalString", "ui/MainUIPanel", "ui/RewardPanel", "ui/DialogPanel", "ui/StagePanel",
             "ui/WidgetsPanel", "ui/GallerySparks", "map/MapPanel", "net/demo", "account/AccountPanel",
             "ui/ProvidersPanel",
             "delivery/Version", "ui/DeliveryPanel" }
end

function GameManager.OnInitOK()
    Splash.Then(function()
        Screens.ui():CreateLayer(Screens.home, false)
        NetDemo.Start()
        AccountPanel.Ready()
    end)
end

function Update(deltaTime, unscaledDeltaTime)
    Splash.Tick()
    StagePanel.Tick(deltaTime)
end

function LateUpdate() end
function FixedUpdate(fixedDeltaTime) end
function OnLevelWasLoaded(level) end
