#!/usr/bin/python3
"""Reads the running game as a screen reader does, over AT-SPI: the names, roles and
descriptions of its controls, then presses Reset and listens for the lamps' announcements.
Exits non-zero with a FAIL line on the first difference."""
import sys
import time

import pyatspi
from gi.repository import GLib

APP = sys.argv[1]
# Roles are compared as AT-SPI's constants: their names are the library's wording, which
# changes between releases (a push button is "push button" in 2.46, "button" in 2.56).
EXPECTED_TREE = [  # role, name, description, in the window's order
    (pyatspi.ROLE_IMAGE, "Сигнальная лампа", "Цвет: голубой"),
    (pyatspi.ROLE_IMAGE, "Лампа ответа", "Цвет: тёмно-пурпурный"),
    (pyatspi.ROLE_LABEL, "Зорвина?", ""),
    (pyatspi.ROLE_PUSH_BUTTON, "Старт", ""),
    (pyatspi.ROLE_PUSH_BUTTON, "Стоп", ""),
    (pyatspi.ROLE_PUSH_BUTTON, "Выход", ""),
    (pyatspi.ROLE_PUSH_BUTTON, "Сброс", ""),
]
AFTER_RESET = {"Сигнальная лампа": "Цвет: небесно-голубой", "Лампа ответа": "Цвет: пурпурный"}


def fail(what):
    print("FAIL:", what)
    sys.exit(1)


def find_app(seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP:
                return app
        time.sleep(0.1)
    fail(f"{APP} never appeared on the accessibility bus")


window = find_app()[0]
if window.name != "Form1":
    fail(f"the window is named {window.name!r}")
tree = [(child.getRole(), child.name, child.description) for child in window]
if tree != EXPECTED_TREE:
    fail(f"the window's children are {tree}")
print("names, roles and descriptions as expected")

announced = {}


def on_description(event):
    announced[event.source.name] = event.source.description
    if announced.keys() >= AFTER_RESET.keys():
        GLib.idle_add(loop.quit)


def press_reset():
    reset = next(child for child in window if child.name == "Сброс")
    action = reset.queryAction()
    press = next(i for i in range(action.nActions) if action.getName(i) == "Press")
    action.doAction(press)
    return False


pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
loop = GLib.MainLoop()
GLib.idle_add(press_reset)
GLib.timeout_add_seconds(10, loop.quit)
loop.run()
if announced != AFTER_RESET:
    fail(f"after Reset the screen reader was told {announced}")
print("Reset announced:", announced)
