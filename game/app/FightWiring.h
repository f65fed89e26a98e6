#pragma once
// Connects the fight to the rest of the game: item values from the table,
// stocks into the save record, effects through the sound service.

void connectFightServices();
