// Each shipped level played headless by the built-in player, kept
// invulnerable so the whole script runs: the level must end in a win within
// a few minutes of its scripted length. A level that never ends (a wave the
// field cannot clear, a little boss or boss that cannot be downed, something
// that never leaves the screen) strands every player who reaches it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "game/actors/princess/Princess.h"
#include "game/app/FightRun.h"
#include "game/app/FightScene.h"
#include "game/core/GameInfo.h"
#include "game/data/SaveRecord.h"
#include "game/devtools/HeadlessFight.h"
#include "game/devtools/autoplay/ScreenPilot.h"
#include "game/fight/FightLayer.h"
#include "support/ScratchDir.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::vector<int> levelsToPlay() {
    // The sanitizer build is an order of magnitude slower: the tutorial, a
    // level from each chapter and every boss level stand for the rest there.
    if (kSanitized) return {0, 3, 8, 12, 16, 20, 24, 28, 32, 36, 40};
    std::vector<int> all;
    for (int level = 0; level <= save::kLevelCount; ++level) all.push_back(level);
    return all;
}

class PlayThrough : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        previousSink = eng::setLogSink([](std::string_view) {});
        eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
        eng::FileUtils::getInstance().setWritablePath(dir.str());
    }
    void TearDown() override {
        pilot::ScreenPilot::uninstall();
        eng::Director::getInstance().reset();
        eng::setLogSink(previousSink);
    }
    eng::LogSink previousSink;
    testsupport::ScratchDir dir{"playthrough"};
};

TEST_P(PlayThrough, EndsInAWinWhenTheHeroineCannotBeHurt) {
    const int level = GetParam();
    eng::seedRandom(1);
    g_GameInfo = GameInfo{};
    g_GameInfo.levelId = level;
    auto& director = eng::Director::getInstance();
    auto scene = FightScene::create(loadoutByLevel(level));
    // The built-in player flies and answers the tutorial's guides (level 0's
    // talks, level 2's shield lesson) as a player would.
    pilot::ScreenPilot::install({.fly = true, .tapThrough = true});
    director.runWithScene(scene);
    ASSERT_NE(scene->getFightLayer(), nullptr);
    const float scripted = scene->getFightLayer()->getTotalTime();
    const int limit = static_cast<int>((scripted + 240.0f) * 60.0f);
    int frames = 0;
    for (; frames < limit && !scene->isResultShown(); ++frames) {
        if (Princess* heroine = scene->getFightLayer()->getPrincess(); heroine && !heroine->isGod())
            heroine->getGodItem();
        director.stepOnce();
    }
    const FightRunResult run = collectFightResult(*scene);
    EXPECT_EQ(run.result, "win") << "level " << level << " after " << frames / 60 << " s of a " << scripted
                                 << " s script, waves released " << scene->getFightLayer()->getWaveIndex();
    EXPECT_GT(run.killCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayThrough, testing::ValuesIn(levelsToPlay()),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
