#pragma once
// Small pieces the map and its screens share: the tap rule (a finger that
// wandered is a drag, not a tap), hit squares, and the screens of other
// folders reached through one place so each can plug in as it lands.

#include <string>

#include "engine/core/Geometry.h"
#include "engine/events/EventDispatcher.h"

namespace eng { class Node; }

namespace progress {

// A touch counts as a tap when it ended within 10 units of where it began,
// along both axes.
bool isTap(const eng::Touch& touch);

// Whether `point` (screen space) lies in the square of side `side` centred on
// the node's position converted to screen space.
bool inSquareAround(const eng::Node& node, eng::Vec2 point, float side);

// "%d" text of a number.
std::string num(int value);
// "l%d": the level texts of the prepare screen and the pickers.
std::string levelText(int level);
// Shrinks `label` (never grows it) so it is at most `width` wide: long
// numbers stay on their plates.
void fitWidth(eng::Node& label, float width);

}  // namespace progress

namespace progress {

// The loadout pickers over the prepare screen, posted with "popLayer".
void openRolePicker();
void openPetPicker(int slot);
void openEquPicker();

// An analytics event for the host application; without a host it stays here.
void sendEvent(const std::string& name, const std::string& json);

}  // namespace progress

namespace progress {

// The screens the map's menu bar opens. Each is posted with "popLayer" once
// its screen is part of the game; until then the button only clicks.
enum class MenuScreen { Settings, Shop, Roles, Pets, Achievements, Lottery, ItemGuide };
void openMenuScreen(MenuScreen screen);

}  // namespace progress
