#pragma once
// The engine demo shown until the game's start-up takes over: sprites on
// actions, shapes, a timer and touch (tap to launch an orb).

#include "engine/scene/Scene.h"

struct CommandLine;

eng::ScenePtr createDemoScene(const CommandLine& options);
