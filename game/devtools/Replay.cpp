/*
 * Records a run's input with checksums of the game state into a JSON file, and plays such a file
 * back to see whether the same states come up. For a replay, applyRecordedOptions first rewrites
 * the command line from the recording and sets up a private data folder; Session::create then
 * wraps the platform in a Recorder or a Player. During the run both do their work in pollEvents,
 * keyed on the director's total frame count, and finish turns the outcome into an exit status.
 * Either session pins the game clock while it lives and releases it in its destructor.
 */
#include "game/devtools/Replay.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "game/devtools/GameChecksum.h"
#include "game/data/LocalClock.h"
#include "game/data/UserDataManager.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace replay {

namespace {

using Type = eng::InputEvent::Type;

// These names are written into recordings, so renaming one makes older files fail to load with an
// unknown type.
constexpr std::pair<Type, const char*> kTypeNames[] = {
    {Type::TouchBegan, "down"},        {Type::TouchMoved, "move"},        {Type::TouchEnded, "up"},
    {Type::TouchCancelled, "cancel"},  {Type::KeyPressed, "key-down"},    {Type::KeyReleased, "key-up"},
    {Type::Quit, "quit"},              {Type::Background, "background"},  {Type::Foreground, "foreground"},
    {Type::FocusLost, "focus-lost"},   {Type::FocusGained, "focus-gained"},
};

// A type without a row in the table comes out as "quit", so a new input type needs its row before
// it can be recorded.
const char* nameOf(Type t) {
    for (const auto& [type, name] : kTypeNames)
        if (type == t) return name;
    return "quit";
}

std::optional<Type> typeNamed(const std::string& s) {
    for (const auto& [type, name] : kTypeNames)
        if (s == name) return type;
    return std::nullopt;
}

std::string toHex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type keeps both indexes in 0..15 for bytes above 127 as well: 0xC5 gives
    // digits[12] and digits[5], "c5".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes toHex and takes capitals too: "a3" becomes the byte 10 * 16 + 3 = 163. An odd length or a
// character that is no hex digit gives nullopt, while empty text gives an empty string, so callers
// must test the optional and not its content.
std::optional<std::string> fromHex(const std::string& text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

// Zero-padded to 16 digits because fromJson refuses a checksum of another length.
std::string sumText(uint64_t sum) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(sum));
    return buf;
}

// The private data folder a replay plays in, removed when the replay ends.
std::string& replayFolder() {
    // Shared between applyRecordedOptions, which fills it in, and the Player's destructor, which
    // deletes the folder. Empty means there is nothing to delete.
    static std::string folder;
    return folder;
}

// The game's wall clock during a recorded or replayed run: the start time
// plus the frames played, so a replay sees the same dates.
void pinClock(int64_t start) {
    // Counts 60 frames to the second in whole steps: frames 0 to 59 show the start time, frame 150
    // shows start + 2. The time follows the frame count and not the speed of the run, so a replay
    // stepped faster reads the same time at the same frame.
    gameclock::setClock([start] {
        return static_cast<std::time_t>(start + static_cast<int64_t>(eng::Director::getInstance().getTotalFrames() / 60));
    });
}

uint64_t checksumNow() { return gameStateChecksum(eng::Director::getInstance().getRunningScene()); }

// Passes the platform's calls through; subclasses handle the input.
class Wrapper : public eng::Platform {
public:
    // Holds a reference and does not own the platform, which has to outlive the wrapper.
    explicit Wrapper(eng::Platform& inner) : inner_(inner) {}
    bool isHeadless() const override { return inner_.isHeadless(); }
    eng::Renderer& renderer() override { return inner_.renderer(); }
    void beginFrame() override { inner_.beginFrame(); }
    void endFrame() override { inner_.endFrame(); }
    double now() const override { return inner_.now(); }
    void sleepSeconds(double s) override { inner_.sleepSeconds(s); }
    bool saveScreenshot(const std::string& path) override { return inner_.saveScreenshot(path); }

protected:
    eng::Platform& inner_;
};

// Passes live input on to the game while noting each event with its frame. The start conditions
// are captured in the constructor and the file is written in finish, so a run that does not reach
// finish leaves no recording.
class Recorder : public Session, public Wrapper {
public:
    Recorder(std::string file, const CommandLine& options, eng::Platform& inner) : Wrapper(inner), file_(std::move(file)) {
        // Taken from the generator and not from the options, so a run whose seed was not given by
        // hand can be repeated too. The generator must be seeded before the session is created.
        rec_.seed = eng::gameRandom().seed();
        rec_.clock = static_cast<int64_t>(std::time(nullptr));
        rec_.level = options.level;
        rec_.loadout = options.loadout;
        rec_.autoplay = options.autoplay;
        rec_.autoplaySkill = options.autoplaySkill;
        rec_.host = options.host;
        frameLimit_ = options.frames;
        // The save record is read now, before play can change it, because a replay has to start
        // from the same one. When no file exists the field stays empty and is written as null.
        const std::string save = eng::FileUtils::getInstance().getWritablePath() + UserDataManager::kSaveFileName;
        std::error_code ec;
        if (fs::is_regular_file(save, ec)) rec_.save = eng::FileUtils::readFile(save);
        pinClock(rec_.clock);
    }
    ~Recorder() override { gameclock::setClock(nullptr); }

    eng::Platform& platform() override { return *this; }

    // The checksum is taken before this frame's input is handed over, and the Player compares at
    // the same point; moving either one would make matching runs look different.
    void pollEvents(std::vector<eng::InputEvent>& out) override {
        const uint64_t frame = eng::Director::getInstance().getTotalFrames();
        // Frame 0 is left out, as fromJson accepts checks from frame 1 on. The test of the last
        // entry keeps a second poll within one frame from adding a duplicate, which fromJson would
        // refuse as out of order.
        if (frame > 0 && frame % kCheckEvery == 0 && (rec_.checks.empty() || rec_.checks.back().frame != frame))
            rec_.checks.push_back({frame, checksumNow()});
        std::vector<eng::InputEvent> fresh;
        inner_.pollEvents(fresh);
        for (const eng::InputEvent& e : fresh) {
            rec_.events.push_back({frame, e});
            out.push_back(e);
        }
    }

    // Returns 0, or 2 when the file cannot be written.
    int finish() override {
        rec_.frames = eng::Director::getInstance().getTotalFrames();
        // True when there was no frame limit or the run stopped short of it: with a limit of 600,
        // a run of 420 frames ended itself and one of 600 did not. applyRecordedOptions picks the
        // replay's frame limit by this.
        rec_.endsItself = frameLimit_ == 0 || rec_.frames < frameLimit_;
        // The last check is the state after the run ended, which is what a
        // replay compares it with. A run the game ends itself on a multiple
        // of the check interval has already been checked at that frame, but
        // before it ended (the scene still up): that check is taken again.
        if (!rec_.checks.empty() && rec_.checks.back().frame == rec_.frames) rec_.checks.pop_back();
        rec_.checks.push_back({rec_.frames, checksumNow()});
        if (!eng::FileUtils::writeFileAtomically(file_, rec_.toJson())) {
            std::cerr << "velmora: cannot write the recording " << file_ << "\n";
            return 2;
        }
        return 0;
    }

private:
    std::string file_;
    Recording rec_;
    uint64_t frameLimit_ = 0;
};

// Feeds the recorded events to the game and compares checksums at the recorded frames. nextEvent_
// and nextCheck_ move forward only, which relies on the frame order fromJson enforces. diverged_
// stays set from the first mismatch on and decides the result of finish.
class Player : public Session, public Wrapper {
public:
    Player(std::string file, Recording rec, eng::Platform& inner)
        : Wrapper(inner), file_(std::move(file)), rec_(std::move(rec)) {
        pinClock(rec_.clock);
    }
    // The folder is the replay's data folder, so it stays until the session is destroyed. Errors
    // of the removal are ignored, and clearing the path marks it as gone.
    ~Player() override {
        gameclock::setClock(nullptr);
        if (!replayFolder().empty()) {
            std::error_code ec;
            fs::remove_all(replayFolder(), ec);
            replayFolder().clear();
        }
    }

    eng::Platform& platform() override { return *this; }

    void pollEvents(std::vector<eng::InputEvent>& out) override {
        eng::Director& director = eng::Director::getInstance();
        const uint64_t frame = director.getTotalFrames();
        while (nextCheck_ < rec_.checks.size() && rec_.checks[nextCheck_].frame < frame) ++nextCheck_;
        // The check at the recording's last frame is left to finish, since the Recorder took it
        // after the run had ended and the state may differ from the one seen here.
        if (nextCheck_ < rec_.checks.size() && rec_.checks[nextCheck_].frame == frame && frame < rec_.frames) {
            compare(rec_.checks[nextCheck_++]);
            // After a mismatch the run is stopped and this frame gets no input, so the frame
            // reported is the first check that failed.
            if (diverged_) {
                director.end();
                return;
            }
        }
        // The replay plays only what was recorded; the window has no say.
        std::vector<eng::InputEvent> ignored;
        // The inner platform is still polled, so its own event handling goes on during a replay,
        // but the result is dropped.
        inner_.pollEvents(ignored);
        // Several events of one frame go out together in recorded order. The <= also delivers an
        // event whose frame passed without a poll instead of blocking those behind it.
        while (nextEvent_ < rec_.events.size() && rec_.events[nextEvent_].frame <= frame)
            out.push_back(rec_.events[nextEvent_++].event);
    }

    // Returns 0 for a match and 3 for a divergence. An earlier mismatch comes first as it has been
    // reported already; then the run's length is compared, and after that the final state, which
    // makes sense only when both runs ended on the same frame.
    int finish() override {
        if (diverged_) return 3;
        const uint64_t frames = eng::Director::getInstance().getTotalFrames();
        if (frames != rec_.frames) {
            std::cerr << "velmora: replay " << file_ << " diverged: the run ended after frame " << frames
                      << ", the recorded one after frame " << rec_.frames << "\n";
            return 3;
        }
        if (!rec_.checks.empty() && rec_.checks.back().frame == frames) compare(rec_.checks.back());
        if (diverged_) return 3;
        // fromJson does not tie the checks to the run's length, so the last one may lie beyond the
        // final frame. It could not be compared, and the replay does not count as a match.
        if (!rec_.checks.empty() && rec_.checks.back().frame > frames) {
            std::cerr << "velmora: replay " << file_ << " diverged: the run ended after frame " << frames
                      << ", before the recorded check at frame " << rec_.checks.back().frame << "\n";
            return 3;
        }
        std::cout << "velmora: replay " << file_ << " matches its recording (" << frames << " frames, "
                  << rec_.checks.size() << " checks)\n";
        return 0;
    }

private:
    // Silent on a match. On a mismatch it sets diverged_ and prints both sums, leaving it to the
    // caller to stop the run or pick the status.
    void compare(const Check& check) {
        const uint64_t now = checksumNow();
        if (now == check.sum) return;
        diverged_ = true;
        std::cerr << "velmora: replay " << file_ << " diverged at frame " << check.frame << " (game state "
                  << sumText(now) << ", recorded " << sumText(check.sum) << ")\n";
    }

    std::string file_;
    Recording rec_;
    size_t nextEvent_ = 0;
    size_t nextCheck_ = 0;
    bool diverged_ = false;
};

bool readRecordingFile(const std::string& file, Recording& rec, std::string& error) {
    auto text = eng::FileUtils::readFile(file);
    if (!text) {
        error = "cannot read the recording " + file;
        return false;
    }
    return Recording::fromJson(*text, file, rec, error);
}

}  // namespace

// The ordered JSON type keeps the fields in the order they are set here. A field added here also
// needs an entry in fromJson's kKeys, or the file is refused when read back.
std::string Recording::toJson() const {
    Json j;
    j["velmoraReplay"] = kFormatVersion;
    j["seed"] = seed;
    j["clock"] = clock;
    j["level"] = level ? Json(*level) : Json(nullptr);
    j["loadout"] = loadout;
    j["autoplay"] = autoplay;
    // The skill is written only when it is not "expert"; on reading, a missing field leaves the
    // default of a fresh Recording.
    if (autoplaySkill != "expert") j["autoplaySkill"] = autoplaySkill;
    j["host"] = host;
    // Written as hex because the record is raw bytes, and the JSON library throws when it dumps a
    // string that is not valid UTF-8.
    j["save"] = save ? Json(toHex(*save)) : Json(nullptr);
    j["frames"] = frames;
    j["endsItself"] = endsItself;
    j["checkEvery"] = kCheckEvery;
    Json events = Json::array();
    for (const RecordedEvent& r : this->events) {
        const eng::InputEvent& e = r.event;
        // Six values by position, as fromJson reads them: a touch at frame 120 may read
        // [120,"down",0,40.5,300.0,0].
        events.push_back(Json::array({r.frame, nameOf(e.type), e.touchId, e.location.x, e.location.y,
                                      static_cast<int>(e.key)}));
    }
    j["events"] = std::move(events);
    Json checks = Json::array();
    for (const Check& c : this->checks) checks.push_back(Json::array({c.frame, sumText(c.sum)}));
    j["checks"] = std::move(checks);
    // One event or check a line keeps the file readable and diffable.
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : j.items()) {
        if (!first) out += ",\n";
        first = false;
        out += "  " + Json(key).dump() + ": ";
        // An empty array takes the other branch and is written as [] on the field's own line.
        if (value.is_array() && !value.empty()) {
            out += "[\n";
            for (size_t i = 0; i < value.size(); ++i) out += "    " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
            out += "  ]";
        } else {
            out += value.dump();
        }
    }
    return out + "\n}\n";
}

// Parses and checks a whole recording. It collects into a local Recording and moves it to out at
// the very end, so a refused file leaves out as it was and error holds the file name and the first
// problem found.
bool Recording::fromJson(const std::string& text, const std::string& fileName, Recording& out, std::string& error) {
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception, which the first test below picks up.
    Json j = Json::parse(text, nullptr, false);
    auto fail = [&](const std::string& problem) {
        error = fileName + ": " + problem;
        return false;
    };
    if (j.is_discarded() || !j.is_object()) return fail("not a recording (no JSON object)");
    if (!j.contains("velmoraReplay") || !j["velmoraReplay"].is_number_integer())
        return fail("not a recording (no \"velmoraReplay\" version)");
    // Tested before the field names, so a file of another format version is reported as such and
    // not as having an unknown field.
    if (j["velmoraReplay"].get<int64_t>() != kFormatVersion)
        return fail("recording version " + j["velmoraReplay"].dump() + ", this build reads " +
                    std::to_string(kFormatVersion));
    static constexpr const char* kKeys[] = {"velmoraReplay", "seed",       "clock",      "level",  "loadout",
                                            "autoplay",      "host",       "save",       "frames", "endsItself",
                                            "checkEvery",    "events",     "checks",     "autoplaySkill"};
    for (const auto& [key, value] : j.items())
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
            return fail("unknown field " + eng::quoted(key));
    // A whole number in lo..hi, or the field named with what it holds.
    std::string bad;
    // On a bad value it returns lo and keeps the first complaint in bad, so callers must test bad
    // before they rely on the result. The unsigned test comes first to let seeds above the int64_t
    // range through; -1 and 3.0 are both refused.
    auto whole = [&](const Json& v, const std::string& field, uint64_t lo, uint64_t hi) -> uint64_t {
        const bool fits = v.is_number_unsigned() || (v.is_number_integer() && v.get<int64_t>() >= 0);
        if (!fits || v.get<uint64_t>() < lo || v.get<uint64_t>() > hi) {
            if (bad.empty())
                bad = field + " is " + eng::quoted(v.dump()) + ", not a whole number " + std::to_string(lo) + ".." +
                      std::to_string(hi);
            return lo;
        }
        return v.get<uint64_t>();
    };
    Recording r;
    // at() throws for a missing field and get() for one of the wrong kind; the handler at the end
    // turns both into a "malformed recording" error.
    try {
        r.seed = whole(j.at("seed"), "seed", 0, UINT64_MAX);
        r.frames = whole(j.at("frames"), "frames", 1, kMaxFrames);
        // Checked but not kept: the Player goes by the frames listed in the checks, so a file made
        // with another interval still plays.
        whole(j.at("checkEvery"), "checkEvery", 1, kMaxFrames);
        if (!bad.empty()) return fail(bad);
        if (!j.at("clock").is_number_integer()) return fail("clock is " + eng::quoted(j.at("clock").dump()) + ", not a whole number");
        r.clock = j.at("clock").get<int64_t>();
        if (!j.at("level").is_null()) {
            // Read as 64 bits and narrowed to int after the range test, so a large number is
            // refused and not cut down to a valid level.
            int64_t level = j.at("level").get<int64_t>();
            if (level < 0 || level > save::kLevelCount) return fail("level " + std::to_string(level) + " is not 0.." + std::to_string(save::kLevelCount));
            r.level = static_cast<int>(level);
        }
        r.loadout = j.at("loadout").get<std::string>();
        r.autoplay = j.at("autoplay").get<bool>();
        if (j.contains("autoplaySkill")) {
            r.autoplaySkill = j.at("autoplaySkill").get<std::string>();
            if (r.autoplaySkill != "novice" && r.autoplaySkill != "casual" && r.autoplaySkill != "expert")
                return fail("autoplaySkill \"" + r.autoplaySkill + "\" is not novice, casual or expert");
        }
        r.host = j.at("host").get<std::string>();
        if (r.host != "none" && r.host != "sandbox") return fail("host " + eng::quoted(r.host) + " is not none or sandbox");
        if (!j.at("save").is_null()) {
            r.save = fromHex(j.at("save").get<std::string>());
            if (!r.save) return fail("the save record is not hexadecimal text");
        }
        r.endsItself = j.at("endsItself").get<bool>();
        size_t index = 0;
        for (const Json& e : j.at("events")) {
            ++index;
            if (!e.is_array() || e.size() != 6) return fail("event " + std::to_string(index) + " is not [frame, type, touch, x, y, key]");
            RecordedEvent ev;
            ev.frame = whole(e[0], "event " + std::to_string(index) + "'s frame", 0, kMaxFrames + 1);
            if (!bad.empty()) return fail(bad);
            auto type = typeNamed(e[1].get<std::string>());
            if (!type) return fail("event " + std::to_string(index) + " has an unknown type " + e[1].dump());
            ev.event.type = *type;
            ev.event.touchId = e[2].get<int>();
            ev.event.location = {e[3].get<float>(), e[4].get<float>()};
            ev.event.key = static_cast<eng::KeyCode>(e[5].get<int>());
            // Equal frames are fine, going back is not: the Player passes through the list once,
            // so an earlier frame placed later would be delivered late.
            if (!r.events.empty() && ev.frame < r.events.back().frame)
                return fail("event " + std::to_string(index) + " comes before the one ahead of it");
            r.events.push_back(ev);
        }
        index = 0;
        for (const Json& c : j.at("checks")) {
            ++index;
            if (!c.is_array() || c.size() != 2 || !c[1].is_string() || c[1].get<std::string>().size() != 16)
                return fail("check " + std::to_string(index) + " is not [frame, \"16 hex digits\"]");
            auto bytes = fromHex(c[1].get<std::string>());
            if (!bytes) return fail("check " + std::to_string(index) + " is not hexadecimal");
            Check check;
            check.frame = whole(c[0], "check " + std::to_string(index) + "'s frame", 1, kMaxFrames + 1);
            if (!bad.empty()) return fail(bad);
            // The 16 digits are exactly eight bytes, most significant first, and each pushes the
            // earlier ones up: 0x12 then 0x34 gives 0x1234.
            for (unsigned char b : *bytes) check.sum = check.sum << 8 | b;
            if (!r.checks.empty() && check.frame <= r.checks.back().frame)
                return fail("check " + std::to_string(index) + " is out of order");
            r.checks.push_back(check);
        }
    } catch (const Json::exception& e) {
        return fail(std::string("malformed recording (") + e.what() + ")");
    }
    out = std::move(r);
    return true;
}

// Does nothing and succeeds when no replay is asked for. Otherwise it overrides the command line
// with what the recording was made with, so that seed, level, loadout and built-in player agree
// with the recorded input.
bool applyRecordedOptions(CommandLine& options, std::string& error) {
    if (options.replayFile.empty()) return true;
    Recording rec;
    if (!readRecordingFile(options.replayFile, rec, error)) return false;
    options.level = rec.level;
    options.loadout = rec.loadout;
    options.autoplay = rec.autoplay;
    options.autoplaySkill = rec.autoplaySkill;
    options.host = rec.host;
    options.seed = rec.seed;
    // A run the game ended gets one frame more, so the replay has to end
    // itself on the same frame (the scene is gone by the last check).
    options.frames = rec.endsItself ? rec.frames + 1 : rec.frames;
    options.headless = true;
    // Scripted input is already among the recorded events and would otherwise be set up a second
    // time.
    options.inputFile.clear();
    options.monkey = false;  // what it did is in the recorded input

    std::error_code ec;
    std::string base = (fs::temp_directory_path(ec) / "velmora-replay-XXXXXX").string();
    // mkdtemp writes the folder's real name over the XXXXXX in place, so it needs a writable copy
    // that ends in a zero.
    std::vector<char> name(base.begin(), base.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        error = "cannot make a data folder for the replay under " + fs::temp_directory_path(ec).string();
        return false;
    }
    replayFolder() = name.data();
    options.dataDir = replayFolder();
    // The replay works on a copy of the recorded save in its own folder and leaves the player's
    // data alone. A recording without a save leaves the folder empty, as it was when the recorded
    // run began.
    if (rec.save &&
        !eng::FileUtils::writeFileAtomically(replayFolder() + "/" + UserDataManager::kSaveFileName, *rec.save)) {
        error = "cannot write the recorded save record into " + replayFolder();
        return false;
    }
    return true;
}

// Null has two meanings: with an empty error no session was asked for, with a text the recording
// could not be read. LoopTools::wrapInput tells them apart by the error. A replay takes precedence
// when a file to record to is given as well.
std::unique_ptr<Session> Session::create(const CommandLine& options, eng::Platform& inner, std::string& error) {
    if (!options.replayFile.empty()) {
        Recording rec;
        if (!readRecordingFile(options.replayFile, rec, error)) return nullptr;
        return std::make_unique<Player>(options.replayFile, std::move(rec), inner);
    }
    if (!options.recordFile.empty()) return std::make_unique<Recorder>(options.recordFile, options, inner);
    return nullptr;
}

}  // namespace replay
