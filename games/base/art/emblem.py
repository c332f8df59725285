#!/usr/bin/env python3
"""Draws the boot emblem: a tusk-shaped crescent on a dark disc. Writes emblem.png beside the resources."""
import math
import struct
import sys
import zlib

SIZE = 256


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def coverage(distance):
    """Anti-aliased edge: 1 inside, 0 outside, over one pixel."""
    return max(0.0, min(1.0, 0.5 - distance))


def pixel(x, y):
    cx = cy = SIZE / 2
    dx, dy = x + 0.5 - cx, y + 0.5 - cy
    r = math.hypot(dx, dy)

    # The disc: deep blue, lighter towards the top.
    disc = coverage(r - 118)
    ring = coverage(abs(r - 112) - 3)
    base = mix((22, 34, 64), (40, 62, 112), max(0.0, 1 - (y / SIZE)))
    colour = base
    # A crescent: a large circle minus an offset one, which reads as a tusk.
    outer = math.hypot(dx + 10, dy - 6) - 82
    inner = math.hypot(dx - 22, dy + 20) - 74
    crescent = coverage(max(outer, -inner))
    tusk = mix((255, 244, 220), (236, 196, 120), min(1.0, max(0.0, (x - 40) / 180)))
    colour = mix(colour, tusk, crescent)
    colour = mix(colour, (236, 196, 120), ring)
    return tuple(int(round(c)) for c in colour) + (int(round(255 * disc)),)


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "emblem.png"
    with open(out, "wb") as f:
        f.write(png(SIZE, SIZE, [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]))
