-- The account window: sign in as a guest or with an account through the account screens, see the service's
-- announcement once signed in, buy the starter pack in the sandbox store and sign out. It opens from the home screen's
-- Account button.
import("Com.Orvel.Framework.Manager.SDKManager")
import("Com.Orvel.Framework.Manager.CustomLoginRet")
import("Com.Orvel.Framework.Manager.CustomPayRet")
import("Label")

AccountPanel = {}

local GUEST, ACCOUNT = 1, 2
local SANDBOX_STORE = 3
local template = "Prefabs/Sample/AccountPanel.prefab"
local signedIn = false
local shownName = nil
local orders = 0

local function sdk()
    return Com.Orvel.Framework.Utils.ioo.sdkManager
end

local function status()
    local go = AccountPanel.gameObject
    if go == nil then return end
    local text = "Not signed in"
    if signedIn then
        local kind = sdk().CurrentLoginSDKType == GUEST and "a guest" or "an account"
        text = "Signed in with " .. kind .. (shownName and (": " .. shownName) or "")
    end
    go:Child("bg/status"):GetComponent("Label").text = text
end

-- The facade answers the name of the current login here.
LoginPanel = {}
function LoginPanel.retLoginInUserOrvelCallback(name)
    shownName = name
    status()
end

-- The first announcement of the list, in a box.
function AccountPanel.OnAnnounce(json)
    local title, content = json:match('"title":"(.-)".-"content":"(.-)"')
    if title then Screens.ask(Screens.notice, title, content) end
end

-- Called once the scripts are ready: the facade's results come here from then on, and a player who signed in last
-- time is signed in again from the recent login, as the account screens keep it.
function AccountPanel.Ready()
    local facade = sdk()
    facade.onLogin = function(ret)
        signedIn = true
        shownName = nil
        facade:requestLoginInUserName()
        Screens.ui():PopMsg("Signed in", 0)
        facade:RequestAnnounce(1, "AccountPanel.OnAnnounce")
    end
    facade.onRecharge = function(ret)
        Screens.ui():PopMsg("Bought " .. tostring(ret.productID) .. " in the sandbox store", 0)
    end
    local recent = facade.CurrentLoginSDKType
    if recent == GUEST or recent == ACCOUNT then facade:chooseSDK(recent, 0) end
end

function AccountPanel.Open()
    Screens.ui():CreateLayer(template, true)
end

function AccountPanel.OnInit()
    local go = AccountPanel.gameObject
    Screens.onTap(go, "bg/btnGuest", function() sdk():chooseSDK(GUEST, 1) end)
    Screens.onTap(go, "bg/btnSignIn", function() sdk():chooseSDK(ACCOUNT, 1) end)
    Screens.onTap(go, "bg/btnBuy", function()
        if not signedIn then
            Screens.ui():PopMsg("Sign in first", 0)
            return
        end
        orders = orders + 1
        sdk():Purchase(SANDBOX_STORE, "starter.pack", "sample-order-" .. orders, "{}")
    end)
    Screens.onTap(go, "bg/btnSignOut", function()
        if not signedIn then return end
        sdk():Logout()
        signedIn = false
        shownName = nil
        status()
        Screens.ui():PopMsg("Signed out", 0)
    end)
    Screens.onTap(go, "bg/btnClose", function() AccountPanel.Close() end)
    status()
end

function AccountPanel.Close()
    Screens.ui():Backward(AccountPanel.gameObject)
end

function AccountPanel.OnEscapeKeyDown()
    AccountPanel.Close()
end
