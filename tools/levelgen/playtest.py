#!/usr/bin/env python3
"""Plays levels headless with the built-in player and tabulates how they went.

Each level is played with the loadout docs/levels.md assumes a player has by
then, so the table shows whether the campaign's curve holds up in play:
result, stars, the share of enemies downed, coins and the simulated time.

    python3 tools/levelgen/playtest.py [--bin build/velmora] [--seeds 1,2] [levels...]

Levels default to 0..40; a level may be a range such as 9-16.
"""

import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import levelgen  # noqa: E402


def loadout_arg(level):
    """The loadout column of the level table, in the --loadout syntax."""
    hero, pets, equ = levelgen.loadout_parts(level)
    spec = "heroine=1001:%d" % hero
    if pets:
        spec += ",pets=" + "/".join("%d:%d" % p for p in pets)
    if equ:
        spec += ",equ=%d:%d" % equ
    return spec


def levels_from(args):
    if not args:
        return list(range(0, 41))
    out = []
    for a in args:
        if "-" in a:
            lo, hi = a.split("-")
            out.extend(range(int(lo), int(hi) + 1))
        else:
            out.append(int(a))
    return out


def play(binary, level, seed, timeout):
    binary = str(Path(binary).resolve())
    with tempfile.TemporaryDirectory() as tmp:
        report = Path(tmp) / "report.json"
        # A private data folder keeps the run away from the player's own save.
        cmd = [binary, "--headless", "--level", str(level), "--autoplay", "--seed", str(seed),
               "--loadout", loadout_arg(level), "--data-dir", tmp, "--report", str(report)]
        try:
            subprocess.run(cmd, check=False, timeout=timeout, capture_output=True, cwd=tmp)
        except subprocess.TimeoutExpired:
            return {"result": "timeout"}
        if not report.exists():
            return {"result": "no report"}
        return json.loads(report.read_text())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default="build/velmora")
    parser.add_argument("--seeds", default="1")
    parser.add_argument("--timeout", type=float, default=600)
    parser.add_argument("levels", nargs="*")
    args = parser.parse_args()
    seeds = [int(s) for s in args.seeds.split(",")]
    print("| Level | Seed | Loadout | Result | Stars | Downed | Coins | Diamonds |")
    print("|---|---|---|---|---|---|---|---|")
    for level in levels_from(args.levels):
        for seed in seeds:
            r = play(args.bin, level, seed, args.timeout)
            total = r.get("totalEnemyNum", 0)
            downed = "%d/%d" % (r.get("killCount", 0), total) if total else "-"
            print("| %d | %d | %s | %s | %s | %s | %s | %s |" % (
                level, seed, loadout_arg(level), r.get("result", "?"), r.get("stars", "-"), downed,
                r.get("runCoin", "-"), r.get("runDiamond", "-")), flush=True)


if __name__ == "__main__":
    main()
