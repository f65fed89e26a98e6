#!/usr/bin/python3
"""The browser build played in headless Chromium, as a phone would meet it.

Serves build-web/ on 127.0.0.1 with scripts/serve-web (compressed, as a
phone gets it), opens the page with a phone-sized touch screen and
Chromium's own autoplay rule (no sound before a gesture) while holding
back the second package (content.data), waits for the home screen (which
must come without it and without looking for a file it lacks), taps play
with a finger (the loading bar must show and the game stay home until the
package is let through), and checks that the canvas shows the
game (a screenshot with the home screen's play button, then a different
picture after the tap), that no sound was made before the tap and the
fight's music plays after it, that the heroine follows a dragged finger
and not a second one (seen in the scene trees the page writes with
?dump=), that the back button in a fight opens the pause screen and keeps
the page, that hiding the page silences it and showing it brings the sound
back, that the save record reached the browser's persistent storage
(IndexedDB) and that a reload reads it back, that the page starts again
from the service worker's copy with the network cut (DevTools protocol),
that the quit dialog's Quit shows the closing card, that the console
stayed clean (no missing file, no audio warning, no thread warning), and
that a ?dump= list too long to read stops the page with its reason.

    tests/web/browser_test.py BUILD_WEB_DIR [SCREENSHOT_DIR] [--whole-level]

--whole-level also plays level 1 from start to its win or lose screen with
one finger (a minute and more).

Exit status 0 when everything holds, 1 on a failed check, 77 when Chromium
or its driver is not installed (the test is skipped).
"""
import base64
import gzip
import importlib.machinery
import importlib.util
import json
import os
import shutil
import sys
import threading
import time
import urllib.request

SKIP = 77

# The phone: a portrait screen of 360 x 640 CSS pixels at 2x, with touch.
WIDTH, HEIGHT, RATIO = 360, 640, 2.0
# The home screen's play button, in design pixels (720 x 1280, y up).
PLAY = (360, 110)
# Points on the button's green, clear of its letters.
PLAY_GREEN = [(228, 110), (492, 110)]
# The page writes the scene tree every half second of play (?dump=), for
# six minutes; the test reads the newest one to see where things are.
DUMP_FRAMES = range(30, 6 * 60 * 60 + 1, 30)


def fail(message):
    print("browser test: FAIL: " + message)
    print("browser: 0 passed, 1 failed")
    sys.exit(1)


def chromium_flags(user_dir):
    flags = [
        "--headless=new",
        "--user-data-dir=" + user_dir,
        # Nothing may reach out of this closed network.
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--disable-default-apps",
        "--disable-extensions",
        "--disable-domain-reliability",
        "--disable-client-side-phishing-detection",
        "--disable-features=Translate,MediaRouter,OptimizationHints,DialMediaRouteProvider",
        "--metrics-recording-only",
        "--password-store=basic",
        "--use-mock-keychain",
        # WebGL on the CPU (no GPU here), sound without a sound card.
        "--use-angle=swiftshader",
        "--enable-unsafe-swiftshader",
        "--ignore-gpu-blocklist",
        # Chromium's own autoplay rule stays: sound only after a gesture.
        "--mute-audio",
        "--window-size=%d,%d" % (WIDTH, HEIGHT),
    ]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
    return flags


def serve_web_module():
    """scripts/serve-web, loaded as a module: the test serves the page as players get it."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "serve-web")
    loader = importlib.machinery.SourceFileLoader("serve_web", path)
    spec = importlib.util.spec_from_loader("serve_web", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def serve(folder):
    """The page served on a free port; `server.requests` lists the paths asked for."""
    web = serve_web_module()

    class Counting(web.Handler):
        def send(self, body):
            path = self.path.split("?")[0]
            self.server.requests.append(path)
            # The second package waits while the test holds it back (a slow network).
            if path == "/content.data":
                self.server.content_released.wait(120)
            super().send(body)

    import functools
    server = web.http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Counting, directory=folder))
    web.compress(folder, quiet=True)
    server.quiet = True
    server.requests = []
    server.content_released = threading.Event()
    server.content_released.set()
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def check_compressed_serving(port, folder):
    """Big files go out compressed, with the encoding named, and unpack to the file itself."""
    for name in ("index.data", "content.data", "index.wasm", "index.js"):
        with open(os.path.join(folder, name), "rb") as f:
            original = f.read()
        req = urllib.request.Request("http://127.0.0.1:%d/%s" % (port, name), headers={"Accept-Encoding": "gzip"})
        with urllib.request.urlopen(req) as r:
            body, encoding, cache = r.read(), r.headers.get("Content-Encoding"), r.headers.get("Cache-Control")
            kind = r.headers.get("Content-Type")
        if encoding != "gzip" or gzip.decompress(body) != original:
            fail("%s is not sent gzip-compressed as asked (Content-Encoding %s)" % (name, encoding))
        if not cache or "no-cache" not in cache:
            fail("%s is sent without its caching rule (Cache-Control %s)" % (name, cache))
        if name == "index.wasm" and kind != "application/wasm":
            fail("index.wasm is sent as %s" % kind)
        if shutil.which("brotli"):
            req = urllib.request.Request("http://127.0.0.1:%d/%s" % (port, name),
                                         headers={"Accept-Encoding": "gzip, deflate, br"})
            with urllib.request.urlopen(req) as r:
                encoding, size = r.headers.get("Content-Encoding"), len(r.read())
            if encoding != "br" or size >= len(body):
                fail("%s is not sent as brotli to a browser that takes it (%s, %d bytes)" % (name, encoding, size))
    try:
        urllib.request.urlopen("http://127.0.0.1:%d/CMakeCache.txt" % port)
        fail("the server hands out build files")
    except urllib.error.HTTPError as e:
        if e.code != 404:
            fail("a build file answered %d" % e.code)


def wait_for(driver, script, seconds, what):
    end = time.time() + seconds
    while time.time() < end:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.2)
    logs = driver.execute_script("return (window.__log || []).slice(-20)")
    fail("%s within %d s; last page messages: %s" % (what, seconds, json.dumps(logs)))


def screenshot(driver, scale=1.0):
    """The page as a PNG; `scale` 1 is the design size (720 x 1280)."""
    clip = {"x": 0, "y": 0, "width": WIDTH, "height": HEIGHT, "scale": scale / RATIO * 720 / WIDTH}
    data = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "clip": clip})["data"]
    return base64.b64decode(data)


def design_to_page(x, y):
    """Design pixels (y up) -> CSS pixels of the page, with the show-all fit."""
    scale = min(WIDTH / 720.0, HEIGHT / 1280.0)
    return ((WIDTH - 720 * scale) / 2 + x * scale, (HEIGHT - 1280 * scale) / 2 + (1280 - y) * scale)


def touch(driver, kind, points, ids=None):
    ids = ids or list(range(1, len(points) + 1))
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
        {"x": x, "y": y, "id": i} for (x, y), i in zip(points, ids)]})


def tap(driver, x, y):
    """A finger's tap at design pixel (x, y up)."""
    touch(driver, "touchStart", [design_to_page(x, y)])
    time.sleep(0.1)
    touch(driver, "touchEnd", [])


def centre(node):
    x, y, w, h = node["world"][:4]
    return x + w / 2.0, y + h / 2.0


def find_tag(tree, kind, tag):
    """The first visible node of `kind` with `tag` below `tree`, or None."""
    if not tree.get("visible", True):
        return None
    if tree.get("kind") == kind and tree.get("tag") == tag:
        return tree
    for child in tree.get("children", []):
        hit = find_tag(child, kind, tag)
        if hit:
            return hit
    return None


def take_scene(driver):
    """The newest scene tree the page wrote since the last call, or None."""
    text = driver.execute_script("return Module.velmora.takeDump()")
    return json.loads(text)["scene"] if text else None


def wait_scene(driver, seconds, what, check=lambda tree: True):
    """The first new scene tree, within `seconds`, for which `check` holds."""
    end = time.time() + seconds
    while time.time() < end:
        tree = take_scene(driver)
        if tree is not None and check(tree):
            return tree
        time.sleep(0.2)
    fail("%s within %d s" % (what, seconds))


def find(tree, kind):
    """The first visible node of `kind` (depth first), or None."""
    if not tree.get("visible", True):
        return None
    if tree.get("kind") == kind:
        return tree
    for child in tree.get("children", []):
        hit = find(child, kind)
        if hit:
            return hit
    return None


def heroine_x(tree):
    node = find(tree, "Princess")
    return node["world"][0] if node else None


def enemies(tree, found=None):
    """World positions of the visible enemies and bosses."""
    found = [] if found is None else found
    if not tree.get("visible", True):
        return found
    kind = tree.get("kind", "")
    if kind.startswith("Enemy") or "Boss" in kind:
        found.append(tree["world"][:2])
    for child in tree.get("children", []):
        enemies(child, found)
    return found


def play_whole_level(driver, url, level, seconds):
    """Flies level `level` to its end with one finger: held down, dragged so
    the heroine stays under the nearest enemy. Returns "win" or "lose"."""
    driver.get(url + "&level=%d" % level)
    wait_for(driver, "return window.Module && Module.velmora && Module.velmora.running", 60,
             "the level did not start drawing")
    wait_scene(driver, 60, "no heroine in level %d" % level, lambda t: heroine_x(t) is not None)
    finger = [360.0, 300.0]
    touch(driver, "touchStart", [design_to_page(*finger)])
    end = time.time() + seconds
    while time.time() < end:
        tree = take_scene(driver)
        if tree is None:
            time.sleep(0.1)
            continue
        if find(tree, "GameWinLayer"):
            return "win"
        if find(tree, "GameLoseLayer"):
            return "lose"
        hx = heroine_x(tree)
        if hx is None:
            continue
        hy = find(tree, "Princess")["world"][1]
        # Under an enemy to shoot it, away from those close above her.
        foes = [e for e in enemies(tree) if e[1] > hy - 60 and -40 <= e[0] <= 760]

        def worth(x):
            score = -abs(x - hx) / 400.0
            for ex, ey in foes:
                if ey - hy < 320 and abs(ex - x) < 110:
                    score -= 3
                elif abs(ex - x) < 45:
                    score += 1
            return score
        target = max(range(60, 661, 30), key=worth)
        finger[0] += max(-90.0, min(90.0, target - hx))
        if not 40 <= finger[0] <= 680:
            # Out of room for the finger: lift it and put it down in the middle.
            touch(driver, "touchEnd", [])
            finger = [360.0, 300.0]
            touch(driver, "touchStart", [design_to_page(*finger)])
        touch(driver, "touchMove", [design_to_page(*finger)])
    fail("level %d did not end within %d s of play" % (level, seconds))


def decode_png(png):
    """Rows of (r, g, b) of an 8-bit RGB or RGBA PNG."""
    import struct
    import zlib
    assert png[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat, width, height, kind = 8, b"", 0, 0, 0
    while at < len(png):
        size, tag = struct.unpack(">I4s", png[at:at + 8])
        body = png[at + 8:at + 8 + size]
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            if depth != 8 or kind not in (2, 6):
                fail("unexpected screenshot format")
        elif tag == b"IDAT":
            idat += body
        at += 12 + size
    raw = zlib.decompress(idat)
    bpp = 3 if kind == 2 else 4
    stride = width * bpp
    prev = bytearray(stride)
    rows = []
    pos = 0
    for _ in range(height):
        f = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, bpp)])
        prev = line
    return rows


def stats(rows):
    """Mean colour and the share of pixels that are not black."""
    n = sum(len(r) for r in rows)
    mean = [sum(p[k] for r in rows for p in r) / n for k in range(3)]
    lit = sum(1 for r in rows for p in r if sum(p) > 30) / n
    return mean, lit


def pixel(rows, x, y):
    """The colour at design pixel (x, y up) of a small screenshot."""
    h, w = len(rows), len(rows[0])
    return rows[min(h - 1, int((1280 - y) * h / 1280))][min(w - 1, int(x * w / 720))]


def play_button_shown(rows):
    def green(c):
        r, g, b = c
        return g > r + 40 and g > b + 40
    return all(green(pixel(rows, x, y)) for x, y in PLAY_GREEN)


def main():
    args = [a for a in sys.argv[1:] if a != "--whole-level"]
    whole_level = len(args) < len(sys.argv) - 1
    if not args:
        print(__doc__)
        return 2
    folder = os.path.abspath(args[0])
    shots = os.path.abspath(args[1]) if len(args) > 1 else os.path.join(folder, "test-shots")
    for name in ("index.html", "index.js", "index.wasm", "index.data"):
        if not os.path.isfile(os.path.join(folder, name)):
            fail("%s is missing from %s (run make web)" % (name, folder))
    browser = shutil.which("chromium")
    driver_path = shutil.which("chromedriver")
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        browser = None
    if not browser or not driver_path:
        print("browser test: skipped (chromium, chromedriver or python3-selenium is not installed)")
        return SKIP

    import tempfile
    user_dir = tempfile.mkdtemp(prefix="velmora-chromium-")
    server = serve(folder)
    port = server.server_address[1]
    check_compressed_serving(port, folder)
    url = "http://127.0.0.1:%d/index.html?dump=%s" % (port, ",".join(map(str, DUMP_FRAMES)))
    options = webdriver.ChromeOptions()
    options.binary_location = browser
    for f in chromium_flags(user_dir):
        options.add_argument(f)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(driver_path), options=options)
    started = time.time()
    try:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": WIDTH, "height": HEIGHT, "deviceScaleFactor": RATIO, "mobile": True})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        # Keep the page's messages for a failure report.
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.__log = [];
            ['log', 'warn', 'error'].forEach(function (k) {
              var f = console[k];
              console[k] = function () { window.__log.push(k + ': ' + Array.from(arguments).join(' ')); f.apply(console, arguments); };
            });"""})
        # The first visit gets the second package (the chapters, fights and
        # music) only once the test lets it: the home screen must come
        # without it, and Play must wait for it.
        server.content_released.clear()
        driver.get(url)
        wait_for(driver, "return window.Module && Module.velmora && Module.velmora.running", 60,
                 "the game did not start drawing")
        # The home screen has finished loading when the first save is stored.
        wait_for(driver, "return Module.velmora.saveSyncs > 0", 60, "no save record was stored")
        os.makedirs(shots, exist_ok=True)

        def save(name, png):
            with open(os.path.join(shots, name), "wb") as f:
                f.write(png)

        # The home screen is ready when its play button has flown in.
        end = time.time() + 60
        while True:
            small = decode_png(screenshot(driver, 0.125))
            if play_button_shown(small):
                break
            if time.time() > end:
                save("home.png", screenshot(driver))
                fail("no play button on the home screen within 60 s (see home.png)")
            time.sleep(0.3)
        save("home.png", screenshot(driver))
        home_colour, lit = stats(small)
        if lit < 0.9:
            fail("the home screen is mostly black (%.0f %% lit)" % (lit * 100))
        page = driver.execute_script("var d = document.documentElement;"
                                     "return [d.scrollWidth, d.scrollHeight, innerWidth, innerHeight]")
        if page[0] > page[2] or page[1] > page[3]:
            fail("the page scrolls: %d x %d of content in a %d x %d screen" % tuple(page))

        # No sound before a gesture: the page has not even asked for an
        # audio context (browsers warn at every such try), yet it has the
        # sounds ready.
        before = driver.execute_script("var a = Module.velmora.audio; return [a.state(), a.bufferCount()]")
        if before[0] != "none" or before[1] < 1:
            fail("before any touch the sound is %s with %d sounds decoded (wanted no context yet, sounds ready)"
                 % tuple(before))

        # All that without the second package, and without a file missing.
        if driver.execute_script("return Module.velmora.content.arrived"):
            fail("the second package arrived while the test held it back")
        early = [m for m in driver.execute_script("return window.__log") if "missing file" in m or "cannot" in m]
        if early:
            fail("the home screen looked for content it does not have: " + "; ".join(early[:5]))

        # A finger taps play; whatever comes next (the map, or the first
        # fight of a new player), the play button is gone. Until the second
        # package is in, the loading bar shows and the game stays home.
        presses = driver.execute_script("return Module.velmora.presses")
        touch(driver, "touchStart", [design_to_page(*PLAY)])
        time.sleep(0.1)
        touch(driver, "touchEnd", [])
        time.sleep(0.2)
        pressed = driver.execute_script("return Module.velmora.presses") - presses
        if pressed != 1:
            fail("one tap reached the game as %d presses" % pressed)
        waiting = wait_scene(driver, 10, "Play did not show the loading bar while the content was coming",
                             lambda t: find(t, "ContentWaitLayer") is not None)
        if waiting.get("kind") != "HomeScene":
            fail("Play left the home screen (for %s) before the content had arrived" % waiting.get("kind"))
        save("waiting.png", screenshot(driver))
        server.content_released.set()
        wait_for(driver, "return Module.velmora.content.arrived", 60, "the second package did not arrive once sent")
        end = time.time() + 60
        while True:
            time.sleep(0.5)
            small = decode_png(screenshot(driver, 0.125))
            if not play_button_shown(small):
                break
            if time.time() > end:
                save("after-play.png", screenshot(driver))
                fail("the play button is still there 60 s after tapping it (see after-play.png)")
        time.sleep(2)
        save("after-play.png", screenshot(driver))
        colour, lit = stats(decode_png(screenshot(driver, 0.125)))
        if lit < 0.5:
            fail("the screen after play is mostly black (%.0f %% lit)" % (lit * 100))

        # The fight has begun with the heroine, and its sound plays.
        wait_scene(driver, 30, "no heroine on the screen after play", lambda t: heroine_x(t) is not None)
        sound = driver.execute_script("var a = Module.velmora.audio; return [a.state(), a.musicStarted()]")
        if sound != ["running", True]:
            fail("no music after the tap (sound %s, music playing: %s)" % tuple(sound))

        # The heroine follows a finger dragged across the screen. A talk of
        # the first fight may hold the fight until it is tapped away.
        moved = None
        for attempt in range(12):
            start = heroine_x(wait_scene(driver, 10, "no scene tree", lambda t: heroine_x(t) is not None))
            dx = 180 if start < 360 else -180
            x, y = design_to_page(360, 400)
            touch(driver, "touchStart", [(x, y)])
            for i in range(1, 11):
                touch(driver, "touchMove", [design_to_page(360 + dx * i / 10.0, 400)])
                time.sleep(0.05)
            time.sleep(0.4)
            end = heroine_x(wait_scene(driver, 10, "no scene tree", lambda t: heroine_x(t) is not None))
            touch(driver, "touchEnd", [])
            if (end - start) * dx > 0 and abs(end - start) > 90:
                moved = (start, end)
                break
            touch(driver, "touchStart", [design_to_page(360, 640)])
            time.sleep(0.1)
            touch(driver, "touchEnd", [])
            time.sleep(1.0)
        save("after-drag.png", screenshot(driver))
        if not moved:
            fail("the heroine does not follow a dragged finger (see after-drag.png)")
        browser_log = driver.get_log("browser")

        # A second finger, put down and dragged across while the first
        # rests, does not move her; the first still does once it has gone.
        def heroine_now():
            return heroine_x(wait_scene(driver, 10, "no scene tree", lambda t: heroine_x(t) is not None))
        first = design_to_page(360, 400)
        touch(driver, "touchStart", [first], [1])
        time.sleep(0.3)
        x0 = heroine_now()
        touch(driver, "touchStart", [first, design_to_page(640, 500)], [1, 2])
        for i in range(1, 11):
            touch(driver, "touchMove", [first, design_to_page(640 - 56 * i, 500)], [1, 2])
            time.sleep(0.05)
        time.sleep(0.4)
        x1 = heroine_now()
        touch(driver, "touchEnd", [first], [1])
        dx = 150 if x1 < 360 else -150
        for i in range(1, 11):
            touch(driver, "touchMove", [design_to_page(360 + dx * i / 10.0, 400)], [1])
            time.sleep(0.05)
        time.sleep(0.4)
        x2 = heroine_now()
        touch(driver, "touchEnd", [])
        if abs(x1 - x0) > 40:
            fail("a second finger moved the heroine from x %.0f to %.0f" % (x0, x1))
        if (x2 - x1) * dx <= 0 or abs(x2 - x1) < 75:
            fail("after a second finger the first no longer flies her (x %.0f to %.0f)" % (x1, x2))

        if whole_level:
            # The same browser again, straight into a level, flown to its
            # win or lose screen; that screen saves the run.
            result = play_whole_level(driver, url, 1, 300)
            save("level-end.png", screenshot(driver))
            wait_for(driver, "return Module.velmora.saveSyncs > 0", 30, "no save after the level's end")
            print("browser test: level 1 flown by touch to its %s screen" % result)

        # The save record is in IndexedDB, where the next visit finds it.
        record = driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            var open = indexedDB.open('/save');
            open.onerror = function () { done('cannot open the database'); };
            open.onsuccess = function () {
              var db = open.result;
              if (!db.objectStoreNames.contains('FILE_DATA')) { done('no file store'); return; }
              var get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/userData.dat');
              get.onsuccess = function () {
                var r = get.result;
                done(r && r.contents ? {size: r.contents.length,
                                        head: String.fromCharCode.apply(null, Array.from(r.contents.slice(0, 64)))} : 'no save record');
              };
              get.onerror = function () { done('cannot read the save record'); };
            };""")
        if not isinstance(record, dict) or record["size"] < 16:
            fail("the save record is not in the browser's storage: %s" % record)
        # The next visit starts from it.
        frames = driver.execute_script("return Module.velmora.frames")
        messages = driver.execute_script("return window.__log")
        driver.refresh()
        wait_for(driver, "return window.Module && Module.velmora && Module.velmora.running", 60,
                 "the game did not start again after a reload")
        restored = driver.execute_script("return Module.velmora.restored")
        if "userData.dat" not in restored:
            fail("a reload did not read the save record back from storage (found %s)" % restored)
        messages += ["(reloaded)"] + driver.execute_script("return window.__log")

        # In a level's fight (the tutorial has no pause) the phone's back
        # button opens the pause screen, and the page stays where it is. The
        # fight shows its buttons after the opening sprint: back is tried
        # until then.
        driver.get(url + "&level=1")
        wait_for(driver, "return window.Module && Module.velmora && Module.velmora.running", 60,
                 "level 1 did not start drawing")
        wait_scene(driver, 60, "no heroine in level 1", lambda t: heroine_x(t) is not None)
        tap(driver, 360, 400)  # a gesture, so the fight has sound to silence below
        paused = None
        end = time.time() + 30
        while paused is None and time.time() < end:
            driver.back()
            try_end = time.time() + 2
            while time.time() < try_end:
                tree = take_scene(driver)
                if tree is not None and find(tree, "PauseLayer") is not None:
                    paused = tree
                    break
                time.sleep(0.2)
        if paused is None:
            fail("the back button in a fight did not open the pause screen within 30 s")
        if not driver.execute_script("return location.pathname.endsWith('index.html') && Module.velmora.running"):
            fail("the back button in a fight left the page")
        save("back-in-fight.png", screenshot(driver))

        # Hidden, the page is silent; shown again, its sound comes back and
        # the fight waits on its pause screen.
        driver.execute_script("""
            Object.defineProperty(document, 'hidden', {configurable: true, get: function () { return true; }});
            Object.defineProperty(document, 'visibilityState', {configurable: true, get: function () { return 'hidden'; }});
            document.dispatchEvent(new Event('visibilitychange'));""")
        wait_for(driver, "return Module.velmora.audio.state() === 'suspended'", 10, "hiding the page did not silence it")
        driver.execute_script("""
            delete document.hidden; delete document.visibilityState;
            document.dispatchEvent(new Event('visibilitychange'));""")
        wait_for(driver, "return Module.velmora.audio.state() === 'running'", 10,
                 "the sound did not come back when the page was shown again")
        wait_scene(driver, 10, "the pause screen went away while the page was hidden",
                   lambda t: find(t, "PauseLayer") is not None)

        messages += ["(level 1)"] + driver.execute_script("return window.__log")

        # With the network cut the page starts again from the service
        # worker's copy, up to the home screen's play button, asking the
        # server for nothing.
        wait_for(driver, "return !!(navigator.serviceWorker && navigator.serviceWorker.controller)", 60,
                 "no service worker keeps the page after a visit")
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        asked = len(server.requests)
        driver.get(url)
        wait_for(driver, "return window.Module && Module.velmora && Module.velmora.running", 60,
                 "the game did not start with the network cut")
        end = time.time() + 60
        while not play_button_shown(decode_png(screenshot(driver, 0.125))):
            if time.time() > end:
                save("offline.png", screenshot(driver))
                fail("no play button with the network cut within 60 s (see offline.png)")
            time.sleep(0.3)
        # (The browser itself may look for a newer sw.js, past the page's network.)
        fetched = [p for p in server.requests[asked:] if p != "/sw.js"]
        if fetched:
            fail("the start with the network cut still fetched %s from the server" % ", ".join(fetched))
        messages += ["(offline start)"] + driver.execute_script("return window.__log")

        # On the home screen back opens the quit dialog; its Quit shows the
        # closing card (not a frozen frame), with a button to play again.
        time.sleep(1.0)
        driver.back()
        tree = wait_scene(driver, 10, "the back button on the home screen did not open the quit dialog",
                          lambda t: find(t, "QuitGameLayer") is not None)
        quit_button = find_tag(find(tree, "QuitGameLayer"), "ui::Button", 101)
        if not quit_button:
            fail("the quit dialog has no Quit button")
        tap(driver, *centre(quit_button))
        wait_for(driver, "return Module.velmora.closed && !document.getElementById('closed').classList.contains('hidden')"
                 " && getComputedStyle(document.getElementById('canvas')).visibility === 'hidden'", 15,
                 "Quit did not show the closing card")
        save("closed.png", screenshot(driver))
        if not driver.execute_script("return !!document.getElementById('playAgain')"):
            fail("the closing card has no button to play again")
        messages += ["(quit)"] + driver.execute_script("return window.__log")
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

        # The console stays clean: no missing file, no audio context made
        # before a gesture, no word about picture threads the build lacks.
        browser_log += driver.get_log("browser")
        messages += ["(browser) %s: %s" % (e.get("level"), e.get("message")) for e in browser_log]
        with open(os.path.join(shots, "console.txt"), "w") as f:
            f.write("\n".join(messages) + "\n")
        noise = [m for m in messages if any(k in m for k in (
            "status of 404", "Failed to load resource", "AudioContext", "no picture loading thread", "missing file",
            "cannot load"))]
        if noise:
            fail("console noise: " + "; ".join(noise[:5]))

        # A ?dump= list longer than the page reads is an error it names.
        driver.get("http://127.0.0.1:%d/index.html?dump=%s" % (port, ",".join(str(30 * i) for i in range(1, 2002))))
        wait_for(driver, "return document.getElementById('status').textContent.indexOf('at most 2000') >= 0", 30,
                 "a ?dump= list of 2001 frames was not refused")
        if driver.execute_script("return !!(window.Module && Module.velmora && Module.velmora.running)"):
            fail("the page started a game on a ?dump= list it refused")
        errors = [m for m in messages if m.startswith("error")]
        print("browser test: ok in %.1f s (%d frames drawn, heroine flown from x %.0f to %.0f, save record %d bytes,"
              " screenshots in %s)" % (time.time() - started, frames, moved[0], moved[1], record["size"], shots))
        if errors:
            print("browser test: page errors: " + "; ".join(errors[:5]))
        print("browser: 1 passed, 0 failed")
        return 0
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(user_dir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
