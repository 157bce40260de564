"""The harness of browsers.py on a page of its own, in each engine, from a file and from a server
on the loopback: the page sees the harness's clicks, keys and taps, and its screenshots have
the viewport's size in device pixels and what the page shows. Run from this folder with
Debian's python3: python3 -m unittest test_browsers (ctest's web_browsers)."""

import io
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browsers  # noqa: E402

PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>probe</title><link rel="icon" href="data:,">
<style>html, body { margin: 0; background: #fff }
#button { position: absolute; left: 20px; top: 20px; width: 120px; height: 60px; border: 0;
          background: rgb(255, 0, 0) }
#field { position: absolute; left: 20px; top: 100px }</style></head>
<body><button id="button">Go</button><input id="field" aria-label="Field">
<script>
  window.presses = 0; window.touches = 0; window.keys = [];
  const button = document.getElementById("button");
  button.addEventListener("click", () => {
    window.presses++;
    button.style.background = "rgb(0, 128, 0)";
  });
  button.addEventListener("touchstart", () => window.touches++);
  document.addEventListener("keydown", event => window.keys.push(event.key));
</script></body></html>
"""
WIDTH, HEIGHT = 360, 240
RED, GREEN = (255, 0, 0), (0, 128, 0)


class Browsers(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.home = sorted(os.listdir(os.path.expanduser("~")))
        cls.folder = tempfile.mkdtemp(prefix="browsers-test-")
        with open(os.path.join(cls.folder, "index.html"), "w") as page:
            page.write(PAGE)
        cls.server = subprocess.Popen(
            [sys.executable, "-u", "-m", "http.server", "--bind", "127.0.0.1",
             "--directory", cls.folder, "0"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        port = cls.server.stdout.readline().split(" port ")[1].split()[0]
        cls.urls = {"file": f"file://{cls.folder}/index.html",
                    "http": f"http://127.0.0.1:{port}/index.html"}

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        cls.server.stdout.close()
        shutil.rmtree(cls.folder)

    def tearDown(self):
        self.assertEqual(sorted(os.listdir(os.path.expanduser("~"))), self.home)

    def colour(self, png, ratio, x, y):
        image = Image.open(io.BytesIO(png)).convert("RGB")
        self.assertEqual(image.size, (WIDTH * ratio, HEIGHT * ratio))
        return image.getpixel((x * ratio, y * ratio))

    def test_click_keys_and_screenshots(self):
        for engine in browsers.ENGINES:
            for source, url in self.urls.items():
                for ratio in (1, 2):
                    with self.subTest(engine=engine, source=source, ratio=ratio), \
                            browsers.open(engine, url, WIDTH, HEIGHT, ratio) as page:
                        self.assertEqual(page.evaluate(
                            "[navigator.language, innerWidth, innerHeight, devicePixelRatio]"),
                            ["ru-RU", WIDTH, HEIGHT, ratio])
                        self.assertEqual(self.colour(page.screenshot(), ratio, 40, 40), RED)
                        page.click(40, 40)
                        self.assertEqual(page.evaluate("presses"), 1)
                        self.assertEqual(self.colour(page.screenshot(), ratio, 40, 40), GREEN)
                        self.check_keys(page)

    def check_keys(self, page):
        page.evaluate("document.getElementById('button').focus()")
        page.key("Tab")
        self.assertEqual(page.evaluate("document.activeElement.id"), "field")
        page.key("Shift+Tab")
        self.assertEqual(page.evaluate("document.activeElement.id"), "button")
        page.key("Space")
        page.key("Enter")
        page.key("Escape")
        self.assertEqual(page.evaluate("[presses, keys.slice(-3)]"),
                         [3, [" ", "Enter", "Escape"]])

    def test_tap(self):
        for engine in ("chromium", "firefox"):
            with self.subTest(engine=engine), \
                    browsers.open(engine, self.urls["http"], WIDTH, HEIGHT, touch=True) as page:
                self.assertEqual(page.evaluate(
                    "[matchMedia('(pointer: coarse)').matches, 'ontouchstart' in window]"),
                    [True, True])
                page.tap(40, 40)
                self.assertEqual(page.evaluate("[touches, presses]"), [1, 1])
        with self.assertRaises(ValueError):
            with browsers.open("webkit", self.urls["http"], WIDTH, HEIGHT, touch=True):
                pass

    def test_requests(self):
        for engine in ("chromium", "firefox"):
            with self.subTest(engine=engine), \
                    browsers.open(engine, self.urls["http"], WIDTH, HEIGHT) as page:
                page.evaluate("fetch('/other.txt').then(r => r.status)")
                self.assertEqual(page.requests(), [self.urls["http"],
                                                   self.urls["http"].replace("index.html",
                                                                             "other.txt")])

    def test_chromium_accessibility_tree_and_screencast(self):
        with browsers.open("chromium", self.urls["http"], WIDTH, HEIGHT, 2) as page:
            named = {(node["role"]["value"], node.get("name", {}).get("value"))
                     for node in page.accessibility_tree() if not node["ignored"]}
            self.assertTrue({("button", "Go"), ("textbox", "Field")} <= named, named)
            page.start_screencast()
            self.assertEqual(self.colour(page.screencast_frames(1)[0], 1, 40, 40), RED)
            page.click(40, 40)
            self.assertEqual(self.colour(page.screencast_frames(2)[1], 1, 40, 40), GREEN)


if __name__ == "__main__":
    unittest.main()
