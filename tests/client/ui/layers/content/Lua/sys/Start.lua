-- Layers that record every call the host makes into them. A test sets `hooks["A.OnInit"]` to run something in a call;
-- what it returns is the call's result.
import("Object")
import("Component")
import("SceneObject")
import("Com.Orvel.Framework.Utils.ioo")
import("Com.Orvel.Framework.Manager.UIManager")

calls = {}
hooks = {}

local functions = { "OnInit", "Start", "OnShow", "OnHide", "OnRefresh", "Destroy", "OnEscapeKeyDown",
    "SpecialReturn", "DestroyLoopRole", "ShowLotteryUIByReturn" }

for _, name in ipairs({ "A", "B", "C", "D", "LotteryDrawPanel", "PopItemPanel", "LoginPanel", "DialogPanel",
    "MainUIPanel" }) do
    local layer = {}
    for _, f in ipairs(functions) do
        layer[f] = function()
            calls[#calls + 1] = name .. "." .. f
            local hook = hooks[name .. "." .. f]
            if hook then return hook() end
        end
    end
    _G[name] = layer
end

function Open(name, isPop)
    Com.Orvel.Framework.Utils.ioo.uiManager:CreateLayer("Prefabs/Test/" .. name .. ".prefab", isPop)
end

GameManager = {}

function GameManager.OnWillInit(isPop)
    calls[#calls + 1] = "OnWillInit " .. tostring(isPop)
end

function g_StaticLuaScript() return {} end

function Update() end
function LateUpdate() end
function FixedUpdate() end
function OnLevelWasLoaded() end
