#!/usr/bin/env python3
"""Draws the two pictures of the splash: the logo, and the backdrop of the health notice that follows it.

splash.py LOGO.png HEALTH.png writes both, at half the design size of 750 by 1334. notice.sh sets the notice's text
on the backdrop.
"""
import math
import sys

import emblem

WIDTH, HEIGHT = 375, 667


def coverage(distance):
    return max(0.0, min(1.0, 0.5 - distance))


def background(x, y, top, bottom):
    t = y / HEIGHT
    glow = max(0.0, 1 - math.hypot(x - WIDTH / 2, y - HEIGHT * 0.42) / 420)
    return tuple(a + (b - a) * t + 18 * glow for a, b in zip(top, bottom))


def rounded_box(x, y, left, top, right, bottom, radius):
    """Signed distance to a rectangle with rounded corners."""
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return math.hypot(x - cx, y - cy) - radius


def logo(x, y):
    # The first scene's own picture, its emblem 40 design pixels above the middle on the camera's blue, so that the
    # splash takes over from it without a jump.
    colour = (14, 22, 38)
    top = (HEIGHT - 40) / 2 - 64
    ex, ey = (x - (WIDTH / 2 - 64)) * 2, (y - top) * 2
    if 0 <= ex < emblem.SIZE and 0 <= ey < emblem.SIZE:
        r, g, b, a = emblem.pixel(int(ex), int(ey))
        colour = emblem.mix(colour, (r, g, b), a / 255)
    # A thin rule beneath it.
    rule = coverage(rounded_box(x, y, WIDTH / 2 - 60, top + 150, WIDTH / 2 + 60, top + 153, 1.5))
    colour = emblem.mix(colour, (236, 196, 120), rule * 0.8)
    return tuple(int(round(max(0, min(255, c)))) for c in colour) + (255,)


def health(x, y):
    colour = background(x, y, (232, 238, 236), (206, 220, 214))
    cx, cy = WIDTH / 2, HEIGHT * 0.34
    # A shield with a heart in it.
    dx, dy = x - cx, y - cy
    shield = max(abs(dx) - 46 + max(0.0, dy) * 0.35, abs(dy + 6) - 52)
    colour = emblem.mix(colour, (54, 120, 104), coverage(shield))
    hx, hy = abs(dx) / 1.0, dy + 4
    heart = min(math.hypot(hx - 11, hy + 6) - 13, max(hy - 22 + hx * 1.1, -hy - 4))
    colour = emblem.mix(colour, (246, 240, 230), coverage(heart))
    # The card that the notice's text goes on; notice.sh writes the text over it.
    panel = rounded_box(x, y, 38, HEIGHT * 0.5, WIDTH - 38, HEIGHT * 0.5 + 210, 14)
    colour = emblem.mix(colour, (250, 252, 250), coverage(panel) * 0.9)
    return tuple(int(round(max(0, min(255, c)))) for c in colour) + (255,)


if __name__ == "__main__":
    for out, draw in zip(sys.argv[1:3], (logo, health)):
        with open(out, "wb") as f:
            f.write(emblem.png(WIDTH, HEIGHT, [[draw(x, y) for x in range(WIDTH)] for y in range(HEIGHT)]))
