-- The stage: the character idles, nods, closes her eyes, blushes and says hello, to the music; a tap changes her
-- dress and plays a cue; the movie plays once at the end of the show.
StagePanel = {}

local roles = nil
local music = nil
local elapsed = 0
local dress = "01"
-- What the show does at its times, in seconds from the stage's opening.
local show = {
    { at = 3, run = function() roles:StartMotionQueue("nod,nod") end },
    { at = 6, run = function() roles:StartMotionQueue("f1_link_01") end },
    { at = 8.5, run = function()
        roles.EyeClosed = false
        roles:StartMotionQueue("f1_link_03")
    end },
    { at = 9, run = function() roles.ShowShy = true end },
    { at = 11, run = function()
        if music.VoiceEnabled then roles:PlayVoice("hello") end
    end },
    { at = 14, run = function() Com.Orvel.Framework.Utils.ioo.videoManager:PlayFullScreenVideo("intro.mp4") end },
}
local next = 1

function StagePanel.OnInit()
    local go = StagePanel.gameObject
    roles = RoleManager.Instance()
    music = Com.Orvel.Framework.Utils.ioo.musicManager
    roles:AddRolePanel(go:Child("role").transform)
    roles:ChangeRole(0, "01," .. dress)
    roles:SetRoleVisible(true)
    music:AddVoice("hello", "voice/hello.wav")
    music:PlayMusic("theme.wav")
    elapsed = 0
    next = 1
    Screens.onTap(go, "bg", function()
        dress = dress == "01" and "02" or "01"
        roles:ChangeRole(0, "01," .. dress)
        music:PlaySound(nil, "sfx/click.wav", function(length) print("the cue lasts " .. length) end)
    end)
    Screens.onTap(go, "btnBack", function() Screens.ui():Backward(go) end)
end

function StagePanel.Tick(deltaTime)
    if roles == nil then return end
    elapsed = elapsed + deltaTime
    while show[next] and elapsed >= show[next].at do
        show[next].run()
        next = next + 1
    end
    roles:InvokeShyDisplay()
    roles:InvokeJewelryDisplay()
end

function StagePanel.Destroy()
    roles:Clear()
    music:StopMusic()
    roles = nil
end
