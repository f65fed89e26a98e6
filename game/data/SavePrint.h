#pragma once
// `velmora --print-save`: the save record of the writable folder as one JSON
// object (a first start creates the file with its defaults).

#include <ostream>

// Loads the record and writes it with a line end; answers the exit code.
int printSave(std::ostream& out);
