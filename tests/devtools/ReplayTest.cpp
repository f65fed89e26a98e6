// Recorded runs played back through the real program: the recordings kept
// with the tests still match the game, a fresh recording replays exactly,
// and a replay that meets a different game says where.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "engine/resources/FileUtils.h"
#include "game/devtools/Replay.h"
#include "support/RunProgram.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ProgramResult;
using testsupport::velmora;

std::string readText(const std::string& path) { return eng::FileUtils::readFile(path).value_or(""); }
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

const fs::path kData = fs::path(VELMORA_SOURCE_DIR) / "tests/devtools/replays";

TEST(Replay, KeptRecordingsStillMatchTheGame) {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(kData)) {
        if (entry.path().extension() != ".replay") continue;
        ++found;
        ProgramResult r = velmora("--replay " + entry.path().string());
        EXPECT_EQ(r.status, 0) << entry.path().filename() << ": " << r.out
                               << "\nIf play changed on purpose, record again with scripts/record-replays.";
        EXPECT_NE(r.out.find("matches its recording"), std::string::npos) << r.out;
    }
    EXPECT_GE(found, 3);
}

// The fight's feedback (hit flashes, kill bursts, score pops, the shake of
// a falling boss) is looks only: with reduced motion, which changes all of
// it, the boss fight still plays the very same game.
TEST(Replay, ReducedMotionPlaysTheSameBossFight) {
    const fs::path boss = kData / "boss_level8.replay";
    ASSERT_TRUE(fs::exists(boss));
    ProgramResult r = velmora("--replay " + boss.string() + " --reduced-motion");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("matches its recording"), std::string::npos) << r.out;
}

// A run with input of every kind (taps, a drag, held flight keys, the back
// key) recorded and replayed: the same game comes out, and the player's own
// folder is left as it was.
class FreshRecording : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new testsupport::ScratchDir("replay");
        std::string input = dir->write("input.txt",
                                       "30 tap 360 640\n"
                                       "60 drag 360 200 560 420 40\n"
                                       "110 keydown right\n110 keydown up\n140 keyup up\n170 keyup right\n"
                                       "200 down 300 300\n220 move 200 260\n240 up 200 260\n"
                                       "300 key back\n330 tap 360 640\n");
        // A first start leaves a save behind, which the recorded run starts from.
        velmora("--headless --frames 2 --data-dir " + dir->file("data"));
        recorded = velmora("--headless --level 4 --seed 21 --frames 480 --data-dir " + dir->file("data") +
                           " --input " + input + " --record " + dir->file("run.replay"));
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    static std::string file() { return dir->file("run.replay"); }

    static inline testsupport::ScratchDir* dir = nullptr;
    static inline ProgramResult recorded;
};

TEST_F(FreshRecording, PlaysBackExactly) {
    ASSERT_EQ(recorded.status, 0) << recorded.out;
    replay::Recording rec;
    std::string error;
    ASSERT_TRUE(replay::Recording::fromJson(readText(file()), file(), rec, error)) << error;
    EXPECT_EQ(rec.seed, 21u);
    EXPECT_EQ(rec.level, 4);
    EXPECT_EQ(rec.frames, 480u);
    EXPECT_EQ(rec.checks.size(), 4u);  // frames 120, 240, 360 and the end
    EXPECT_GE(rec.events.size(), 8u);
    ASSERT_TRUE(rec.save);
    EXPECT_EQ(rec.save->size(), 388u);
    EXPECT_FALSE(rec.endsItself);

    const std::string before = readText(dir->file("data/userData.dat"));
    ProgramResult r = velmora("--replay " + file());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(readText(dir->file("data/userData.dat")), before);
}

TEST_F(FreshRecording, ADifferentGameIsCaughtAtItsFrame) {
    ASSERT_EQ(recorded.status, 0) << recorded.out;
    replay::Recording rec;
    std::string error;
    ASSERT_TRUE(replay::Recording::fromJson(readText(file()), file(), rec, error)) << error;

    struct Case {
        const char* name;
        void (*change)(replay::Recording&);
        const char* message;
    };
    const Case cases[] = {
        {"another seed", [](replay::Recording& r) { r.seed += 1; }, "diverged at frame 120"},
        {"a check", [](replay::Recording& r) { r.checks[1].sum ^= 1; }, "diverged at frame 240"},
        {"the drag", [](replay::Recording& r) {
             for (auto& e : r.events)
                 if (e.event.type == eng::InputEvent::Type::TouchMoved) e.event.location.x += 60.0f;
         }, "diverged at frame 240"},  // the heroine is steered from frame 200
        {"the length", [](replay::Recording& r) { r.frames -= 10; }, "diverged"},
    };
    for (const Case& c : cases) {
        replay::Recording changed = rec;
        c.change(changed);
        std::string path = dir->file(std::string("changed_") + std::to_string(&c - cases) + ".replay");
        writeText(path, changed.toJson());
        ProgramResult r = velmora("--replay " + path);
        EXPECT_EQ(r.status, 3) << c.name << ": " << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.name << ": " << r.out;
    }
}

// A run the game ends itself on a frame the checks fall on (here the
// window closed at frame 240, two check intervals in): its last check must
// be the state after the end, the one a replay compares, not the fight as
// it stood just before, or the run's own recording fails to replay.
TEST(Replay, ARunEndingOnACheckFramePlaysBack) {
    testsupport::ScratchDir dir("replay_end_on_check");
    const std::string input = dir.write("quit.txt", "240 quit\n");
    ProgramResult made = velmora("--headless --level 4 --seed 21 --data-dir " + dir.file("data") + " --input " +
                                 input + " --record " + dir.file("run.replay"));
    ASSERT_EQ(made.status, 0) << made.out;
    replay::Recording rec;
    std::string error;
    ASSERT_TRUE(replay::Recording::fromJson(readText(dir.file("run.replay")), "run.replay", rec, error)) << error;
    EXPECT_EQ(rec.frames, 240u);
    EXPECT_TRUE(rec.endsItself);
    ASSERT_EQ(rec.checks.size(), 2u);  // frame 120 and the end
    EXPECT_EQ(rec.checks.back().frame, 240u);
    ProgramResult again = velmora("--replay " + dir.file("run.replay"));
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_NE(again.out.find("matches its recording"), std::string::npos) << again.out;
}

// A recording keeps the built-in player's skill: the casual player's run
// plays back as it was, and flown by the expert instead it is another game.
TEST(Replay, KeepsTheBuiltInPlayersSkill) {
    testsupport::ScratchDir dir("replay_skill");
    ProgramResult made = velmora("--headless --level 2 --autoplay --autoplay-skill casual --seed 5 --frames 900"
                                 " --data-dir " + dir.file("data") + " --record " + dir.file("casual.replay"));
    ASSERT_EQ(made.status, 0) << made.out;
    replay::Recording rec;
    std::string error;
    ASSERT_TRUE(replay::Recording::fromJson(readText(dir.file("casual.replay")), "casual.replay", rec, error)) << error;
    EXPECT_EQ(rec.autoplaySkill, "casual");
    ProgramResult again = velmora("--replay " + dir.file("casual.replay"));
    EXPECT_EQ(again.status, 0) << again.out;

    rec.autoplaySkill = "expert";
    writeText(dir.file("expert.replay"), rec.toJson());
    ProgramResult other = velmora("--replay " + dir.file("expert.replay"));
    EXPECT_EQ(other.status, 3) << other.out;

    std::string text = readText(dir.file("casual.replay"));
    text.replace(text.find("\"casual\""), 8, "\"genius\"");
    writeText(dir.file("bad.replay"), text);
    ProgramResult bad = velmora("--replay " + dir.file("bad.replay"));
    EXPECT_EQ(bad.status, 2) << bad.out;
    EXPECT_NE(bad.out.find("autoplaySkill"), std::string::npos) << bad.out;
}

TEST(Replay, UnreadableRecordingsStopWithTheFileNamed) {
    testsupport::ScratchDir dir("replay_bad");
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not a recording"},
        {R"({"velmoraReplay": 9})", "recording version 9"},
        {R"({"velmoraReplay": 1, "seed": 1})", "malformed recording"},
    };
    for (const auto& [text, message] : cases) {
        std::string path = dir.write("bad.replay", text);
        ProgramResult r = velmora("--replay " + path);
        EXPECT_EQ(r.status, 2) << text << ": " << r.out;
        EXPECT_NE(r.out.find(path), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
    }
    // Fields a run cannot have: each is refused with the field named, before anything runs.
    const nlohmann::json kept = nlohmann::json::parse(readText((kData / "won_level1.replay").string()));
    const std::tuple<const char*, nlohmann::json, const char*> fields[] = {
        {"frames", -1, "frames is"},
        {"frames", 1e18, "frames is"},
        {"frames", 1000000000000000000ull, "frames is"},
        {"frames", "600", "frames is"},
        {"checkEvery", 0, "checkEvery is"},
        {"seed", -4, "seed is"},
        {"clock", 1.5, "clock is"},
        {"checkEvry", 120, "unknown field \"checkEvry\""},
    };
    for (const auto& [field, value, message] : fields) {
        nlohmann::json changed = kept;
        changed[field] = value;
        std::string path = dir.write("field.replay", changed.dump());
        ProgramResult r = velmora("--replay " + path);
        EXPECT_EQ(r.status, 2) << field << ": " << r.out;
        EXPECT_NE(r.out.find(message), std::string::npos) << field << ": " << r.out;
    }
    ProgramResult missing = velmora("--replay " + dir.file("none.replay"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.out.find("cannot read the recording"), std::string::npos) << missing.out;
}

}  // namespace
