/*
 * Defines the one g_GameInfo object through which the screens share state.
 */
#include "game/app/GameInfo.h"

GameInfo g_GameInfo;
