#pragma once
// The audio interface over SDL_mixer. Sounds are loaded (and so checked)
// even on SDL's dummy driver; when no device can be opened at all, files are
// still looked up so a missing one is reported, and nothing plays.

#include <memory>

#include "engine/audio/Audio.h"

namespace eng {

std::unique_ptr<Audio> createSdlAudio();

}  // namespace eng
