-- The window of outside sign-ins: sign-in through a provider or as a guest, keeping a guest with a Facebook account, sharing a
-- screenshot to Twitter and the two notification switches, which schedule a reminder while they are on.
import("Com.Orvel.Framework.Manager.SDKManager")
import("Com.Orvel.Framework.Manager.CustomLoginRet")
import("Com.Orvel.Framework.Manager.Global_Data")
import("Com.Orvel.Framework.Utils.CaptureScreenshot")
import("LocalNotification")
import("TimeSpan")
import("DelegateFactory")
import("Label")

ProvidersPanel = {}

local Push = Com.Orvel.Framework.Manager.Global_Data
local reminders = {
    -- Switch number, the reminder's id, its delay and its text.
    day = { 1, 101, TimeSpan.FromMinutes(4 * 60), "The chest has refilled" },
    night = { 2, 102, TimeSpan.FromMinutes(12 * 60), "Your traveller is resting" },
}

local function sdk()
    return Com.Orvel.Framework.Utils.ioo.sdkManager
end

local function status(text)
    local go = ProvidersPanel.gameObject
    if go ~= nil then go:Child("bg/status"):GetComponent("Label").text = text end
end

-- The account service's own account for a provider's login, as the game server would know the player.
local function serviceAccount(ret)
    local form = string.format('{"platform_type":%d,"orvel_id":"%s","orvel_token":"%s"}', ret.platformType,
        ret.openId, ret.openKey)
    sdk():thirdPlatformLogin(form, DelegateFactory.Com_Orvel_Framework_Manager_SDKManager_JsonCallback(function(json)
        local kqid = string.match(json, '"kqid":"?(%w+)')
        if kqid then status("Signed in: account " .. kqid) end
    end))
end

-- The account window's own result handler comes back as this window closes.
local previous = nil

function ProvidersPanel.Watch()
    previous = sdk().onLogin
    sdk().onLogin = DelegateFactory.Com_Orvel_Framework_Manager_SDKManager_OnLogin(function(ret)
        if ret.platformType >= 51 then
            status("Signed in with " .. (ret.platformType == 51 and "Facebook" or "Google") .. "…")
            serviceAccount(ret)
        else
            status("Signed in: account " .. ret.openId)
        end
    end)
end

-- Every bind ends here; a kept one becomes the login of the next start.
GuestBindPanel = GuestBindPanel or {}
function GuestBindPanel.bindGuestLoginInformation(platform, id, token, message)
    if platform == 0 then
        Screens.ui():PopMsg(message or "The bind did not happen", 1)
        return
    end
    sdk():setGuestBindAccountStatus(true, platform, id or "", token or "")
    Screens.ui():PopMsg("This guest is kept with your Facebook account", 1)
    status("Guest kept with Facebook")
end

local function follow(name)
    local number, id, delay, text = unpack(reminders[name])
    local switch = ProvidersPanel.gameObject:Child("bg/" .. name .. "/switch")
    local toggle = switch:GetComponent("Toggle")
    local knob = switch:Child("knob").transform
    toggle.value = Push.getPushState(number) == 1
    local function place()
        knob.localPosition = Vector3.New(toggle.value and 30 or -30, 0, 0)
        if (Push.getPushState(number) == 1) == toggle.value then return end
        Push.setPushState(number, toggle.value)
        if toggle.value then
            LocalNotification.SendNotification(id, delay, "Tarsk", text, Color.New(0.25, 0.65, 0.63, 1), true, true,
                true, "")
        else
            LocalNotification.CancelNotification(id)
        end
    end
    toggle.onChange = place
    place()
end

function ProvidersPanel.OnInit()
    local go = ProvidersPanel.gameObject
    ProvidersPanel.Watch()
    if sdk().CurrentLoginSDKType ~= 0 then status("Signed in before; sign in again to continue") end
    Screens.onTap(go, "bg/btnFacebook", function() sdk():chooseSDK(51, 1) end)
    Screens.onTap(go, "bg/btnGoogle", function() sdk():chooseSDK(52, 1) end)
    Screens.onTap(go, "bg/btnGuest", function() sdk():chooseSDK(1, 1) end)
    Screens.onTap(go, "bg/btnBind", function()
        if not sdk().IsGuestLogin then
            Screens.ui():PopMsg("Play as a guest first", 1)
        else
            sdk():guestBindAccount(5, "")
        end
    end)
    Screens.onTap(go, "bg/btnShare", function()
        Com.Orvel.Framework.Utils.CaptureScreenshot.CaptureScreen(function(path)
            sdk():Share(2, "My journey in Tarsk", path, "tarsk")
        end)
    end)
    follow("day")
    follow("night")
    Screens.onTap(go, "bg/btnDone", function() Screens.ui():Backward(go) end)
end

function ProvidersPanel.Destroy()
    if previous ~= nil then sdk().onLogin = previous end
    previous = nil
end

function ProvidersPanel.OnEscapeKeyDown()
    Screens.ui():Backward(ProvidersPanel.gameObject)
end
