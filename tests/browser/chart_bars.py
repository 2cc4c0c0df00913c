#!/usr/bin/env python3
"""Renders a page of the bulletin in headless Chromium and tells the bars of
its chart as the browser lays them out.

    chart_bars.py PAGE

A copy of the page gets a script that measures every bar of the chart
(each <rect> with a data-day) and writes what it found into the page, which
Chromium then dumps. Standard output has one line per bar, in the page's
order: its class, its day, and its height, top and bottom in CSS pixels.
The page itself holds no script; only the copy does.
"""
import html
import os
import re
import subprocess
import sys
import tempfile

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


def main():
    page = open(sys.argv[1], encoding="utf-8").read()
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, "page.html")
        with open(copy, "w", encoding="utf-8") as f:
            f.write(page.replace("</body>", MEASURE + "</body>"))
        command = [
            "chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--user-data-dir=" + os.path.join(folder, "profile"), "--window-size=800,900",
            "--dump-dom", "file://" + copy,
        ]
        # Chromium's sandbox refuses to start as root, and is needed otherwise.
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        dom = subprocess.run(command, check=True, capture_output=True, text=True, timeout=120).stdout
    found = re.search(r'<pre id="measured">(.*?)</pre>', dom, re.S)
    if found is None:
        sys.exit("the page was not measured")
    if found.group(1):
        print(html.unescape(found.group(1)))


if __name__ == "__main__":
    main()
