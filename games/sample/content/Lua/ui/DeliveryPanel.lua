-- The content screen: the first-run pack that the client fetched, a hot update that brings newer scripts and then
-- starts them, and a file fetched on demand; each with its progress bar.
import("UpdateManager")
import("DownloadManager")
import("ProgressBar")
import("Slider")
import("Widget")
import("Label")
import("InputField")

DeliveryPanel = {}

local server = SampleHosts.content
local extra = "common/audios/voice/greeting.wav"

local function child(path)
    return DeliveryPanel.gameObject:Child(path)
end

local function show(row, text, progress)
    child(row .. "/status"):GetComponent("Label").text = text
    if progress then child(row .. "/bar"):GetComponent("Slider").value = progress end
end

local function showVersion()
    local version = child("version"):GetComponent("Label")
    version.text = DeliveryVersion.text
end

local function update()
    local manager = UpdateManager.Instance()
    manager.UpdateUri = server .. "update"
    show("update", "Asking the update server...", 0)
    manager:CheckUpdate(function(count, size)
        if count < 0 then return show("update", "The update server answered " .. count, 0) end
        if count == 0 and size < 0.01 then return show("update", "Up to date", 1) end
        show("update", string.format("%d files, %.2f MB", count, size), 0)
        manager:BeginHotUpdate(function(percent, done)
            if percent < 0 then return show("update", "The update failed: " .. percent, 0) end
            if percent < 100 then return show("update", string.format("%d%% · %.2f MB", percent, done), percent / 100) end
            show("update", "Installed; starting the new scripts", 1)
            -- The new scripts take over from a fresh start of the scripts.
            Com.Orvel.Framework.Utils.ioo.gameManager:DelayCall(function()
                Com.Orvel.Framework.Utils.ioo.gameManager:Reload()
            end, 0.8)
        end)
    end)
end

local function download()
    local manager = Com.Orvel.Framework.Utils.ioo.downloadManager
    manager.UpdateUri = server .. "download"
    local size = manager:GetSizeByDependency(extra)
    manager:StartDownload(extra, size, nil, function(_, progress)
        show("download", string.format("%.0f%% of %d KB", progress * 100, math.floor(size / 1024)), progress)
    end, function(_, code, message)
        show("download", "Failed (" .. code .. "): " .. message, 0)
    end, function()
        show("download", string.format("Downloaded, %d KB", math.floor(size / 1024)), 1)
        print("downloaded " .. extra)
    end)
end

function DeliveryPanel.OnInit()
    local go = DeliveryPanel.gameObject
    showVersion()
    local installed = UpdateManager.Instance():Exist("filelist")
    show("pack", installed and "Installed in the update folder" or "The package's own content", installed and 1 or 0)
    local downloads = Com.Orvel.Framework.Utils.ioo.downloadManager
    if downloads:Exist(extra) then
        show("download", "Already downloaded", 1)
    else
        show("download", "Not downloaded yet", downloads:GetDownloadProgress(extra))
    end
    show("update", "Version " .. DeliveryVersion.number .. " is running", DeliveryVersion.number > 1 and 1 or 0)
    Screens.onTap(go, "update/btn", update)
    Screens.onTap(go, "download/btn", download)
    Screens.onTap(go, "btnBack", function() Screens.ui():Backward(go) end)
    Screens.onTap(go, "btnTools", function() Screens.ui():CreateLayer(Screens.tools, false) end)
end

-- After the new scripts have started, the screens come back in their new form.
function GameManager.OnReload()
    GameManager.OnInitOK()
    Screens.ui():CreateLayer(Screens.delivery, false)
end

Screens.delivery = "Prefabs/Sample/DeliveryPanel.prefab"
Screens.tools = "Prefabs/Sample/TestDownload.prefab"

-- The download tools: their buttons call the panel's component; only the way back is the script's.
TestDownload = {}

function TestDownload.OnInit()
    local go = TestDownload.gameObject
    local downloads = Com.Orvel.Framework.Utils.ioo.downloadManager
    go:Child("obj1/input"):GetComponent("InputField").value = extra
    go:Child("obj1/inputSize"):GetComponent("InputField").value = tostring(downloads:GetSizeByDependency(extra))
    go:Child("check/input"):GetComponent("InputField").value = extra
    Screens.onTap(go, "btnBack", function() Screens.ui():Backward(go) end)
end
