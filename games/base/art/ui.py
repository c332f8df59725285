#!/usr/bin/env python3
"""Draws the base game's interface atlas: white shapes that widgets tint. Writes ui.png and ui.atlas into the folder
given, with the picture's path as the atlas names it: the content's common/UI/ with "common/ui/ui.png" (the
default), and the built-in resources with "ui.png". Run it again after a change, and commit the files."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from emblem import coverage, png  # noqa: E402

WIDTH, HEIGHT = 256, 128


def rounded_box(px, py, w, h, radius):
    """Signed distance from a point to a rectangle of (w, h) at the origin with rounded corners."""
    qx = abs(px - w / 2) - (w / 2 - radius)
    qy = abs(py - h / 2) - (h / 2 - radius)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - radius


def solid(px, py, w, h):
    return 1.0


def rounded(px, py, w, h):
    return coverage(rounded_box(px, py, w, h, 28))


def shadow(px, py, w, h):
    # A soft edge 20 pixels wide around a rounded box inset by as much.
    d = rounded_box(px - 20, py - 20, w - 40, h - 40, 20)
    return 0.55 * max(0.0, min(1.0, 1 - d / 20)) ** 2


def ring(px, py, w, h):
    # Three quarters of a ring whose tail fades, so that a turning ring reads as a spinner.
    dx, dy = px - w / 2, py - h / 2
    band = coverage(abs(math.hypot(dx, dy) - 24) - 4)
    angle = (math.atan2(dx, -dy) / (2 * math.pi)) % 1.0
    return band * (angle / 0.75 if angle < 0.75 else 0.0)


def circle(px, py, w, h):
    return coverage(math.hypot(px - w / 2, py - h / 2) - (w / 2 - 1))


# name: (left, top, width, height) in the picture, the shape, and the sliced border.
SPRITES = {
    "white": ((0, 0, 8, 8), solid, None),
    "round": ((16, 0, 64, 64), rounded, 30),
    "shadow": ((88, 0, 96, 96), shadow, 44),
    "ring": ((192, 0, 64, 64), ring, None),
    "circle": ((16, 72, 40, 40), circle, None),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    texture = sys.argv[2] if len(sys.argv) > 2 else "common/ui/ui.png"
    alpha = [[0.0] * WIDTH for _ in range(HEIGHT)]
    atlas = {}
    for name, ((left, top, w, h), shape, border) in SPRITES.items():
        for y in range(h):
            for x in range(w):
                alpha[top + y][left + x] = shape(x + 0.5, y + 0.5, w, h)
        # The atlas counts from the lower left, the picture from the top. A solid fill is stretched far, so it
        # keeps clear of its edges, where filtering would blend in the transparent neighbours.
        inset = 2 if shape is solid else 0
        entry = {"rect": [left + inset, HEIGHT - top - h + inset, w - 2 * inset, h - 2 * inset]}
        if border:
            entry["border"] = [border] * 4
        atlas[name] = entry
    rows = [[(255, 255, 255, int(round(255 * min(1.0, a)))) for a in row] for row in alpha]
    with open(os.path.join(out, "ui.png"), "wb") as f:
        f.write(png(WIDTH, HEIGHT, rows))
    with open(os.path.join(out, "ui.atlas"), "w") as f:
        json.dump({"texture": texture, "sprites": atlas}, f, separators=(", ", ": "))
        f.write("\n")


if __name__ == "__main__":
    main()
