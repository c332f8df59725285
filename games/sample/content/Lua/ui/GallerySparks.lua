-- Sparks that rise from the gallery's list and scroll with its rows, cut off where the list's window ends.
import("Template")
import("Com.Orvel.Framework.Manager.ResManager")

local ioo = Com.Orvel.Framework.Utils.ioo

GallerySparks = {}

local path = "Prefabs/Sample/GallerySparks.prefab"
local shown = false

function GallerySparks.Show(list)
    ioo.resManager:LoadAsset(path):Instantiate(list.transform)
    shown = true
end

-- The sparks go with the list; the template is given back.
function GallerySparks.Hide()
    if shown then ioo.resManager:UnLoadAsset(path) end
    shown = false
end
