#!/usr/bin/env python3
"""Writes the binary seed inputs of the fuzz programs into fuzz/corpus/<target>/seed-*.

The text seeds (CSV, JSON, markup) are committed as written; these are the ones a person cannot type:
preference-store files, GIFs, sounds, enciphered-looking values and generator bytes. Run from anywhere;
needs python3 and sox. Re-running rewrites the same files.
"""
import base64
import os
import sqlite3
import struct
import subprocess
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "fuzz", "corpus")


def out(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "seed-" + name), "wb") as f:
        f.write(data)


def prefs_store(name, rows, wal=False):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "prefs.sqlite3")
        db = sqlite3.connect(path)
        db.execute("PRAGMA page_size=512")
        db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)")
        db.executemany("INSERT INTO prefs VALUES (?, ?)", rows)
        db.commit()
        if wal:
            db.execute("PRAGMA journal_mode=WAL")
        db.close()
        with open(path, "rb") as f:
            out("fuzz_prefs_store", name, f.read())


def gif(width, height, frames, loop=None):
    """A GIF89a with a 4-colour global palette; frames are (delay, pixel index list) over the whole screen."""
    data = b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF1, 0, 0)
    data += bytes([0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255])
    if loop is not None:
        data += b"\x21\xff\x0bNETSCAPE2.0\x03\x01" + struct.pack("<H", loop) + b"\x00"
    for delay, pixels in frames:
        data += b"\x21\xf9\x04\x05" + struct.pack("<H", delay) + b"\x03\x00"
        data += b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        data += bytes([2]) + lzw(pixels, 2) + b"\x00"
    return data + b"\x3b"


def lzw(pixels, min_size):
    """Uncompressed-style LZW: a clear code before every pixel keeps the code width fixed."""
    clear, end = 1 << min_size, (1 << min_size) + 1
    width = min_size + 1
    bits, count, packed = 0, 0, bytearray()
    for code in [c for p in pixels for c in (clear, p)] + [end]:
        bits |= code << count
        count += width
        while count >= 8:
            packed.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        packed.append(bits & 0xFF)
    blocks = b""
    for i in range(0, len(packed), 255):
        chunk = bytes(packed[i:i + 255])
        blocks += bytes([len(chunk)]) + chunk
    return blocks


def sound(name, *sox_args):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, name)
        subprocess.run(["sox", "-n", *sox_args, path, "synth", "0.01", "sine", "440"], check=True)
        with open(path, "rb") as f:
            out("fuzz_sound", name, f.read())


def main():
    prefs_store("store.sqlite3", [("VIT_DATA_KEY", 120), ("SOUND", 1.0), ("KEY_LANGUAGE", "English")])
    prefs_store("store-wal.sqlite3", [("A", 1), ("B", "two")], wal=True)
    prefs_store("empty.sqlite3", [])

    out("fuzz_gif", "one-frame.gif", gif(2, 2, [(0, [0, 1, 2, 3])]))
    out("fuzz_gif", "animated.gif", gif(3, 1, [(10, [1, 1, 1]), (20, [2, 0, 2])], loop=0))

    sound("mono16.wav", "-r", "8000", "-c", "1", "-b", "16")
    sound("stereo8.wav", "-r", "11025", "-c", "2", "-b", "8")
    sound("mono.ogg", "-r", "8000", "-c", "1")

    for size in (16, 32, 48):
        out("fuzz_crypto_prefs", "blocks-%d.txt" % size, base64.b64encode(bytes(range(size))))
    out("fuzz_crypto_prefs", "not-base64.txt", b"%%%not base64%%%")

    # The registry generator reads choices from its bytes: a few shapes of document.
    out("fuzz_template_registry", "zeros.bin", bytes(64))
    out("fuzz_template_registry", "ramp.bin", bytes(range(256)))
    out("fuzz_template_registry", "ones.bin", bytes([0xFF]) * 128)


if __name__ == "__main__":
    main()
