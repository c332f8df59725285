import("Object")
import("Component")
import("Com.Orvel.Framework.Utils.ioo")
import("Com.Orvel.Framework.Manager.UIManager")
import("MsgBox")

GameManager = {}
function g_StaticLuaScript() return { "sys/Splash" } end
function GameManager.OnInitOK()
    local ui = Com.Orvel.Framework.Utils.ioo.uiManager
    ui:CreateMsgBox("Prefabs/CommonPrefabs/MsgBox_Ok.prefab", 1000, function(go)
        local box = go:GetComponent("MsgBox")
        box:SetTitle("Hello")
        box:Init("My first game runs on Tarsk.", function() print("Hello, player") end)
    end)
end
function Update() Splash.Tick() end
function LateUpdate() end
function FixedUpdate() end
function OnLevelWasLoaded() end
