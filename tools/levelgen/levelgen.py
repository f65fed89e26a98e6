#!/usr/bin/env python3
"""Writes the campaign's wave scripts, assets/data/levelData_0.csv .. _40.csv.

The committed CSV files are what the game reads; this script only made the
first cut of them and keeps the level-to-level curve in one place.  Hand
edits to a CSV are fine: rerunning the script overwrites them, so carry a
lasting change over into the recipe below.

Run from the repository root:  python3 tools/levelgen/levelgen.py
(--only 26-28,31 writes just those levels and leaves the others as they are).
It also prints the per-level table that docs/levels.md carries
(--table), so the document and the scripts cannot drift apart.
"""

import math
import random
import sys
from pathlib import Path

SLOTS = 5
HOVER = {3004, 3006, 3011}          # stay on screen until shot down
UNCOUNTED_KILLS = {3004, 3019}      # count in the total, never raise the kill count
SPLITS = {3008}                     # one scripted enemy, two kills
HEAVY = {3005, 3008, 3012, 3018}    # tough or armed: met in twos and threes

# The order in which enemy kinds join the campaign: (level, kind).
INTRO = [
    (0, 3001), (2, 3002), (3, 3003), (4, 3007), (5, 3010), (6, 3004),
    (7, 3009), (8, 3005), (9, 3008), (10, 3016), (11, 3012), (12, 3017),
    (13, 3011), (14, 3018), (15, 3006), (17, 3019),
]
INTRO_AT = {lvl: kind for lvl, kind in INTRO}

# Little boss of each level from 3 on: the eight kinds are met in id order,
# then come back in a mix that leans on the harder ones as the chapters rise.
LITTLE_BOSS = {3: 3101, 4: 3102, 5: 3103, 6: 3104, 7: 3105, 8: 3101,
               9: 3106, 10: 3107, 11: 3108, 12: 3102, 13: 3103, 14: 3105,
               15: 3104, 16: 3106}
_LATE_LB = [3107, 3103, 3108, 3105, 3104, 3106, 3102, 3108]
for _lvl in range(17, 41):
    LITTLE_BOSS[_lvl] = _LATE_LB[(_lvl - 17) % len(_LATE_LB)]
# The storm gull is the upgrade check of chapters 4 and 5 (levels 28 and 36,
# which the balance check also flies one upgrade tier below): it trades
# places with the moth empress of its neighbour.
LITTLE_BOSS.update({27: 3105, 28: 3108, 35: 3105, 36: 3108})
# Levels 12, 20 and 23 were the easy ones of their chapters with the bee
# queen or the moth empress: they meet the owl marshal and the storm gull.
LITTLE_BOSS.update({12: 3104, 20: 3108, 23: 3104})

# The mirror eye answers every hit with an aimed shot, so it is made of glass:
# a few hit points, broken within a second by a heroine who keeps hitting it.
# Its extra hit points stay small rather than following the waves'. Its
# danger is nearly a step in them: on level 10 (its first meeting) 142 in
# all lets the casual player through 17 times of 20, 145 only 11.
MIRROR_HP = {10: 5, 17: 40, 25: 80, 33: 140}

# The other little bosses hold out this many seconds against the damage per
# second of their level's loadout (Firepower below), by kind: the deadlier
# the shots, the shorter the fight (3108's five-shot fan is a wall at her
# line, so it must fall before its first one; 3101 opens with an aimed shot).
# The script adds what this asks for beyond the enemy table's hit points, so
# a heroine one upgrade behind fights each of them for longer.
LITTLE_BOSS_SECONDS = {3101: 6, 3102: 14, 3103: 12, 3104: 10, 3105: 12, 3106: 7, 3108: 5}
# Level 36's gull holds out longer: with the loadout she breaks it about as
# its first fan leaves, one upgrade behind she meets that fan.
# The others hold out longer where their level was easy for its chapter.
# Level 31's bee queen and level 32's storm gull (before the night
# butterfly) hold out less.
LITTLE_BOSS_SECONDS_AT = {12: 16, 18: 14, 20: 6, 21: 14, 22: 10, 23: 14, 31: 10, 32: 4, 36: 8.8}

# Ordinary waves of the levels that were easy for their chapter carry more
# hit points than the chapter's curve (docs/balance.md, "Difficulty").
# In chapters 4 and 5 some levels that stood out go either way (the mean of
# chapter 5 must stay above chapter 4's, which bounds how far 40 may go down).
WAVE_HP_SCALE = {12: 1.7, 18: 1.6, 20: 1.6, 21: 1.6, 22: 1.6, 23: 1.6,
                 28: 0.8, 29: 1.2, 33: 1.3, 40: 0.85}

# A blade wheel's danger is a step in its turning speed too (level 17's
# first 5102: at 117 deg/s it downed the casual player 9 times in 20, at
# 120 twice), so a few levels leave the curve: level 17 meets it gently,
# level 23 has a slow, hard one.
BLADE_TURN_AT = {17: 120, 23: 115}

# Hand edits the casual player's runs asked for, applied to the recipe's rows
# by their release time: ("cut", t) drops the row, ("kind", t, old, new)
# swaps a kind in it, ("drop", t, text) gives it a second drop.
HAND_EDITS = {
    # The five-crow sweep at 12.9 s walled her into a corner (4 of 5 losses).
    9: [("cut", 13.9), ("cut", 14.3)],
    # The twin slimes just before the double gate (their halves took 4 of 6).
    13: [("kind", 27.0, 3008, 3016)],
    # Levels 20 and 21 were the easy ones of chapter 3 with their shields,
    # magic shield and magic candy: they keep only their other prizes.
    20: [("drop", 25.9, "0")],
    21: [("drop", 4.8, "0"), ("drop", 47.8, "0"), ("drop", 69.0, "0")],
    # A shield in the last waves before the slime king and the fire bull.
    16: [("drop", 83.2, "6010|100|1")],
    24: [("drop", 99.6, "6010|100|1")],
}


def apply_hand_edits(level, rows):
    for edit in HAND_EDITS.get(level, []):
        hit = [r for r in rows if abs(r.t - edit[1]) < 0.05]
        if len(hit) != 1:
            raise SystemExit("level %d: no single row at %.1f s for %s" % (level, edit[1], edit[0]))
        row = hit[0]
        if edit[0] == "cut":
            rows.remove(row)
        elif edit[0] == "kind":
            row.ids = [edit[3] if i == edit[2] else i for i in row.ids]
        elif edit[0] == "drop":
            row.drop = edit[2]


def little_boss_extra(level, kind):
    fire = Firepower(Path(__file__).resolve().parents[2] / "assets" / "data")
    seconds = LITTLE_BOSS_SECONDS_AT.get(level, LITTLE_BOSS_SECONDS[kind])
    return max(0, int(round(seconds * fire.per_second(level))) - fire.hp[kind])

# Chapter 4's own dangers: two turrets to a stretch, one from each side, and
# whole-width lightning barriers whose pause (1.4 s) asks for timing; the
# casual player barely notices a pause of 1.5 s and loses most runs at 1.3 s.
# Levels listed here meet these set pieces first among their hazards.
TWIN_TURRETS_FROM = 25
BARRIER_PAUSE_AT = {25: 1.35, 26: 1.35, 27: 1.3, 28: 1.4, 30: 1.35, 31: 1.35}
SET_PIECES = {25: ["lightning", "turret"], 26: ["turret", "lightning"], 27: ["turret", "lightning", "turret"],
              28: ["turret"], 30: ["lightning", "turret"],
              33: ["gunline"], 37: ["gunline"]}

BOSS = {8: 4001, 16: 4002, 24: 4003, 32: 4004, 40: 4005}

# Coin patterns by how wide they are, so each lands fully on screen.
WIDE_PATTERNS = [8001, 8002, 8004, 8007]   # middle slot only
NARROW_PATTERNS = [8003, 8005, 8006]        # any of slots 1..3

# Per chapter: header scroll speed, stars, enemy speed (first, last level),
# hit points added (first, last), seconds between waves (first, last),
# enemies in a full wave, scripted length in seconds (first, last),
# scroll-speed rushes (size of the change) and how many.
CHAPTERS = [
    dict(scroll=8, stars=(40, 60, 80), speed=(0, 1), hp=(0, 10), gap=(3.0, 2.3),
         wave=(2, 3), length=(62, 80), rush=0, rushes=0),
    dict(scroll=8, stars=(40, 60, 80), speed=(1, 2), hp=(6, 22), gap=(2.1, 1.8),
         wave=(2, 4), length=(78, 96), rush=2, rushes=1),
    dict(scroll=9, stars=(42, 62, 82), speed=(2, 3), hp=(26, 45), gap=(1.95, 1.7),
         wave=(3, 4), length=(92, 112), rush=3, rushes=1),
    # Chapters 4 and 5 ask for the upgrades: their waves carry 2.4 and 1.6
    # times the extra hit points of the first cut's curve (48..72, 76..108),
    # that is 115..173 and 122..173.
    dict(scroll=9, stars=(35, 55, 80), speed=(3, 4), hp=(48, 72), hp_scale=2.4, gap=(1.9, 1.6),
         wave=(3, 5), length=(104, 126), rush=3, rushes=2),
    dict(scroll=10, stars=(35, 58, 82), speed=(4, 5), hp=(76, 108), hp_scale=1.6, gap=(1.7, 1.4),
         wave=(3, 5), length=(118, 146), rush=4, rushes=2),
]


class Row:
    def __init__(self, t, ids, hp=0, speed=0.0, drop="0", change=0):
        self.t = round(t, 1)
        self.ids = list(ids)
        self.hp = hp
        self.speed = speed
        self.drop = drop
        self.change = change

    def line(self):
        speed = ("%d" % self.speed) if float(self.speed).is_integer() else ("%.2f" % self.speed).rstrip("0")
        return ",".join([fmt_time(self.t)] + [str(i) for i in self.ids] +
                        [str(self.hp), speed, self.drop, str(self.change)])


def fmt_time(t):
    return "%.1f" % t


def slots(*pairs):
    ids = [0] * SLOTS
    for slot, kind in pairs:
        ids[slot] = kind
    return ids


def wave_of(kind, n, rng):
    """One row of n enemies of a kind, spread over the width."""
    if n >= 5:
        return [kind] * 5
    if n == 4:
        return [-1, kind, kind, kind, kind]       # shifted row: x 150, 290, 430, 570
    layouts = {1: [[2], [1], [3]], 2: [[1, 3], [0, 4], [0, 2], [2, 4]],
               3: [[1, 2, 3], [0, 2, 4]]}
    chosen = rng.choice(layouts[n])
    return slots(*[(s, kind) for s in chosen])


def drop_text(item, chance, count):
    return "%04d|%03d|%d" % (item, chance, count)


class LevelBuilder:
    def __init__(self, level):
        self.level = level
        self.rng = random.Random(7919 * level + 17)
        self.rows = []
        self.t = 3.0

    def add(self, ids, hp=0, speed=0.0, drop="0", change=0, dt=0.0):
        self.t += dt
        self.rows.append(Row(self.t, ids, hp, speed, drop, change))

    def csv(self, scroll, stars):
        head = "time,%d,%02d|%02d|%02d,slot3,slot4,slot5,hpAdd,speed,drop2,scrollChange" % (
            scroll, stars[0], stars[1], stars[2])
        return "\r\n".join([head] + [r.line() for r in self.rows]) + "\r\n"


def lerp(a, b, f):
    return a + (b - a) * f


def tutorial():
    b = LevelBuilder(0)
    b.add(slots((2, 3001)))
    b.add(slots((1, 3001), (3, 3001)), dt=3.5)
    b.add(slots((2, 8005)), dt=3.5)
    b.add(slots((1, 3001), (2, 3001), (3, 3001)), drop=drop_text(6009, 100, 1), dt=4.0)
    b.add(slots((1, 6012), (3, 6012)), dt=3.5)
    b.add([-1, 3001, 3001, 3001, 3001], dt=3.5)
    b.add(slots((0, 3001), (4, 3001)), drop=drop_text(6010, 100, 1), dt=3.5)
    for s in (2, 1, 3):
        b.add(slots((s, 3001)), dt=1.0)
    b.add(slots((2, 8001)), dt=3.0)
    b.add(slots((0, 3001), (1, 3001), (2, 3001), (3, 3001), (4, 3001)), dt=3.5)
    b.add(slots((2, 4001)), dt=5.0)
    return b.csv(8, (30, 50, 70))


def known_kinds(level):
    return [k for lvl, k in INTRO if lvl <= level]


def campaign_level(level):
    ch = (level - 1) // 8
    pos = (level - 1) % 8
    c = CHAPTERS[ch]
    f = pos / 7.0
    boss = BOSS.get(level)
    b = LevelBuilder(level)
    rng = b.rng

    speed = int(round(lerp(c["speed"][0], c["speed"][1], f)))
    hp = int(round(lerp(c["hp"][0], c["hp"][1], f)))
    hp = int(round(hp * c.get("hp_scale", 1) * WAVE_HP_SCALE.get(level, 1.0)))
    gap = lerp(c["gap"][0], c["gap"][1], f)
    length = lerp(c["length"][0], c["length"][1], f)
    if boss:
        length -= 10          # the boss fight comes after the script
    lo, hi = c["wave"]
    if level <= 2:
        hi = lo               # the first two levels stay thin
    new_kind = INTRO_AT.get(level)
    kinds = [k for k in known_kinds(level) if k != new_kind]
    plain = [k for k in kinds if k not in HOVER and k != 3019]
    hover = [k for k in kinds if k in HOVER]
    has_obstacles = level >= 9
    lb_time = length * 0.52 if level >= 3 else None

    heavy_cap = 2 if ch < 3 else 3

    def wave(kind, n):
        return wave_of(kind, min(n, heavy_cap) if kind in HEAVY else n, rng)

    hover_left = {0: 2, 1: 4, 2: 6, 3: 8, 4: 10}[ch]
    rushes_left = c["rushes"] if level >= 12 else 0
    rush_open = None
    rewards = [drop_text(6001, 100, 1), drop_text(6010, 100, 1)]
    if ch >= 1:
        rewards += [drop_text(6005, 100, 1), drop_text(6007, 100, 1)]
    if ch >= 2:
        rewards += [drop_text(6006, 100, 1), drop_text(6013, 100, 1), drop_text(6003, 60, 1)]
    if ch >= 3:
        rewards += [drop_text(6001, 100, 2), drop_text(6009, 100, 1)]
    rng.shuffle(rewards)
    patterns_done = 0

    def enemy_row(ids, dt, drop="0", change=0, extra_hp=0, extra_speed=0):
        if ids[0] == -1 and drop != "0":
            rewards.append(drop)      # the empty shifted slot could draw the prize
            drop = "0"
        b.add(ids, hp=hp + extra_hp, speed=speed + extra_speed, drop=drop, change=change, dt=dt)

    def reward_drop():
        return rewards.pop() if rewards and rng.random() < 0.5 else "0"

    def coin_pattern(dt):
        nonlocal patterns_done
        pattern_cycle = [8005, 8001, 8003, 8002, 8006, 8004, 8007]
        pid = pattern_cycle[(level + patterns_done) % len(pattern_cycle)]
        patterns_done += 1
        slot = 2 if pid in WIDE_PATTERNS else rng.choice([1, 2, 3])
        b.add(slots((slot, pid)), dt=dt)

    hazards_met = []

    def obstacle_section():
        """A stretch of fixed hazards, met with fewer enemies around them."""
        choices = ["blocks"]
        if level >= 10:
            choices.append("gate")
        if level >= 12:
            choices.append("blade")
        if level >= 13:
            choices.append("lightning")
        if level >= 15:
            choices.append("turret")
        if level >= 18:
            choices.append("corridor")
        first_time = {9: "blocks", 10: "gate", 12: "blade", 13: "lightning", 15: "turret",
                      17: "blade"}
        kind = rng.choice(choices)
        if level in first_time and not hazards_met:
            kind = first_time[level]      # the level's new hazard comes first, on its own
        owed = SET_PIECES.get(level, [])
        if len(hazards_met) < len(owed):
            kind = owed[len(hazards_met)]
        hazards_met.append(kind)
        block_ids = [5001, 5002, 5003] + ([5004, 5005] if level >= 11 else [])
        if kind == "blocks":
            picks = rng.sample(range(SLOTS), 1 if level == 9 else 2)
            b.add(slots(*[(s, rng.choice(block_ids)) for s in picks]), dt=gap)
            enemy_row(wave(rng.choice(plain), 2), dt=gap)
            picks = rng.sample(range(SLOTS), 2)
            b.add(slots(*[(s, rng.choice(block_ids)) for s in picks]), dt=gap)
        elif kind == "gate":
            hole = rng.choice([1, 2, 3])
            b.add(slots(*[(s, rng.choice(block_ids)) for s in range(SLOTS) if s != hole]), dt=gap)
            b.add(slots((hole, 6012)), dt=0.4)
            hole = rng.choice([h for h in (1, 2, 3) if h != hole])
            b.add(slots(*[(s, rng.choice(block_ids)) for s in range(SLOTS) if s != hole]), dt=1.6)
        elif kind == "blade":
            blade = 5102 if level >= 17 else 5101
            # Slower wheels are harder, not easier: a gap that creeps past
            # her lane gives no moment to slip through, one that sweeps by does.
            turn = BLADE_TURN_AT.get(level, int(round(lerp(110, 150, (level - 12) / 28.0))))
            b.add(slots((2, blade)), speed=turn, dt=gap)
            b.add(slots((0, 6012), (4, 6012)), dt=1.0)
        elif kind == "lightning":
            on = 4 if level < 25 else 3          # quarter seconds of crackle
            off = round(lerp(2.0, 1.2, (level - 13) / 27.0), 1)
            # A whole-width barrier with a pause under about 1.4 s asks for
            # real timing; chapter 4 brings it ahead of the curve.
            off = BARRIER_PAUSE_AT.get(level, off)
            if level < 21:
                pair = rng.choice([(0, 2), (2, 4)])
                b.add(slots((pair[0], 5006), (pair[1], 5006)), hp=on, speed=off, dt=gap)
            else:
                b.add(slots((0, 5006), (4, 5006)), hp=on, speed=off, dt=gap)
            enemy_row(wave(rng.choice(plain), 2), dt=gap)
        elif kind == "turret":
            side = rng.choice([0, 4])
            b.add(slots((side, 5007)), dt=gap)
            enemy_row(wave(rng.choice(plain), 2), dt=gap)
            if level >= TWIN_TURRETS_FROM:
                b.add(slots((4 - side, 5007)), dt=gap)
        elif kind == "gunline":
            # Chapter 5's own: spinning gunners side by side with a lantern
            # eye hovering between them, so their spread and its aimed shots
            # come down together; from level 36 a second pair follows.
            enemy_row(slots((0, 3018), (2, 3011), (4, 3018)), dt=gap)
            if level >= 36:
                enemy_row(slots((1, 3018), (3, 3018)), dt=gap)
            b.add(slots((2, 6012)), dt=1.0)
        elif kind == "corridor":
            # Walls down both edges while light kinds come down the middle lane.
            light = [k for k in plain if k not in HEAVY] or plain
            for i in range(3):
                wall = rng.choice(block_ids)
                enemy_row(slots((0, wall), (2, rng.choice(light)), (4, wall)), dt=gap if i == 0 else 0.7)
            b.add(slots((1, 6012), (3, 6012)), dt=0.7)

    last_hover = [b.t]

    def hover_row(dt):
        nonlocal hover_left
        last_hover[0] = b.t + dt
        k = rng.choice(hover)
        n = 1 if ch < 2 else rng.choice([1, 2])
        n = min(n, hover_left)
        hover_left -= n
        enemy_row(wave(k, n), dt=dt, drop=reward_drop())

    def stones(dt):
        if level >= 19 and rng.random() < 0.35:
            # A rain of single stones, each warned, stepping across the lanes.
            lanes = rng.sample(range(SLOTS), 3)
            for i, s in enumerate(lanes):
                b.add(slots((s, 3019)), speed=speed, dt=dt if i == 0 else 0.9)
            return
        picks = rng.sample(range(SLOTS), 1 if level < 22 else 2)
        b.add(slots(*[(s, 3019) for s in picks]), speed=speed, dt=dt)

    def formation(dt):
        k = rng.choice(plain)
        heavy = k in HEAVY
        if heavy:
            n = rng.randint(1, 2) if ch < 3 else rng.randint(2, 3)
        else:
            n = rng.randint(lo, hi)
        extra = 0 if heavy else 1     # streams and sweeps of light kinds run longer
        if heavy:
            shape = rng.choice(["line", "line", "vee", "mixed"])
        else:
            shape = rng.choice(["line", "line", "vee", "stream", "sweep", "zig", "mixed"])
        if shape == "line":
            enemy_row(wave(k, n), dt=dt, drop=reward_drop())
        elif shape == "vee":
            enemy_row(slots((2, k)), dt=dt)
            enemy_row(slots((1, k), (3, k)), dt=0.5)
            if n >= 3:
                enemy_row(slots((0, k), (4, k)), dt=0.5, drop=reward_drop())
        elif shape == "stream":
            s = rng.choice(range(SLOTS))
            for i in range(n + extra):
                enemy_row(slots((s, k)), dt=dt if i == 0 else 0.45)
        elif shape == "sweep":
            order = list(range(SLOTS)) if rng.random() < 0.5 else list(range(SLOTS - 1, -1, -1))
            for i, s in enumerate(order[:n + 2 * extra]):
                enemy_row(slots((s, k)), dt=dt if i == 0 else 0.35)
        elif shape == "zig":
            enemy_row(slots((1, k), (3, k)), dt=dt)
            enemy_row([-1, 0, k, k, 0], dt=0.6)
            if n >= 3:
                enemy_row(slots((0, k), (2, k), (4, k)), dt=0.6, drop=reward_drop())
        elif shape == "mixed":
            other = rng.choice(plain)
            enemy_row(slots((0, k), (2, other), (4, k)), dt=dt, drop=reward_drop())

    # Opening: something familiar and unarmed while the player settles in.
    light = [k for k in plain if k not in HEAVY]
    enemy_row(wave(light[0] if len(light) < 3 else rng.choice(light[-3:]), lo), dt=0)
    formation(gap)

    # The new kind, met alone first, then in a pair, then among the others.
    if new_kind:
        b.add(slots((2, new_kind)), hp=0, speed=max(0, speed - 1), dt=gap + 1.0)
        if new_kind == 3019:
            b.add(slots((1, new_kind)), speed=speed, dt=gap + 1.0)
        elif new_kind in HOVER:
            pass          # one hovering newcomer is company enough for a while
        else:
            enemy_row(slots((1, new_kind), (3, new_kind)), dt=gap + 0.5)
        kinds.append(new_kind)
        if new_kind in HOVER:
            last_hover[0] = b.t
            hover.append(new_kind)
            hover_left = max(0, hover_left - 1)
        elif new_kind != 3019:
            plain.append(new_kind)

    # Main body, with the little boss in the middle.
    lb_done = lb_time is None
    step = 0
    while b.t < length - gap * 2:
        step += 1
        if not lb_done and b.t >= lb_time:
            b.add(slots((2, 6011)), dt=gap)
            # No second drop: it would replace the little boss's own big diamonds.
            lb = LITTLE_BOSS[level]
            lb_hp = MIRROR_HP.get(level, 0) if lb == 3107 else little_boss_extra(level, lb)
            b.add(slots((2, lb)), hp=lb_hp, dt=2.5)
            b.t += 1.0
            coin_pattern(2.0)
            lb_done = True
            continue
        roll = rng.random()
        if rush_open is not None and b.t - rush_open > 9.0:
            enemy_row(wave(rng.choice(plain), lo), dt=gap, change=-c["rush"])
            rush_open = None
            continue
        if rushes_left and rush_open is None and step >= 3 and lb_done and roll < 0.5:
            enemy_row(wave(rng.choice(plain), hi), dt=gap, change=c["rush"])
            rush_open = b.t
            rushes_left -= 1
            continue
        if has_obstacles and roll < 0.22 and rush_open is None:
            obstacle_section()
        elif hover and hover_left > 0 and roll < 0.34 and b.t - last_hover[0] > 12.0:
            hover_row(gap)
        elif 3019 in kinds and roll < 0.42:
            stones(gap)
        elif roll < 0.50 and patterns_done < 2 + ch // 2:
            coin_pattern(gap)
        else:
            formation(gap)
    if rush_open is not None:
        enemy_row(wave(rng.choice(plain), lo), dt=gap, change=-c["rush"])
    if not lb_done:
        raise SystemExit("level %d: the little boss did not fit" % level)

    # Finale: a full wave with a prize, then the boss or the last stragglers.
    enemy_row(wave(rng.choice(plain), hi), dt=gap, drop=drop_text(6001, 100, 2))
    if boss:
        b.add(slots((2, 8004)), dt=2.0)
        b.add(slots((2, boss)), dt=4.0)
    else:
        enemy_row(wave(rng.choice(plain), lo), dt=gap)

    apply_hand_edits(level, b.rows)
    keep_rockets_off_rushes(b.rows)
    for r in b.rows:
        r.drop = DIAMOND_DROPS.get(ch, {}).get(r.drop, r.drop)
    if level >= CLOVERS_FROM:
        hand_out_clovers(b.rows)
    if level in SHIELD_BEFORE_BOSS:
        # The last prize-less wave before the finale carries a shield into the
        # boss fight.
        finale = [r for r in b.rows if r.drop == drop_text(6001, 100, 2) or r.drop in
                  DIAMOND_DROPS.get(ch, {}).values()][-1]
        spare = [r for r in b.rows if r.t < finale.t and r.drop == "0" and r.hp > 0 and r.ids[0] != -1
                 and all(i == 0 or 3001 <= i <= 3099 for i in r.ids)]
        spare[-1].drop = drop_text(6010, 100, 1)
    stars = star_ratios(b.rows, STARS_AT.get(level, c["stars"]))
    # The turret's fixed interval is timed for a scroll of 9 or 10: at 8 its
    # second shot would leave point-blank as it passes her line.
    scroll = max(c["scroll"], 9) if level >= 15 else c["scroll"]
    return b.csv(scroll, stars)


# Diamond prizes grow in the last two chapters so that an ordinary level
# pays more diamonds than one of the chapter before (chapter index: first
# cut's prize -> the one handed out).
DIAMOND_DROPS = {
    3: {"6001|100|2": "6002|100|2", "6001|100|1": "6001|100|2"},
    4: {"6001|100|2": "6002|100|3", "6001|100|1": "6002|100|1", "6003|060|1": "6003|100|1"},
}

# From chapter 2 on, six clovers (34 energy each) come as second drops
# spread over the level, so the rampage bar fills about twice a level. The
# committed scripts of levels 9-24 carry theirs where they were placed by
# hand; from level 25 the recipe spreads them.
CLOVERS_FROM = 25
CLOVERS = 6


def hand_out_clovers(rows):
    """Six clovers on waves of enemies that carry no prize yet, spread
    evenly over the script."""
    free = [r for r in rows if r.drop == "0" and r.hp > 0 and r.ids[0] != -1
            and any(3001 <= i <= 3099 and i != 3019 for i in r.ids)
            and all(i == 0 or (3001 <= i <= 3099 and i != 3019) for i in r.ids)]
    length = rows[-1].t
    for k in range(CLOVERS):
        if not free:
            break
        want = length * (k + 0.5) / CLOVERS
        row = min(free, key=lambda r: abs(r.t - want))
        row.drop = drop_text(6009, 100, 1)
        free.remove(row)


# The thunder bear's fan of four shots downs a casual player who meets it
# bare more often than not; she brings a shield to it.
SHIELD_BEFORE_BOSS = {40}


# Levels whose star ratios differ from their chapter's: level 32's sturdier
# waves and its boss left even the expert without a star at 35 %.
STARS_AT = {32: (30, 50, 75)}


ROCKET_REACH = 12.0   # seconds from a rocket prize's wave to the rocket's end


def keep_rockets_off_rushes(rows):
    """The rocket hands back the scroll speed it found when it ends, which would
    undo a scroll change started meanwhile, and its closing shock wave would
    kill a little boss coming meanwhile; such rockets become magnets (the
    shipped scripts moved theirs to an earlier wave by hand)."""
    changes = [r.t for r in rows if r.change or any(3101 <= i <= 3199 for i in r.ids)]
    for r in rows:
        if r.drop.startswith("6005|") and any(r.t <= t <= r.t + ROCKET_REACH for t in changes):
            r.drop = "6007" + r.drop[4:]


def counts(rows):
    total = killable = 0
    for r in rows:
        for i in r.ids:
            if 3001 <= i <= 3999:
                total += 1
                if i not in UNCOUNTED_KILLS:
                    killable += 2 if i in SPLITS else 1
    return total, killable


def star_ratios(rows, wanted):
    """Keeps three stars within reach of a player who downs every enemy she can."""
    total, killable = counts(rows)
    cap = min(99, int(math.floor(100.0 * killable / total)) - 4)
    r3 = min(wanted[2], cap)
    r2 = min(wanted[1], r3 - 10)
    r1 = min(wanted[0], r2 - 15)
    return r1, r2, r3


def loadout_parts(level):
    """What a player who upgrades as she goes has when she reaches a level:
    (heroine level, [(pet, level)], (equipment, level) or None)."""
    if level == 0:
        return 1, [], None
    hero = min(10, 1 + level // 5)
    pets = [(2001, min(10, 1 + level // 4))]
    if level >= 9:
        pets.append((2002 if level < 25 else 2004, min(10, 1 + (level - 9) // 3)))
    equ = None
    if level >= 5:
        equ = (8001 if level < 17 else 8003, min(10, 1 + (level - 5) // 4))
    return hero, pets, equ


def loadout(level):
    hero, pets, equ = loadout_parts(level)
    parts = ["1001 Lv%d" % hero] + ["%d Lv%d" % p for p in pets]
    if equ:
        parts.append("%d Lv%d" % equ)
    return ", ".join(parts) if pets else parts[0] + ", no pet"


def read_table(path):
    lines = path.read_bytes().decode("utf-8").split("\r\n")[1:]
    return [line.split(",") for line in lines if line]


class Firepower:
    """The loadout column's damage per second, from the shipped tables, for a
    rough measure of how much of a level the heroine must spend shooting."""

    INTERVAL = {1: 0.15, 2: 0.14, 3: 0.13, 4: 0.13}    # heroine 1001 by bullet level

    def __init__(self, data):
        self.hp = {int(v[0]): int(v[2]) for v in read_table(data / "enemy.csv")}
        hero = read_table(data / "princess.csv")
        self.damage = [int(x) for x in hero[0][1:11]]
        pet = [v for v in read_table(data / "pet.csv") if v[0] == "2001"][0]
        self.pet = (int(pet[3]), int(pet[4]), float(pet[5]))

    def per_second(self, level):
        hero = loadout_parts(level)[0]
        bullet = 1 if hero <= 2 else 2 if hero <= 6 else 3 if hero <= 9 else 4
        dps = self.damage[hero - 1] * (2 if bullet == 4 else 1) / self.INTERVAL[bullet]
        pets = loadout_parts(level)[1]
        if pets:
            pet_lv = pets[0][1]
            dps += (self.pet[0] + self.pet[1] * (pet_lv - 1)) / self.pet[2]
        return dps

    def load(self, level, rows):
        """Shooting time needed for every wave enemy, as a share of the script,
        and the seconds the little boss holds out."""
        dps = self.per_second(level)
        waves = sum(self.hp.get(i, 0) + r.hp for r in rows for i in r.ids
                    if 3001 <= i <= 3099 and i != 3019)
        little = [self.hp.get(i, 0) + r.hp for r in rows for i in r.ids if 3101 <= i <= 3999]
        return waves / rows[-1].t / dps, (little[0] / dps if little else 0)


def read_script(path):
    lines = path.read_bytes().decode("ascii").split("\r\n")
    head = lines[0].split(",")
    rows = []
    for line in lines[1:]:
        if not line:
            continue
        v = line.split(",")
        rows.append(Row(float(v[0]), [int(x) for x in v[1:6]], int(v[6]), float(v[7]), v[8], int(v[9])))
    return int(head[1]), head[2], rows


def table(out):
    known = set()
    fire = Firepower(out)
    print("| Level | Time (s) | Enemies | Per min | New kind | Hit points + | Speed | Scroll (changes) "
          "| Hazards | Little boss at s (+hp) | Boss | Stars | Loadout by then | Fire load | Little boss fight (s) |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    for level in range(0, 41):
        scroll, stars, rows = read_script(out / ("levelData_%d.csv" % level))
        enemy_rows = [r for r in rows if any(3001 <= i <= 3099 for i in r.ids)]
        kinds = sorted({i for r in rows for i in r.ids if 3001 <= i <= 3099})
        new = [k for k in kinds if k not in known]
        known.update(kinds)
        total, _ = counts(rows)
        length = rows[-1].t
        hps = [r.hp for r in enemy_rows] or [0]
        speeds = [int(r.speed) for r in enemy_rows] or [0]
        lb_hp = [r.hp for r in rows for i in r.ids if 3101 <= i <= 3999]
        changes = [r.change for r in rows if r.change]
        hazards = sorted({i for r in rows for i in r.ids if 5001 <= i <= 5199})
        lb = [(i, r.t) for r in rows for i in r.ids if 3101 <= i <= 3999]
        boss = [i for i in rows[-1].ids if 4001 <= i <= 4999]
        load, little_s = fire.load(level, rows)
        print("| %d | %.0f | %d | %d | %s | %d | %d | %d %s | %s | %s | %s | %s | %s | %.2f | %s |" % (
            level, length, total, round(total * 60 / length), ", ".join(map(str, new)) or "-",
            max(hps), max(speeds), scroll,
            "(" + " ".join("%+d" % c for c in changes) + ")" if changes else "",
            " ".join(map(str, hazards)) or "-",
            "%d at %.0f (+%d)" % (lb[0] + (lb_hp[0],)) if lb else "-", boss[0] if boss else "-",
            stars.replace("|", "/"), loadout(level), load, "%.0f" % little_s if little_s else "-"))


def parse_levels(text):
    """'26-28,31' -> [26, 27, 28, 31]"""
    out = []
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        out.extend(range(int(lo), int(hi or lo) + 1))
    if not out or min(out) < 0 or max(out) > 40:
        raise SystemExit("levelgen: --only takes levels 0..40, e.g. 26-28,31 (got %s)" % text)
    return out


def main():
    root = Path(__file__).resolve().parents[2]
    out = root / "assets" / "data"
    if "--table" in sys.argv:
        table(out)
        return
    out.mkdir(parents=True, exist_ok=True)
    only = range(0, 41)
    if "--only" in sys.argv:
        only = parse_levels(sys.argv[sys.argv.index("--only") + 1])
    texts = {}
    for level in only:
        texts[level] = tutorial() if level == 0 else campaign_level(level)
    for level, text in texts.items():
        (out / ("levelData_%d.csv" % level)).write_bytes(text.encode("ascii"))
    print("wrote %d scripts to %s" % (len(texts), out))


if __name__ == "__main__":
    main()
