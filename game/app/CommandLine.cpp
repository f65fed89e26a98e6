#include "game/app/CommandLine.h"

#include <cctype>

#include <cstdlib>

#include "game/data/SaveRecord.h"

namespace {

bool readCount(const std::string& s, uint64_t& out, uint64_t min) {
    if (s.empty() || s.size() > 19) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::strtoull(s.c_str(), nullptr, 10);
    return out >= min;
}

// "PATH@F" names frame F; a plain PATH (or one whose "@" is not followed
// by digits only) the last frame.
bool readShot(const std::string& s, FrameShot& out) {
    out = FrameShot{s, 0};
    size_t at = s.rfind('@');
    // "@-3" or "@+3" is a frame number gone wrong, not part of a file name.
    if (at != std::string::npos && at + 2 < s.size() && (s[at + 1] == '-' || s[at + 1] == '+') &&
        std::isdigit(static_cast<unsigned char>(s[at + 2])))
        return false;
    if (at != std::string::npos && at + 1 < s.size() &&
        s.find_first_not_of("0123456789", at + 1) == std::string::npos) {
        uint64_t f = 0;
        if (!readCount(s.substr(at + 1), f, 1)) return false;
        out.path = s.substr(0, at);
        out.frame = f;
    }
    return !out.path.empty();
}

}  // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    CommandLine& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--print-save") {
            o.printSave = true;
        } else if (a == "--monkey") {
            o.monkey = true;
        } else if (a == "--reduced-motion") {
            o.reducedMotion = true;
        } else if (a == "--frames") {
            if (!value(v)) break;
            if (!readCount(v, o.frames, 1)) r.error = "--frames needs a whole number of frames, 1 or more (got \"" + v + "\")";
        } else if (a == "--seed") {
            if (!value(v)) break;
            uint64_t s = 0;
            if (!readCount(v, s, 0)) r.error = "--seed needs a whole number (got \"" + v + "\")";
            o.seed = s;
        } else if (a == "--level") {
            if (!value(v)) break;
            uint64_t l = 0;
            if (!readCount(v, l, 0) || l > save::kLevelCount) r.error = "--level needs a level number 0..40 (got \"" + v + "\")";
            o.level = static_cast<int>(l);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) break;
            // An empty folder name must not quietly mean the player's own save.
            if (o.dataDir.empty()) r.error = "--data-dir needs a folder name (got an empty one)";
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) break;
        } else if (a == "--input") {
            if (!value(o.inputFile)) break;
        } else if (a == "--record") {
            if (!value(o.recordFile)) break;
        } else if (a == "--replay") {
            if (!value(o.replayFile)) break;
        } else if (a == "--autoplay-skill") {
            if (!value(o.autoplaySkill)) break;
            if (o.autoplaySkill != "novice" && o.autoplaySkill != "casual" && o.autoplaySkill != "expert")
                r.error = "--autoplay-skill is novice, casual or expert (got \"" + o.autoplaySkill + "\")";
        } else if (a == "--loadout") {
            if (!value(o.loadout)) break;
        } else if (a == "--report") {
            if (!value(o.reportPath)) break;
        } else if (a == "--host") {
            if (!value(o.host)) break;
            if (o.host != "none" && o.host != "sandbox") r.error = "--host is none or sandbox (got \"" + o.host + "\")";
        } else if (a == "--screenshot" || a == "--dump-ui") {
            if (!value(v)) break;
            FrameShot shot;
            if (!readShot(v, shot)) r.error = a + " needs PATH or PATH@FRAME with a frame of 1 or more (got \"" + v + "\")";
            (a == "--screenshot" ? o.screenshots : o.dumpUi).push_back(shot);
        } else if (a == "--resolve") {
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.resolve.push_back(args[++i]);
            if (o.resolve.empty()) r.error = "--resolve needs at least one asset name";
        } else {
            r.error = "unknown option \"" + a + "\" (see --help)";
        }
        if (!r.error.empty()) break;
    }
    if (r.error.empty()) {
        bool needsEnd = false;
        for (const FrameShot& s : o.dumpUi) needsEnd |= s.frame == 0;
        if (needsEnd && o.frames == 0 && o.headless)
            r.error = "--dump-ui PATH without @FRAME needs --frames in a headless run";
        if (!o.recordFile.empty() && !o.replayFile.empty()) r.error = "--record and --replay cannot be used together";
    }
    return r;
}

CommandLineResult parseCommandLine(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

std::string commandLineHelp() {
    return R"(Usage: velmora [OPTION]...
Velmora, a portrait flying shooter. With no options it opens a window.

  --headless            no window: draw offscreen with the software renderer,
                        silent audio device; frames run as fast as they can and
                        only frames a screenshot asks for are drawn
  --frames N            run N frames (1/60 s each), then exit
  --seed N              seed of the game's random generator (default: the clock)
  --data-dir DIR        folder for the save file (default: the per-user data
                        folder, e.g. ~/.local/share/velmora/)
  --assets DIR          content folder (default: "assets" beside the program)
  --screenshot PATH     write the last frame as a 720 x 1280 PNG at exit
  --screenshot PATH@F   write frame F (counted from 1); may be repeated
  --input FILE          feed timed input from FILE (syntax below)
  --resolve NAME...     print the file each asset name resolves to (a sprite
                        frame answers with the sheet holding it) or
                        "missing: NAME"; exit status 1 if any is missing
  --print-save          print the save record's fields as one JSON object and exit
  --dump-ui PATH@F      write the scene tree after frame F to PATH as JSON
                        (kind, tag, name, position, size, box, text... of every
                        node); without @F after the last frame; repeatable
  --record FILE         keep this run in FILE: seed, options, the starting save
                        record, every input event and a game-state checksum
                        every 2 s (see docs/replays.md)
  --replay FILE         play a recorded run again, headless, from a private copy
                        of its save; stops at the first checksum that differs
  --reduced-motion      comfort: no screen shake in fights and softer hit
                        flashes (looks only: the game plays the same)
  --help                show this text

Playing a level directly, and the host:
  --level N             start straight in level N (0 = tutorial, up to 40)
  --loadout SPEC        heroine, pets and equipment for --level, in memory only
                        (nothing is saved); comma-separated parts, each optional:
                          heroine=ID[:LV]          1001..1003, level 1..10
                          pets=ID[:LV][/ID[:LV]]   2001..2005, level 1..10; 0 = empty
                          equ=ID[:LV]              8001..8005, level 1..12; equ=0 = none
                        e.g. heroine=1002:7,pets=2001:3/2003:5,equ=8001:4
  --autoplay            the built-in player plays, by touch as a person would:
                        with --level that fight and its result screen (a
                        headless run ends once the result is banked and
                        saved); without --level the campaign from the home
                        screen: map, prepare screen and upgrades, fights,
                        results, chests and the reward box, until level 40
                        or until one level is lost three times in a row
                        with nothing left to buy (the run ends, "stuck")
  --autoplay-skill NAME how well the built-in player flies: expert (the
                        default: sees every threat at once), casual (a
                        typical phone player: a quarter second to react, a
                        short look-ahead, an imprecise thumb, now and then
                        a lapse) or novice (slower and clumsier still)
  --report PATH         write a summary of the run to PATH (JSON: scene,
                        frames, paused (the frame loop left paused), levelId,
                        guideStage; after a fight result,
                        stars, killCount, totalEnemyNum, runCoin, runDiamond,
                        runScore, simMsPerFrame, peakRssMb; with --autoplay
                        also completeLevel, totalStars, coin, diamond,
                        fightsPlayed, fightsWon, lastAction; stuckLevel
                        and lossesInARow after a stuck campaign)
  --host none|sandbox   which host application answers the host calls
  --monkey              a random player (seeded by --seed) taps, drags, presses
                        back and leaves for the background on every screen;
                        after each frame the save file must be one valid
                        388-byte record with no money below 0, and the game
                        must not sit paused with no pop-up open. The first
                        fault ends the run (exit status 3) with its frame

Input file: one command a line, "#" starts a comment, frames count from 1,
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
or a --replay diverges from its recording (the message names the frame).
)";
}
