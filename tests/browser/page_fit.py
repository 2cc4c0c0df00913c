#!/usr/bin/env python3
"""Lays a page of the bulletin out in headless Chromium in a window of a
given width and tells where its parts fall, in CSS pixels.

    page_fit.py PAGE WIDTH

Headless Chromium makes no window narrower than 500 pixels, so the page is
shown in an <iframe> of WIDTH by 900 pixels, which is its window: its
viewport units and its scrolling are the frame's. The frame is given the
page as its srcdoc, in the origin of the page around it, whose script
measures it after both have loaded (the page itself holds no script).
Standard output has one line for each of these:

    window INNER-WIDTH SCROLL-WIDTH   the frame's window, and the width of
                                      all that the page lays out (wider:
                                      it scrolls)
    cells LEFT TOP RIGHT BOTTOM       what the screen's rows paint (the
                                      text of its <pre>)
    chart LEFT TOP RIGHT BOTTOM       the chart's <svg>, when the page has one
    bar CLASS DAY LEFT TOP RIGHT BOTTOM   each bar of the chart
"""
import html
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402  (beside this file)

FRAME = """<!DOCTYPE html>
<html><body style="margin:0">
<iframe id="page" style="border:0;width:%dpx;height:900px" srcdoc="%s"></iframe>
<script>
window.addEventListener('load', () => {
  const view = document.getElementById('page').contentWindow;
  const page = view.document;
  const lines = [];
  const box = (b) => [b.left, b.top, b.right, b.bottom].map((v) => v.toFixed(3)).join(' ');
  lines.push('window ' + view.innerWidth + ' ' + page.documentElement.scrollWidth);
  const cells = page.createRange();
  cells.selectNodeContents(page.querySelector('pre'));
  lines.push('cells ' + box(cells.getBoundingClientRect()));
  const chart = page.querySelector('svg');
  if (chart) lines.push('chart ' + box(chart.getBoundingClientRect()));
  for (const bar of page.querySelectorAll('rect[data-day]')) {
    lines.push(['bar', bar.getAttribute('class'), bar.dataset.day, box(bar.getBoundingClientRect())].join(' '));
  }
  const out = document.createElement('pre');
  out.id = 'measured';
  out.textContent = lines.join('\\n');
  document.body.appendChild(out);
});
</script>
</body></html>
"""


def main():
    page, width = sys.argv[1], int(sys.argv[2])
    text = open(page, encoding="utf-8").read()
    with tempfile.TemporaryDirectory() as folder:
        frame = os.path.join(folder, "frame.html")
        with open(frame, "w", encoding="utf-8") as f:
            f.write(FRAME % (width, html.escape(text, quote=True)))
        dom, stderr = chromium.run(["--hide-scrollbars", "--force-device-scale-factor=1",
                                    "--window-size=%d,1000" % max(width + 20, 500), "--dump-dom",
                                    "file://" + frame], os.path.join(folder, "profile"))
    found = re.search(r'<pre id="measured">(.*?)</pre>', dom, re.S)
    if found is None:
        chromium.fail("the page was not measured", stderr)
    print(html.unescape(found.group(1)))


if __name__ == "__main__":
    main()
