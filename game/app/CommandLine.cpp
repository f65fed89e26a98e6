/*
 * Turns the program's arguments into a CommandLine struct and produces the --help text, both from
 * one static table of options. The parser walks the arguments left to right, finds the row for
 * each name and hands the value to that row's store function, which checks it and writes it into
 * the struct or returns an error. The first error ends the walk, and checks that involve two
 * options run only after a good walk. The help text walks the same rows, so a new row reaches the
 * parser and the help together.
 */
#include "game/app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>

#include "game/data/SaveRecord.h"

namespace {

// Reads a number made of decimal digits alone; signs, spaces and an empty string fail. A number
// below `min` also fails, but it has been written to `out` by then, so callers must use `out` only
// after a true result.
bool readCount(const std::string& s, uint64_t& out, uint64_t min) {
    // Nineteen digits is the longest length that fits whatever the digits are: 9999999999999999999
    // is below the 64-bit limit 18446744073709551615, while some 20-digit numbers are not. Leading
    // zeros count towards the length.
    if (s.empty() || s.size() > 19) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    // strtoull by itself would accept leading spaces, a sign or trailing text; the loop above has
    // already ruled those out.
    out = std::strtoull(s.c_str(), nullptr, 10);
    return out >= min;
}

// "PATH@F" names frame F; a plain PATH (or one whose "@" is not followed
// by digits only) the last frame.
bool readShot(const std::string& s, FrameShot& out) {
    // Starts from the plain reading, the whole string as path and frame 0 for the last frame. The
    // steps below replace it only when a frame number follows the "@".
    out = FrameShot{s, 0};
    // The last "@" is the one that counts, so a path may hold others: "a@b@12" gives path "a@b"
    // and frame 12.
    size_t at = s.rfind('@');
    // "@-3" or "@+3" is a frame number gone wrong, not part of a file name.
    if (at != std::string::npos && at + 2 < s.size() && (s[at + 1] == '-' || s[at + 1] == '+') &&
        std::isdigit(static_cast<unsigned char>(s[at + 2])))
        return false;
    if (at != std::string::npos && at + 1 < s.size() &&
        s.find_first_not_of("0123456789", at + 1) == std::string::npos) {
        uint64_t f = 0;
        // The minimum of 1 refuses "shot.png@0", since 0 is the struct's mark for the last frame
        // and must not be reachable by typing it.
        if (!readCount(s.substr(at + 1), f, 1)) return false;
        out.path = s.substr(0, at);
        out.frame = f;
    }
    // Catches both an empty value and one such as "@5", where nothing is left in front of the
    // frame number.
    return !out.path.empty();
}

// Keeps frame shots in `into`; `name` is the option's, for the message.
std::string keepShot(std::vector<FrameShot>& into, const char* name, const std::string& v) {
    // The shot is built aside and appended only when it is good, so `into` never holds a half-read
    // entry. Appending is what lets the option be repeated.
    FrameShot shot;
    if (!readShot(v, shot)) return std::string(name) + " needs PATH or PATH@FRAME with a frame of 1 or more (got \"" + v + "\")";
    into.push_back(shot);
    return "";
}

// Accepts `v` only if it equals one of the allowed words exactly, upper and lower case included.
// The value is stored before the test, so a refused word stays in `into`; the returned error is
// what tells the caller not to use it.
std::string oneOf(std::string& into, const std::string& v, std::initializer_list<const char*> allowed,
                  const std::string& error) {
    into = v;
    for (const char* a : allowed)
        if (v == a) return "";
    return error + " (got \"" + v + "\")";
}

}  // namespace

// Every option, in the order --help lists them. A row's store reads the
// option's value (empty for a flag) into the struct and returns "" or the
// error the program stops with.
const std::vector<CommandLineOption>& commandLineOptions() {
    using O = CommandLine;
    // Built once, on the first call, and shared afterwards, so the address of a row stays valid
    // for the whole run; the parser keeps a pointer to a row and the help compares addresses. The
    // lambdas must capture nothing, because `store` is a plain function pointer.
    static const std::vector<CommandLineOption> options = {
        {"--headless", "", Takes::Nothing,
         "no window: draw offscreen with the software renderer,\n"
         "silent audio device; frames run as fast as they can and\n"
         "only frames a screenshot asks for are drawn",
         [](O& o, const std::string&) { o.headless = true; return std::string(); }},
        {"--renderer", "auto|software|gpu", Takes::One,
         "what a window draws with: gpu is OpenGL, software SDL's\n"
         "software renderer; auto (the default) draws in software\n"
         "where OpenGL would run in software anyway (no graphics\n"
         "device to open, LIBGL_ALWAYS_SOFTWARE set), else OpenGL",
         [](O& o, const std::string& v) {
             return oneOf(o.renderer, v, {"auto", "software", "gpu"}, "--renderer is auto, software or gpu");
         }},
        {"--frames", "N", Takes::One, "run N frames (1/60 s each), then exit",
         [](O& o, const std::string& v) {
             // The minimum is 1 because 0 in `frames` already means to run until the window is
             // closed.
             if (!readCount(v, o.frames, 1))
                 return "--frames needs a whole number of frames, 1 or more (got \"" + v + "\")";
             return std::string();
         }},
        {"--seed", "N", Takes::One, "seed of the game's random generator (default: the clock)",
         [](O& o, const std::string& v) {
             // Read into a local first so that the optional stays unset on a bad value. A seed of
             // 0 is allowed and differs from no seed at all.
             uint64_t s = 0;
             if (!readCount(v, s, 0)) return "--seed needs a whole number (got \"" + v + "\")";
             o.seed = s;
             return std::string();
         }},
        {"--data-dir", "DIR", Takes::One,
         "folder for the save file (default: the per-user data\n"
         "folder, e.g. ~/.local/share/velmora/)",
         [](O& o, const std::string& v) {
             o.dataDir = v;
             // An empty folder name must not quietly mean the player's own save.
             if (v.empty()) return std::string("--data-dir needs a folder name (got an empty one)");
             return std::string();
         }},
        {"--assets", "DIR", Takes::One, "content folder (default: \"assets\" beside the program)",
         [](O& o, const std::string& v) { o.assetsDir = v; return std::string(); }},
        {"--screenshot", "PATH", Takes::One,
         "write the last frame as a 720 x 1280 PNG at exit;\n"
         "--screenshot PATH@F writes frame F (counted from 1);\n"
         "may be repeated",
         [](O& o, const std::string& v) { return keepShot(o.screenshots, "--screenshot", v); }},
        {"--input", "FILE", Takes::One, "feed timed input from FILE (syntax below)",
         [](O& o, const std::string& v) { o.inputFile = v; return std::string(); }},
        {"--resolve", "NAME...", Takes::Many,
         "print the file each asset name resolves to (a sprite\n"
         "frame answers with the sheet holding it) or\n"
         "\"missing: NAME\"; exit status 1 if any is missing",
         [](O& o, const std::string& v) { o.resolve.push_back(v); return std::string(); }},
        {"--print-save", "", Takes::Nothing, "print the save record's fields as one JSON object and exit",
         [](O& o, const std::string&) { o.printSave = true; return std::string(); }},
        {"--dump-ui", "PATH@F", Takes::One,
         "write the scene tree after frame F to PATH as JSON\n"
         "(kind, tag, name, position, size, box, text... of every\n"
         "node); without @F after the last frame; repeatable",
         [](O& o, const std::string& v) { return keepShot(o.dumpUi, "--dump-ui", v); }},
        {"--record", "FILE", Takes::One,
         "keep this run in FILE: seed, options, the starting save\n"
         "record, every input event and a game-state checksum\n"
         "every 2 s (see docs/replays.md)",
         [](O& o, const std::string& v) { o.recordFile = v; return std::string(); }},
        {"--replay", "FILE", Takes::One,
         "play a recorded run again, headless, from a private copy\n"
         "of its save; stops at the first checksum that differs",
         [](O& o, const std::string& v) { o.replayFile = v; return std::string(); }},
        {"--reduced-motion", "", Takes::Nothing,
         "comfort: no screen shake in fights and softer hit\n"
         "flashes (looks only: the game plays the same)",
         [](O& o, const std::string&) { o.reducedMotion = true; return std::string(); }},
        {"--late-content", "F", Takes::One,
         "start as the browser build does while its content is\n"
         "still downloading: the loading screen takes only what the\n"
         "home screen draws, the rest counts as arriving at frame F\n"
         "and is loaded behind the home screen (Play waits for it)",
         [](O& o, const std::string& v) {
             // Goes through a local for the same reason as the seed: the optional is set only by a
             // good value, and an unset one means the option was not given.
             uint64_t f = 0;
             if (!readCount(v, f, 1)) return "--late-content needs a frame number, 1 or more (got \"" + v + "\")";
             o.lateContent = f;
             return std::string();
         }},
        {"--help", "", Takes::Nothing, "show this text (also -h)",
         [](O& o, const std::string&) { o.help = true; return std::string(); }},

        {"--level", "N", Takes::One, "start straight in level N (0 = tutorial, up to " + std::to_string(save::kLevelCount) + ")",
         [](O& o, const std::string& v) {
             uint64_t l = 0;
             // The range is tested on the 64-bit number before the cast to int. Casting first
             // could turn a huge number into a small valid level: 4294967297 would become 1 in a
             // 32-bit int.
             if (!readCount(v, l, 0) || l > save::kLevelCount)
                 return "--level needs a level number 0.." + std::to_string(save::kLevelCount) + " (got \"" + v + "\")";
             o.level = static_cast<int>(l);
             return std::string();
         },
         "Playing a level directly, and the host:"},
        {"--loadout", "SPEC", Takes::One,
         "heroine, pets and equipment for --level, in memory only\n"
         "(nothing is saved); comma-separated parts, each optional:\n"
         "  heroine=ID[:LV]          1001..1003, level 1..10\n"
         "  pets=ID[:LV][/ID[:LV]]   2001..2005, level 1..10; 0 = empty\n"
         "  equ=ID[:LV]              8001..8005, level 1..12; equ=0 = none\n"
         "e.g. heroine=1002:7,pets=2001:3/2003:5,equ=8001:4",
         [](O& o, const std::string& v) { o.loadout = v; return std::string(); }},
        {"--autoplay", "", Takes::Nothing,
         "the built-in player plays, by touch as a person would:\n"
         "with --level that fight and its result screen (a\n"
         "headless run ends once the result is banked and\n"
         "saved); without --level the campaign from the home\n"
         "screen: map, prepare screen and upgrades, galleries,\n"
         "lottery, achievements, fights, results, chests and\n"
         "the reward box, on days of play of its own, until\n"
         "level " + std::to_string(save::kLevelCount) + "; a level lost three times in a row with\n"
         "nothing affordable sends it back to a beaten level\n"
         "for money, and with nothing left to buy at all the\n"
         "run ends (\"stuck\"), as it does after 600 fights",
         [](O& o, const std::string&) { o.autoplay = true; return std::string(); }},
        {"--autoplay-skill", "NAME", Takes::One,
         "how well the built-in player flies: expert (the\n"
         "default: sees every threat at once), casual (a\n"
         "typical phone player: a quarter second to react, a\n"
         "short look-ahead, an imprecise thumb, now and then\n"
         "a lapse) or novice (slower and clumsier still)",
         [](O& o, const std::string& v) {
             return oneOf(o.autoplaySkill, v, {"novice", "casual", "expert"}, "--autoplay-skill is novice, casual or expert");
         }},
        {"--report", "PATH", Takes::One,
         "write a summary of the run to PATH (JSON: scene,\n"
         "frames, paused (the frame loop left paused), levelId,\n"
         "guideStage; after a start through the logo,\n"
         "firstFrameMs, playButtonFrame and playButtonMs (ms\n"
         "from the process's start); after a fight result,\n"
         "stars, killCount, totalEnemyNum, runCoin, runDiamond,\n"
         "runScore, simMsPerFrame, peakRssMb; with --autoplay\n"
         "also completeLevel, totalStars, coin, diamond,\n"
         "fightsPlayed, fightsWon, lastAction,\n"
         "coinsLeftToBuy, coinsLeftForLoadout,\n"
         "diamondsLeftToBuy, lotteryDraws,\n"
         "achievementTiers, revivesUsed, grindFights,\n"
         "heroineLevel, fightHeroine, days; stuckLevel\n"
         "and lossesInARow after a stuck campaign)",
         [](O& o, const std::string& v) { o.reportPath = v; return std::string(); }},
        {"--host", "none|sandbox", Takes::One, "which host application answers the host calls",
         [](O& o, const std::string& v) { return oneOf(o.host, v, {"none", "sandbox"}, "--host is none or sandbox"); }},
        {"--monkey", "", Takes::Nothing,
         "a random player (seeded by --seed) taps, drags, presses\n"
         "back and leaves for the background on every screen;\n"
         "after each frame the save file must be one valid\n"
         "388-byte record with no money below 0, and the game\n"
         "must not sit paused with no pop-up open. The first\n"
         "fault ends the run (exit status 3) with its frame",
         [](O& o, const std::string&) { o.monkey = true; return std::string(); }},
    };
    return options;
}

// When `error` is set, the options hold whatever was stored before the bad argument, so callers
// should look at ok() before using them.
CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    CommandLine& o = r.options;
    // Only a leading "--" marks an option here. A value may therefore start with a single dash,
    // and "-h" after an option that takes a value is read as that value, not as a call for help.
    auto isOption = [&](size_t i) { return args[i].rfind("--", 0) == 0; };
    for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        // The conditional yields a temporary string in both cases, and binding it to a const
        // reference keeps it alive until the end of this pass. Messages use `a`, so they quote
        // what was typed.
        const std::string& name = a == "-h" ? std::string("--help") : a;
        const CommandLineOption* opt = nullptr;
        // The loop goes through the whole table without stopping; names are unique in it, so at
        // most one row matches.
        for (const CommandLineOption& row : commandLineOptions())
            if (name == row.name) opt = &row;
        if (!opt) {
            r.error = "unknown option \"" + a + "\" (see --help)";
        } else if (opt->takes == Takes::Nothing) {
            // A flag takes no argument with it. In "--headless yes" the word "yes" is looked up
            // next as an option of its own and refused.
            r.error = opt->store(o, "");
        } else if (opt->takes == Takes::One) {
            // An option in the value's place counts as a missing value, so "--frames --seed 5"
            // reports that --frames needs a value and does not swallow "--seed". It also means a
            // value cannot begin with "--".
            if (i + 1 >= args.size() || isOption(i + 1))
                r.error = a + " needs a value";
            else
                r.error = opt->store(o, args[++i]);
        } else {
            // Remembers where the values should begin. For "--resolve a b --headless" with i = 0,
            // `first` is 1 and the loop leaves i at 2, so values were found and the outer loop
            // goes on at "--headless". If nothing was taken, i + 1 still equals `first`.
            size_t first = i + 1;
            while (r.error.empty() && i + 1 < args.size() && !isOption(i + 1)) r.error = opt->store(o, args[++i]);
            if (r.error.empty() && i + 1 == first) r.error = a + " needs at least one asset name";
        }
    }
    // Rules between options wait until every argument has been read, so the order in which they
    // were typed makes no difference.
    if (r.error.empty()) {
        // Frame 0 stands for the last frame. A headless run has no window to close, so without
        // --frames the command line does not say which frame would be the last.
        bool needsEnd = false;
        for (const FrameShot& s : o.dumpUi) needsEnd |= s.frame == 0;
        if (needsEnd && o.frames == 0 && o.headless)
            r.error = "--dump-ui PATH without @FRAME needs --frames in a headless run";
        // This message replaces the one above when both rules are broken, as only one error is
        // kept.
        if (!o.recordFile.empty() && !o.replayFile.empty()) r.error = "--record and --replay cannot be used together";
    }
    return r;
}

// Starts at 1 because argv[0] is the program's name, not an option.
CommandLineResult parseCommandLine(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

// Lays the table out in two columns, usage on the left and help on the right, then adds the fixed
// text on input files and exit statuses.
std::string commandLineHelp() {
    std::string out =
        "Usage: velmora [OPTION]...\n"
        "Velmora, a portrait flying shooter. With no options it opens a window.\n";
    const size_t column = 24;  // where the help text starts
    for (const CommandLineOption& row : commandLineOptions()) {
        // A row with a section opens a new block under its heading. The very first row has no
        // heading and gets just the empty line that parts the options from the introduction.
        if (!row.section.empty()) out += "\n" + row.section + "\n";
        else if (&row == &commandLineOptions().front()) out += "\n";
        // "  --autoplay-skill NAME" is 23 characters and still fits with one space to spare, while
        // "  --renderer auto\|software\|gpu" is 30 and goes on its own line. A usage of exactly 24
        // would touch the help text, hence the >= below.
        std::string usage = "  " + row.name + (row.value.empty() ? "" : " " + row.value);
        // A usage too wide for the column gets a line of its own.
        if (usage.size() >= column) {
            out += usage + "\n";
            usage.clear();
        }
        usage.resize(column, ' ');
        size_t from = 0;
        // Prints one output line for each line of the row's help. The <= lets an empty help text
        // still print its usage once; after the last line `from` becomes size + 1, which ends the
        // loop.
        while (from <= row.help.size()) {
            size_t to = row.help.find('\n', from);
            if (to == std::string::npos) to = row.help.size();
            // The usage stands only before the first help line; the following ones are indented by
            // blanks to the same column.
            out += (from == 0 ? usage : std::string(column, ' ')) + row.help.substr(from, to - from) + "\n";
            from = to + 1;
        }
    }
    out += "\n";
    // A raw string, printed exactly as it stands, line breaks and indentation included. It is not
    // built from the table, so changes to the input syntax or the exit statuses must be made here
    // by hand.
    out += R"(Input file: one command a line, "#" starts a comment, frames count from 1,
positions are design pixels (720 x 1280, origin bottom left, y up):
  120 tap 360 110                 touch at frame 120, release at frame 121
  300 drag 360 200 500 400 30     press at (360,200), move to (500,400) over
                                  30 frames, release at frame 330
  310 down 100 100 | 311 move 120 100 | 312 up 120 100    single touch steps
  400 key back                    press a key (back = escape, 1, space, enter,
                                  left, right, up, down, pause = start)
  500 keydown left | 560 keyup left    hold a key from one line to another
  900 quit                        as if the window were closed
A malformed line stops the program with FILE:LINE and the problem.

Exit status: 0 on success, 1 when --resolve finds a missing name, 2 for a bad
command line, input file or start-up failure, 3 when --monkey finds a fault
or a --replay diverges from its recording (the message names the frame), 4
when the --report file could not be written whole at the end (a full disk).
)";
    return out;
}
