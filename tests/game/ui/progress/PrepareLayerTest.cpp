// The prepare screen: which slots open with progress, the red dots, slots
// refreshed after a picker, and Play starting the fight.

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FindByTag.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/actors/pet/Pet.h"
#include "engine/resources/FileUtils.h"
#include "game/app/ChooseLevelScene.h"
#include "game/app/FightScene.h"
#include "game/core/GameInfo.h"
#include "game/ui/SaveFailTip.h"
#include "game/ui/progress/PrepareLayer.h"
#include "support/LogCapture.h"
#include "ProgressFixture.h"

namespace {

// Builds the prepare screen from the save and checks what its slots show, then refreshes it as the
// pickers do, or presses Play and looks at the running scene. Buttons, icons, dots and levels are
// numbered 0 for the heroine, 1 and 2 for the left and right pet, 3 for the equipment, while plus
// signs, lock hints and pet models count from 0 for the left pet. The level to play comes from the
// global g_GameInfo and the slots' state from the save, so both are set before create().
class PrepareLayerTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        // The global outlives a test, and some tests change it, so each one starts from level 3
        // again.
        g_GameInfo.levelId = 3;
    }
};

TEST_F(PrepareLayerTest, SlotsOpenWithTheLevelsCompleted) {
    struct Case { int completed; bool left, right, equ; };
    // Each case opens one slot more than the last: none at 1 completed level, the left pet at 2,
    // the right pet at 8, the equipment at 15.
    for (Case c : {Case{1, false, false, false}, Case{2, true, false, false}, Case{8, true, true, false},
                   Case{15, true, true, true}}) {
        save().setCompleteLevel(c.completed);
        auto prepare = PrepareLayer::create();
        const bool open[3] = {c.left, c.right, c.equ};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("completed " + std::to_string(c.completed) + " slot " + std::to_string(i + 1));
            EXPECT_EQ(prepare->getSlotButton(i + 1)->isEnabled(), open[i]);
            EXPECT_EQ(prepare->getLockHint(i)->isVisible(), !open[i]);
            // No pet flies yet: an open pet slot offers a "+".
            if (i < 2) {
                EXPECT_EQ(prepare->getPlus(i)->isVisible(), open[i]);
            }
            if (!open[i]) {
                EXPECT_FALSE(prepare->getRedDot(i + 1)->isVisible());
                EXPECT_FALSE(prepare->getLevelText(i + 1)->isVisible());
                EXPECT_FALSE(prepare->getLevelPlate(i + 1)->isVisible());
            }
        }
        // Closed pet locks drop a little into their frames; the equipment's stays.
        EXPECT_FLOAT_EQ(prepare->getSlotIcon(1)->getPositionY(), c.left ? 430.0f : 427.0f);
        EXPECT_FLOAT_EQ(prepare->getSlotIcon(3)->getPositionY(), 430.0f);
        EXPECT_TRUE(prepare->getSlotButton(0)->isEnabled());
    }
}

TEST_F(PrepareLayerTest, APetMovedToTheOtherSlotEmptiesTheFirst) {
    save().setCompleteLevel(8);
    save().unlockPet(2001);
    save().setFightPetId(2001, 0);
    auto prepare = PrepareLayer::create();
    ASSERT_NE(prepare->getPetModel(0), nullptr);
    EXPECT_EQ(prepare->getPetModel(1), nullptr);
    EXPECT_FALSE(prepare->getPlus(0)->isVisible());
    EXPECT_TRUE(prepare->getPlus(1)->isVisible());

    // What the right slot's picker leaves behind when it takes the left pet.
    save().setFightPetId(0, 0);
    save().setFightPetId(2001, 1);
    // The same two events, in the same order, as the pet picker posts for this move; each stands
    // for one slot.
    eng::NotificationCenter::getInstance().post(ev::kChooseOver, eng::Payload(1));
    eng::NotificationCenter::getInstance().post(ev::kChooseOver, eng::Payload(2));
    // The left model is hidden but kept, so getPetModel(0) still returns it; the right slot gave
    // null above because it had not held a pet yet.
    EXPECT_FALSE(prepare->getPetModel(0)->isVisible());
    EXPECT_FALSE(prepare->getSlotIcon(1)->isVisible());
    ASSERT_NE(prepare->getPetModel(1), nullptr);
    EXPECT_EQ(prepare->getPetModel(1)->getPetId(), 2001);
    EXPECT_TRUE(prepare->getSlotIcon(2)->isVisible());
    EXPECT_EQ(prepare->getLevelText(2)->getString(), "l1");
    EXPECT_TRUE(prepare->getPlus(0)->isVisible());
    EXPECT_FALSE(prepare->getPlus(1)->isVisible());
}

TEST_F(PrepareLayerTest, PetDotsFollowWhatIsUnlockedAndFlying) {
    save().setCompleteLevel(8);
    save().unlockPet(2002);
    save().setFightPetId(2002, 1);
    {
        // A pet just unlocked lights both slots until the picker is seen.
        auto prepare = PrepareLayer::create();
        EXPECT_TRUE(prepare->getRedDot(1)->isVisible());
        EXPECT_TRUE(prepare->getRedDot(2)->isVisible());
    }
    save().setHasNewPet(false);
    auto prepare = PrepareLayer::create();
    // The only pet flies on the right: nothing to put on the left.
    EXPECT_FALSE(prepare->getRedDot(1)->isVisible());
    EXPECT_FALSE(prepare->getRedDot(2)->isVisible());
    save().unlockPet(2003);
    // unlockPet raises the new-pet flag again. With it cleared, the idle pet 2003 is the one
    // reason left for the dot.
    save().setHasNewPet(false);
    prepare->updateTipState(1);
    EXPECT_TRUE(prepare->getRedDot(1)->isVisible());
}

TEST_F(PrepareLayerTest, TheRoleInfoFollowsTheChosenHeroineAndHerLevel) {
    // Reads the save at each call, so it follows the level and attack of the moment.
    auto expected = [this](int id) {
        return "Lv " + std::to_string(save().getPrincessLv()) + " \u00b7 Attack " +
               std::to_string(save().getPrincessAttackById(id));
    };
    save().unlockPrincess(1002);
    save().setFightRoleId(1002);
    save().setPrincessLv(3);
    auto prepare = PrepareLayer::create();
    EXPECT_EQ(prepare->getRoleInfoText()->getString(), expected(1002));
    // Zero attack on both sides would let the comparison above pass without a real value.
    EXPECT_NE(save().getPrincessAttackById(1002), 0);

    save().setFightRoleId(1001);
    prepare->chooseOver(0);
    EXPECT_EQ(prepare->getRoleInfoText()->getString(), expected(1001));
    int before = save().getPrincessAttackById(1001);

    save().setPrincessLv(4);
    prepare->upgrade(0);
    EXPECT_EQ(prepare->getRoleInfoText()->getString(), expected(1001));
    EXPECT_NE(save().getPrincessAttackById(1001), before);  // the level changes what she hits for
}

TEST_F(PrepareLayerTest, TheBannerCentresLevelAndNumberAsOnePair) {
    // One digit and two digits give numbers of different width, so a caption at a fixed place
    // would fail one of them.
    for (int level : {1, 21}) {
        SCOPED_TRACE(level);
        g_GameInfo.levelId = level;
        auto prepare = PrepareLayer::create();
        eng::Node* caption = eng::ui::findByTag(prepare.get(), 272);
        eng::Node* number = eng::ui::findByTag(prepare.get(), 320);
        ASSERT_TRUE(caption && number);
        eng::Rect a = caption->getBoundingBox(), b = number->getBoundingBox();
        EXPECT_NEAR(a.getMaxX(), b.getMinX(), 1.0f);
        // The middle of the whole pair must be x 358: a caption from 300 to 380 and a number from
        // 380 to 416 give (300 + 416) / 2 = 358.
        EXPECT_NEAR((a.getMinX() + b.getMaxX()) / 2, 358.0f, 1.0f);
    }
}

TEST_F(PrepareLayerTest, PlayRemembersTheLevelAndStartsTheFight) {
    auto prepare = PrepareLayer::create();
    prepare->clickPlayBtn();
    EXPECT_EQ(save().getLastPlayLv(), 3);
    EXPECT_NE(dynamic_cast<FightScene*>(eng::Director::getInstance().getRunningScene()), nullptr);
    EXPECT_EQ(g_GameInfo.levelId, 3);
    EXPECT_TRUE(save().isFightGuideOver());
    EXPECT_GE(save().getGuideStage(), 3);
}

// A level whose wave script is missing must not be won for nothing: Play
// leaves the player on the map with a note, logs the file and saves nothing.
TEST_F(PrepareLayerTest, PlayOnALevelWithoutAScriptStaysOnTheMapAndSavesNothing) {
    g_GameInfo.levelId = 41;  // no such script among the assets
    // A save file that doesn't exist reads as "", so the comparison at the end also catches a file
    // that was newly written.
    const std::string before = eng::FileUtils::readFile(save().saveFilePath()).value_or("");
    testsupport::LogCapture log;
    auto prepare = PrepareLayer::create();
    prepare->clickPlayBtn();
    eng::Director::getInstance().stepOnce();
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    // The cast takes a null scene and fails the check; the assert after it then guards the calls
    // on scene.
    EXPECT_NE(dynamic_cast<ChooseLevelScene*>(scene), nullptr);
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->getChildByTag(SaveFailTip::kTag), nullptr) << "the player is told";
    EXPECT_TRUE(log.contains("data/levelData_41.csv: no wave to play", "cannot start")) << log.all();
    // In the test before, a Play that starts the fight stores its level here; a refused one must
    // not.
    EXPECT_NE(save().getLastPlayLv(), 41);
    EXPECT_EQ(eng::FileUtils::readFile(save().saveFilePath()).value_or(""), before);
    SaveFailTip::rearm();
}

}  // namespace
