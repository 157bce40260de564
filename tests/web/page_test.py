#!/usr/bin/env python3
"""The page played in one browser engine as a player plays it, with clicks and keys through the
browser's own input path: its look by pixel at two ratios against the form's places, whole
rounds, a false start, Esc on the box and on the form, a click on a circle, the tab order and
Space, every kind of input made during Start's wait, Exit, English's decimal point, and the
page served from a local server as from the disk.

Usage: page_test.py ENGINE PAGE   (ENGINE: chromium, firefox or webkit)"""

import argparse
import contextlib
import pathlib
import re
import subprocess

import browsers
import form_places as form
from game import Game, expect, finish, run

VIEWPORT = (700, 420)  # room around the form, to see where it ends
# Where the browser is free to blend: a pixel's edge is the form's to within one CSS pixel.
TOLERANCE = 1

def first_unlike(image, start, step, count, colour):
    """How many pixels from start, going by step, to the first that is not the colour."""
    x, y = start
    for index in range(count):
        if image.getpixel((x, y)) != colour:
            return index
        x, y = x + step[0], y + step[1]
    return None


def look_at(ratio):
    def case(game):
        image = game.screenshot()
        width, height = form.CLIENT
        expect(image.size == (VIEWPORT[0] * ratio, VIEWPORT[1] * ratio),
               f"the screenshot is {image.size} at ratio {ratio}")

        def pixel(x, y):
            return image.getpixel((int(x * ratio), int(y * ratio)))

        for point in ((4, 4), (width - 2, 100), (300, 120), (270, height - 2)):
            expect(pixel(*point) == form.BACKGROUND, f"the background at {point} is {pixel(*point)}")
        for point in ((width + 1, 100), (300, height + 1)):
            expect(pixel(*point) != form.BACKGROUND, f"the form goes on at {point}")

        left, top = form.LABEL_CORNER
        label = game.rect("Label1")
        expect(abs(label[0] - left) <= TOLERANCE and abs(label[1] - top) <= TOLERANCE,
               f"the label's corner is at {label[:2]}, not {form.LABEL_CORNER}")
        expect(pixel(left + 2, top + 2) == form.LABEL_BACKGROUND,
               f"the label's background is {pixel(left + 2, top + 2)}")
        reds = sum(pixel(x, top + label[3] / 2) == form.LABEL_COLOUR
                   for x in range(int(left), int(left + label[2])))
        expect(reds > 20, f"the label's middle row has {reds} pixels of its text's red")
        expect(game.evaluate("document.getElementById('Label1').textContent") == form.LABEL_TEXT,
               "the label's text")

        for lamp, (left, top, w, h), fill in (("Shape1", form.LAMPS["Shape1"], form.SIGNAL_OPENING),
                                             ("Shape2", form.LAMPS["Shape2"], form.RESPONSE_OPENING)):
            diameter = min(w, h)
            middle = (left + w / 2, top + h / 2)
            expect(pixel(*middle) == fill, f"{lamp}'s middle is {pixel(*middle)}, not {fill}")
            # The circle's edges along its middle row, from its place's edges inwards.
            row = int(middle[1] * ratio)
            for edge, step in ((left, 1), (left + w, -1)):
                start = int(edge * ratio) if step > 0 else int(edge * ratio) - 1
                inset = first_unlike(image, (start, row), (step, 0), int(w * ratio), form.BACKGROUND)
                wanted = (w - diameter) / 2 * ratio
                expect(inset is not None and abs(inset - wanted) <= TOLERANCE * ratio,
                       f"{lamp}'s edge is {inset} device pixels in from its place's, not {wanted}")

        for name, (text, (left, top, w, h)) in form.BUTTONS.items():
            expect(game.evaluate(f"document.getElementById('{name}').textContent") == text,
                   f"{name} says something else than {text}")
            row = int((top + h / 2) * ratio)
            start = int((left - 6) * ratio)
            found = first_unlike(image, (start, row), (1, 0), int(12 * ratio), form.BACKGROUND)
            expect(found is not None and abs(found - 6 * ratio) <= TOLERANCE * ratio,
                   f"{name}'s left edge is {found} device pixels from {start}, not {6 * ratio}")
            column = int((left + w / 2) * ratio)
            found = first_unlike(image, (column, int((top - 6) * ratio)), (0, 1), int(12 * ratio),
                                 form.BACKGROUND)
            expect(found is not None and abs(found - 6 * ratio) <= TOLERANCE * ratio,
                   f"{name}'s top edge is {found} device pixels from its place's, not {6 * ratio}")
            # Every button ends a pixel below the form, and Exit four past its right: clipped.
            expect(pixel(left + w / 2, height - 0.5) != form.BACKGROUND,
                   f"{name} does not reach the form's bottom")
            expect(pixel(left + w / 2, height + 0.5) == pixel(width + 20, height + 0.5),
                   f"{name} shows below the form")
        left, top, w, h = form.BUTTONS["Command3"][1]
        expect(pixel(width - 0.5, top + h / 2) != form.BACKGROUND, "Exit does not reach the right edge")
        expect(pixel(width + 0.5, top + h / 2) == pixel(width + 20, top + h / 2),
               "Exit shows past the form's right edge")
    return case


def opening(game):
    expect(game.evaluate("document.title") == "Form1", "the document's title")
    expect(game.focused() == form.TAB_ORDER[0], f"the focus opens on {game.focused()}")
    for lamp, colour in (("Shape1", form.SIGNAL_OPENING), ("Shape2", form.RESPONSE_OPENING)):
        expect(game.fill(lamp) == colour, f"{lamp} opens {game.fill(lamp)}")
        expect(game.said(lamp) == "Цвет: " + form.SAID[colour], f"{lamp} is said {game.said(lamp)}")


def red_after_the_wait(game, waits=1):
    game.wait_for(lambda: game.fill("Shape1") == form.SIGNAL_ON, form.WAIT_MS * waits / 1000 + 5,
                  "the red")
    seen = game.seen()
    red = game.first_fill("Shape1", form.SIGNAL_ON)
    expect(red - seen["pressed"] >= form.WAIT_MS * waits,
           f"the red came {red - seen['pressed']:.0f} ms after Start")


def whole_round(separator):
    def case(game):
        game.click("Command1")
        red_after_the_wait(game)
        game.click("Command2")
        title, prompt = game.wait_for_box()
        expect(title == "Время реакции", f"the box is titled {title}")
        expect(re.fullmatch(rf"\d+({re.escape(separator)}\d{{1,3}})?секунды", prompt),
               f"the box says {prompt!r}")
        expect(game.fill("Shape2") == form.RESPONSE_OPENING, "the response lamp changed before OK")
        game.ok()
        game.wait_for(lambda: game.fill("Shape2") == form.RESPONSE_MEASURED, 5,
                      "the response lamp to turn dark red after OK")
        expect(game.said("Shape2") == "Цвет: тёмно-красный", game.said("Shape2"))
    return case


def stop_in_the_wait(game):
    """A false start, or a very short time, right after the wait: the Stop was queued, and the
    page looked the same meanwhile, its focus where it was."""
    game.click("Command1")
    # The pointer moves off Start first: a browser may take the hover from it at the first move.
    game.click("Label1")
    before = game.screenshot()
    game.click("Command2")
    during = game.screenshot()
    expect(game.box() is None, "the box opened during the wait")
    expect(game.focused() == "Command1", f"the focus moved to {game.focused()} during the wait")
    expect(game.fill("Shape1") == form.SIGNAL_OPENING, "the red came before the wait ended")
    expect(before.tobytes() == during.tobytes(), "the page changed its look during the wait")
    title, prompt = game.wait_for_box()
    red = game.first_fill("Shape1", form.SIGNAL_ON)
    expect(red is not None and red - game.seen()["pressed"] >= form.WAIT_MS, "Stop ran before the wait ended")
    if title == "Фальстарт":
        expect(prompt == "Фальстарт!!!", f"the false start says {prompt!r}")
        game.ok()
        expect(game.fill("Shape2") == form.RESPONSE_OPENING, "a false start coloured the response lamp")
    else:
        # Read within the task that ended the wait: well under a tenth of a second.
        expect(title == "Время реакции" and re.fullmatch(r"0(,0\d{1,2})?секунды", prompt),
               f"a queued Stop reported {title}: {prompt}")
        game.ok()


def escape_on_the_box_and_the_form(game):
    game.click("Command1")
    red_after_the_wait(game)
    game.click("Command2")
    game.wait_for_box()
    game.page.key("Escape")
    game.wait_for(lambda: game.box() is None, 5, "Esc to close the box")
    game.wait_for(lambda: game.fill("Shape2") == form.RESPONSE_MEASURED, 5,
                  "the response lamp to turn dark red: the box closed by Esc is a time's")
    expect(game.fill("Shape1") == form.SIGNAL_ON, "Esc on the box reset the signal lamp")
    game.page.key("Escape")
    game.wait_for(lambda: game.fill("Shape1") == form.SIGNAL_RESET, 5, "Esc on the form to reset")
    expect(game.fill("Shape2") == form.RESPONSE_RESET, f"after Esc: {game.fill('Shape2')}")


def click_on_a_circle(game):
    for lamp in ("Shape1", "Shape2", "Label1"):
        game.click(lamp)
    expect(game.focused() == form.TAB_ORDER[0], f"the focus moved to {game.focused()}")
    expect(game.box() is None and game.fill("Shape1") == form.SIGNAL_OPENING
           and game.fill("Shape2") == form.RESPONSE_OPENING, "a click on a circle changed something")


def tab_order_and_space(game):
    for name in form.TAB_ORDER[1:] + form.TAB_ORDER[:1]:
        game.page.key("Tab")
        expect(game.focused() == name, f"Tab went to {game.focused()}, not {name}")
    game.page.key("Shift+Tab")
    expect(game.focused() == form.TAB_ORDER[-1], f"Shift+Tab from Start went to {game.focused()}")
    game.page.key("Space")
    game.wait_for(lambda: game.fill("Shape1") == form.SIGNAL_RESET, 5, "Space to press Reset")


def start_twice(game):
    """A second wait at once: the first Start's red is not shown before it."""
    game.click("Command1")
    game.click("Command1")
    red_after_the_wait(game, waits=2)


def reset_in_the_wait(game):
    """Reset runs right after Start, before the page shows anything: the red is never shown."""
    game.click("Command1")
    game.click("Command4")
    game.wait_for(lambda: game.fill("Shape1") == form.SIGNAL_RESET, form.WAIT_MS / 1000 + 5,
                  "the Reset queued behind Start")
    reset = game.first_fill("Shape1", form.SIGNAL_RESET)
    expect(reset - game.seen()["pressed"] >= form.WAIT_MS, "Reset ran before the wait ended")
    expect(game.first_fill("Shape1", form.SIGNAL_ON) is None, "the red was shown")
    expect(game.fill("Shape2") == form.RESPONSE_RESET, "Reset did not reach the response lamp")


def keys_in_the_wait(game):
    """Tab, Tab, Esc and Enter made during the wait: run afterwards, in order."""
    game.click("Command1")
    for key in ("Tab", "Tab", "Escape"):
        game.page.key(key)
    expect(game.focused() == "Command1", "the focus moved during the wait")
    game.wait_for(lambda: game.fill("Shape1") == form.SIGNAL_RESET, form.WAIT_MS / 1000 + 5,
                  "the queued Esc")
    expect(game.focused() == "Command3", f"the queued Tabs left the focus on {game.focused()}")


def exit_in_the_wait(game):
    game.click("Command1")
    game.click("Command3")
    expect(not game.ended(), "the game ended during the wait")
    game.wait_for(game.ended, form.WAIT_MS / 1000 + 5, "the end after the wait")
    expect(game.closed or game.box() is None, "a box after Exit")


def exit_ends(game):
    game.click("Command3")
    game.wait_for(game.ended, 5, "the end")
    if game.closed:
        return
    expect(game.evaluate("document.body.children.length === 1"),
           "more than the script is left on the page")
    game.page.key("Escape")
    expect(game.box() is None, "something ran after the end")


CASES = [
    ("the form's look at ratio 1", look_at(1)),
    ("as it opens: title, focus, lamps and what they say", opening),
    ("a whole round: red no sooner than 3 s after Start, the time, dark red after OK",
     whole_round(",")),
    ("Stop during the wait: a false start or a very short time, right after it", stop_in_the_wait),
    ("Esc on the box closes it alone; Esc on the form resets", escape_on_the_box_and_the_form),
    ("a click on a circle or the label changes nothing", click_on_a_circle),
    ("Tab round the four buttons and back, Shift+Tab, Space", tab_order_and_space),
    ("Start during the wait: a second wait", start_twice),
    ("Reset during the wait: runs right after it", reset_in_the_wait),
    ("keys during the wait: run afterwards, in order", keys_in_the_wait),
]

# Each in a browser of its own: the page's window may close, and the browser with it.
ENDINGS = [
    ("Exit during the wait: the end right after it", exit_in_the_wait),
    ("Exit: the window closed, or the form gone and nothing running", exit_ends),
]


@contextlib.contextmanager
def local_server(folder):
    """A web server on the loopback, for the page's folder; ended by its pid."""
    server = subprocess.Popen(["python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                               "--directory", str(folder)],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        line = server.stdout.readline()
        port = re.search(r"port (\d+)", line)
        expect(port, f"the server said {line!r}")
        yield f"http://127.0.0.1:{port.group(1)}"
    finally:
        server.terminate()
        server.wait(10)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("engine", choices=browsers.ENGINES)
    parser.add_argument("page", type=pathlib.Path)
    args = parser.parse_args()
    url = args.page.resolve().as_uri()

    failures = 0
    with browsers.open(args.engine, url, *VIEWPORT) as page:
        failures += run(CASES, Game(page, url))
        with local_server(args.page.resolve().parent) as server:
            served = Game(page, f"{server}/{args.page.name}")
            failures += run([("from a local server: a whole round", whole_round(","))], served)
    for ending in ENDINGS:
        with browsers.open(args.engine, url, *VIEWPORT) as page:
            failures += run([ending], Game(page, url))
    with browsers.open(args.engine, url, *VIEWPORT, device_scale_factor=2) as page:
        failures += run([("the form's look at ratio 2", look_at(2))], Game(page, url))
    with browsers.open(args.engine, url, *VIEWPORT, language="en-US") as page:
        failures += run([("under English: a point in the time", whole_round("."))],
                        Game(page, url))
    finish(failures)


if __name__ == "__main__":
    main()
