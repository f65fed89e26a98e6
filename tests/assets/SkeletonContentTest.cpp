// The generated skeletons carry what the game's code asks of them: the
// animations it plays, the bones it looks up, the skins it sets and the
// events its attacks and screens wait for.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/resources/AssetResolver.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "game/core/GameSkeletonCache.h"
#include "support/LogCapture.h"

namespace {

using Getter = std::function<eng::SkeletonDataPtr(GameSkeletonCache&)>;

// What one skeleton must offer. An empty list asks for nothing, and extra animations, bones or
// skins in the data do not fail.
struct Expectation {
    std::string what;
    // Kept as a function so that building the table fetches nothing; the checking loop calls it,
    // inside the trace that names the row.
    Getter data;
    std::vector<std::string> animations;
    std::vector<std::string> bones;
    std::vector<std::string> skins;
    // Each name here must also stand in `animations`: that list is asserted first, and the event
    // check then uses the animation without testing the pointer again.
    std::vector<std::string> withEvents;  // animations that must fire an event
};

// Keeps the values in their stored order and drops the times, so a test can compare a whole
// sequence with one list.
std::vector<int> eventValues(const eng::SkeletalAnimation& a) {
    std::vector<int> v;
    for (const auto& e : a.events) v.push_back(e.intValue);
    return v;
}

class GeneratedSkeletons : public ::testing::Test {
protected:
    // Loads all skeletons once for the suite. The capture opens before the two init calls and ends
    // with this function, so its text is copied to loadLog_ for a test to judge later.
    static void SetUpTestSuite() {
        eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
        eng::AssetResolver::install();
        testsupport::LogCapture log;
        GameSkeletonCache::getInstance()->initHomeLayerSkeletonData();
        GameSkeletonCache::getInstance()->initSkeletonData();
        loadLog_ = log.all();
    }
    // Clears both shared stores the setup filled, so that a later suite in the same process does
    // not start with them.
    static void TearDownTestSuite() {
        GameSkeletonCache::destoryGameSkeletonCache();
        eng::TextureCache::getInstance().removeAllTextures();
    }
    static GameSkeletonCache& cache() { return *GameSkeletonCache::getInstance(); }
    // Static because the setup runs before any test object exists; inline lets it be defined
    // inside the class.
    static inline std::string loadLog_;
};

// Complaints from loading fail here alone, so the content tests still run and report on their own.
// Comparing the text puts the logged lines into the failure message.
TEST_F(GeneratedSkeletons, AllLoadWithoutComplaint) { EXPECT_EQ(loadLog_, ""); }

TEST_F(GeneratedSkeletons, CarryTheAnimationsBonesSkinsAndEventsTheGameUses) {
    std::vector<Expectation> table;
    for (int id = 1001; id <= 1003; ++id) {
        // `id` is captured by value because the getter runs after this loop has ended.
        table.push_back({"heroine " + std::to_string(id), [id](auto& c) { return c.getRoleSkeletonDataById(id); },
                         {"fly", "start_rampage", "loop"}, {}, {}, {}});
        // The same ids through another getter: the gallery data needs only "fly", but must have
        // two skins.
        table.push_back({"gallery heroine " + std::to_string(id), [id](auto& c) { return c.getUIRoleDataById(id); },
                         {"fly"}, {}, {"1", "2"}, {}});
    }
    for (int id = 2001; id <= 2005; ++id)
        table.push_back({"pet " + std::to_string(id), [id](auto& c) { return c.getPetSkeletonDataById(id); }, {"animation"}, {}, {}, {}});
    // Only "attack" must carry events; the two flying animations may have none.
    for (int id = 3001; id <= 3016; ++id)
        table.push_back({"enemy " + std::to_string(id), [id](auto& c) { return c.getEnemySkeletonDataById(id); },
                         {"fly", "fly2", "attack"}, {}, {}, {"attack"}});
    // Bosses get a row each because their animation and bone names differ. A new skill belongs in
    // the first list, and also in the last if the game waits for its event.
    table.push_back({"boss 4001", [](auto& c) { return c.getBossSkeletonDataById(4001); }, {"idle", "skill_1", "skill_2"},
                     {"queen_jinquan"}, {}, {"skill_1", "skill_2"}});
    // The last list is empty, so this row does not ask the skill to fire anything.
    table.push_back({"boss 4002", [](auto& c) { return c.getBossSkeletonDataById(4002); }, {"idle", "skill"}, {}, {}, {}});
    table.push_back({"boss 4003", [](auto& c) { return c.getBossSkeletonDataById(4003); },
                     {"idle", "skill_1", "skill_2_1", "skill_2_2", "skill_3"}, {"ml_xiahe", "ml_chazi"}, {},
                     {"skill_1", "skill_2_1", "skill_2_2", "skill_3"}});
    table.push_back({"boss 4004", [](auto& c) { return c.getBossSkeletonDataById(4004); }, {"idle", "skill_1", "skill_2"},
                     {"Butterfly_head5"}, {}, {"skill_1", "skill_2"}});
    table.push_back({"boss 4005", [](auto& c) { return c.getBossSkeletonDataById(4005); }, {"idle", "skill_1", "skill_2"},
                     {"sn_xiong", "sn_ghg"}, {}, {"skill_1", "skill_2"}});
    table.push_back({"boss death", [](auto& c) { return c.getBossDieData(); }, {"animation"}, {}, {}, {"animation"}});
    table.push_back({"tutorial boss leaving", [](auto& c) { return c.getBossGuideDieData(); }, {"animation"}, {}, {}, {}});
    table.push_back({"missile", [](auto& c) { return c.getTraceBulletData(); }, {"animation"}, {}, {}, {}});
    table.push_back({"rampage", [](auto& c) { return c.getRampageBgData(); }, {"start", "loop"}, {}, {}, {}});
    table.push_back({"magic shield", [](auto& c) { return c.getMagicShieldData(); }, {"chu", "xunhuan"}, {}, {}, {}});
    // The skins bear the same numbers as the pet ids checked above, so a new pet needs a skin here
    // as well.
    table.push_back({"egg", [](auto& c) { return c.getEggSkeletonData(); }, {"egg_idle", "pet_idle", "unlock"}, {},
                     {"2001", "2002", "2003", "2004", "2005"}, {}});
    table.push_back({"tutorial pet", [](auto& c) { return c.getUIPetData(); }, {"idle", "jump"}, {}, {}, {}});
    table.push_back({"marquee", [](auto& c) { return c.getMarqueeData(); }, {"start", "loop", "stop"}, {}, {}, {}});
    table.push_back({"lottery reward", [](auto& c) { return c.getLotteryRewardData(); }, {"start", "loop"}, {}, {}, {"start"}});
    table.push_back({"win light", [](auto& c) { return c.getWinLightData(); }, {"animation"}, {}, {}, {}});
    // Only the presence of events is checked here; their number and timing are tested at the end
    // of the file.
    table.push_back({"win stars", [](auto& c) { return c.getWinStarData(); }, {"win0", "win1", "win2", "win3"}, {}, {},
                     {"win0", "win1", "win2", "win3"}});
    table.push_back({"diamond box", [](auto& c) { return c.getDiamondBoxData(); }, {"open", "loop"}, {}, {}, {}});
    table.push_back({"coin box", [](auto& c) { return c.getCoinBoxData(); }, {"open", "loop"}, {}, {}, {}});
    table.push_back({"win effect", [](auto& c) { return c.getWinEffectData(); }, {"animation"}, {}, {}, {}});
    table.push_back({"tutorial hand", [](auto& c) { return c.getGuideData(); }, {"tap", "move"}, {}, {}, {}});
    table.push_back({"achievement", [](auto& c) { return c.getAchieveData(); }, {"cj"}, {}, {}, {}});
    table.push_back({"stone warning", [](auto& c) { return c.getEnemyWarningData(); }, {"repeat", "disapper"}, {}, {}, {}});
    table.push_back({"ready go", [](auto& c) { return c.getReadyGoData(); }, {"go"}, {}, {}, {}});
    table.push_back({"skill", [](auto& c) { return c.getSKillData(); }, {"skill"}, {}, {}, {}});
    table.push_back({"boss warning", [](auto& c) { return c.getWarningData(); }, {"animation"}, {}, {}, {}});
    table.push_back({"home", [](auto& c) { return c.getHomeLayerData(); }, {"animation"}, {}, {}, {}});

    for (const auto& e : table) {
        SCOPED_TRACE(e.what);
        eng::SkeletonDataPtr d = e.data(cache());
        // Stops the whole test, not just this row, because every check below reads through `d`.
        ASSERT_TRUE(d);
        for (const auto& a : e.animations) {
            const eng::SkeletalAnimation* anim = d->findAnimation(a);
            ASSERT_TRUE(anim) << a;
            // An animation that exists but has no length fails too.
            EXPECT_GT(anim->duration, 0.0f) << a;
        }
        // findBone answers an index, and 0 is a valid one, so the test is for not negative;
        // findSkin's answer is tested as true or false.
        for (const auto& b : e.bones) EXPECT_GE(d->findBone(b), 0) << b;
        for (const auto& s : e.skins) EXPECT_TRUE(d->findSkin(s)) << s;
        for (const auto& a : e.withEvents) EXPECT_FALSE(d->findAnimation(a)->events.empty()) << a;
    }
}

// Order matters here, not just presence, so the event values are read as sequences.
TEST_F(GeneratedSkeletons, FireBossEventsComeInTheOrderItsSkillsNeed) {
    eng::SkeletonDataPtr boss = cache().getBossSkeletonDataById(4003);
    ASSERT_TRUE(boss);
    // Skill 1: light (0), burn (2), put out (17); the fireball volley also keys on 0.
    EXPECT_EQ(eventValues(*boss->findAnimation("skill_1")), (std::vector<int>{0, 2, 17}));
    // Both sweeps must read 0, 2, then rising values between 2 and 15, then 15. {0, 2, 5, 9, 15}
    // passes; {0, 2, 9, 5, 15} fails at the 5, which is not above the 9 before it.
    for (const char* sweep : {"skill_2_1", "skill_2_2"}) {
        std::vector<int> v = eventValues(*boss->findAnimation(sweep));
        // Four is the least that leaves a value between the opening pair and the closing 15. It is
        // an ASSERT because the lines below index into the list.
        ASSERT_GE(v.size(), 4u) << sweep;
        EXPECT_EQ(v.front(), 0) << sweep;
        EXPECT_EQ(v[1], 2) << sweep;
        EXPECT_EQ(v.back(), 15) << sweep;
        // `i + 1 < v.size()` leaves out the closing 15, which would fail the "below 15" check.
        // With five values, i takes 2 and 3.
        for (size_t i = 2; i + 1 < v.size(); ++i) {
            EXPECT_GT(v[i], 2) << sweep;
            EXPECT_LT(v[i], 15) << sweep;
            EXPECT_GT(v[i], v[i - 1]) << sweep << ": the column swings one way";
        }
        const auto& keys = boss->findAnimation(sweep)->events;
        // The last event may fall exactly on the end of the animation, unlike the volley's event
        // below, which must come before it.
        EXPECT_LE(keys.back().time, boss->findAnimation(sweep)->duration);
    }
    // The volley's 0 comes before the animation ends, so the shots leave.
    const eng::SkeletalAnimation* one = boss->findAnimation("skill_1");
    // Strictly less: an event exactly at the end would fail.
    EXPECT_LT(one->events.front().time, one->duration);
}

TEST_F(GeneratedSkeletons, ResultStarsSignalOnlyAfterEveryStarHasLanded) {
    eng::SkeletonDataPtr stars = cache().getWinStarData();
    ASSERT_TRUE(stars);
    // Carries each signal time to the next pass, so the times may not fall from win0 to win3.
    // Times of 0.5, 0.5, 0.9 and 1.2 pass; 0.9 followed by 0.8 fails.
    float previous = 0;
    for (int n = 0; n <= 3; ++n) {
        const eng::SkeletalAnimation* a = stars->findAnimation("win" + std::to_string(n));
        ASSERT_TRUE(a);
        // Exactly one event, so an animation signals once. The ASSERT also guards the events[0]
        // reads below.
        ASSERT_EQ(a->events.size(), 1u);
        EXPECT_GE(a->events[0].time, previous) << "win" << n;
        previous = a->events[0].time;
    }
}

}  // namespace
