/*
 * Defines the single run record that all includers of the header share.
 */
#include "game/core/GameInfo.h"

GameInfo g_GameInfo;
