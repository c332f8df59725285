#!/usr/bin/env python3
"""Makes the pictures of the sample's map walk into ../content/i6/Map: the meadow, the walker's two looks and
shadow, the lantern that marks the trigger, the logs and spark of the camp fire and the old film's vignette, scratches and
dust. Run it again after a change and commit what it writes."""
import math
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "content", "i6", "Map")


def save(name, width, height, pixel):
    """`pixel(x, y)` gives (r, g, b, a) in 0..1, with y counting up from the bottom."""
    rows = bytearray()
    for row in range(height):
        rows.append(0)
        y = height - 1 - row
        for x in range(width):
            rows.extend(max(0, min(255, int(round(c * 255)))) for c in pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(data)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def meadow(x, y):
    """1024 by 256: a dusk sky, two rows of hills and a path along the bottom third."""
    u, v = x / 1024, y / 256
    sky = mix((0.98, 0.72, 0.48), (0.30, 0.36, 0.62), (v - 0.35) / 0.65)
    far = 0.55 + 0.06 * math.sin(u * 9.0) + 0.04 * math.sin(u * 23.0 + 1.0)
    near = 0.42 + 0.05 * math.sin(u * 5.0 + 2.0) + 0.03 * math.sin(u * 17.0)
    colour = sky
    if v < far:
        colour = mix((0.36, 0.45, 0.52), (0.44, 0.52, 0.56), (far - v) * 3)
    if v < near:
        colour = mix((0.30, 0.50, 0.30), (0.22, 0.40, 0.24), (near - v) * 4)
    if v < 0.30:
        stones = 0.04 * math.sin(x * 0.9) * math.sin(y * 1.3)
        colour = mix((0.62, 0.52, 0.38), (0.52, 0.42, 0.30), (0.30 - v) * 4)
        colour = tuple(c + stones for c in colour)
    if abs(v - 0.30) < 0.008:
        colour = (0.25, 0.35, 0.20)
    return colour + (1.0,)


def figure(stride):
    """64 by 128: a traveller in a cloak; `stride` spreads the legs for the walking look."""
    def pixel(x, y):
        cx = 32
        head = math.hypot(x - cx, y - 100) < 14
        hat = 110 <= y <= 118 and abs(x - cx) < 20 or 118 < y <= 126 and abs(x - cx) < 10
        cloak = 36 <= y <= 90 and abs(x - cx) < 8 + (90 - y) * 0.3
        legs = any(abs(x - (cx + side * (4 + stride * (40 - y) * 0.35))) < 4 and 6 <= y < 40 for side in (-1, 1))
        if hat:
            return (0.25, 0.16, 0.12, 1)
        if head:
            return (0.96, 0.80, 0.66, 1)
        if cloak:
            return (0.72, 0.20, 0.22, 1) if x < cx + 12 else (0.55, 0.14, 0.18, 1)
        if legs:
            return (0.22, 0.20, 0.26, 1)
        return (0, 0, 0, 0)
    return pixel


def shadow(x, y):
    d = math.hypot((x - 32) / 32, (y - 8) / 8)
    return (0, 0, 0, max(0.0, 0.45 * (1 - d)))


def lantern(x, y):
    """32 by 96: a post with a glowing lamp."""
    if abs(x - 16) < 2 and y < 70:
        return (0.30, 0.22, 0.16, 1)
    d = math.hypot(x - 16, y - 78)
    if d < 9:
        return mix((1.0, 0.95, 0.6), (1.0, 0.7, 0.2), d / 9) + (1,)
    if d < 16:
        return (1.0, 0.8, 0.3, 0.5 * (1 - (d - 9) / 7))
    return (0, 0, 0, 0)


def logs(x, y):
    """64 by 24: two logs crossed under the fire."""
    for slope, shade in ((0.28, (0.36, 0.22, 0.12)), (-0.28, (0.30, 0.18, 0.10))):
        middle = 10 + slope * (x - 32)
        if abs(y - middle) < 4 and 4 <= x < 60:
            grain = 0.03 * math.sin(x * 1.7)
            return tuple(c + grain for c in shade) + (1,)
    return (0, 0, 0, 0)


def spark(x, y):
    d = math.hypot(x - 15.5, y - 15.5) / 16
    return (1, 1, 1, max(0.0, 1 - d) ** 2)


def vignette(x, y):
    d = math.hypot(x - 63.5, y - 63.5) / 90
    shade = 1 - max(0.0, d - 0.35) * 1.6
    return (shade, shade, shade, 1)


def scratches():
    rng = random.Random(7)
    lines = [(rng.randrange(256), rng.uniform(0.55, 0.85)) for _ in range(6)]

    def pixel(x, y):
        value = 1.0
        for at, depth in lines:
            if x == at:
                value = depth
        return (value, value, value, 1)
    return pixel


def dust():
    rng = random.Random(11)
    specks = {(rng.randrange(256), rng.randrange(256)) for _ in range(70)}
    return lambda x, y: (0.6, 0.6, 0.6, 1) if (x, y) in specks else (1, 1, 1, 1)


save("meadow.png", 1024, 256, meadow)
save("walker_idle.png", 64, 128, figure(0.0))
save("walker_walk.png", 64, 128, figure(1.0))
save("shadow.png", 64, 16, shadow)
save("lantern.png", 32, 96, lantern)
save("spark.png", 32, 32, spark)
save("vignette.png", 128, 128, vignette)
save("scratches.png", 256, 4, scratches())
save("dust.png", 256, 256, dust())
save("logs.png", 64, 24, logs)
