-- The settings window. The back key asks it first, since it is a dialog.
DialogPanel = {}

-- The knob of a switch sits at the end that its state names.
local function follow(switch)
    local toggle = switch:GetComponent("Toggle")
    local knob = switch:Child("knob").transform
    local function place() knob.localPosition = Vector3.New(toggle.value and 30 or -30, 0, 0) end
    toggle.onChange = place
    place()
end

function DialogPanel.OnInit()
    local go = DialogPanel.gameObject
    follow(go:Child("bg/music/switch"))
    follow(go:Child("bg/sound/switch"))
    Screens.onTap(go, "bg/btnDone", function() DialogPanel.Close() end)
end

function DialogPanel.Close()
    Screens.ui():PopMsg("Settings saved", 0)
    Screens.ui():Backward(DialogPanel.gameObject)
end

function DialogPanel.OnEscapeKeyDown()
    DialogPanel.Close()
end
