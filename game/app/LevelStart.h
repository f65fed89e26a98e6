#pragma once
// How the program starts: with the logo and the home screen, or straight in
// the fight of --level N (as if Play had been pressed on that level's
// prepare screen) with the heroine, pets and equipment of --loadout, kept
// in memory only. The built-in player of --autoplay, and the end of a
// headless level run once the result screen has banked the run and saved
// the record, are the screen pilot's, which the program adds on top
// (devtools::install, game/devtools/DevTools.h).

#include <string>

class AppRunner;
struct CommandLine;

// False with a message for a bad --loadout.
bool configureStart(AppRunner& app, const CommandLine& options, std::string& error);
