"""The game's page as the tests see it: the form's elements by their names, the lamps' fills,
the box, the focus, and the moments things happened, read from the page, with input through
the browser's own input path (browsers.py). Shared by the tests of tests/web."""

import io
import re
import sys
import time

from PIL import Image

import browsers
import form_places as form

# What the page records of its own accord once watched: when the first press came, and when
# each lamp took each fill, by the page's clock.
_WATCH = """
(() => {
  window.seen = {pressed: null, fills: []};
  document.addEventListener('pointerdown', () => { seen.pressed ??= performance.now(); }, true);
  for (const id of ['Shape1', 'Shape2']) {
    const circle = document.querySelector('#' + id + ' circle');
    new MutationObserver(() => seen.fills.push([id, circle.getAttribute('fill'),
                                                performance.now()]))
        .observe(circle, {attributes: true, attributeFilter: ['fill']});
  }
  return true;
})()
"""


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


def rgb(text):
    """(r, g, b) of a CSS "rgb(r, g, b)"."""
    match = re.fullmatch(r"rgb\((\d+), (\d+), (\d+)\)", text or "")
    expect(match, f"not a colour: {text!r}")
    return tuple(int(part) for part in match.groups())


class Game:
    def __init__(self, page, url):
        self.page = page
        self.url = url
        self.closed = False

    def evaluate(self, js):
        return self.page.evaluate(js)

    def reload(self):
        """A new game: the page loaded anew, and watched."""
        self.page.navigate(self.url)
        self.wait_for(lambda: self.evaluate("!!document.getElementById('Form1')"), 10,
                      "the form to appear")
        self.evaluate(_WATCH)

    def rect(self, name):
        """Left, top, width and height in CSS pixels of the viewport."""
        return tuple(self.evaluate(
            f"(r => [r.left, r.top, r.width, r.height])"
            f"(document.getElementById('{name}').getBoundingClientRect())"))

    def centre(self, name):
        left, top, width, height = self.rect(name)
        return left + width / 2, top + height / 2

    def click(self, name):
        self.page.click(*self.centre(name))

    def tap(self, name):
        self.page.tap(*self.centre(name))

    def fill(self, lamp):
        return rgb(self.evaluate(f"document.querySelector('#{lamp} circle').getAttribute('fill')"))

    def said(self, lamp):
        """What the lamp's description says, as a screen reader reads it."""
        return self.evaluate(f"document.getElementById("
                             f"document.getElementById('{lamp}').getAttribute('aria-describedby'))"
                             f".textContent")

    def focused(self):
        return self.evaluate("document.activeElement && document.activeElement.id")

    def box(self):
        """The open box's title and prompt, or None."""
        return self.evaluate("""(box => box && [box.querySelector('#box-title').textContent,
                                                 box.querySelector('#box-prompt').textContent])
                                (document.querySelector('dialog[open]'))""")

    def ok_centre(self):
        """The middle of the open box's button."""
        left, top, width, height = self.evaluate(
            "(r => [r.left, r.top, r.width, r.height])"
            "(document.querySelector('dialog[open] button').getBoundingClientRect())")
        return left + width / 2, top + height / 2

    def ok(self):
        """Presses the box's button."""
        self.page.click(*self.ok_centre())
        self.wait_for(lambda: self.box() is None, 5, "the box to close")

    def ended(self):
        """Whether the game has ended: its form taken away, or the page's window closed, which
        a browser may let a page do (Firefox ESR, for a window with one page in its history)."""
        try:
            return self.evaluate("!document.getElementById('Form1')")
        except browsers.Closed:
            self.closed = True
            return True

    def seen(self):
        return self.evaluate("seen")

    def first_fill(self, lamp, colour):
        """When the lamp first took the colour, by the page's clock, or None."""
        css = f"rgb({colour[0]}, {colour[1]}, {colour[2]})"
        return next((at for name, fill, at in self.seen()["fills"]
                     if name == lamp and fill == css), None)

    def wait_for(self, found, seconds, what):
        deadline = time.monotonic() + seconds
        while not (value := found()):
            expect(time.monotonic() < deadline, f"waited {seconds} s for {what}")
            time.sleep(0.05)
        return value

    def wait_for_box(self, seconds=form.WAIT_MS / 1000 + 5):
        return self.wait_for(self.box, seconds, "the box")

    def screenshot(self):
        return Image.open(io.BytesIO(self.page.screenshot())).convert("RGB")


def run(cases, game):
    """Each case on a new game, in order; every failure is told. Returns how many failed."""
    failures = 0
    for name, case in cases:
        print(f"-- {name}", flush=True)
        try:
            game.reload()
            case(game)
        except Failure as failure:
            print(f"FAIL: {failure}", flush=True)
            failures += 1
    return failures


def finish(failures):
    print("every case passed" if not failures else f"{failures} cases failed", flush=True)
    sys.exit(1 if failures else 0)
