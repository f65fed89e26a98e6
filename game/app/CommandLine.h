#pragma once
// The velmora program's options. Parsing only: AppRunner acts on them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FrameShot {
    std::string path;
    uint64_t frame = 0;  // 0: the last frame of the run
};

struct CommandLine {
    bool headless = false;
    std::string renderer = "auto";  // a window's: auto, software or gpu
    uint64_t frames = 0;  // 0: run until the window is closed
    std::optional<uint64_t> seed;
    std::string dataDir;    // "" = the per-user folder
    std::string assetsDir;  // "" = "assets" beside the program
    std::vector<FrameShot> screenshots;
    std::string inputFile;
    std::vector<std::string> resolve;
    bool help = false;

    // Parsed here, acted on by the game's start-up as it grows.
    std::optional<int> level;
    std::string loadout;
    bool autoplay = false;
    std::string autoplaySkill = "expert";  // novice, casual or expert
    std::string reportPath;
    std::vector<FrameShot> dumpUi;
    std::string host = "none";
    bool printSave = false;
    bool monkey = false;  // the seeded random player plays and checks every frame
    std::string recordFile;  // --record: keep this run for --replay
    std::string replayFile;  // --replay: play a recorded run back and check it
    bool reducedMotion = false;  // no screen shake, softer flashes (looks only)
    std::optional<uint64_t> lateContent;  // --late-content: the frame the staged content arrives
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // "" when the command line was good
    bool ok() const { return error.empty(); }
};

CommandLineResult parseCommandLine(const std::vector<std::string>& args);
CommandLineResult parseCommandLine(int argc, char** argv);

// One row of the option table: the parser reads it, --help prints it.
enum class Takes { Nothing, One, Many };  // a flag, one value, or values up to the next option
struct CommandLineOption {
    std::string name;   // "--frames"
    std::string value;  // what --help calls the value ("N"), "" for a flag
    Takes takes;
    std::string help;   // lines for --help, '\n' between them
    // Stores one value (or "" for a flag) into the options; returns the
    // error for a bad one, "" when it is good.
    std::string (*store)(CommandLine&, const std::string& value);
    std::string section = "";  // a heading --help prints before this row
};

// Every option, in --help order.
const std::vector<CommandLineOption>& commandLineOptions();

// The --help text, made from the option table and the input syntax.
std::string commandLineHelp();
