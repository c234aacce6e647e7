#!/usr/bin/env python3
"""Puts the browser build together: the program's files, the page, the web
manifest, the app icons (drawn here) and the service worker with the list of
files to keep offline, named after a digest of them all."""
import argparse
import hashlib
import json
import math
import os
import shutil
import struct
import zlib

PROGRAM = ["volant.js", "volant.wasm", "volant.data"]
PAGE = ["index.html", "manifest.webmanifest"]


def png(path, size, pixel):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel(x / size, y / size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                chunk(b"IEND", b""))


def inside(px, py, polygon):
    hit = False
    j = len(polygon) - 1
    for i in range(len(polygon)):
        xi, yi = polygon[i]
        xj, yj = polygon[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


# A plane seen from above, nose up, in the middle of a ring, on the sky.
PLANE = [(0.50, 0.16), (0.55, 0.30), (0.55, 0.42), (0.84, 0.52), (0.84, 0.58), (0.55, 0.55), (0.54, 0.72),
         (0.64, 0.78), (0.64, 0.83), (0.50, 0.80), (0.36, 0.83), (0.36, 0.78), (0.46, 0.72), (0.45, 0.55),
         (0.16, 0.58), (0.16, 0.52), (0.45, 0.42), (0.45, 0.30)]


def icon_pixel(u, v):
    # Full bleed (maskable): the picture keeps inside the central 80 %.
    top, bottom = (0x2a, 0x5c, 0xa8), (0x9c, 0xc8, 0xee)
    sky = [round(a + (b - a) * v) for a, b in zip(top, bottom)]
    r = math.hypot(u - 0.5, v - 0.5)
    if abs(r - 0.33) < 0.035:
        return bytes((0xf6, 0xc3, 0x3b, 255))
    if inside(u, v, PLANE):
        return bytes((0xfa, 0xfa, 0xfa, 255))
    return bytes(sky + [255])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--page", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    for name in PROGRAM:
        shutil.copyfile(os.path.join(a.build, name), os.path.join(a.out, name))
    for name in PAGE:
        shutil.copyfile(os.path.join(a.page, name), os.path.join(a.out, name))
    icons = []
    for size in (192, 512):
        name = "icon-%d.png" % size
        path = os.path.join(a.out, name)
        if not os.path.exists(path):
            png(path, size, icon_pixel)
        icons.append(name)
    files = PAGE + PROGRAM + icons
    digest = hashlib.sha1()
    for name in files:
        with open(os.path.join(a.out, name), "rb") as f:
            digest.update(f.read())
    with open(os.path.join(a.page, "sw.js")) as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(["./"] + files))
    with open(os.path.join(a.out, "sw.js"), "w") as f:
        f.write(worker)


if __name__ == "__main__":
    main()
