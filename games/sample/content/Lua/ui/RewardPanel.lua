-- The daily reward: claim it, or close the window.
RewardPanel = {}

function RewardPanel.OnInit()
    local go = RewardPanel.gameObject
    Screens.onTap(go, "bg/btnClose", function() Screens.ui():Backward(go) end)
    Screens.onTap(go, "bg/btnClaim", function()
        Screens.ask(Screens.notice, "Reward claimed", "100 coins are yours. See you tomorrow!", function()
            Screens.ui():PopMsg("+100 coins", 1)
            Screens.ui():Backward(go)
        end)
    end)
end
