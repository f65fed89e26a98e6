#pragma once
// How the program starts: with the logo and the home screen, or straight in
// the fight of --level N (as if Play had been pressed on that level's
// prepare screen) with the heroine, pets and equipment of --loadout, kept
// in memory only; and, with --autoplay, the built-in player at the
// controls (the screen pilot, which hands each fight to the fight's own
// player). A headless run of a level ends once the result screen has
// banked the run and saved the record.

#include <string>

class AppRunner;
struct CommandLine;

// False with a message for a bad --loadout.
bool configureStart(AppRunner& app, const CommandLine& options, std::string& error);
