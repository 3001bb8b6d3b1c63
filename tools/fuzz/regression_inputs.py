#!/usr/bin/env python3
"""Writes the fuzz regression inputs for faults that were mended, each the smallest file that showed one.

Run from the repository root: python3 tools/fuzz/regression_inputs.py
Every file is fuzz/corpus/<target>/regression-<what>; rerunning rewrites them identically.
"""
import os
import sqlite3
import struct
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def write(target, what, data):
    folder = os.path.join(ROOT, "fuzz", "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "regression-" + what), "wb") as out:
        out.write(data.encode() if isinstance(data, str) else data)


def flac_claiming_frames(frames):
    """A FLAC stream header (STREAMINFO only, no audio) that claims the given frame count."""
    packed = (8000 << 44) | (0 << 41) | (15 << 36) | frames  # 8 kHz, mono, 16 bits
    info = struct.pack(">HH", 4096, 4096) + bytes(6) + packed.to_bytes(8, "big") + bytes(16)
    return b"fLaC" + bytes([0x80, 0, 0, len(info)]) + info


def png_header(width, height):
    """A PNG signature and IHDR chunk declaring a size, cut after 25 bytes (no checksum, no data)."""
    ihdr = struct.pack(">II", width, height) + bytes([8, 6, 0, 0, 0])
    return (b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + ihdr)[:25]


def bmp_1x1():
    pixel_data = bytes([0, 0, 255, 0])
    header = b"BM" + struct.pack("<IHHI", 14 + 40 + len(pixel_data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, 1, 1, 1, 24, 0, len(pixel_data), 2835, 2835, 0, 0)
    return header + info + pixel_data


def store_with_a_lying_index():
    """A preference store whose key index sends KEY_B to KEY_A's row; every page is still well formed."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "prefs.sqlite")
        db = sqlite3.connect(path)
        db.execute("PRAGMA journal_mode=WAL")
        db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)")
        db.execute("INSERT INTO prefs VALUES ('KEY_A', 1), ('KEY_B', 2)")
        db.commit()
        page = db.execute("SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'")
        index_page = page.fetchone()[0]
        page_size = db.execute("PRAGMA page_size").fetchone()[0]
        db.close()
        data = bytearray(open(path, "rb").read())
    start = (index_page - 1) * page_size
    at = data.index(b"KEY_A", start, start + page_size)
    data[at + 4] = ord("B")
    return bytes(data)


def nested_children(depth):
    return '{"name": "N", "children": [' * depth + '{"name": "Leaf"}' + "]}" * depth


def main():
    write("fuzz_gif", "empty", b"")
    write("fuzz_sound", "empty", b"")
    write("fuzz_sound", "huge-frame-count", flac_claiming_frames((1 << 36) - 1))
    write("fuzz_picture", "png-header-asks-16gb", png_header(65535, 65535))
    write("fuzz_picture", "png-zero-wide", png_header(0, 7))
    write("fuzz_picture", "bmp-not-shipped", bmp_1x1())
    write("fuzz_animator", "infinite-speed",
          '{"states": {"S": {"speed": 1e39, "clip": {"loop": true, "length": 1, "curves": '
          '[{"property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}]}}}}')
    write("fuzz_animator", "path-not-text",
          '{"curves": [{"path": 7, "property": "position", "keys": [[0, [0, 0, 0]]]}]}')
    write("fuzz_template_json", "int-from-huge-float",
          '{"name": "A", "components": [{"type": "ParticleSystem", "maxParticles": 1e30}]}')
    write("fuzz_template_json", "int-just-past-int",
          '{"name": "A", "components": [{"type": "ParticleSystem", "maxParticles": 2147483648.0}]}')
    write("fuzz_template_json", "burst-huge-count-and-cycles",
          '{"name": "A", "components": [{"type": "ParticleSystem", "bursts": [[0, 1e30, 1e30, 0.1]]}]}')
    write("fuzz_template_json", "children-4000-deep", nested_children(4000))
    write("fuzz_table_text", "huge-width", "[{0:2000000000}]")
    write("fuzz_table_text", "huge-precision", "[{0:.2000000000}]")
    write("fuzz_prefs_store", "index-disagrees-with-rows", store_with_a_lying_index())
    write("fuzz_solutions_file", "seed-above-2-64", '{"seed": 18446744073709551616, "levels": {}}')
    write("fuzz_solutions_file", "negative-seed", '{"seed": -1, "levels": {}}')
    write("fuzz_solutions_file", "kicks-1e30",
          '{"seed": 0, "levels": {"3": {"taps": [0.5], "kicks": 1e30, "time": 2}}}')
    write("fuzz_solutions_file", "kicks-2-point-7",
          '{"seed": 0, "levels": {"3": {"taps": [0.5], "kicks": 2.7, "time": 2}}}')
    write("fuzz_solutions_file", "tap-rounds-to-infinity",
          '{"seed": 0, "levels": {"3": {"taps": [0.5, 1.7e308], "kicks": 2, "time": 2}}}')
    write("fuzz_play_script", "wait-1e300", "wait 1e300\n")
    write("fuzz_play_script", "wait-for-infinity", "wait-for btnOK inf\n")


if __name__ == "__main__":
    main()
