#!/usr/bin/env python3
"""Makes the sample's window of outside sign-ins, ../content/i6/Prefabs/Sample/ProvidersPanel.prefab, in the look of the settings
window: sign-in through a provider, a guest's bind, a shared screenshot and the two notification switches. Run it
again after a change and commit what it writes."""
import copy
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PREFABS = os.path.join(HERE, "..", "content", "i6", "Prefabs", "Sample")
FONT = "common/fonts/ui.ttc"
ATLAS = "common/ui/ui.atlas"
INK = "#2b2f3a"
TEAL = "#3fa7a0"
BLUE = "#3b5998"
RED = "#d2583c"


def label(name, text, y, size=30, width=540, colour=INK, x=0, pivot=None):
    component = {"type": "Label", "font": FONT, "text": text, "fontSize": size, "width": width,
                 "height": size + 14, "alignment": "Left" if pivot else "Center",
                 "overflowMethod": "ShrinkContent", "color": colour, "depth": 7}
    if pivot:
        component["pivot"] = pivot
    return {"name": name, "position": [x, y, 0], "components": [component]}


def button(name, text, y, colour):
    return {"name": name, "position": [0, y, 0],
            "components": [{"type": "SpriteWidget", "atlas": ATLAS, "spriteName": "round", "width": 500, "height": 84,
                            "color": colour, "depth": 6, "spriteType": "Sliced"},
                           {"type": "BoxCollider", "size": [500, 84, 1]},
                           {"type": "Button"}],
            "children": [label("label", text, 0, 30, 470, "#ffffff")]}


def switch_row(dialog, name, text, y):
    """A row like the settings' music row, with its own name in the toggle's reference."""
    row = copy.deepcopy(next(c for c in dialog["children"][2]["children"] if c["name"] == "music"))
    row["name"] = name
    row["position"] = [0, y, 0]
    row["children"][0]["components"][0]["text"] = text
    toggle = next(c for c in row["children"][1]["components"] if c["type"] == "Toggle")
    toggle["activeSprite"] = f"#bg/{name}/switch/on"
    toggle["value"] = False
    return row


def main():
    with open(os.path.join(PREFABS, "DialogPanel.prefab"), encoding="utf-8") as source:
        dialog = json.load(source)
    panel = copy.deepcopy(dialog)
    panel["name"] = "ProvidersPanel"
    dim, frame, bg = panel["children"]
    frame["components"][0].update(width=680, height=1100)
    bg["components"][0].update(width=620, height=1040)
    bg["children"] = [
        label("title", "Connect", 455, 42, 560),
        label("status", "Not signed in", 385, 26, 560, "#6b7080"),
        button("btnFacebook", "Sign in with Facebook", 290, BLUE),
        button("btnGoogle", "Sign in with Google", 190, RED),
        button("btnGuest", "Play as a guest", 90, "#8a8f9c"),
        button("btnBind", "Keep this guest with Facebook", -10, TEAL),
        button("btnShare", "Share a screenshot", -110, TEAL),
        switch_row(dialog, "day", "Daytime notices", -215),
        switch_row(dialog, "night", "Night notices", -300),
        button("btnDone", "Done", -420, INK),
    ]
    with open(os.path.join(PREFABS, "ProvidersPanel.prefab"), "w", encoding="utf-8") as out:
        json.dump(panel, out, indent=2, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    main()
