// The program as a player meets it, headless: logo, loading, home, and the
// play button leading into the tutorial fight or the map.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/FileUtils.h"
#include "game/data/UserDataManager.h"
#include "support/ScratchDir.h"
#include "support/UiTree.h"

namespace {

using testsupport::findNode;

using nlohmann::json;

class StartUpTest : public ::testing::Test {
protected:
    // Runs the program headless on the scratch data folder; answers its exit status.
    int run(const std::string& args) {
        std::string cmd = std::string("'") + VELMORA_BINARY_DIR + "/velmora' --headless --seed 7 --data-dir '" +
                          dir.str() + "' " + args + " 2>'" + dir.file("stderr.txt") + "'";
        return std::system(cmd.c_str());
    }
    json read(const std::string& name) {
        auto text = eng::FileUtils::readFile(dir.file(name));
        return text ? json::parse(*text, nullptr, false) : json();
    }
    // The scene tree of a --dump-ui file.
    json scene(const std::string& name) { return read(name)["scene"]; }
    std::string input(const std::string& lines) { return dir.write("input.txt", lines); }

    static auto ofClass(const std::string& cls) {
        return [cls](const json& n) { return n.value("kind", "") == cls; };
    }

    testsupport::ScratchDir dir{"startup"};
};

TEST_F(StartUpTest, LogoThenLoadingToAHundredThenThePlayButton) {
    // The logo shows 1.3 s; the 24 pages then arrive one a frame (headless).
    ASSERT_EQ(run("--frames 200 --dump-ui " + dir.file("logo.json") + "@30 --dump-ui " + dir.file("loading.json") +
                  "@102 --dump-ui " + dir.file("home.json") + "@199 --report " + dir.file("r.json")),
              0);
    json logo = scene("logo.json");
    EXPECT_EQ(logo.value("kind", ""), "LoadingScene");
    EXPECT_NE(findNode(logo, [](const json& n) { return n.value("kind", "") == "Sprite"; }), nullptr);

    json loading = scene("loading.json");
    EXPECT_EQ(loading.value("kind", ""), "HomeScene");
    const json* label = findNode(loading, [](const json& n) { return n.value("tag", 0) == 101 && n.contains("text"); });
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["text"], "100");
    EXPECT_EQ(findNode(loading, [](const json& n) { return n.value("tag", 0) == 10; }), nullptr)
        << "no play button while loading";

    json home = scene("home.json");
    EXPECT_EQ(findNode(home, ofClass("LoadingLayer")), nullptr);
    const json* play = findNode(home, [](const json& n) { return n.value("tag", 0) == 10; });
    ASSERT_NE(play, nullptr);
    EXPECT_EQ((*play)["kind"], "ui::Button");

    // The report times the start: the button's frame lies between the two dumps.
    json report = read("r.json");
    EXPECT_GT(report.value("playButtonFrame", 0), 102);
    EXPECT_LT(report.value("playButtonFrame", 0), 199);
    EXPECT_GT(report.value("firstFrameMs", 0.0), 0.0);
    EXPECT_GE(report.value("playButtonMs", 0.0), report.value("firstFrameMs", 0.0));
}

TEST_F(StartUpTest, PlayOnANewSaveStartsTheTutorialFight) {
    ASSERT_EQ(run("--frames 260 --input " + input("200 tap 360 110\n") + " --report " + dir.file("r.json")), 0);
    json report = read("r.json");
    EXPECT_EQ(report.value("scene", ""), "FightScene");
    EXPECT_EQ(report.value("levelId", -1), 0);
    EXPECT_EQ(report.value("guideStage", -1), 0);
}

TEST_F(StartUpTest, PlayAfterTheTutorialBeganOpensTheMap) {
    eng::FileUtils::getInstance().setWritablePath(dir.str());
    UserDataManager::getInstance().loadUserData();
    UserDataManager::getInstance().setGuideStage(1);
    ASSERT_EQ(run("--frames 260 --input " + input("200 tap 360 110\n") + " --report " + dir.file("r.json")), 0);
    EXPECT_EQ(read("r.json").value("scene", ""), "ChooseLevelScene");
}

// The browser build's start while its second package downloads: the play
// button comes after the home screen's three pages, Play waits with the
// loading bar until the rest has arrived and loaded, then leads on.
TEST_F(StartUpTest, PlayBeforeTheLateContentHasArrivedWaitsForIt) {
    ASSERT_EQ(run("--frames 700 --late-content 400 --input " + input("150 tap 360 110\n") + " --dump-ui " +
                  dir.file("home.json") + "@140 --dump-ui " + dir.file("waiting.json") + "@395 --dump-ui " +
                  dir.file("late.json") + "@680"),
              0);
    auto tagged = [](int tag) { return [tag](const json& n) { return n.value("tag", 0) == tag; }; };
    json home = scene("home.json");
    EXPECT_EQ(home.value("kind", ""), "HomeScene");
    EXPECT_NE(findNode(home, tagged(10)), nullptr) << "the play button shows before the rest of the content";

    json waiting = scene("waiting.json");
    EXPECT_EQ(waiting.value("kind", ""), "HomeScene") << "Play went on before the content was in";
    EXPECT_NE(findNode(waiting, ofClass("ContentWaitLayer")), nullptr);

    json late = scene("late.json");
    EXPECT_EQ(late.value("kind", ""), "FightScene");
    EXPECT_NE(findNode(late, ofClass("FightLayer")), nullptr);
}

TEST_F(StartUpTest, BackKeyOnHomeOpensTheQuitDialogAndOkEnds) {
    ASSERT_EQ(run("--frames 400 --input " + input("200 key back\n") + " --dump-ui " + dir.file("quit.json") + "@210"),
              0);
    json quit = scene("quit.json");
    ASSERT_NE(findNode(quit, ofClass("QuitGameLayer")), nullptr);
    const json* ok = findNode(quit, [](const json& n) { return n.value("tag", 0) == 101; });
    ASSERT_NE(ok, nullptr);
    // Tapping OK ends the program long before its 4000 frames.
    float x = (*ok)["world"][0].get<float>() + (*ok)["world"][2].get<float>() / 2;
    float y = (*ok)["world"][1].get<float>() + (*ok)["world"][3].get<float>() / 2;
    ASSERT_EQ(run("--frames 4000 --input " +
                  input("200 key back\n220 tap " + std::to_string(int(x)) + " " + std::to_string(int(y)) + "\n") +
                  " --report " + dir.file("r.json")),
              0);
    EXPECT_LT(read("r.json").value("frames", 0), 300);
}

}  // namespace
