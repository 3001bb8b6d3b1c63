"""Writes the cross-promotion test GIFs and their list for a local server: a horizontal and a vertical
animation (a ball bouncing over a striped ground) and "<game id>/Android.json" naming them, all into
--out. The pictures and the tests use them through --gif-url; nothing here ships with the game.

The encoder is minimal and reproducible: GIF89a, a 256-colour palette, LZW with a clear code every 250
pixels so codes stay 9 bits wide."""

import argparse
import json
import os
import struct

PALETTE = [(0x2B, 0x6C, 0xB0), (0xF5, 0xD0, 0x3B), (0xE8, 0x5D, 0x3F), (0xFF, 0xFF, 0xFF), (0x3E, 0x9E, 0x58),
           (0x1E, 0x2A, 0x3A)]
SKY, BALL, STRIPE, WHITE, GRASS, INK = range(6)


def lzw(indices):
    """LZW codes of the pixels with a clear before every 250, packed LSB first."""
    codes = []
    for start in range(0, len(indices), 250):
        codes.append(256)
        codes.extend(indices[start:start + 250])
    codes.append(257)
    out, bits, count = bytearray(), 0, 0
    for code in codes:
        bits |= code << count
        count += 9
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        out.append(bits & 0xFF)
    return bytes(out)


def blocks(data):
    return b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255)) + b"\0"


def frame_pixels(width, height, step, steps):
    ground = height * 3 // 4
    radius = max(3, min(width, height) // 8)
    x = radius + (width - 2 * radius) * step // max(1, steps - 1)
    bounce = abs((step % 4) - 2) / 2
    y = int(ground - radius - bounce * (ground - 2 * radius))
    pixels = []
    for row in range(height):
        for col in range(width):
            if row >= ground:
                colour = STRIPE if ((col + step * 4) // 8) % 2 else GRASS
            elif (col - x) ** 2 + (row - y) ** 2 <= radius * radius:
                colour = BALL
            elif row < 6 or row >= ground - 2 and row < ground:
                colour = INK
            else:
                colour = SKY
            pixels.append(colour)
    return pixels


def write_gif(path, width, height, steps=8, delay=12):
    palette = b"".join(bytes(c) for c in PALETTE) + b"\0\0\0" * (256 - len(PALETTE))
    data = bytearray(b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF7, 0, 0) + palette)
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for step in list(range(steps)) + list(range(steps - 2, 0, -1)):
        data += b"\x21\xF9\x04\x04" + struct.pack("<H", delay) + b"\x00\x00"
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        data += b"\x08" + blocks(lzw(frame_pixels(width, height, step, steps)))
    data += b"\x3B"
    with open(path, "wb") as out:
        out.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True)
    parser.add_argument("--game-id", default="upright")
    parser.add_argument("--base-url", required=True, help="where --out is served, ending with /")
    args = parser.parse_args()
    os.makedirs(os.path.join(args.out, args.game_id), exist_ok=True)
    write_gif(os.path.join(args.out, "promo-h.gif"), 320, 90)
    write_gif(os.path.join(args.out, "promo-v.gif"), 90, 130)
    listing = {"config": {
        "HList": [{"gifUrl": args.base_url + "promo-h.gif", "weight": 1, "linkUrl": "https://example.org/roll",
                   "gameName": "Ball Roll"}],
        "VList": [{"gifUrl": args.base_url + "promo-v.gif", "weight": 1, "linkUrl": "https://example.org/hop",
                   "gameName": "Ball Hop"}]}}
    with open(os.path.join(args.out, args.game_id, "Android.json"), "w", encoding="utf-8") as out:
        json.dump(listing, out, indent=2)


if __name__ == "__main__":
    main()
