#include "game/app/GameSound.h"

// Until the save record is wired in, sound starts switched on, as a fresh
// save file has it.
GameSoundFlags gameSoundInitialFlags() { return {}; }
