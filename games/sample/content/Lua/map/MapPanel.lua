-- The meadow walk: a map to walk by tapping the path, with a camera that follows, a lantern that notices the walker,
-- a camp fire that burns down, an old-film look and a pause over a blurred picture of the map.
import("Template")
import("Label")
import("Camera")
import("Time")
import("Com.Orvel.Framework.Manager.ResManager")
import("Com.Orvel.Framework.Scene.SceneManager")
import("Com.Orvel.Framework.Scene.Scene")
import("Com.Orvel.Framework.Scene.RoleController")
import("InitRT")
import("FireFade")
import("MemoryEffectManager")

local ioo = Com.Orvel.Framework.Utils.ioo

MapPanel = {}

local paths = {
    root = "Prefabs/Sample/Map/SceneRoot.prefab",
    map = "Prefabs/Sample/Map/Meadow.prefab",
    walker = "Prefabs/Sample/Map/Walker.prefab",
    pause = "Prefabs/Sample/Map/MapPause.prefab",
}
local loaded = {}

local function make(path, parent)
    loaded[#loaded + 1] = path
    return ioo.resManager:LoadAsset(path):Instantiate(parent)
end

local function setLabel(button, text)
    button:Child("label"):GetComponent("Label").text = text
end

-- The map goes up before the walker, who finds it as he wakes.
local function buildWorld()
    MapPanel.root = make(paths.root)
    local manager = MapPanel.root:GetComponent("Com.Orvel.Framework.Scene.SceneManager")
    MapPanel.map = make(paths.map, MapPanel.root.transform)
    manager.Scene = MapPanel.map:GetComponent("Com.Orvel.Framework.Scene.Scene")
    MapPanel.walker = make(paths.walker, MapPanel.map.transform)
    manager:SetCameraPosition(MapPanel.walker.transform.position)
end

local function pause()
    local capture = MapPanel.root:Child("camera/snapshot"):GetComponent("InitRT")
    capture.onRender = function()
        Screens.ui():CreateMsgBox(paths.pause, 700, function(go)
            local box = go:GetComponent("MsgBox")
            box:SetTitle("Paused")
            box:Init("The meadow waits for you", function() Engine.Time.timeScale = 1 end)
        end)
    end
    Engine.Time.timeScale = 0
    capture.enabled = true
end

local function toggleFilm(button)
    local film = MapPanel.root:Child("camera"):GetComponent("MemoryEffectManager")
    film.enabled = not film.enabled
    setLabel(button, film.enabled and "In colour" or "Old film")
end

-- Each tap takes the fire one level down, and after the last one lights it again.
local function burnDown(button)
    local fire = MapPanel.map:Child("campfire"):GetComponent("FireFade")
    fire.level = fire.level > 0 and fire.level - 1 or 3
    fire.enabled = true
    setLabel(button, fire.level == 0 and "Light fire" or "Burn down")
end

function MapPanel.OnInit()
    local go = MapPanel.gameObject
    buildWorld()
    Screens.onTap(go, "bar/btnBack", function() Screens.ui():Backward(go) end)
    Screens.onTap(go, "bar/btnPause", pause)
    local film = go:Child("bar/btnFilm")
    Screens.onTap(go, "bar/btnFilm", function() toggleFilm(film) end)
    local fire = go:Child("bar/btnFire")
    Screens.onTap(go, "bar/btnFire", function() burnDown(fire) end)
end

function MapPanel.Destroy()
    Engine.Time.timeScale = 1
    if MapPanel.root then Engine.Object.Destroy(MapPanel.root) end
    MapPanel.root = nil
    for _, path in ipairs(loaded) do ioo.resManager:UnLoadAsset(path) end
    loaded = {}
end

-- The walker's chosen spot, as a tap sets it.
function SetRoleStandPos(x)
    print(string.format("walking to %.2f", x))
end

-- A trigger of the map was entered or left.
function broadcastMsg(event, name, other)
    print(event .. " " .. name .. " by " .. other.name)
    if event == "OnEnterTrigger" and name == "Lantern" then
        Screens.ui():PopMsg("The lantern glows as you pass", 0)
    end
end

-- An animation event for a layer's function.
function broadcastMsgTo(layer, name, param, source)
    local table = layer and _G[layer.name]
    if table and table[name] then table[name](param, source) end
    print("animation event " .. tostring(param) .. " from " .. source.name)
end
