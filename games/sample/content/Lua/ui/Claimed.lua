-- A reward's button once it is claimed: greyed at once, and deaf to taps until its window opens anew.
import("Com.Orvel.Framework.Utils.LuaHelper")
import("Com.Orvel.Framework.Utils.Util")
import("Button")

local Claimed = {}

function Claimed.Spend(layer, path)
    local target = layer:Child(path)
    local button = target and Com.Orvel.Framework.Utils.LuaHelper.GetComponent(target, "Toolkit.Button")
    if button ~= nil then Com.Orvel.Framework.Utils.Util.SetUIButtonState(button, 3) end
end

return Claimed
