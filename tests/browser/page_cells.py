#!/usr/bin/env python3
"""Renders a page of the bulletin in headless Chromium and tells what each
character cell of the screenshot shows.

    page_cells.py PAGE ROWS SCREENSHOT
    page_cells.py --looks SCREENSHOT ROWS

The page is shown in a window of 80 cells of 8 by 16 pixels across and at
least ROWS down, with reduced motion asked for (so that blinking cells
stand still), and saved as SCREENSHOT, cut to its ROWS. Standard output
has one line per cell row, and on it one word per cell: the cell's
colours as RRGGBB:pixels, most pixels first, joined by commas.

--looks reads a screenshot made so and tells each cell by its most
frequent colour, with "+" when it holds ink of another: a comparison of
screenshots that stands when a browser's drawing of the glyphs changes.
The standard library only: the PNG is read and written with zlib.
"""
import os
import struct
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402  (beside this file)

CELL_WIDTH, CELL_HEIGHT, COLUMNS = 8, 16, 80
# A short window is not painted whole by headless Chromium: the rows below
# the page's own are the page's black.
MIN_WINDOW_HEIGHT = 480


def screenshot(page, rows, out):
    with tempfile.TemporaryDirectory() as profile:
        chromium.run([
            "--hide-scrollbars", "--force-prefers-reduced-motion", "--force-device-scale-factor=1",
            "--window-size=%d,%d" % (COLUMNS * CELL_WIDTH, max(rows * CELL_HEIGHT, MIN_WINDOW_HEIGHT)),
            "--screenshot=" + os.path.abspath(out), "file://" + os.path.abspath(page),
        ], profile)
    if not os.path.exists(out):
        chromium.fail("Chromium made no screenshot", "")


def read_png(path):
    """Width, height and rows of (r, g, b) tuples of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ValueError("an 8-bit RGB or RGBA PNG, not interlaced, is wanted")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def write_png(path, pixels):
    """An 8-bit RGB PNG of rows of (r, g, b) tuples, each row unfiltered."""
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in pixels)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def cell_colours(pixels, row, column):
    counts = {}
    for y in range(row * CELL_HEIGHT, (row + 1) * CELL_HEIGHT):
        for x in range(column * CELL_WIDTH, (column + 1) * CELL_WIDTH):
            counts[pixels[y][x]] = counts.get(pixels[y][x], 0) + 1
    return sorted(counts.items(), key=lambda item: (-item[1], item[0]))


def cell_look(pixels, row, column):
    """A cell by its most frequent colour, with "+" when it holds another."""
    ranked = cell_colours(pixels, row, column)
    return "%02X%02X%02X%s" % (ranked[0][0] + ("+" if len(ranked) > 1 else "",))


def main():
    if sys.argv[1] == "--looks":
        _, _, pixels = read_png(sys.argv[2])
        for row in range(int(sys.argv[3])):
            print(" ".join(cell_look(pixels, row, column) for column in range(COLUMNS)))
        return
    page, rows, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    screenshot(page, rows, out)
    width, height, pixels = read_png(out)
    if width < COLUMNS * CELL_WIDTH or height < rows * CELL_HEIGHT:
        sys.exit("page_cells.py: the screenshot is %d by %d" % (width, height))
    write_png(out, [line[:COLUMNS * CELL_WIDTH] for line in pixels[:rows * CELL_HEIGHT]])
    for row in range(rows):
        words = []
        for column in range(COLUMNS):
            ranked = cell_colours(pixels, row, column)
            words.append(",".join("%02X%02X%02X:%d" % (c[0], c[1], c[2], n) for c, n in ranked))
        print(" ".join(words))


if __name__ == "__main__":
    main()
