#!/usr/bin/env python3
"""Makes the sample's character, its motions, its music, cues and voice, and its short movie, into ../content.

The character is a girl in two costumes: a head (face, eyes, mouth, blush) and a body (dress, pendant), in the model
and motion formats of docs/puppet.md. Sound is synthesised; the movie needs the ffmpeg program. Run it again after a
change and commit what it writes."""
import math
import os
import shutil
import struct
import subprocess
import sys
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
CHARACTER = os.path.join(CONTENT, "i6", "Mannek")
AUDIO = os.path.join(CONTENT, "common", "Audios")
CANVAS = 1000.0


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def png(width, height, colour):
    """A solid PNG; the meshes shape the character, the textures only colour it."""
    row = b"\x00" + bytes(colour) * width
    raw = row * height

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def text(value):
    data = value.encode("utf-8")
    return struct.pack("<I", len(data)) + data


def ellipse(cx, cy, rx, ry, segments=24):
    """A fan of triangles around the centre: vertex 0 is the centre."""
    points = [(cx, cy)] + [(cx + rx * math.cos(2 * math.pi * i / segments), cy + ry * math.sin(2 * math.pi * i / segments))
                           for i in range(segments)]
    triangles = []
    for i in range(segments):
        triangles += [0, 1 + i, 1 + (i + 1) % segments]
    return points, triangles


def rectangle(x, y, width, height):
    return [(x, y), (x + width, y), (x + width, y + height), (x, y + height)], [0, 1, 2, 0, 2, 3]


def model(parameters, meshes, textures):
    """parameters: (name, minimum, maximum, default); meshes: (id, texture, order, opacity, (points, triangles),
    bindings), a binding being (parameter index, [(value, opacity, offset of each vertex)])."""
    out = b"TPUP" + struct.pack("<Iff", 1, CANVAS, CANVAS) + struct.pack("<I", textures)
    out += struct.pack("<I", len(parameters))
    for name, low, high, default in parameters:
        out += text(name) + struct.pack("<fff", low, high, default)
    out += struct.pack("<I", len(meshes))
    for mesh_id, texture, order, opacity, (points, triangles), bindings in meshes:
        out += text(mesh_id) + struct.pack("<Iif", texture, order, opacity)
        out += struct.pack("<I", len(points))
        for x, y in points:
            out += struct.pack("<ffff", x, y, x / CANVAS, 1 - y / CANVAS)
        out += struct.pack("<I", len(triangles)) + b"".join(struct.pack("<H", i) for i in triangles)
        out += struct.pack("<I", len(bindings))
        for parameter, keys in bindings:
            out += struct.pack("<II", parameter, len(keys))
            for value, key_opacity, offsets in keys:
                out += struct.pack("<ff", value, key_opacity)
                for dx, dy in offsets:
                    out += struct.pack("<ff", dx, dy)
    return out


def still(points):
    return [(0.0, 0.0)] * len(points)


def sway(points, dx):
    return [(dx, 0.0)] * len(points)


def squeeze(points, cy, factor):
    """Offsets that bring every vertex toward the line y = cy by the factor."""
    return [(0.0, (cy - y) * factor) for _, y in points]


def head():
    face = ellipse(500, 260, 150, 170)
    eye_left = ellipse(440, 250, 22, 30, 12)
    eye_right = ellipse(560, 250, 22, 30, 12)
    mouth = rectangle(470, 340, 60, 8)
    blush_left = ellipse(410, 310, 34, 16, 12)
    blush_right = ellipse(590, 310, 34, 16, 12)
    hair = ellipse(500, 170, 170, 110)
    parameters = [("PARAM_ANGLE_X", -30, 30, 0), ("PARAM_EYE_OPEN", 0, 1, 1), ("PARAM_MOUTH_OPEN_Y", 0, 1, 0),
                  ("PARAM_CHEEK", 0, 1, 0)]

    def turning(shape):
        return (0, [(-30, 1, sway(shape[0], -24)), (30, 1, sway(shape[0], 24))])

    def eye(shape, cy):
        return [turning(shape), (1, [(0, 1, squeeze(shape[0], cy, 0.9)), (1, 1, still(shape[0]))])]

    mouth_open = [(0, 0), (0, 0), (0, 46), (0, 46)]
    meshes = [
        ("hair", 3, 0, 1, hair, [turning(hair)]),
        ("face", 0, 1, 1, face, [turning(face)]),
        ("eyeL", 1, 2, 1, eye_left, eye(eye_left, 250)),
        ("eyeR", 1, 2, 1, eye_right, eye(eye_right, 250)),
        ("mouth", 1, 2, 1, mouth, [turning(mouth), (2, [(0, 1, still(mouth[0])), (1, 1, mouth_open)])]),
        ("blushL", 2, 3, 1, blush_left, [turning(blush_left), (3, [(0, 0, still(blush_left[0])), (1, 1, still(blush_left[0]))])]),
        ("blushR", 2, 3, 1, blush_right, [turning(blush_right), (3, [(0, 0, still(blush_right[0])), (1, 1, still(blush_right[0]))])]),
    ]
    return model(parameters, meshes, 4)


def body():
    dress = ([(420, 420), (580, 420), (700, 960), (300, 960)], [0, 1, 2, 0, 2, 3])
    neck = rectangle(470, 400, 60, 40)
    pendant = ellipse(500, 520, 22, 22, 12)
    parameters = [("PARAM_XL_1", -1, 1, 0)]
    meshes = [
        ("neck", 1, 0, 1, neck, []),
        ("dress", 0, 1, 1, dress, []),
        ("pendant", 2, 2, 1, pendant, [(0, [(-1, 1, sway(pendant[0], -30)), (1, 1, sway(pendant[0], 30))])]),
    ]
    return model(parameters, meshes, 3)


def motion(duration, curves, fade_in=0.3, fade_out=0.3, loop=False):
    out = b"TMTN" + struct.pack("<Ifff", 1, duration, fade_in, fade_out) + struct.pack("<B", 1 if loop else 0)
    out += struct.pack("<I", len(curves))
    for name, points in curves:
        out += text(name) + struct.pack("<I", len(points)) + b"".join(struct.pack("<ff", t, v) for t, v in points)
    return out


def sound(path, seconds, sample, rate=22050):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(struct.pack("<h", int(max(-1, min(1, sample(i / rate))) * 32000)) for i in range(int(seconds * rate)))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(frames)


def note(frequency, t):
    return math.sin(2 * math.pi * frequency * t)


def theme(t):
    # Four bars of a calm arpeggio that loops.
    melody = [262, 330, 392, 523, 392, 330, 294, 349]
    step = int(t / 0.25) % len(melody)
    within = (t % 0.25) / 0.25
    return 0.25 * note(melody[step], t) * (1 - within) + 0.1 * note(131, t)


def voice(t):
    # Syllables: a buzzing tone whose loudness rises and falls four times a second.
    syllable = max(0.0, math.sin(2 * math.pi * 4 * t))
    return 0.7 * syllable * (0.6 * note(220, t) + 0.4 * note(440 + 30 * math.sin(9 * t), t))


def main():
    for costume, dress in (("01", (70, 110, 200, 255)), ("02", (200, 70, 90, 255))):
        write(os.path.join(CHARACTER, "Moc", "f1_body_%s.moc.bytes" % costume), body())
        folder = os.path.join(CHARACTER, "Tex", "f1_body_%s.1024" % costume)
        for index, colour in enumerate((dress, (250, 220, 196, 255), (250, 210, 90, 255))):
            write(os.path.join(folder, "texture_%02d.png" % index), png(4, 4, colour))
    write(os.path.join(CHARACTER, "Moc", "f1_head_01.moc.bytes"), head())
    folder = os.path.join(CHARACTER, "Tex", "f1_head_01.512")
    for index, colour in enumerate(((250, 220, 196, 255), (60, 40, 50, 255), (240, 120, 140, 255), (120, 70, 40, 255))):
        write(os.path.join(folder, "texture_%02d.png" % index), png(4, 4, colour))

    motions = {
        "f1_h_wt_01": motion(4, [("PARAM_ANGLE_X", [(0, 0), (2, 8), (4, 0)])], loop=False),
        "f1_h_wt_02": motion(4, [("PARAM_ANGLE_X", [(0, 0), (2, -8), (4, 0)])]),
        "f1_h_wt_03": motion(3, [("PARAM_ANGLE_X", [(0, 0), (3, 0)])]),
        "nod": motion(1.2, [("PARAM_ANGLE_X", [(0, 0), (0.3, -20), (0.6, 20), (1.2, 0)])]),
        "f1_link_01": motion(0.4, [("PARAM_EYE_OPEN", [(0, 1), (0.4, 0)])], fade_out=0),
        "f1_link_02": motion(1, [("PARAM_EYE_OPEN", [(0, 0)])], fade_in=0, fade_out=0),
        "f1_link_03": motion(0.4, [("PARAM_EYE_OPEN", [(0, 0), (0.4, 1)])], fade_in=0),
    }
    for name, data in motions.items():
        write(os.path.join(CHARACTER, "Mtn", name + ".mtn.bytes"), data)

    sound(os.path.join(AUDIO, "music", "theme.wav"), 2, theme)
    sound(os.path.join(AUDIO, "sfx", "click.wav"), 0.12, lambda t: 0.6 * note(880, t) * (1 - t / 0.12))
    sound(os.path.join(AUDIO, "voice", "hello.wav"), 1.5, voice)

    movie = os.path.join(CONTENT, "common", "video", "intro.mp4")
    if shutil.which("ffmpeg"):
        os.makedirs(os.path.dirname(movie), exist_ok=True)
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                        "testsrc2=s=160x90:r=15:d=2", "-f", "lavfi", "-i", "sine=f=523:d=2", "-c:v", "mpeg4",
                        "-q:v", "8", "-c:a", "aac", "-b:a", "48k", "-shortest", "-map_metadata", "-1",
                        "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact", movie], check=True)
    else:
        sys.stderr.write("ffmpeg is missing: the movie was not made\n")


if __name__ == "__main__":
    main()
