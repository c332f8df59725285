-- The settings window. The back key asks it first, since it is a dialog.
DialogPanel = {}

-- The knob of a switch sits at the end that its state names.
-- A switch shows and stores one of the audio manager's switches.
local function follow(switch, name)
    local toggle = switch:GetComponent("Toggle")
    local knob = switch:Child("knob").transform
    local music = Com.Orvel.Framework.Utils.ioo.musicManager
    toggle.value = music[name]
    local function place()
        knob.localPosition = Vector3.New(toggle.value and 30 or -30, 0, 0)
        if music[name] ~= toggle.value then music[name] = toggle.value end
    end
    toggle.onChange = place
    place()
end

function DialogPanel.OnInit()
    local go = DialogPanel.gameObject
    follow(go:Child("bg/music/switch"), "MusicEnabled")
    follow(go:Child("bg/sound/switch"), "SoundEnabled")
    Screens.onTap(go, "bg/btnDone", function() DialogPanel.Close() end)
end

function DialogPanel.Close()
    Screens.ui():PopMsg("Settings saved", 0)
    Screens.ui():Backward(DialogPanel.gameObject)
end

function DialogPanel.OnEscapeKeyDown()
    DialogPanel.Close()
end
