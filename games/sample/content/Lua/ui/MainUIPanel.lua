-- The home screen: the daily reward, a button for each of the sample's screens, the settings, a few tips and the way
-- out.
MainUIPanel = {}

local tips = {
    "The chest refills at midnight",
    "Tap a reward to see what it holds",
    "The back key closes the top window",
}

function MainUIPanel.OnInit()
    local go = MainUIPanel.gameObject
    Screens.onTap(go, "btnReward", function() Screens.ui():CreateLayer(Screens.reward, true) end)
    Screens.onTap(go, "btnWidgets", function() Screens.ui():CreateLayer(Screens.widgets, false) end)
    Screens.onTap(go, "btnSettings", function() Screens.ui():CreateLayer(Screens.settings, true) end)
    Screens.onTap(go, "btnProviders", function() Screens.ui():CreateLayer(Screens.providers, true) end)
    Screens.onTap(go, "btnStage", function() Screens.ui():CreateLayer(Screens.stage, false) end)
    Screens.onTap(go, "btnMap", function() Screens.ui():CreateLayer(Screens.map, false) end)
    Screens.onTap(go, "btnAccount", function() AccountPanel.Open() end)
    Screens.onTap(go, "btnContent", function() Screens.ui():CreateLayer(Screens.delivery, false) end)
    Screens.onTap(go, "btnTip", function()
        for _, text in ipairs(tips) do Screens.ui():PopMsg(text, 0) end
    end)
    Screens.onTap(go, "btnLeave", function()
        Screens.ask(Screens.confirm, "Leave Tarsk?", "Your journey is saved. Come back soon!", function(result)
            if result == 1 then Com.Orvel.Framework.Utils.ioo.gameManager:QuitApp() end
        end)
    end)
end

function MainUIPanel.OnRefresh()
    print("home refreshed")
end

-- Asked before the back key closes a window above the home screen; true would keep it open.
function MainUIPanel.OnEscapeKeyDown()
    return false
end
