/*
 * Keeps atlas and skeleton as JSON text and parses them anew for each caller, so the tests need no
 * files. Expected numbers in the skeleton tests follow from these literals, and a changed
 * coordinate, time or name here shifts results there.
 */
#pragma once
// A small figure used by the skeleton tests: a root, a body that bobs and
// a gun that turns, with a flash slot and two skins.

#include "engine/skeleton/SkeletonData.h"

// Inline, so that several test files can include this header without clashing definitions.
inline const char* kTestAtlas = R"({
  "pages": [ { "file": "spine/test.png", "regions": {
      "body":   { "rect": [0, 0, 100, 60] },
      "body_2": { "rect": [100, 0, 100, 60] },
      "flash":  { "rect": [0, 60, 20, 40], "rotated": true } } } ]
})";

// Order matters in the lists, since tests address bones and slots by index: body is slot 0 and
// flash is slot 1.
inline const char* kTestSkeleton = R"({
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "y": 20 },
    { "name": "gun", "parent": "body", "x": 30, "y": -10 }
  ],
  "slots": [
    { "name": "body", "bone": "body", "attachment": "body" },
    { "name": "flash", "bone": "gun", "blend": "additive" }
  ],
  "skins": {
    "default": { "body": { "body": {} }, "flash": { "flash": { "x": 5 } } },
    "2": { "body": { "body": { "region": "body_2" } } }
  },
  "events": { "shoot": { "int": 7 }, "step": {} },
  "animations": {
    "fly": {
      "bones": { "body": { "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 0, "y": 10 } ] } },
      "events": [ { "time": 0, "name": "step" }, { "time": 0.5, "name": "shoot", "int": 2 } ]
    },
    "attack": {
      "bones": { "gun": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": 90 } ] } },
      "slots": { "flash": { "attachment": [ { "time": 0.2, "name": "flash" }, { "time": 0.4, "name": null } ] } },
      "events": [ { "time": 0.25, "name": "shoot" } ]
    }
  }
})";

// The atlas is parsed first because the skeleton looks up its regions in it.
inline eng::SkeletonDataPtr makeTestSkeletonData() {
    return eng::SkeletonData::parse(kTestSkeleton, eng::Atlas::parse(kTestAtlas, "spine/test.atlas"),
                                    "spine/test.json");
}
