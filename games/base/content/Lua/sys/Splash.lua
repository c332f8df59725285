-- The splash of the first scene: it shows the logo and then the health notice, and sets the boot object's
-- LogoShowEnd when it is over. This takes it away then, and runs what waits for it.
import("Object")
import("SceneObject")
import("World")
import("Com.Orvel.Framework.Manager.GameManager")
import("Com.Orvel.Framework.Utils.ioo")

Splash = Splash or { waiting = {} }

-- Calls `action` once the splash is over, at once when it is over already.
function Splash.Then(action)
    table.insert(Splash.waiting, action)
    Splash.Tick()
end

function Splash.Tick()
    local game = Com.Orvel.Framework.Utils.ioo.gameManager
    if game == nil or not game.LogoShowEnd then return end
    local panel = Engine.World.Find("StartPanel")
    if panel ~= nil then panel:Destroy() end
    local waiting = Splash.waiting
    Splash.waiting = {}
    for _, action in ipairs(waiting) do action() end
end
