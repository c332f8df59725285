-- The sample's account: the account screens sign the player in, as a guest or with an account of the service, and
-- the first announcement greets whoever signed in.
import("Com.Orvel.Framework.Manager.SDKManager")
import("Com.Orvel.Framework.Manager.CustomLoginRet")

AccountDemo = {}

local ioo = Com.Orvel.Framework.Utils.ioo

function AccountDemo.Open()
    local sdk = ioo.sdkManager
    sdk.onLogin = function(ret)
        print("signed in as " .. tostring(ret.openId))
        Screens.ui():PopMsg("Signed in", 0)
        sdk:RequestAnnounce(0, "AccountDemo.OnAnnounce")
    end
    -- Without forcing, the screens sign in by themselves when a recent account is stored.
    sdk:chooseSDK(2, 0)
end

-- The announcements as the service lists them: {"ret": 0, "list": [{"title": ..., "content": ...}]}.
function AccountDemo.OnAnnounce(json)
    local title, text = string.match(json, '"title"%s*:%s*"([^"]*)".-"content"%s*:%s*"([^"]*)"')
    print("announcement " .. tostring(title))
    if title then Screens.ask(Screens.notice, title, text) end
end
