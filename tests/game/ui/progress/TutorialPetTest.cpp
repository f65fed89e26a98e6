// The tutorial pet on the map: picked up once level 2 is done, it hands over
// pet 2001, and a pet 2001 the player already owns keeps its level.

#include <gtest/gtest.h>

#include "game/ui/progress/ChooseLevelLayer.h"
#include "game/ui/progress/ShowPetLayer.h"
#include "ProgressFixture.h"

namespace {

class TutorialPetTest : public ProgressFixture {
protected:
    // The map after level 2 of the tutorial, the pet lesson still ahead.
    std::shared_ptr<ChooseLevelLayer> mapAfterLevelTwo() {
        save().setCompleteLevel(2);
        save().setFightGuideOver();
        save().setGuideStage(3);
        return ChooseLevelLayer::create();
    }
    void tapPet(ChooseLevelLayer& map) {
        eng::Node* pet = map.getGuidePet();
        ASSERT_NE(pet, nullptr);
        const eng::Vec2 at = onScreen(*pet);
        map.clickPet(touch(at, at));
    }
};

TEST_F(TutorialPetTest, PickingItUpGivesPetOneAndMovesTheLessonOn) {
    auto scene = runScene();
    auto map = mapAfterLevelTwo();
    scene->addChild(map);
    tapPet(*map);
    EXPECT_FALSE(save().isPetLocked(2001));
    EXPECT_EQ(save().getPetLv(2001), 1);
    EXPECT_EQ(save().getGuideStage(), 4);
    EXPECT_TRUE(save().isGetPetGuideOver());
    EXPECT_EQ(map->getGuidePet(), nullptr);
    EXPECT_NE(childOf<ShowPetLayer>(*scene), nullptr);
}

TEST_F(TutorialPetTest, APetOneBoughtAndRaisedInTheGalleryKeepsItsLevel) {
    save().unlockPet(2001);
    save().setPetLv(2001, 6);
    save().saveUserData();
    auto scene = runScene();
    auto map = mapAfterLevelTwo();
    scene->addChild(map);
    tapPet(*map);
    EXPECT_EQ(save().getPetLv(2001), 6);
    EXPECT_EQ(save().getGuideStage(), 4);
    EXPECT_TRUE(save().isGetPetGuideOver());
}

}  // namespace
