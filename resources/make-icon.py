#!/usr/bin/env python3
"""Draws QuorVane.ico beside this script: a window whose body is a list of
"title : class" lines, at 16, 24, 32, 48 and 256 pixels.

Every edge is laid on the 16-unit grid below and snapped to whole pixels at
each size, so no size is a blurred copy of another. Standard library only:
    python3 resources/make-icon.py
"""
import os
import struct
import zlib

SIZES = (16, 24, 32, 48, 256)

FRAME = (0x1B, 0x4A, 0x86, 0xFF)
TITLE = (0x2F, 0x6F, 0xD0, 0xFF)
BODY = (0xFF, 0xFF, 0xFF, 0xFF)
TEXT = (0x3A, 0x3A, 0x3A, 0xFF)
CLASS = (0x2F, 0x6F, 0xD0, 0xFF)

# (left, top, right, bottom) on a 16-unit grid, drawn in order.
WINDOW = (1, 2, 15, 14)
TITLE_BAR = (1, 2, 15, 5)
LINES = [((3, y, 7, y + 1), (9, y, 13, y + 1)) for y in (7, 9, 11)]


def edge(units, size):
    return int(units * size / 16 + 0.5)


def draw(size):
    pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]
    border = max(1, edge(1, size) // 2) if size >= 48 else 1

    def fill(rect, colour, inset=0):
        l, t, r, b = (edge(v, size) for v in rect)
        for y in range(t + inset, b - inset):
            for x in range(l + inset, r - inset):
                pixels[y][x] = colour

    fill(WINDOW, FRAME)
    fill(WINDOW, BODY, border)
    l, t, r, _ = (edge(v, size) for v in TITLE_BAR)
    bar_bottom = edge(TITLE_BAR[3], size)
    for y in range(t + border, bar_bottom):
        for x in range(l + border, r - border):
            pixels[y][x] = TITLE
    for text, cls in LINES:
        fill(text, TEXT)
        fill(cls, CLASS)

    # Round the window's corners from 32 pixels up, with 4x4 coverage.
    radius = size // 16 if size >= 32 else 0
    if radius:
        wl, wt, wr, wb = (edge(v, size) for v in WINDOW)
        for cx, cy, xs, ys in ((wl + radius, wt + radius, range(wl, wl + radius), range(wt, wt + radius)),
                               (wr - radius, wt + radius, range(wr - radius, wr), range(wt, wt + radius)),
                               (wl + radius, wb - radius, range(wl, wl + radius), range(wb - radius, wb)),
                               (wr - radius, wb - radius, range(wr - radius, wr), range(wb - radius, wb))):
            for y in ys:
                for x in xs:
                    inside = sum((x + (i + 0.5) / 4 - cx) ** 2 + (y + (j + 0.5) / 4 - cy) ** 2 <= radius ** 2
                                 for i in range(4) for j in range(4))
                    if inside < 16:
                        pixels[y][x] = FRAME[:3] + (pixels[y][x][3] * inside // 16,)
    return pixels


def bmp_entry(pixels):
    size = len(pixels)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b''.join(bytes((b, g, r, a)) for row in reversed(pixels) for (r, g, b, a) in row)
    mask_row = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(mask_row)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + bytes(mask)


def png_entry(pixels):
    size = len(pixels)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b''.join(b'\0' + b''.join(bytes(p) for p in row) for row in pixels)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    # PNG from 48 pixels up (Windows Vista and later read it at any size):
    # a tenth of a bitmap's bytes in an exe that counts them.
    images = [(s, png_entry(draw(s)) if s >= 48 else bmp_entry(draw(s))) for s in SIZES]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, data in images:
        out += struct.pack('<BBBBHHII', s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b''.join(data for _, data in images)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'QuorVane.ico')
    with open(path, 'wb') as f:
        f.write(out)
    print(f'{path}: {len(out)} bytes, {", ".join(str(s) for s in SIZES)} px')


if __name__ == '__main__':
    main()
