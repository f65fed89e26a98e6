// Runs the real program headless, the way CI and a player's script would.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Image.h"
#include "engine/resources/FileUtils.h"
#include "game/data/UserDataManager.h"
#include "support/RunProgram.h"
#include "support/ScratchDir.h"

namespace {

using testsupport::ProgramResult;
using testsupport::velmora;

// A level with nothing to play is refused, not won: status 2 naming the
// file, and no save written.
TEST(ProgramRun, ALevelWithoutWavesDoesNotStart) {
    testsupport::ScratchDir dir("cli_no_waves");
    const std::string assets = dir.file("assets");
    std::filesystem::create_directories(assets + "/data");
    ASSERT_TRUE(eng::FileUtils::writeFileAtomically(assets + "/data/levelData_3.csv", "time,8,50|70|90\r\n"));
    ProgramResult r = velmora("--headless --frames 60 --data-dir " + dir.file("data") + " --assets " + assets +
                              " --level 3");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("data/levelData_3.csv has no wave to play"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir.file("data") + "/userData.dat"));
}

TEST(ProgramRun, HeadlessRunWritesTheFramesAskedFor) {
    testsupport::ScratchDir dir("cli");
    ProgramResult r = velmora("--headless --frames 60 --seed 7 --data-dir " + dir.file("data") + " --screenshot " +
                    dir.file("last.png") + " --screenshot " + dir.file("early.png") + "@10");
    ASSERT_EQ(r.status, 0) << r.out;
    for (const char* name : {"last.png", "early.png"}) {
        std::string error;
        auto img = eng::readImageFile(dir.file(name), &error);
        ASSERT_TRUE(img) << name << ": " << error;
        EXPECT_EQ(img->width, 720) << name;
        EXPECT_EQ(img->height, 1280) << name;
        // Something was drawn: a frame of one colour means the scene never showed.
        std::set<uint32_t> colours;
        bool opaque = true;
        for (int y = 0; y < 1280; y += 40)
            for (int x = 0; x < 720; x += 40) {
                eng::Color4B c = img->pixel(x, y);
                colours.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
                opaque &= c.a == 255;
            }
        EXPECT_GT(colours.size(), 1u) << name;
        EXPECT_TRUE(opaque) << name;
    }
}

TEST(ProgramRun, ScriptedInputDrivesTheRunAndBadScriptsStopIt) {
    testsupport::ScratchDir dir("cli");
    dir.write("good.txt", "# tap the middle, then close\n5 tap 360 640\n20 quit\n");
    ProgramResult ok = velmora("--headless --frames 500 --data-dir " + dir.file("data") + " --input " + dir.file("good.txt") +
                     " --screenshot " + dir.file("end.png"));
    EXPECT_EQ(ok.status, 0) << ok.out;
    EXPECT_TRUE(eng::readImageFile(dir.file("end.png"))) << "a quit still writes the last frame";

    dir.write("bad.txt", "5 tap 360 640\n6 tap 360\n");
    ProgramResult bad = velmora("--headless --frames 10 --data-dir " + dir.file("data") + " --input " + dir.file("bad.txt"));
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find(dir.file("bad.txt") + ":2: expected FRAME tap X Y"), std::string::npos) << bad.out;
}

TEST(ProgramRun, ExitStatusesForHelpBadOptionsAndResolve) {
    ProgramResult help = velmora("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--screenshot PATH@F"), std::string::npos);

    ProgramResult bad = velmora("--frames zero");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("--frames needs a whole number"), std::string::npos) << bad.out;

    testsupport::ScratchDir dir("cli");
    dir.write("ui/loading_layer.json", "{}");
    dir.write("sheet.plist",
              "<plist><dict><key>frames</key><dict><key>home_layer/play_btn.png</key><dict/></dict></dict></plist>");
    ProgramResult found = velmora("--assets " + dir.str() + " --resolve loading_layer.csb home_layer/play_btn.png");
    EXPECT_EQ(found.status, 0) << found.out;
    EXPECT_NE(found.out.find("loading_layer.csb -> " + dir.file("ui/loading_layer.json")), std::string::npos)
        << found.out;
    EXPECT_NE(found.out.find("home_layer/play_btn.png -> " + dir.file("sheet.plist") + " (sprite frame)"),
              std::string::npos)
        << found.out;
    ProgramResult missing = velmora("--assets " + dir.str() + " --resolve loading_layer.csb sound/none.mp3");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("missing: sound/none.mp3"), std::string::npos) << missing.out;
}

// A first-time player's tutorial is short: the built-in player, from a new
// save with its level-1 heroine, wins it within 90 s of play.
TEST(ProgramRun, TheTutorialFromANewSaveIsWonWithinNinetySeconds) {
    // The expert measures its length; a first-time player (the novice
    // model) must win it too, if more slowly.
    struct Case {
        const char* skill;
        int maxFrames;
    };
    for (const Case c : {Case{"expert", 90 * 60}, Case{"novice", 120 * 60}}) {
        SCOPED_TRACE(c.skill);
        testsupport::ScratchDir dir(std::string("cli_tutorial_") + c.skill);
        ProgramResult r = velmora("--headless --level 0 --autoplay --autoplay-skill " + std::string(c.skill) +
                                  " --seed 1 --frames 12000 --data-dir " + dir.str() + " --report " + dir.file("r.json"));
        ASSERT_EQ(r.status, 0) << r.out;
        auto text = eng::FileUtils::readFile(dir.file("r.json"));
        ASSERT_TRUE(text) << r.out;
        auto report = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_TRUE(report.is_object());
        EXPECT_EQ(report["result"], "win") << report.dump();
        EXPECT_LE(report["frames"].get<int>(), c.maxFrames) << report.dump();
    }
}

// Equipment 8005 from --loadout reaches the result screen's banking: the
// same seed picks up the same diamonds, and at level 9 (x1.5) the run's
// diamonds are banked half as much again as without it (what else the result
// screen pays, as a star chest, is not multiplied and is the same in both).
// The saved record keeps no equipment.
TEST(ProgramRun, ALoadoutsDiamondEquipmentMultipliesTheBankedDiamonds) {
    testsupport::ScratchDir dir("cli");
    // The record is first read here: from the scratch folder, not the working one.
    eng::FileUtils::getInstance().setWritablePath(dir.str());
    UserDataManager& save = UserDataManager::getInstance();
    int banked[2] = {0, 0}, picked[2] = {0, 0};
    for (int with = 0; with < 2; ++with) {
        const std::string data = dir.file(with ? "with" : "without");
        const std::string reportPath = dir.file(with ? "with.json" : "without.json");
        ProgramResult r = velmora("--headless --level 9 --autoplay --seed 3 --frames 30000 --data-dir " + data +
                                  " --report " + reportPath + " --loadout heroine=1001:5" + (with ? ",equ=8005:9" : ""));
        ASSERT_EQ(r.status, 0) << r.out;
        auto text = eng::FileUtils::readFile(reportPath);
        ASSERT_TRUE(text) << r.out;
        auto report = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_TRUE(report.is_object());
        picked[with] = report["runDiamond"].get<int>();
        eng::FileUtils::getInstance().setWritablePath(data);
        save.loadUserData();
        banked[with] = save.getDiamond();
        EXPECT_EQ(save.getFightEquId(), 0);
    }
    ASSERT_GT(picked[0], 0) << "a run with no diamonds shows nothing";
    ASSERT_EQ(picked[1], picked[0]) << "the two runs must fly the same fight";
    EXPECT_EQ(banked[1] - banked[0], picked[0] * 3 / 2 - picked[0]);
}

}  // namespace
