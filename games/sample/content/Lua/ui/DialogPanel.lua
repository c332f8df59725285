-- The settings window. The back key asks it first, since it is a dialog.
DialogPanel = {}

function DialogPanel.OnInit()
    local go = DialogPanel.gameObject
    Screens.onTap(go, "bg/btnDone", function() DialogPanel.Close() end)
end

function DialogPanel.Close()
    Screens.ui():PopMsg("Settings saved", 0)
    Screens.ui():Backward(DialogPanel.gameObject)
end

function DialogPanel.OnEscapeKeyDown()
    DialogPanel.Close()
end
