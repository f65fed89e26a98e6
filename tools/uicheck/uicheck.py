#!/usr/bin/env python3
"""The screen check: opens every screen of the game headless, the way a
player reaches it, and checks each scene tree (`--dump-ui`) for the faults
that make a screen look unfinished.

    tools/uicheck/uicheck.py [--bin build/velmora] [--out build/ui-check]
                             [--jobs 2] [--shots] [--sheet FILE.png]

Faults, one line each, naming the screen and the nodes:
  overlap     two tappable widgets of the screen on top overlap
  too-wide    a text is wider than the plate, button or panel it sits on
  off-screen  a widget or text leaves the 720 x 1280 screen
  under-close a widget of a lower pop-up lies under the close button of the
              pop-up above it (a close button exactly under the one above
              is no fault: the player sees one)
  glyph       a label's text has a character its font cannot draw
  two-close   two close buttons show at once on the screen on top

The last line is `ui-check: N screens, M problems`; the exit status is 1
when M > 0 (2 when the game could not be run). `--shots` also writes a PNG
of every screen, `--sheet` puts them on one labelled page
(drawn by tools/assetgen).
"""

import argparse
import concurrent.futures
import json
import os
import shutil
import struct
import subprocess
import sys
import time

SCREEN_W, SCREEN_H = 720, 1280
CLOSE_FRAMES = ("common/btn_close.png", "common/btn_back.png")
CONTAINERS = ("ui::ListView", "ui::PageView", "ui::ScrollView", "ui::Layout")
LABELS = ("TTFLabel", "BMFontLabel", "CharMapLabel")
SLACK = 2.0  # pixels a box may stray before it counts


# ---------------------------------------------------------------- the rules

class Flat:
    """One node of a dumped tree with what the rules need to know."""

    def __init__(self, j, index, parent):
        self.j = j
        self.index = index
        self.parent = parent
        self.kind = j.get("kind", "?")
        self.tag = j.get("tag", -1)
        self.box = j.get("world", [0, 0, 0, 0])
        self.frame = j.get("frame", "")
        self.text = j.get("text")
        self.visible = j.get("visible", True) and j.get("opacity", 255) > 0 and (parent is None or parent.visible)
        self.touch = bool(j.get("touch")) and j.get("enabled", True)
        self.end = index  # last pre-order index of the subtree
        self.depth = 0    # pop-up masks drawn above it
        # Inside a list or page view, or a surface taller or wider than the
        # screen (the scrolling map): those move and clip, so they never
        # count as off the screen.
        self.scrolls = parent is not None and (parent.scrolls or parent.kind in CONTAINERS[:3] or
                                               parent.box[2] > SCREEN_W + 1 or parent.box[3] > SCREEN_H + 1)
        self.clip = parent.clip if parent is not None else None
        if parent is not None and parent.kind in CONTAINERS[:3]:
            self.clip = intersect(parent.box, parent.clip) if parent.clip else list(parent.box)
        self.owner = parent.owner if parent is not None else self.kind
        if parent is not None and self.kind.endswith("Layer") and self.kind not in ("MaskLayer", "LayerColor"):
            self.owner = self.kind

    def is_close(self):
        return self.kind == "ui::Button" and self.frame in CLOSE_FRAMES

    def is_mask(self):
        return self.visible and (self.kind == "MaskLayer" or self.kind == "LayerColor") and \
            self.box[2] >= SCREEN_W - 1 and self.box[3] >= SCREEN_H - 1

    def ancestor_of(self, other):
        return self.index < other.index <= self.end

    def name(self):
        s = "%s/%s#%d" % (self.owner, self.kind, self.tag)
        if self.text is not None:
            s += " %r" % self.text
        elif self.frame:
            s += " (%s)" % self.frame
        return s + " [%g,%g,%g,%g]" % tuple(self.box)


def intersect(a, b):
    x0, y0 = max(a[0], b[0]), max(a[1], b[1])
    x1, y1 = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return [x0, y0, max(0.0, x1 - x0), max(0.0, y1 - y0)]


def flatten(root):
    nodes = []

    def walk(j, parent):
        n = Flat(j, len(nodes), parent)
        nodes.append(n)
        for c in j.get("children", []):
            walk(c, n)
        n.end = len(nodes) - 1

    walk(root, None)
    masks = [n for n in nodes if n.is_mask()]
    for n in nodes:
        n.depth = sum(1 for m in masks if m.index > n.index and not n.ancestor_of(m))
    return nodes


def same_box(a, b):
    return all(abs(p - q) <= SLACK for p, q in zip(a, b))


def check_tree(scene, screen):
    """The problems of one dumped scene, as lines naming the screen."""
    nodes = [n for n in flatten(scene) if n.visible]
    out = []

    def problem(rule, what):
        out.append("%s: %s: %s" % (screen, rule, what))

    taps = []
    for n in nodes:
        if not n.touch or n.kind in CONTAINERS or n.depth > 0:
            continue
        box = intersect(n.box, n.clip) if n.clip else n.box
        if box[2] > 0 and box[3] > 0:
            taps.append((n, box))
    for i, (a, abox) in enumerate(taps):
        for b, bbox in taps[i + 1:]:
            if a.ancestor_of(b) or b.ancestor_of(a):
                continue
            o = intersect(abox, bbox)
            if o[2] > SLACK and o[3] > SLACK:
                problem("overlap", "%s and %s" % (a.name(), b.name()))

    pictures = [n for n in nodes if n.frame and n.box[2] * n.box[3] < 0.6 * SCREEN_W * SCREEN_H]
    for lab in nodes:
        if lab.kind not in LABELS or not lab.text or lab.box[2] <= 0:
            continue
        if lab.j.get("missingGlyphs"):
            problem("glyph", "%s: its font cannot draw %r" % (lab.name(), lab.j["missingGlyphs"]))
        cx, cy = lab.box[0] + lab.box[2] / 2, lab.box[1] + lab.box[3] / 2
        plates = [p for p in pictures
                  if p.index < lab.index and p.depth == lab.depth and p.box[0] <= cx <= p.box[0] + p.box[2] and
                  p.box[1] <= cy <= p.box[1] + p.box[3]]
        if plates:
            plate = min(plates, key=lambda p: p.box[2] * p.box[3])
            if lab.box[2] > plate.box[2] + SLACK:
                problem("too-wide", "%s is %g wide on %s" % (lab.name(), lab.box[2], plate.name()))

    for n in nodes:
        if n.scrolls or n.box[2] <= 0 or n.box[3] <= 0:
            continue
        if not (n.kind in LABELS or n.kind.startswith("ui::")) or n.kind in CONTAINERS:
            continue
        x, y, w, h = n.box
        if x < -SLACK or y < -SLACK or x + w > SCREEN_W + SLACK or y + h > SCREEN_H + SLACK:
            problem("off-screen", n.name())

    closes = [n for n in nodes if n.is_close()]
    for c in closes:
        for n in nodes:
            if n.depth <= c.depth or n.scrolls or not n.touch or n.kind in CONTAINERS:
                continue
            o = intersect(c.box, n.box)
            if o[2] > SLACK and o[3] > SLACK and not (n.is_close() and same_box(n.box, c.box)):
                problem("under-close", "%s lies under %s" % (n.name(), c.name()))
    top = [c for c in closes if c.depth == 0]
    if len(top) > 1:
        problem("two-close", " and ".join(c.name() for c in top))
    return out


def find_kind(scene, kind):
    """True when a visible node of `kind` is in the tree."""
    stack = [scene]
    while stack:
        j = stack.pop()
        if not j.get("visible", True):
            continue
        if j.get("kind") == kind:
            return True
        stack.extend(j.get("children", []))
    return False


# ---------------------------------------------------------------- the saves

def save_record(kind):
    """A 388-byte save record (docs/save-file.md) that reaches the screens."""
    r = bytearray(388)

    def i32(off, v, idx=0):
        struct.pack_into("<i", r, off + 4 * idx, v)

    r[8] = r[9] = 1
    i32(232, 1001)
    i32(244, 1001)
    i32(368, 1)
    for off in (360, 361, 362, 363, 365):  # the tutorial is behind her
        r[off] = 1
    i32(356, 5)
    if kind == "veteran":  # every level done, some of everything owned, money
        i32(0, 3000); i32(4, 60000); i32(12, 4); i32(16, 40)
        i32(24, 2001)
        for k in range(3):
            i32(32, 2001 + k, k); i32(52, 2 + k, k)
        for lv in range(40):
            i32(72, 1 + lv % 3, lv)
        i32(232, 1002, 1)
        i32(272, 2); i32(276, 2); i32(280, 8001); i32(300, 1); i32(320, 8001)
        i32(344, 1); i32(352, 5)
        i32(268, 1500)  # kills far past the first goals
    elif kind == "middle":  # chapter 2, little money, most things locked
        i32(0, 20); i32(4, 150); i32(12, 2); i32(16, 12)
        i32(32, 2001); i32(52, 3); i32(24, 2001)
        for lv in range(12):
            i32(72, 1 + lv % 3, lv)
        i32(352, 12)
        i32(348, int(time.time()) - 3600)  # the gift box counts down, 11 hours to go
        i32(372, 1)           # the first chest is taken
    elif kind == "fighter":  # the tutorial done, nothing else: level 1 next
        i32(0, 500); i32(4, 2000); i32(12, 2)
        i32(344, 1)
    elif kind == "fallen":  # no revive items: a lost fight ends at once
        i32(0, 0); i32(4, 100); i32(12, 1); i32(16, 3); i32(352, 3)
    return bytes(r)


# ---------------------------------------------------------------- the screens

# Taps are design pixels (y up), as the input script takes them. Every run
# starts on the logo and home screen; HOME_PLAY is the home screen's play
# button, MENU the menu bar's buttons.
HOME_PLAY = (360, 110)
MENU = {"settings": (60, 1222), "shop": (680, 1235), "heroines": (70, 80), "pets": (186, 80),
        "goals": (302, 80), "wheel": (418, 80), "items": (534, 80), "gift": (650, 90)}
CLOSE = (640, 1080)


def tap(frame, xy):
    return "%d tap %g %g" % (frame, xy[0], xy[1])


def shot(screen, want, frame=None, window=None, pick="last"):
    return {"screen": screen, "want": want, "frame": frame, "window": window, "pick": pick}


RUNS = [
    {"name": "menus", "save": "veteran", "frames": 1500, "input": [
        "170 key back", tap(200, (250, 540)), tap(230, HOME_PLAY),
        tap(340, MENU["settings"]), tap(400, CLOSE),
        tap(420, MENU["goals"]), tap(480, CLOSE),
        tap(500, MENU["items"]), tap(560, CLOSE),
        tap(580, MENU["heroines"]), tap(660, CLOSE),
        tap(680, MENU["pets"]), tap(760, CLOSE),
        tap(780, MENU["shop"]), tap(840, CLOSE),
        tap(860, MENU["gift"]), tap(1060, (360, 510)),
        tap(1100, (610, 862)),
    ], "shots": [
        shot("home", "HomeLayer", 150),
        shot("quit dialog", "QuitGameLayer", 190),
        shot("map chapter 1 (all done)", "ChooseLevelMenuLayer", 330),
        shot("settings", "SettingLayer", 395),
        shot("achievements", "AchievementLayer", 475),
        shot("pickup guide", "ItemDesLayer", 555),
        shot("heroine gallery", "RoleLayer", 655),
        shot("pet gallery", "PetLayer", 755),
        shot("shop without a host", "ShopLayer", 835),
        shot("gift box opening", "OpenBoxLayer", 915),
        shot("gift box prize", "BoxRewardLayer", window=(900, 1055, 15)),
        shot("chapter chest opening", "OpenBoxLayer", 1155),
        shot("chapter chest prize", "BoxRewardLayer", window=(1140, 1495, 15)),
    ]},
    {"name": "prepare", "save": "veteran", "frames": 800, "input": [
        tap(160, HOME_PLAY), tap(300, (306, 640)),
        tap(400, (150, 430)), tap(480, CLOSE),
        tap(500, (290, 430)), tap(580, CLOSE),
        tap(600, (430, 430)), tap(680, CLOSE),
        tap(700, (570, 430)),
    ], "shots": [
        shot("prepare screen", "PrepareLayer", 380),
        shot("heroine picker", "ChooseRoleLayer", 470),
        shot("left pet picker", "ChoosePetLayer", 570),
        shot("right pet picker", "ChoosePetLayer", 670),
        shot("equipment picker", "ChooseEquLayer", 790),
    ]},
    {"name": "locked", "save": "middle", "frames": 900, "input": [
        tap(160, HOME_PLAY), tap(300, MENU["gift"]), tap(360, (360, 560)),
        tap(380, MENU["heroines"]), tap(460, CLOSE),
        tap(480, MENU["pets"]), tap(560, CLOSE),
        "600 drag 360 1000 360 300 20", "640 drag 360 1000 360 420 20",
        "700 drag 360 1000 360 300 20", "740 drag 360 1000 360 420 20",
        "800 drag 360 1000 360 300 20", "840 drag 360 1000 360 420 20",
    ], "shots": [
        shot("map chapter 2 (levels locked)", "ChooseLevelMenuLayer", 290),
        shot("tip", "TipLayer", 350),
        shot("heroine gallery, locked", "RoleLayer", 455),
        shot("pet gallery, locked", "PetLayer", 555),
        shot("map chapter 3", "ChooseLevelMenuLayer", 690),
        shot("map chapter 4", "ChooseLevelMenuLayer", 790),
        shot("map chapter 5", "ChooseLevelMenuLayer", 890),
    ]},
    {"name": "lottery", "save": "veteran", "frames": 900, "input": [
        tap(160, HOME_PLAY), tap(300, MENU["wheel"]), tap(400, (360, 300)),
        tap(760, (360, 210)),
    ], "shots": [
        shot("lottery", "LotteryLayer", 380),
        shot("lottery spinning", "LotteryLayer", 500),
        shot("lottery reward", "LotteryRewardLayer", 740),
        shot("lottery after a draw", "LotteryLayer", 880),
    ]},
    {"name": "settings-host", "save": "veteran", "host": "sandbox", "frames": 420, "input": [
        tap(160, HOME_PLAY), tap(340, MENU["settings"]),
    ], "shots": [
        shot("settings with a host", "SettingLayer", 395),
    ]},
    {"name": "shop", "save": "veteran", "host": "sandbox", "frames": 900, "input": [
        tap(160, HOME_PLAY), tap(300, MENU["shop"]), tap(400, (480, 800)),
        tap(500, (475, 590)),
    ], "shots": [
        shot("shop", "ShopLayer", 380),
        shot("purchase dialog", "BuyDiamondLayer", 480),
        shot("purchase waiting or result", "ResultLayer", window=(510, 890, 20), pick="first"),
    ]},
    {"name": "fight", "save": "veteran", "frames": 4000, "input": [
        tap(160, HOME_PLAY), tap(300, (360, 112)), tap(400, (360, 220)),
        tap(700, (660, 1140)), tap(800, (360, 595)),
    ], "shots": [
        shot("fight HUD", "FightMenuLayer", 690),
        shot("pause", "PauseLayer", 780),
        shot("revive", "RelifeLayer", window=(1000, 3990, 30)),
    ]},
    {"name": "lost", "save": "fallen", "frames": 6000, "input": [
        tap(160, HOME_PLAY), tap(300, (477, 566)), tap(400, (360, 220)),
    ], "shots": [
        shot("lose screen", "GameLoseLayer", window=(1000, 5990, 30)),
    ]},
    {"name": "won", "save": "fighter", "autoplay": True, "frames": 7000, "input": [], "shots": [
        shot("win screen", "GameWinLayer", window=(1500, 6990, 15)),
    ]},
]


def dump_frames(run):
    frames = set()
    for s in run["shots"]:
        if s["frame"]:
            frames.add(s["frame"])
        else:
            a, b, step = s["window"]
            frames.update(range(a, b + 1, step))
    return sorted(f for f in frames if f < run["frames"])


def play(binary, out, run, shots_for=None):
    """Runs one path through the game; answers its folder and a failure text."""
    folder = os.path.join(out, run["name"])
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "data"))
    with open(os.path.join(folder, "data", "userData.dat"), "wb") as f:
        f.write(save_record(run["save"]))
    with open(os.path.join(folder, "input.txt"), "w") as f:
        f.write("\n".join(run["input"]) + "\n")
    args = [binary, "--headless", "--seed", "1", "--frames", str(run["frames"]),
            "--data-dir", os.path.join(folder, "data"), "--input", os.path.join(folder, "input.txt")]
    if run.get("host"):
        args += ["--host", run["host"]]
    if run.get("autoplay"):
        args += ["--autoplay"]
    for f in (shots_for or {}).values():
        args += ["--screenshot", "%s@%d" % (os.path.join(folder, "shot-%d.png" % f), f)]
    if shots_for is None:
        for f in dump_frames(run):
            args += ["--dump-ui", "%s@%d" % (os.path.join(folder, "dump-%d.json" % f), f)]
    with open(os.path.join(folder, "log.txt"), "w") as log:
        status = subprocess.run(args, stdout=log, stderr=subprocess.STDOUT).returncode
    if status != 0:
        return folder, "the game exited with status %d (log: %s)" % (status, os.path.join(folder, "log.txt"))
    return folder, None


def load(folder, frame):
    path = os.path.join(folder, "dump-%d.json" % frame)
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)["scene"]


def choose(folder, run, s):
    """The frame of a screen: its fixed frame, or the first or last dump of
    its window that shows the wanted kind."""
    if s["frame"]:
        scene = load(folder, s["frame"])
        return (s["frame"], scene) if scene is not None and find_kind(scene, s["want"]) else (None, None)
    a, b, step = s["window"]
    found = (None, None)
    for f in range(a, b + 1, step):
        scene = load(folder, f)
        if scene is not None and find_kind(scene, s["want"]):
            found = (f, scene)
            if s["pick"] == "first":
                break
    return found


def check_run(binary, out, run):
    folder, failure = play(binary, out, run)
    results = []
    for s in run["shots"]:
        if failure:
            results.append((s, None, ["%s: not reached: %s" % (s["screen"], failure)]))
            continue
        frame, scene = choose(folder, run, s)
        if scene is None:
            results.append((s, None, ["%s: not reached: no %s on screen" % (s["screen"], s["want"])]))
        else:
            results.append((s, frame, check_tree(scene, s["screen"])))
    return run, folder, results


def contact_sheet(pictures, path, assetgen, font, work):
    """All screens on one page, named, drawn by the content generator."""
    listing = os.path.join(work, "sheet.txt")
    with open(listing, "w") as f:
        for name, png in pictures:
            f.write("%s\t%s\n" % (name, png))
    return subprocess.run([assetgen, "--font", font, "--screen-sheet", path, listing]).returncode == 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--bin", default="build/velmora")
    ap.add_argument("--out", default="build/ui-check")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--shots", action="store_true", help="also write a PNG of every screen")
    ap.add_argument("--sheet", help="put the screens on one contact sheet (implies --shots)")
    ap.add_argument("--assetgen", default="build/tools/velmora_assetgen", help="draws the contact sheet")
    ap.add_argument("--font", default="/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
    a = ap.parse_args()
    if not os.access(a.bin, os.X_OK):
        print("ui-check: %s is not a program (build first)" % a.bin, file=sys.stderr)
        return 2
    os.makedirs(a.out, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        done = list(pool.map(lambda r: check_run(a.bin, a.out, r), RUNS))
    # Keep the listed order of the screens in the sheet.

    screens = problems = 0
    for run, folder, results in done:
        for s, frame, lines in results:
            screens += 1
            problems += len(lines)
            for line in lines:
                print(line)
    pictures = []
    if a.shots or a.sheet:
        def shoot(item):
            run, folder, results = item
            frames = {s["screen"]: f for s, f, _ in results if f}
            if frames:
                play(a.bin, a.out + "-shots", run, frames)
            return [(name, os.path.join(a.out + "-shots", run["name"], "shot-%d.png" % f))
                    for name, f in frames.items()]
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
            for got in pool.map(shoot, done):
                pictures += [(n, p) for n, p in got if os.path.exists(p)]
        print("ui-check: screenshots in %s-shots/" % a.out)
    if a.sheet:
        if not contact_sheet(pictures, a.sheet, a.assetgen, a.font, a.out):
            print("ui-check: could not draw the contact sheet %s" % a.sheet, file=sys.stderr)
            return 2
    print("ui-check: %d screens, %d problems" % (screens, problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
