#!/usr/bin/env python3
"""Tiles room pictures (upright-sim --room NAME --shot F.png) into one contact sheet, in the order given.

    python3 tools/rooms/contact_sheet.py --out sheet.png --columns 6 --shrink 3 a.png b.png ...

Reads and writes plain 8-bit RGB/RGBA PNGs with the standard library only, so it runs wherever the game
builds. Each picture is shrunk by an integer factor (averaging the pixels) and framed by a thin dark gap.
"""

import argparse
import struct
import sys
import zlib

GAP = 4
GAP_RGB = (40, 40, 44)


def read_png(path):
    """(width, height, rows of RGB bytes) of a non-interlaced 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB/RGBA, non-interlaced")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if width is None:
        raise ValueError(f"{path}: no header")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        unfilter(kind, line, prev, channels)
        rows.append(bytes(line) if channels == 3 else bytes(b for i, b in enumerate(line) if i % 4 != 3))
        prev = line
    return width, height, rows


def unfilter(kind, line, prev, bpp):
    for i in range(len(line)):
        a = line[i - bpp] if i >= bpp else 0
        b = prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        if kind == 1:
            line[i] = (line[i] + a) & 255
        elif kind == 2:
            line[i] = (line[i] + b) & 255
        elif kind == 3:
            line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif kind != 0:
            raise ValueError(f"unknown PNG filter {kind}")


def shrink(width, height, rows, k):
    w, h = width // k, height // k
    out = []
    for y in range(h):
        src = rows[y * k:(y + 1) * k]
        line = bytearray(w * 3)
        for x in range(w):
            for ch in range(3):
                total = sum(r[(x * k + dx) * 3 + ch] for r in src for dx in range(k))
                line[x * 3 + ch] = total // (k * k)
        out.append(bytes(line))
    return w, h, out


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True)
    parser.add_argument("--columns", type=int, default=6)
    parser.add_argument("--shrink", type=int, default=3)
    parser.add_argument("pictures", nargs="+")
    args = parser.parse_args()
    tiles = [shrink(*read_png(p), args.shrink) for p in args.pictures]
    tw, th = max(t[0] for t in tiles), max(t[1] for t in tiles)
    cols = min(args.columns, len(tiles))
    nrows = (len(tiles) + cols - 1) // cols
    width, height = cols * (tw + GAP) + GAP, nrows * (th + GAP) + GAP
    background = bytes(GAP_RGB) * width
    sheet = [bytearray(background) for _ in range(height)]
    for i, (w, h, rows) in enumerate(tiles):
        x0, y0 = GAP + (i % cols) * (tw + GAP), GAP + (i // cols) * (th + GAP)
        for y, row in enumerate(rows):
            sheet[y0 + y][x0 * 3:(x0 + w) * 3] = row
    write_png(args.out, width, height, [bytes(r) for r in sheet])
    print(f"{len(tiles)} pictures -> {args.out} ({width}x{height})")


if __name__ == "__main__":
    sys.exit(main())
