"""Drives a page in three browser engines from Debian's packages, each through its own automation
protocol and input path: Chromium through its DevTools protocol on a pipe, Firefox ESR through
WebDriver BiDi on its remote agent, and WebKitGTK's MiniBrowser through WebKitWebDriver with
Selenium, headed on an Xvfb of its own.

    with browsers.open("firefox", url, 360, 640, device_scale_factor=2) as page:
        page.click(40, 40)
        page.key("Shift+Tab")
        assert page.evaluate("document.activeElement.id") == "start"
        png = page.screenshot()

Each browser starts with a fresh profile and a home of its own in a temporary folder, and
everything started is ended by its pid when the block is left. Each engine's client library
(websocket-client for Firefox, Selenium for WebKit) is imported only where that engine starts.
"""

import base64
import builtins
import contextlib
import ctypes
import fcntl
import itertools
import json
import os
import pathlib
import re
import select
import signal
import socket
import subprocess
import tempfile
import time

ENGINES = ("chromium", "firefox", "webkit")


class Closed(EOFError):
    """The page's window is gone, and with it the browser's end of the connection: a browser
    may let a page close its own window."""

_PR_SET_CHILD_SUBREAPER = 36

# How long the browser may take to answer a command or to start, before the harness gives up.
TIMEOUT = 60

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
# MiniBrowser of WebKitGTK 2.50 keeps its window at least as wide as its toolbar, 447 pixels,
# and as its find bar, 334, even while they are hidden. Asked for full screen it hides its
# toolbar, and with no window manager on the display the window keeps the size it is given.
_MINIBROWSER_WIDTH = 334

# WebDriver's codes for the keys the page is driven with: those of the main keyboard's keys,
# as "\ue007" is the numeric keypad's Enter and " " a character typed by no key in particular,
# which Firefox does not take as pressing a button.
_WEBDRIVER_KEYS = {"Tab": "\ue004", "Space": "\ue00d", "Enter": "\ue006", "Escape": "\ue00c",
                   "Shift": "\ue008"}
# The DevTools protocol's key, code, Windows key code and text of each.
_CDP_KEYS = {"Tab": ("Tab", "Tab", 9, ""), "Space": (" ", "Space", 32, " "),
             "Enter": ("Enter", "Enter", 13, "\r"), "Escape": ("Escape", "Escape", 27, ""),
             "Shift": ("Shift", "ShiftLeft", 16, "")}

# Whatever Firefox would fetch by itself, on its first start or later: updates, telemetry and
# studies, safe browsing lists, remote settings, the captive portal and connectivity checks,
# add-on and plugin updates, the new tab page's feeds, DNS over HTTPS, push and speculative
# connections. The remote agent turns some of these off too, not all.
_FIREFOX_PREFS = {
    "app.update.auto": False, "app.update.enabled": False, "app.update.disabledForTesting": True,
    "app.normandy.enabled": False, "app.normandy.api_url": "",
    "app.shield.optoutstudies.enabled": False,
    "toolkit.telemetry.enabled": False, "toolkit.telemetry.unified": False,
    "toolkit.telemetry.archive.enabled": False, "toolkit.telemetry.server": "",
    "datareporting.healthreport.uploadEnabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.usage.uploadEnabled": False,
    "browser.ping-centre.telemetry": False,
    "browser.safebrowsing.malware.enabled": False, "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.downloads.remote.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.safebrowsing.provider.google4.updateURL": "",
    "browser.safebrowsing.provider.mozilla.updateURL": "",
    "services.settings.server": "data:,", "security.remote_settings.crlite_filters.enabled": False,
    "security.remote_settings.intermediates.enabled": False, "security.OCSP.enabled": 0,
    "network.captive-portal-service.enabled": False, "network.connectivity-service.enabled": False,
    "network.trr.mode": 5, "network.dns.disablePrefetch": True, "network.prefetch-next": False,
    "network.http.speculative-parallel-limit": 0,
    "browser.urlbar.speculativeConnect.enabled": False,
    "browser.places.speculativeConnect.enabled": False,
    "extensions.update.enabled": False, "extensions.getAddons.cache.enabled": False,
    "extensions.blocklist.enabled": False, "extensions.systemAddon.update.enabled": False,
    "media.gmp-manager.url": "", "media.gmp-gmpopenh264.enabled": False,
    "media.gmp-widevinecdm.enabled": False,
    "browser.region.network.url": "", "browser.region.update.enabled": False,
    "geo.provider.network.url": "", "dom.push.connection.enabled": False,
    "dom.push.serverURL": "",
    "browser.newtabpage.enabled": False, "browser.newtab.preload": False,
    "browser.newtabpage.activity-stream.feeds.system.topstories": False,
    "browser.newtabpage.activity-stream.feeds.topsites": False,
    "browser.newtabpage.activity-stream.telemetry": False,
    "browser.topsites.contile.enabled": False, "browser.discovery.enabled": False,
    "browser.aboutwelcome.enabled": False, "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore", "browser.startup.page": 0,
}


@contextlib.contextmanager
def open(engine, url, width, height, device_scale_factor=1, language="ru-RU", touch=False):
    """Starts the engine with a viewport of width by height CSS pixels at the ratio, the language
    as navigator.language and, where touch is set, a touch screen; loads the URL and yields the
    page. WebKit takes whole ratios only, and no touch."""
    if engine not in ENGINES:
        raise ValueError(f"no engine {engine!r}: one of {', '.join(ENGINES)}")
    with tempfile.TemporaryDirectory(prefix="browsers-") as folder, \
            contextlib.ExitStack() as stack:
        env = _environment(folder, language)
        _end_stragglers(stack, env["HOME"])
        start = {"chromium": _Chromium, "firefox": _Firefox, "webkit": _WebKit}[engine]
        page = start(stack, folder, env, width, height, device_scale_factor, language, touch)
        page.navigate(url)
        yield page


def _environment(folder, language):
    """The browser's environment: a home of its own, so that nothing lands in the user's, and the
    language its interface and navigator.language follow."""
    env = dict(os.environ)
    home = os.path.join(folder, "home")
    for name, sub in (("HOME", ""), ("XDG_CONFIG_HOME", ".config"), ("XDG_CACHE_HOME", ".cache"),
                      ("XDG_DATA_HOME", ".local/share"), ("XDG_STATE_HOME", ".local/state")):
        env[name] = os.path.join(home, sub)
        os.makedirs(env[name], exist_ok=True)
    env["LANGUAGE"] = language.replace("-", "_")
    return env


def _children():
    """The pids of this process's children, each with its state."""
    children = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        with contextlib.suppress(OSError), builtins.open(f"/proc/{pid}/stat") as stat:
            state, parent = stat.read().rpartition(")")[2].split()[:2]
            if int(parent) == os.getpid():
                children[int(pid)] = state
    return children


def _end_stragglers(stack, home):
    """Has the processes that the browser's processes leave when they end fall to this one (as
    its child subreaper), and at the end ends and reaps them: those whose environment names the
    browser's home, and those already over. Without this some of WebKit's and Chromium's
    processes outlive the browser, or are left over where the system's first process reaps
    none."""
    ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    before = set(_children())
    marker = f"HOME={home}\0".encode()

    def ours(pid, state):
        if state == "Z":
            return True
        with contextlib.suppress(OSError), builtins.open(f"/proc/{pid}/environ", "rb") as env:
            return marker in env.read()
        return False

    def end():
        while stragglers := [pid for pid, state in _children().items()
                             if pid not in before and ours(pid, state)]:
            for pid in stragglers:
                with contextlib.suppress(ProcessLookupError, ChildProcessError):
                    os.kill(pid, signal.SIGKILL)
                    os.waitpid(pid, 0)
    stack.callback(end)


def _end(process):
    """Ends a process that the harness started, by its pid, once it has had the chance to end
    by itself."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def _start(stack, args, **kwargs):
    process = subprocess.Popen(args, stdin=subprocess.DEVNULL, **kwargs)
    stack.callback(_end, process)
    return process


def _xvfb(stack, env, width, height):
    """Starts an Xvfb with a screen of the size, on a display it picks itself, and returns the
    display's name."""
    read, write = os.pipe()
    _start(stack, ["Xvfb", "-displayfd", str(write), "-nolisten", "tcp",
                   "-screen", "0", f"{width}x{height}x24"],
           env=env, pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as displayfd:
        number = displayfd.readline().strip()
    if not number:
        raise RuntimeError("Xvfb did not start")
    return f":{number}"


def _session_bus(stack, env, folder):
    """Starts a session bus that starts no services, and returns its address. Without one GLib
    starts a bus through dbus-launch, and on any bus WebKit has the accessibility daemons
    started: all of them outlive the browser."""
    config = os.path.join(folder, "bus.conf")
    with builtins.open(config, "w") as file:
        file.write(f"""<busconfig><type>session</type><listen>unix:path={folder}/bus</listen>
<policy context="default"><allow send_destination="*" eavesdrop="true"/>
<allow eavesdrop="true"/><allow own="*"/></policy></busconfig>""")
    bus = _start(stack, ["dbus-daemon", "--nofork", "--nosyslog", "--print-address",
                         f"--config-file={config}"], env=env, stdout=subprocess.PIPE,
                 stderr=subprocess.DEVNULL)
    with bus.stdout:
        return bus.stdout.readline().decode().strip()


def _wrap(js):
    """The expression, its value awaited and sent back as JSON, the same way in all engines."""
    return f"(async () => JSON.stringify(await (\n{js}\n)))()"


def _unwrap(text):
    return None if text is None else json.loads(text)


def _network_requests(urls):
    """The URLs that the page requested, in order, but for data: URLs, which reach no network
    (Firefox reports them, Chromium does not)."""
    return [url for url in urls if not url.startswith("data:")]


def _split_key(name):
    *modifiers, key = name.split("+")
    if modifiers not in ([], ["Shift"]) or key not in _CDP_KEYS:
        raise ValueError(f"no key {name!r}")
    return modifiers, key


def _webdriver_key_actions(name):
    """The W3C actions, as WebDriver and WebDriver BiDi take them, that press the key."""
    modifiers, key = _split_key(name)
    presses = modifiers + [key]
    return [{"type": "key", "id": "keyboard", "actions":
             [{"type": "keyDown", "value": _WEBDRIVER_KEYS[k]} for k in presses]
             + [{"type": "keyUp", "value": _WEBDRIVER_KEYS[k]} for k in reversed(presses)]}]


def _webdriver_pointer_actions(x, y, pointer_type):
    return [{"type": "pointer", "id": pointer_type, "parameters": {"pointerType": pointer_type},
             "actions": [{"type": "pointerMove", "x": int(x), "y": int(y), "duration": 0},
                         {"type": "pointerDown", "button": 0},
                         {"type": "pointerUp", "button": 0}]}]


class _Chromium:
    """Chromium headless, through its DevTools protocol on the pipe of fds 3 and 4, which needs
    no port. Beyond the common calls it logs the page's requests, gives the accessibility tree
    and records screencast frames."""

    def __init__(self, stack, folder, env, width, height, device_scale_factor, language, touch):
        to_browser, self._to_browser = os.pipe()
        self._from_browser, from_browser = os.pipe()
        stack.callback(os.close, self._to_browser)
        stack.callback(os.close, self._from_browser)

        def give_pipe():
            # Copied above 4 first, so that neither lands on the other's fd.
            copies = [fcntl.fcntl(fd, fcntl.F_DUPFD, 10) for fd in (to_browser, from_browser)]
            for copy, target in zip(copies, (3, 4)):
                os.dup2(copy, target)

        args = ["chromium", "--headless", "--remote-debugging-pipe",
                f"--user-data-dir={folder}/profile", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--no-first-run",
                "--disable-quic", f"--lang={language}", f"--window-size={width},{height}",
                # Chromium 156 still asks Google for the time and for the accounts signed in
                # (IdentityManager's ListAccounts, which no switch turns off), and checks for
                # updates: no host resolves but the loopback's, so none of that leaves the machine.
                "--disable-features=NetworkTimeServiceQuerying",
                "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE localhost, EXCLUDE 127.0.0.1,"
                " EXCLUDE [::1]"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        self._process = _start(stack, args + ["about:blank"], env=env, preexec_fn=give_pipe,
                               pass_fds=(3, 4), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        os.close(to_browser)
        os.close(from_browser)
        stack.callback(self._close)
        self._ids = itertools.count(1)
        self._buffer = b""
        self._events = []
        self._session = None
        target = next(t for t in self._send("Target.getTargets")["targetInfos"]
                      if t["type"] == "page")
        self._session = self._send("Target.attachToTarget", targetId=target["targetId"],
                                   flatten=True)["sessionId"]
        self._send("Page.enable")
        self._send("Network.enable")
        self._send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                   deviceScaleFactor=device_scale_factor, mobile=touch)
        self._touch = touch
        if touch:
            self._send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)

    def _close(self):
        with contextlib.suppress(OSError, EOFError, TimeoutError):
            self._session = None
            self._send("Browser.close")
        with contextlib.suppress(subprocess.TimeoutExpired):
            self._process.wait(10)

    def _write(self, method, params):
        message = {"id": next(self._ids), "method": method, "params": params}
        if self._session:
            message["sessionId"] = self._session
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self._to_browser, data):]
        return message["id"]

    def _read(self):
        deadline = time.monotonic() + TIMEOUT
        while b"\0" not in self._buffer:
            if not select.select([self._from_browser], [], [], deadline - time.monotonic())[0]:
                raise TimeoutError("Chromium did not answer")
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                raise Closed("Chromium closed its pipe")
            self._buffer += chunk
        message, _, self._buffer = self._buffer.partition(b"\0")
        message = json.loads(message)
        if message.get("method") == "Page.screencastFrame":
            self._write("Page.screencastFrameAck", {"sessionId": message["params"]["sessionId"]})
        if "method" in message:
            self._events.append(message)
        return message

    def _send(self, method, **params):
        id = self._write(method, params)
        while (message := self._read()).get("id") != id:
            pass
        if "error" in message:
            raise RuntimeError(f"{method}: {message['error']['message']}")
        return message["result"]

    def navigate(self, url):
        after = len(self._events)
        result = self._send("Page.navigate", url=url)
        if "errorText" in result:
            raise RuntimeError(f"{url}: {result['errorText']}")
        while not any(e["method"] == "Page.loadEventFired" for e in self._events[after:]):
            self._read()

    def evaluate(self, js):
        result = self._send("Runtime.evaluate", expression=_wrap(js), awaitPromise=True,
                            returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(result["exceptionDetails"].get("exception", {}).get(
                "description", result["exceptionDetails"]["text"]))
        return _unwrap(result["result"].get("value"))

    def click(self, x, y):
        self._send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        for kind, buttons in (("mousePressed", 1), ("mouseReleased", 0)):
            self._send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                       buttons=buttons, clickCount=1)

    def tap(self, x, y):
        if not self._touch:
            raise ValueError("tap needs the page opened with touch")
        self._send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self._send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def key(self, name):
        modifiers, key = _split_key(name)
        shift = 8 if modifiers else 0
        for k in modifiers + [key]:
            self._key_event(k, "keyDown", shift)
        self._key_event(key, "keyUp", shift)
        for k in modifiers:
            self._key_event(k, "keyUp", 0)

    def _key_event(self, k, kind, modifiers):
        value, code, windows_code, text = _CDP_KEYS[k]
        if kind == "keyDown" and not text:
            kind = "rawKeyDown"
        self._send("Input.dispatchKeyEvent", type=kind, key=value, code=code,
                   windowsVirtualKeyCode=windows_code, modifiers=modifiers,
                   text=text if kind == "keyDown" else "")

    def screenshot(self):
        return base64.b64decode(self._send("Page.captureScreenshot", format="png")["data"])

    def requests(self):
        return _network_requests(e["params"]["request"]["url"] for e in self._events
                                 if e["method"] == "Network.requestWillBeSent")

    def accessibility_tree(self):
        """The full accessibility tree, as Accessibility.getFullAXTree's nodes."""
        return self._send("Accessibility.getFullAXTree")["nodes"]

    def start_screencast(self):
        self._send("Page.startScreencast", format="png")

    def screencast_frames(self, count=0):
        """The PNG frames drawn since the screencast started, once at least count have come: at
        CSS pixels, whatever the ratio, as Chromium scales them to that."""
        self._send("Runtime.evaluate", expression="0")
        while len(frames := [e for e in self._events if e["method"] == "Page.screencastFrame"]) \
                < count:
            self._read()
        return [base64.b64decode(e["params"]["data"]) for e in frames]


class _Firefox:
    """Firefox ESR headless, through WebDriver BiDi on its remote agent, on a port of its own
    choosing that it prints. Beyond the common calls it logs the page's requests."""

    def __init__(self, stack, folder, env, width, height, device_scale_factor, language, touch):
        import websocket

        profile = os.path.join(folder, "profile")
        os.makedirs(profile)
        prefs = dict(_FIREFOX_PREFS, **{"intl.accept_languages": language})
        if touch:
            # A touch screen's: touch events with the handlers' attributes that pages test for,
            # one touch point, and a coarse pointer that cannot hover.
            prefs.update({"dom.w3c_touch_events.enabled": 1,
                          "dom.w3c_touch_events.legacy_apis.enabled": True,
                          "dom.maxtouchpoints.testing.value": 1,
                          "ui.primaryPointerCapabilities": 1, "ui.allPointerCapabilities": 1})
        with builtins.open(os.path.join(profile, "user.js"), "w") as user_js:
            user_js.writelines(f"user_pref({json.dumps(k)}, {json.dumps(v)});\n"
                               for k, v in prefs.items())
        # Firefox 153 ESR takes services.settings.server from the prefs only where this is set:
        # without it, remote settings are fetched from Mozilla's server at start.
        env["MOZ_REMOTE_SETTINGS_DEVTOOLS"] = "1"
        log_path = os.path.join(folder, "firefox.log")
        with builtins.open(log_path, "wb") as log:
            process = _start(stack, ["firefox-esr", "--headless", "--no-remote", "--profile",
                                     profile, "--remote-debugging-port", "0", "about:blank"],
                             env=env, stdout=log, stderr=log)
        address = _wait_for(lambda: re.search(rb"WebDriver BiDi listening on (ws://\S+)",
                                              pathlib.Path(log_path).read_bytes()),
                            process, "Firefox")
        self._socket = websocket.create_connection(address[1].decode() + "/session",
                                                   timeout=TIMEOUT, suppress_origin=True)
        stack.callback(self._close, process)
        self._ids = itertools.count(1)
        self._events = []
        self._touch = touch
        self._send("session.new", capabilities={})
        # The tab that Firefox 153 ESR opens at its start never has the focus (document.hasFocus()
        # is false, and Enter and Space press no button); one that BiDi opens has it.
        first = self._send("browsingContext.getTree")["contexts"][0]["context"]
        self._context = self._send("browsingContext.create", type="tab")["context"]
        self._send("browsingContext.close", context=first)
        self._send("session.subscribe", events=["network.beforeRequestSent"])
        self._send("browsingContext.setViewport", context=self._context,
                   viewport={"width": width, "height": height},
                   devicePixelRatio=device_scale_factor)

    def _close(self, process):
        with contextlib.suppress(OSError, RuntimeError, Closed):
            self._send("browser.close")
        self._socket.close()
        with contextlib.suppress(subprocess.TimeoutExpired):
            process.wait(10)

    def _send(self, method, **params):
        id = next(self._ids)
        self._socket.send(json.dumps({"id": id, "method": method, "params": params}))
        import websocket
        while True:
            try:
                message = json.loads(self._socket.recv())
            except (websocket.WebSocketConnectionClosedException, json.JSONDecodeError) as gone:
                raise Closed("Firefox closed its connection") from gone
            if message.get("id") == id:
                break
            if message.get("type") == "event":
                self._events.append(message)
        if message["type"] == "error":
            if message["error"] == "no such frame":
                raise Closed(f"{method}: the page's browsing context is gone")
            raise RuntimeError(f"{method}: {message['error']}: {message.get('message')}")
        return message["result"]

    def navigate(self, url):
        self._send("browsingContext.navigate", context=self._context, url=url, wait="complete")

    def evaluate(self, js):
        result = self._send("script.evaluate", expression=_wrap(js), awaitPromise=True,
                            target={"context": self._context}, resultOwnership="none")
        if result["type"] == "exception":
            raise RuntimeError(result["exceptionDetails"]["text"])
        return _unwrap(result["result"].get("value"))

    def _act(self, actions):
        self._send("input.performActions", context=self._context, actions=actions)

    def click(self, x, y):
        self._act(_webdriver_pointer_actions(x, y, "mouse"))

    def tap(self, x, y):
        if not self._touch:
            raise ValueError("tap needs the page opened with touch")
        self._act(_webdriver_pointer_actions(x, y, "touch"))

    def key(self, name):
        self._act(_webdriver_key_actions(name))

    def screenshot(self):
        return base64.b64decode(
            self._send("browsingContext.captureScreenshot", context=self._context)["data"])

    def requests(self):
        return _network_requests(e["params"]["request"]["url"] for e in self._events
                                 if e["method"] == "network.beforeRequestSent")


class _WebKit:
    """WebKitGTK's MiniBrowser, headed on an Xvfb of its own, through WebKitWebDriver and
    Selenium. GTK takes the ratio from GDK_SCALE, a whole number, once at start."""

    def __init__(self, stack, folder, env, width, height, device_scale_factor, language, touch):
        from selenium.webdriver.remote.webdriver import WebDriver
        from selenium.webdriver.webkitgtk.options import Options

        if touch:
            raise ValueError("WebKitGTK's WebDriver has no touch screen")
        if device_scale_factor != int(device_scale_factor):
            raise ValueError("WebKitGTK takes whole ratios only")
        if width < _MINIBROWSER_WIDTH:
            raise ValueError(f"MiniBrowser's viewport is at least {_MINIBROWSER_WIDTH} wide")
        scale = int(device_scale_factor)
        env.update(DISPLAY=_xvfb(stack, env, width * scale, height * scale),
                   DBUS_SESSION_BUS_ADDRESS=_session_bus(stack, env, folder),
                   GDK_SCALE=str(scale), **_loadable_locale(folder, language))
        port = _free_port()
        driver = _start(stack, ["WebKitWebDriver", f"--port={port}"], env=env,
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _wait_for(lambda: _listening(port), driver, "WebKitWebDriver")
        options = Options()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        options.add_argument("--full-screen")
        self._driver = WebDriver(command_executor=f"http://127.0.0.1:{port}", options=options)
        stack.callback(self._driver.quit)
        self._driver.set_window_size(width, height)
        viewport = self._driver.execute_script("return [innerWidth, innerHeight]")
        if viewport != [width, height]:
            raise RuntimeError(f"MiniBrowser's viewport is {viewport}, not {[width, height]}")

    def navigate(self, url):
        self._driver.get(url)

    def evaluate(self, js):
        from selenium.common.exceptions import NoSuchWindowException
        try:
            return _unwrap(self._driver.execute_script("return " + _wrap(js)))
        except NoSuchWindowException as gone:
            raise Closed("MiniBrowser's window is gone") from gone

    def _act(self, actions):
        self._driver.execute("actions", {"actions": actions})

    def click(self, x, y):
        self._act(_webdriver_pointer_actions(x, y, "mouse"))

    def tap(self, x, y):
        raise ValueError("WebKitGTK's WebDriver has no touch screen")

    def key(self, name):
        self._act(_webdriver_key_actions(name))

    def screenshot(self):
        # WebKitWebDriver of WebKitGTK 2.50 takes the screenshot from the last frame drawn, which
        # just after a click or a key still lacks what they changed: two animation frames later
        # the page has drawn it.
        self._driver.execute_script(
            "return new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
        return self._driver.get_screenshot_as_png()


def _loadable_locale(folder, language):
    """The environment under which the C library loads the language's locale, which WebKitGTK
    takes navigator.language from: the build's own (cmake/locales.cmake) or one compiled here."""
    name = language.replace("-", "_") + ".UTF-8"
    path = os.environ.get("REACTION_LOCALE_DIR", "")
    if not os.path.exists(os.path.join(path, name, "LC_CTYPE")):
        path = os.path.join(folder, "locale")
        os.makedirs(os.path.join(path, name))
        subprocess.run(["localedef", "--no-archive", "-i", language.replace("-", "_"),
                        "-f", "UTF-8", os.path.join(path, name)], check=True)
    return {"LOCPATH": path, "LC_ALL": name}


def _free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def _listening(port):
    with contextlib.suppress(OSError), socket.create_connection(("127.0.0.1", port)):
        return True
    return False


def _wait_for(found, process, name):
    """What found() gives once it gives something, while the process it waits on runs."""
    deadline = time.monotonic() + TIMEOUT
    while not (result := found()):
        if process.poll() is not None:
            raise RuntimeError(f"{name} ended at start, with status {process.returncode}")
        if time.monotonic() > deadline:
            raise TimeoutError(f"{name} did not start")
        time.sleep(0.05)
    return result
