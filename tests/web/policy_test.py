#!/usr/bin/env python3
"""What Chromium alone shows of the page: that it asks for nothing beyond itself and that its
policy stops whatever would, that it keeps nothing after a round, what a screen reader is told
(Chromium's accessibility tree), and, frame by frame, that a Reset queued behind Start's wait
has the red never drawn.

Usage: policy_test.py PAGE"""

import argparse
import io
import pathlib

from PIL import Image

import browsers
import form_places as form
from game import Game, expect, finish, run

VIEWPORT = (700, 420)


def asks_for_nothing_else(game):
    requests = game.page.requests()
    expect(requests and all(url == game.url for url in requests),
           f"the page asked for {requests}, not itself alone")
    # A fetch anywhere, its own server's loopback included, is refused by the page's policy.
    outcome = game.evaluate("""new Promise(done => {
        document.addEventListener('securitypolicyviolation',
                                  event => done('refused: ' + event.violatedDirective));
        fetch('http://127.0.0.1:9/').then(() => done('fetched'),
                                          () => setTimeout(() => done('failed, not refused'), 500));
    })""")
    expect(outcome.startswith("refused: connect-src"), f"a fetch elsewhere: {outcome}")
    expect(game.page.requests() == requests, "the refused fetch went out")


def keeps_nothing(game):
    game.click("Command1")
    game.wait_for(lambda: game.fill("Shape1") == form.SIGNAL_ON, form.WAIT_MS / 1000 + 5, "the red")
    game.click("Command2")
    game.wait_for_box()
    game.ok()
    kept = game.evaluate("""(async () => ({
        local: localStorage.length, session: sessionStorage.length, cookie: document.cookie,
        databases: (await indexedDB.databases()).length,
        caches: (await caches.keys()).length}))()""")
    expect(kept == {"local": 0, "session": 0, "cookie": "", "databases": 0, "caches": 0},
           f"after a round the page keeps {kept}")


def node_text(node, field):
    return (node.get(field) or {}).get("value", "")


def tree(game):
    """Each node of interest as (role, name, description)."""
    return [(node_text(node, "role"), node_text(node, "name"), node_text(node, "description"))
            for node in game.page.accessibility_tree() if not node.get("ignored")]


def told_to_a_screen_reader(game):
    def lamps():
        return {name: said for role, name, said in tree(game) if role == "image"}

    opening = {"Сигнальная лампа": "Цвет: голубой", "Лампа ответа": "Цвет: тёмно-пурпурный"}
    expect(lamps() == opening, f"the lamps as a reader has them: {lamps()}")
    buttons = [name for role, name, _ in tree(game) if role == "button"]
    expect(buttons == [text for text, _ in form.BUTTONS.values()], f"the buttons: {buttons}")
    game.click("Command1")
    game.wait_for(lambda: game.fill("Shape1") == form.SIGNAL_ON, form.WAIT_MS / 1000 + 5, "the red")
    expect(lamps()["Сигнальная лампа"] == "Цвет: красный", f"after Start: {lamps()}")
    game.click("Command2")
    _, prompt = game.wait_for_box()
    boxes = [(name, said) for role, name, said in tree(game) if role == "alertdialog"]
    expect(boxes == [("Время реакции", prompt)], f"the box as a reader has it: {boxes}")
    game.ok()


def red_never_drawn(game):
    left, top, width, height = form.LAMPS["Shape1"]
    middle = (left + width // 2, top + height // 2)
    game.page.start_screencast()
    game.click("Command1")
    game.click("Command4")
    game.wait_for(lambda: game.fill("Shape1") == form.SIGNAL_RESET, form.WAIT_MS / 1000 + 5,
                  "the Reset queued behind Start")
    # Frames come as the page changes, each a moment after it is drawn: up to the Reset's.
    def shown():
        frames = [Image.open(io.BytesIO(png)).convert("RGB")
                  for png in game.page.screencast_frames()]
        seen = [frame.getpixel(middle) for frame in frames]
        return seen if seen and seen[-1] == form.SIGNAL_RESET else None

    seen = game.wait_for(shown, 5, "a frame with the Reset's colour")
    expect(form.SIGNAL_ON not in seen, f"a frame of {len(seen)} showed the red")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("page", type=pathlib.Path)
    url = parser.parse_args().page.resolve().as_uri()
    with browsers.open("chromium", url, *VIEWPORT) as page:
        finish(run([("the page asks for nothing beyond itself", asks_for_nothing_else),
                    ("nothing kept after a round", keeps_nothing),
                    ("what a screen reader is told", told_to_a_screen_reader),
                    ("a Reset queued behind Start: the red never drawn", red_never_drawn)],
                   Game(page, url)))


if __name__ == "__main__":
    main()
