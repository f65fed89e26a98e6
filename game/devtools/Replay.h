#pragma once
// Recorded runs. `--record FILE` keeps what a run needs to be played again
// exactly: the seed, the options that shape the run, the save record it
// started from, the clock it started at and every input event with the
// frame it arrived in, plus a checksum of the game state every few seconds.
// `--replay FILE` plays that back headless from a private copy of the save
// and stops at the first checksum that differs, naming the frame.
// The file format is in docs/replays.md.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "game/app/CommandLine.h"

namespace replay {

inline constexpr int kFormatVersion = 1;
// Frames between two checksums: two seconds of play.
inline constexpr uint64_t kCheckEvery = 120;
// The longest run a recording may hold: a day of play.
inline constexpr uint64_t kMaxFrames = 60ull * 60 * 60 * 24;

struct RecordedEvent {
    uint64_t frame = 0;  // frames stepped before the event was handled
    eng::InputEvent event;
};

struct Check {
    uint64_t frame = 0;  // the state after this many frames
    uint64_t sum = 0;
};

struct Recording {
    uint64_t seed = 0;
    int64_t clock = 0;  // the wall clock at the start, seconds since 1970
    std::optional<int> level;
    std::string loadout;
    bool autoplay = false;
    std::string autoplaySkill = "expert";  // kept in the file only when not the expert
    std::string host = "none";
    std::optional<std::string> save;  // the save file's bytes; none on a first start
    uint64_t frames = 0;              // frames the run lasted
    bool endsItself = false;          // the game ended the run (autoplay), not a frame limit
    std::vector<RecordedEvent> events;
    std::vector<Check> checks;

    std::string toJson() const;
    // Reads a recording; false with "FILE: problem" in `error`.
    static bool fromJson(const std::string& text, const std::string& fileName, Recording& out, std::string& error);
};

// For --replay: reads the recording and makes `options` those of the run
// it holds (level, loadout, built-in player, host, seed, length, headless),
// with a fresh private data folder holding the recorded save. False with a
// message when the file cannot be read.
bool applyRecordedOptions(CommandLine& options, std::string& error);

// One recording or replay while the frame loop runs. The game is driven
// through platform(): recording, it passes the input on and keeps it;
// replaying, it hands out the recorded input and compares the checksums.
class Session {
public:
    // Null when the options ask for neither. Call once the data folder is
    // set and before the first scene is built.
    static std::unique_ptr<Session> create(const CommandLine& options, eng::Platform& inner, std::string& error);
    virtual ~Session() = default;

    virtual eng::Platform& platform() = 0;
    // After the loop: writes the recording, or checks the end of the replay.
    // Answers the exit status (0, or 3 for a replay that diverged).
    virtual int finish() = 0;
};

}  // namespace replay
