#!/usr/bin/env python3
"""Writes the templates and the glow of the sample's widget gallery: a long list with a clipped glow, a carousel, bars
and counters, and a map strip, each under a tab. Run from this folder; the files go under ../content."""
import json
import math
import os
import struct
import sys
import zlib

ATLAS = "common/ui/ui.atlas"
FONT = "common/fonts/ui.ttc"
CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def sprite(name, width, height, color, depth, sliced=False, **more):
    fields = {"type": "SpriteWidget", "atlas": ATLAS, "spriteName": name, "width": width, "height": height,
              "color": color, "depth": depth}
    if sliced:
        fields["spriteType"] = "Sliced"
    fields.update(more)
    return fields


def label(text, size, width, height, color, depth, **more):
    fields = {"type": "Label", "font": FONT, "text": text, "fontSize": size, "width": width, "height": height,
              "alignment": "Center", "overflowMethod": "ShrinkContent", "color": color, "depth": depth}
    fields.update(more)
    return fields


def node(name, position=(0, 0), components=(), children=(), **more):
    made = {"name": name, "position": [position[0], position[1], 0], "components": list(components)}
    if children:
        made["children"] = list(children)
    made.update(more)
    return made


def button(name, position, text, width, height, color, depth, text_color="#f7f3ea", size=28):
    return node(name, position, [sprite("round", width, height, color, depth, sliced=True),
                                 {"type": "BoxCollider", "size": [width, height, 1]},
                                 {"type": "Button", "duration": 0.1}],
                [node("label", (0, 0), [label(text, size, width - 20, height - 12, text_color, depth + 1)])])


TABS = ["List", "Pages", "Bars", "Map"]


def list_tab():
    # A list of a thousand entries that keeps one window of rows, and a glow that scrolls with them, clipped by the
    # list's panel like the rows around it.
    return node("list", (0, -40), [
        {"type": "Panel", "depth": 1, "clipping": "SoftClip", "baseClipRegion": [0, 0, 640, 820],
         "clipSoftness": [0, 24]},
        {"type": "ScrollView", "movement": "Vertical"},
        {"type": "UILoopScrollView", "dir": "Down_to_Up", "itemPrefab": "i6/Prefabs/Sample/WidgetRow.prefab",
         "cellWidth": 620, "cellHeight": 100, "maxColum": 1, "scrollView": "#list", "itemParent": "#list/items"},
    ], [
        node("glow", (0, 240), [
            {"type": "MeshRenderer", "mesh": "common/effects/halo.mesh", "sharedMaterial": "common/effects/glow.mat"},
            {"type": "UIEffect", "width": 600, "height": 300},
        ]),
        node("items", (0, 360)),
    ])


def row():
    return node("row", (0, 0), [
        sprite("round", 620, 88, "#243053", 2, sliced=True),
        {"type": "BoxCollider", "size": [620, 88, 1]},
        {"type": "DragScrollView"},
    ], [
        node("dot", (-260, 0), [sprite("circle", 44, 44, "#e28a4a", 3)]),
        node("label", (-10, 0), [label("Entry", 30, 380, 44, "#f7f3ea", 4, alignment="Left")]),
        node("value", (230, 0), [label("0", 26, 120, 40, "#8f9bb3", 4, alignment="Right")]),
    ])


def pages_tab():
    return node("pages", (0, -40), [
        {"type": "Panel", "depth": 1, "clipping": "SoftClip", "baseClipRegion": [0, 0, 660, 760],
         "clipSoftness": [24, 0]},
    ], [
        node("carousel", (0, 40), [
            {"type": "DraggablePage", "pageWidth": 640, "duration": 0.35, "prefab": "i6/Prefabs/Sample/WidgetPage.prefab",
             "tweenMethod": "EaseOut"},
            {"type": "Swipe"},
        ]),
        button("prev", (-220, -330), "‹", 120, 80, "#32405f", 20, size=40),
        node("where", (0, -330), [label("1 / 8", 30, 200, 50, "#c9d2e8", 20)]),
        button("next", (220, -330), "›", 120, 80, "#32405f", 20, size=40),
    ])


def page():
    return node("page", (0, 0), [sprite("round", 560, 560, "#2b6b66", 2, sliced=True)], [
        node("ring", (0, 80), [sprite("ring", 220, 220, "#f7f3ea60", 3)]),
        node("number", (0, 80), [label("1", 96, 200, 120, "#f7f3ea", 4)]),
        node("caption", (0, -170), [label("Swipe or tap the arrows", 28, 480, 44, "#d8efe9", 4)]),
    ])


def bar(name, y, caption, value, color):
    return node(name, (0, y), [
        sprite("round", 560, 36, "#243053", 2, sliced=True),
        {"type": "Slider", "foregroundWidget": f"#bars/{name}/fill", "value": value},
        {"type": "UIProgressEx", "lblTarget": f"#bars/{name}/percent"},
    ], [
        node("fill", (-280, 0), [sprite("round", 560, 36, color, 3, sliced=True, pivot="Left")]),
        node("caption", (-180, 44), [label(caption, 26, 200, 40, "#c9d2e8", 4, alignment="Left")]),
        node("percent", (230, 44), [label("0/100", 26, 120, 40, "#8f9bb3", 4, alignment="Right")]),
        node("Container", (330, 0), [sprite("ring", 44, 44, color, 4)]),
    ])


def bars_tab():
    return node("bars", (0, -40), [], [
        bar("health", 300, "Health", 0.6, "#e28a4a"),
        bar("energy", 170, "Energy", 0.3, "#3fa8a0"),
        node("gold", (-120, 10), [
            sprite("round", 300, 90, "#243053", 2, sliced=True),
        ], [
            node("icon", (-110, 0), [sprite("circle", 48, 48, "#f2c879", 3)]),
            node("amount", (30, 0), [label("1200", 40, 200, 56, "#f2c879", 4), {"type": "UILabelEx"}]),
        ]),
        node("cooldown", (180, 10), [sprite("circle", 90, 90, "#32405f", 2)], [
            node("fill", (0, 0), [sprite("circle", 90, 90, "#3fa8a0", 3, spriteType="Filled",
                                         fillDirection="Radial360"), {"type": "UICDSlider"}]),
        ]),
        button("more", (-160, -160), "+25%", 260, 84, "#e28a4a", 5),
        button("less", (160, -160), "−25%", 260, 84, "#32405f", 5),
        button("count", (-160, -270), "+350 gold", 260, 84, "#c9a24e", 5),
        button("cool", (160, -270), "Cool down", 260, 84, "#3fa8a0", 5),
    ])


def stage(index, x):
    fields = [
        sprite("circle", 150, 150, "#e28a4a" if index == 0 else "#3fa8a0", 3),
        {"type": "BoxCollider", "size": [150, 150, 1]},
        {"type": "DragScrollView"},
        {"type": "UIFrontClick"},
        {"type": "StageItem", "mainlineID": 10101 + index},
        # Measured against the tab, which stays put while the strip scrolls.
        {"type": "UIMapContent", "gap": 40, "panel": "#map",
         **({"front": f"#map/strip/stages/stage{index - 1}"} if index else {})},
    ]
    return node(f"stage{index}", (x, 0), fields,
                [node("number", (0, 0), [label(str(index + 1), 56, 120, 80, "#f7f3ea", 5)])])


def map_tab():
    return node("map", (0, -40), [], [
        node("strip", (0, 120), [
            {"type": "Panel", "depth": 1, "clipping": "SoftClip", "baseClipRegion": [0, 0, 700, 420],
             "clipSoftness": [40, 0]},
            {"type": "ScrollView", "movement": "Horizontal"},
        ], [
            node("path", (0, 0), [sprite("white", 2400, 6, "#32405f", 1)]),
            node("stages", (0, 0), [{"type": "CenterOnChild"}], [stage(i, i * 190) for i in range(8)]),
        ]),
        node("marker", (0, 0), [{"type": "Panel", "depth": 2}], [
            node("ring", (0, 0), [sprite("ring", 120, 120, "#f2c879", 6), {"type": "MapTargetController"}])]),
        node("hint", (0, -200), [label("Drag the strip; tap a stage to bring it to the middle", 26, 640, 44,
                                       "#8f9bb3", 2)]),
        node("chosen", (0, -260), [label("Stage 10101", 34, 400, 50, "#f2c879", 2)]),
    ])


def panel():
    tabs = [button(f"tab{i}", (-255 + i * 170, 500), name, 160, 70, "#3fa8a0", 30) for i, name in enumerate(TABS)]
    contents = ["list", "pages", "bars", "map"]
    return node("WidgetsPanel", (0, 0), [{"type": "Panel", "depth": 0}], [
        node("bg", (0, 0), [sprite("white", 1600, 2600, "#141b2e", 0), {"type": "BoxCollider", "size": [1600, 2600, 1]}]),
        node("title", (0, 600), [label("Widgets", 44, 400, 60, "#f2c879", 2)]),
        button("btnBack", (-290, 600), "‹ Back", 140, 64, "#32405f", 30, size=26),
        node("tabs", (0, 0), [{"type": "UITabRoot", "pairList": [
            {"tab": f"#tabs/tab{i}", "goTween": f"#{name}", "isStart": i == 0} for i, name in enumerate(contents)]}],
             tabs),
        list_tab(), pages_tab(), bars_tab(), map_tab(),
    ])


def glow_png(size=128):
    rows = []
    for y in range(size):
        row_pixels = []
        for x in range(size):
            # An oval halo, brightest in the middle, in the warm orange of the sample.
            dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
            r = math.hypot(dx, dy)
            a = max(0.0, 1 - r) ** 1.6
            row_pixels.append((255, int(170 + 60 * a), int(90 + 80 * a), int(255 * a)))
        rows.append(row_pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def write(path, data):
    path = os.path.join(CONTENT, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb" if isinstance(data, bytes) else "w") as f:
        f.write(data)


if __name__ == "__main__":
    prefabs = {"WidgetsPanel": panel(), "WidgetRow": row(), "WidgetPage": page()}
    for name, made in prefabs.items():
        write(f"i6/Prefabs/Sample/{name}.prefab", json.dumps(made, indent=1, ensure_ascii=False) + "\n")
    write("common/effects/glow.png", glow_png())
    write("common/effects/halo.mesh", json.dumps({
        "vertices": [[-300, -150, 0, 0, 0], [300, -150, 0, 1, 0], [300, 150, 0, 1, 1], [-300, 150, 0, 0, 1]],
        "triangles": [0, 1, 2, 0, 2, 3]}) + "\n")
    write("common/effects/glow.mat", json.dumps({
        "shader": "common/shaders/effects.shader#Tarsk/Effect Additive 1", "renderQueue": 3900,
        "colors": {"_Color": "#ffffffb0"}, "textures": {"_MainTex": "common/effects/glow.png"}}) + "\n")
    sys.exit(0)
