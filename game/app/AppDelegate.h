#pragma once
// The application's life cycle: what the game does when it has launched,
// when it goes to the background and when it comes back.

#include "engine/scene/Scene.h"

namespace app {

// Loads the save record, brings back the daily free lottery on a new day,
// and answers the first scene (the logo).
eng::ScenePtr applicationDidFinishLaunching();

// Minimised or hidden: the frame loop stops, so a fight does not run on
// while nobody can see it. Restored: it starts again.
void applicationDidEnterBackground();
// The window lost the focus (another window came on top).
void applicationLostFocus();
void applicationWillEnterForeground();

}  // namespace app
