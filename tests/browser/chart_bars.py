#!/usr/bin/env python3
"""Renders a page of the bulletin in headless Chromium and tells the bars of
its chart as the browser lays them out.

    chart_bars.py PAGE
    chart_bars.py --looks SCREENSHOT ROWS

A copy of the page gets a script that measures every bar of the chart
(each <rect> with a data-day) and writes what it found into the page, which
Chromium then dumps. Standard output has one line per bar, in the page's
order: its class, its day, and its height, top and bottom in CSS pixels.
The page itself holds no script; only the copy does.

--looks reads a screenshot of a page with its chart and tells what it
shows: the screen's ROWS rows cell by cell as page_cells.py --looks tells
them, then the chart's bars (and the legend's squares) as the pixels of
their two colours, each run of pixel columns that show the same pixel
rows of that colour in one line. The glyphs of the chart's texts are left
out, so that the comparison stands when Chromium draws a glyph otherwise;
the texts are the page's own, which is compared byte for byte.
"""
import html
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402  (beside this file)
import page_cells  # noqa: E402

# The fills of the imported and the exported bars.
BAR_COLOURS = {"imported": (0x55, 0xFF, 0xFF), "exported": (0xFF, 0xFF, 0x55)}

MEASURE = """<script>
const lines = [];
for (const bar of document.querySelectorAll('rect[data-day]')) {
  const box = bar.getBoundingClientRect();
  lines.push([bar.getAttribute('class'), bar.dataset.day, box.height.toFixed(3), box.top.toFixed(3),
              box.bottom.toFixed(3), box.left.toFixed(3)].join(' '));
}
const out = document.createElement('pre');
out.id = 'measured';
out.textContent = lines.join('\\n');
document.body.appendChild(out);
</script>
"""


def runs_of(column, colour):
    """The runs of pixel rows of `colour` in a column, as (first, last)."""
    runs, start = [], None
    for y, pixel in enumerate(column + [None]):
        if pixel == colour and start is None:
            start = y
        elif pixel != colour and start is not None:
            runs.append((start, y - 1))
            start = None
    return runs


def looks(screenshot, rows):
    _, _, pixels = page_cells.read_png(screenshot)
    for row in range(rows):
        print(" ".join(page_cells.cell_look(pixels, row, column) for column in range(page_cells.COLUMNS)))
    below = pixels[rows * page_cells.CELL_HEIGHT:]
    top = rows * page_cells.CELL_HEIGHT
    for name, colour in BAR_COLOURS.items():
        spans = []  # [first x, last x, runs]
        for x in range(len(below[0]) if below else 0):
            runs = runs_of([line[x] for line in below], colour)
            if spans and spans[-1][1] == x - 1 and spans[-1][2] == runs:
                spans[-1][1] = x
            elif runs:
                spans.append([x, x, runs])
        for first, last, runs in spans:
            print("%s x %d-%d: y %s" % (name, first, last,
                                          " ".join("%d-%d" % (top + a, top + b) for a, b in runs)))


def main():
    if sys.argv[1] == "--looks":
        looks(sys.argv[2], int(sys.argv[3]))
        return
    page = open(sys.argv[1], encoding="utf-8").read()
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, "page.html")
        with open(copy, "w", encoding="utf-8") as f:
            f.write(page.replace("</body>", MEASURE + "</body>"))
        dom, stderr = chromium.run(["--window-size=800,900", "--dump-dom", "file://" + copy],
                                   os.path.join(folder, "profile"))
    found = re.search(r'<pre id="measured">(.*?)</pre>', dom, re.S)
    if found is None:
        chromium.fail("the page was not measured", stderr)
    if found.group(1):
        print(html.unescape(found.group(1)))


if __name__ == "__main__":
    main()
