#!/usr/bin/env python3
"""The screen check's rules on a small dumped scene that breaks each rule
once (broken_screen.json: the map under a shop, a dialog on top), and on the
same scene mended."""

import copy
import json
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "uicheck"))
import uicheck  # noqa: E402


def load():
    with open(os.path.join(HERE, "broken_screen.json")) as f:
        return json.load(f)["scene"]


def find(scene, owner_kind, tag=None, text=None):
    for pop in scene["children"]:
        if pop["kind"] != owner_kind:
            continue
        stack = [pop]
        while stack:
            j = stack.pop()
            if (tag is None or j.get("tag") == tag) and (text is None or j.get("text") == text):
                if j is not pop:
                    return j
            stack.extend(j.get("children", []))
    raise KeyError((owner_kind, tag, text))


class RulesTest(unittest.TestCase):
    def test_each_broken_rule_is_named_once_with_its_nodes(self):
        lines = uicheck.check_tree(load(), "fixture")
        expected = [  # (rule, words the line must hold)
            ("overlap", ["BuyDiamondLayer/ui::Button#101", "BuyDiamondLayer/ui::Button#102"]),
            ("too-wide", ["'330 diamonds'", "common/plate.png"]),
            ("off-screen", ["'for 4,99'"]),
            ("under-close", ["ShopLayer/ui::Button#101", "BuyDiamondLayer/ui::Button#100"]),
            ("glyph", ["'0,99'", "','"]),
            ("two-close", ["BuyDiamondLayer/ui::Button#100", "BuyDiamondLayer/ui::Button#107"]),
        ]
        for rule, words in expected:
            hits = [l for l in lines if l.startswith("fixture: %s: " % rule) and all(w in l for w in words)]
            self.assertEqual(len(hits), 1, "%s %s in:\n%s" % (rule, words, "\n".join(lines)))
        self.assertEqual(len(lines), len(expected), "\n".join(lines))

    def test_mended_scene_has_no_problems(self):
        scene = load()
        find(scene, "ShopLayer", tag=101)["world"] = [400, 600, 144, 54]
        find(scene, "ShopLayer", text="0,99").pop("missingGlyphs")
        dialog_back = find(scene, "BuyDiamondLayer", tag=107)
        dialog_back["frame"] = "common/btn_blue.png"
        find(scene, "BuyDiamondLayer", tag=102)["world"] = [560, 500, 150, 80]
        find(scene, "BuyDiamondLayer", text="330 diamonds")["world"] = [210, 305, 80, 30]
        find(scene, "BuyDiamondLayer", text="for 4,99")["world"] = [560, 200, 120, 30]
        self.assertEqual(uicheck.check_tree(scene, "fixture"), [])

    def test_a_close_button_exactly_under_the_one_above_is_no_fault(self):
        scene = load()
        find(scene, "ShopLayer", tag=162)["world"] = [600, 780, 80, 80]
        lines = [l for l in uicheck.check_tree(scene, "fixture") if "ShopLayer/ui::Button#162" in l]
        self.assertEqual(lines, [])
        find(scene, "ShopLayer", tag=162)["world"] = [610, 800, 80, 80]  # peeks out: a fault
        lines = [l for l in uicheck.check_tree(scene, "fixture") if "ShopLayer/ui::Button#162" in l]
        self.assertEqual(len(lines), 1)
        self.assertIn("under-close", lines[0])

    def test_what_lies_under_a_mask_takes_no_taps(self):
        scene = load()
        # The shop's buy button moved onto its own close button: under the
        # dialog's mask the player cannot tap either, so no overlap.
        find(scene, "ShopLayer", tag=101)["world"] = [600, 1000, 80, 80]
        self.assertFalse([l for l in uicheck.check_tree(scene, "fixture") if "overlap" in l and "ShopLayer" in l])

    def test_screen_reached_by_kind(self):
        scene = load()
        self.assertTrue(uicheck.find_kind(scene, "BuyDiamondLayer"))
        self.assertFalse(uicheck.find_kind(scene, "LotteryLayer"))
        hidden = copy.deepcopy(scene)
        for pop in hidden["children"]:
            if pop["kind"] == "BuyDiamondLayer":
                pop["visible"] = False
        self.assertFalse(uicheck.find_kind(hidden, "BuyDiamondLayer"))


if __name__ == "__main__":
    unittest.main()
