-- The daily reward: claim it, or close the window. A claim on the third day also earns the streak bonus, whose box
-- waits behind the first.
RewardPanel = {}

function RewardPanel.OnInit()
    local go = RewardPanel.gameObject
    Screens.onTap(go, "bg/btnClose", function() Screens.ui():Backward(go) end)
    Screens.onTap(go, "bg/btnClaim", function()
        require("ui.Claimed").Spend(go, "bg/btnClaim")
        Screens.ask(Screens.notice, "Reward claimed", "100 coins are yours. See you tomorrow!", function()
            Screens.ui():PopMsg("+100 coins", 1)
        end)
        Screens.ask(Screens.notice, "Three days in a row", "A streak bonus of 1 gem is on its way.", function()
            Screens.ui():PopMsg("+1 gem", 1)
            Screens.ui():Backward(go)
        end)
    end)
end
