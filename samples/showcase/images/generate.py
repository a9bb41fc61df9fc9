#!/usr/bin/env python3
"""Writes the showcase's images (small RGBA PNGs) into this folder.

The committed PNGs are its output; run it again only to change them.
"""
import math
import os
import struct
import zlib


def write_png(path, width, height, pixel):
    rows = []
    for y in range(height):
        row = bytearray(b"\0")
        for x in range(width):
            row += bytes(pixel(x, y))
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    with open(path, "wb") as f:
        f.write(data + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))


def logo(hue_a, hue_b):
    """A rounded badge with a gradient and three rings."""
    def pixel(x, y):
        w, h, r = 96, 48, 10
        cx, cy = min(max(x, r), w - 1 - r), min(max(y, r), h - 1 - r)
        if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
            return (0, 0, 0, 0)
        colour = mix(hue_a, hue_b, x / (w - 1))
        for ring_x in (24, 48, 72):
            d = math.hypot(x - ring_x, y - 24)
            if 9 <= d <= 13:
                colour = mix(colour, (255, 255, 255), 0.8)
        return colour + (255,)
    return pixel


def button_sheet(x, y):
    """Four 32 x 24 button cells: normal, hot, down, disabled."""
    cell = x // 32
    cx, cy = x % 32, y
    faces = [(60, 120, 200), (90, 160, 240), (30, 80, 150), (150, 150, 160)]
    edge = cx in (0, 31) or cy in (0, 23)
    face = faces[cell]
    shade = 1.0 - cy / 60.0 if cell != 2 else 0.7 + cy / 80.0
    colour = tuple(min(255, int(c * shade)) for c in face)
    return ((20, 30, 60) if edge else colour) + (255,)


def spinner(x, y):
    """A 32 x 32 dot for the animation panel."""
    d = math.hypot(x - 15.5, y - 15.5)
    if d > 14:
        return (0, 0, 0, 0)
    return mix((250, 200, 60), (230, 90, 40), d / 14) + (255,)


here = os.path.dirname(os.path.abspath(__file__))
write_png(os.path.join(here, "logo.png"), 96, 48, logo((40, 110, 190), (120, 60, 170)))
write_png(os.path.join(here, "logo_alt.png"), 96, 48, logo((200, 120, 40), (190, 40, 90)))
write_png(os.path.join(here, "buttons.png"), 128, 24, button_sheet)
write_png(os.path.join(here, "spinner.png"), 32, 32, spinner)
