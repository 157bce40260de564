#!/usr/bin/env python3
"""The page on a phone, as Chromium emulates one (360 x 640 CSS pixels at a ratio of 3, a touch
screen): the whole form in the viewport's width, and a round played by taps.

Usage: phone_test.py PAGE"""

import argparse
import pathlib
import re

import browsers
import form_places as form
from game import Game, expect, finish, run

PHONE = (360, 640)


def whole_form_in_the_width(game):
    left, top, width, height = game.rect("Form1")
    expect(left == 0 and top == 0, f"the form starts at {left}, {top}")
    expect(abs(width - PHONE[0]) <= 1, f"the form is {width} wide in a viewport of {PHONE[0]}")
    expect(abs(height - PHONE[0] * form.CLIENT[1] / form.CLIENT[0]) <= 1,
           f"the form is {height} high: not scaled as a whole")
    expect(game.evaluate("document.documentElement.scrollWidth") <= PHONE[0],
           "the page scrolls sideways")


def round_by_taps(game):
    game.tap("Command1")
    game.wait_for(lambda: game.fill("Shape1") == form.SIGNAL_ON, form.WAIT_MS / 1000 + 5,
                  "the red after a tap on Start")
    game.tap("Command2")
    title, prompt = game.wait_for_box()
    expect(title == "Время реакции" and re.fullmatch(r"\d+(,\d{1,3})?секунды", prompt),
           f"a tap on Stop: {title}: {prompt}")
    game.page.tap(*game.ok_centre())
    game.wait_for(lambda: game.box() is None, 5, "a tap on OK to close the box")
    game.wait_for(lambda: game.fill("Shape2") == form.RESPONSE_MEASURED, 5,
                  "the response lamp to turn dark red")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("page", type=pathlib.Path)
    url = parser.parse_args().page.resolve().as_uri()
    with browsers.open("chromium", url, *PHONE, device_scale_factor=3, touch=True) as page:
        finish(run([("the whole form in the phone's width", whole_form_in_the_width),
                    ("a round by taps", round_by_taps)], Game(page, url)))


if __name__ == "__main__":
    main()
