-- The widget gallery: a list of a thousand entries, a carousel of pages, bars and counters, and a map strip, each
-- under a tab.
import("Label")
import("UILoopScrollView")
import("DraggablePage")
import("UIProgressEx")
import("UILabelEx")
import("UICDSlider")
import("StageItem")
import("CenterOnChild")

WidgetsPanel = {}

local kEntries = 1000
local kPages = 8

local function text(go, path, value)
    go:Child(path):GetComponent("Label").text = value
end

local function fillList(go)
    local list = go:Child("list"):GetComponent("UILoopScrollView")
    list.OnItemInit = function(item, index)
        text(item, "label", string.format("Entry %d", index + 1))
        text(item, "value", string.format("%d pts", (index * 37) % 1000))
    end
    local keys = {}
    for i = 1, kEntries do keys[i] = "entry" .. i end
    list:Init(keys)
end

local function fillPages(go)
    local carousel = go:Child("pages/carousel"):GetComponent("DraggablePage")
    carousel.initialize = function(page, index)
        if index < 0 or index >= kPages then return false end
        text(page, "number", tostring(index + 1))
        text(go, "pages/where", string.format("%d / %d", carousel.index + 1, kPages))
        return true
    end
    carousel:ShowPage(0)
    Screens.onTap(go, "pages/prev", function() carousel:Move(-1) end)
    Screens.onTap(go, "pages/next", function() carousel:Move(1) end)
end

local function fillBars(go)
    local health = go:Child("bars/health"):GetComponent("UIProgressEx")
    local energy = go:Child("bars/energy"):GetComponent("UIProgressEx")
    health:SetProgressPercent(0, 0.1)
    energy:SetProgressPercent(0.4, 1.5)
    Screens.onTap(go, "bars/more", function() health:SetProgressPercentLoop(0.25, 0.6) end)
    Screens.onTap(go, "bars/less", function() health:SetProgressPercentLoop(-0.25, 0.6) end)
    local gold = go:Child("bars/gold/amount"):GetComponent("UILabelEx")
    Screens.onTap(go, "bars/count", function() gold:SetProgressText(350, 1.2) end)
    local cooldown = go:Child("bars/cooldown/fill"):GetComponent("UICDSlider")
    Screens.onTap(go, "bars/cool", function() cooldown:StartCD(1, 0, 3) end)
end

local function fillMap(go)
    local stages = go:Child("map/strip/stages"):GetComponent("CenterOnChild")
    stages.onCenter = function(stage)
        if stage == nil then return end
        local item = stage:GetComponent("StageItem")
        text(go, "map/chosen", string.format("Stage %d", item.mainlineID))
    end
end

function WidgetsPanel.OnInit()
    local go = WidgetsPanel.gameObject
    Screens.onTap(go, "btnBack", function() Screens.ui():Backward(go) end)
    fillList(go)
    fillPages(go)
    fillBars(go)
    fillMap(go)
    GallerySparks.Show(go:Child("list"))
end

function WidgetsPanel.Destroy()
    GallerySparks.Hide()
end

function WidgetsPanel.OnEscapeKeyDown()
    Screens.ui():Backward(WidgetsPanel.gameObject)
end
