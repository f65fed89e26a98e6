#pragma once
// The one way from screen to screen. Screens, the HUD and the result
// screens say where the player goes; the app (game/app/Navigation.cpp)
// builds the scene and swaps it in at the end of the frame, so nothing
// below the app needs to know its scenes.

namespace nav {

enum class Destination {
    Home,        // the home screen (after the logo)
    Map,         // the level map
    Fight,       // a fresh fight of g_GameInfo.levelId (Play, Retry, Restart)
    LoseScreen,  // the running fight is given up: the heroine's fall, then the lose screen
};

void go(Destination to);

// Whether the fight of g_GameInfo.levelId must not start because its script
// has no wave to play: then it is logged with the file's name, the player
// is told on screen and is on (or back on) the map, and nothing is saved.
// Call before anything of the start is saved.
bool refuseUnplayableFight();

}  // namespace nav
