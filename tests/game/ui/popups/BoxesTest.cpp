// The animated pop-ups on the map: the reward box, the chapter chests, the
// first pet hatching, and the pickup guide's rows.

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/FindByTag.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/core/GameSkeletonCache.h"
#include "game/data/StringTable.h"
#include "game/ui/MaskLayer.h"
#include "game/ui/progress/BoxRewardLayer.h"
#include "game/ui/progress/ItemDesLayer.h"
#include "game/ui/progress/OpenBoxLayer.h"
#include "game/ui/progress/ShowPetLayer.h"
#include "PopupFixture.h"
#include "support/LogCapture.h"

namespace {

// Puts the animated pop-ups on the map, steps frames until their event is posted or they leave,
// and checks what was paid, what is still on screen and what the save holds. A box normally pays
// when its animation ends, so tests look on both sides of that moment. Payment must happen exactly
// once, even when the box is removed early or has no art to play. Recorded events pile up until
// cleared, so the tests that loop empty them at the start of each round.
class BoxesTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // The boxes and the egg take their animations from this cache, so it is filled before any
        // of them is created. Doing it for each test also lets one of them empty the cache.
        GameSkeletonCache::getInstance()->initSkeletonData();
    }
    // Steps frames until `name` is posted; the frames it took, or -1.
    int framesUntil(eng::EventName name, int limit = 60 * 20) { return framesUntil(name.str(), limit); }
    // Looks at the whole record, so an event posted before the call ends the wait after one frame;
    // clear the events first when that matters. The default limit is 1200 frames, 20 seconds at 60
    // a second, and the -1 fails the callers' check for a number above 0.
    int framesUntil(const std::string& name, int limit = 60 * 20) {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (posts(name) > 0) return i;
        }
        return -1;
    }
    // Counts direct children only, so an animation inside a box layer is left out until it hangs
    // on the map itself.
    static size_t boxesOn(const eng::Node& node) {
        size_t n = 0;
        for (const auto& c : node.getChildren()) n += dynamic_cast<eng::SkeletonAnimation*>(c.get()) != nullptr;
        return n;
    }
    // A mask among the direct children means that the layer is blocking the screen.
    static bool hasMask(const eng::Node& node) {
        for (const auto& c : node.getChildren())
            if (dynamic_cast<MaskLayer*>(c.get())) return true;
        return false;
    }
};

TEST_F(BoxesTest, TheCoinBoxPaysAtTheEndOfItsAnimationEvenForNothing) {
    // An empty box goes the same way as a full one: event, pop-up and an amount of 0.
    for (int coins : {0, 250}) {
        SCOPED_TRACE(coins);
        events.clear();
        UserDataManager& data = UserDataManager::getInstance();
        const int before = data.getCoin();
        auto box = OpenBoxLayer::create();
        map->addChild(box);
        // Opened only after it has been added to the map, as in the other tests here.
        box->openCoinBox(coins);
        EXPECT_TRUE(hasMask(*box)) << "the screen is blocked while it opens";
        // Ten frames are well within the animation, so an early payment would show here.
        frames(10);
        EXPECT_EQ(posts(ev::kUpdateCoin), 0u) << "not before the box has opened";
        EXPECT_EQ(data.getCoin(), before);

        EXPECT_GT(framesUntil(ev::kUpdateCoin), 0);
        EXPECT_EQ(posts(ev::kUpdateCoin), 1u);
        EXPECT_EQ(data.getCoin(), before + coins);
        // The coin box leaves together with its payment, unlike the chest, which stays for a
        // delay.
        EXPECT_EQ(box->getParent(), nullptr);
        // Then a pop-up says what the box held, until its OK.
        auto* prize = dynamic_cast<BoxRewardLayer*>(map->getPopups().top());
        ASSERT_NE(prize, nullptr);
        EXPECT_EQ(prize->getPrize(), BoxRewardLayer::Prize::Coins);
        EXPECT_EQ(prize->getAmount(), coins);
        prize->clickOkBtn();
        EXPECT_EQ(map->getPopups().top(), nullptr);
        // Two more seconds, in which a second payment would show.
        frames(120);
        EXPECT_EQ(posts(ev::kUpdateCoin), 1u) << "paid once";
        data.loadUserData();
        EXPECT_EQ(data.getCoin(), before + coins) << "saved";
    }
}

TEST_F(BoxesTest, AChestPaysItsDiamondsOnceThenLeavesTheMap) {
    UserDataManager& data = UserDataManager::getInstance();
    const int before = data.getDiamond();
    // The map may have animations of its own, so later counts are compared with this one and not
    // with zero.
    const size_t boxesBefore = boxesOn(*map);
    // The second round opens the same chest again: it still plays and posts its event, but pays
    // nothing and shows no prize.
    for (int round = 0; round < 2; ++round) {
        events.clear();
        auto box = OpenBoxLayer::create();
        map->addChild(box);
        // Chest ids start at 100, so 101 stands for entry 1 of the rewards and of the taken flags.
        box->openDiamondBox(101);
        EXPECT_GT(framesUntil(ev::kUpdateDiamond), 0);
        EXPECT_EQ(posts(ev::kUpdateDiamond), 1u);
        EXPECT_EQ(box->getParent(), map.get()) << "it lingers a moment";
        auto* prize = dynamic_cast<BoxRewardLayer*>(map->getPopups().top());
        if (round == 0) {
            ASSERT_NE(prize, nullptr);
            EXPECT_EQ(prize->getPrize(), BoxRewardLayer::Prize::Diamonds);
            EXPECT_EQ(prize->getAmount(), tables::levelReward[1]);
            prize->clickOkBtn();
        } else {
            EXPECT_EQ(prize, nullptr) << "a chest already taken holds nothing to show";
        }
        // The layer goes first while the opened chest stays behind as a child of the map, hence
        // one more than before. The extra 0.05 seconds cover the last frame step.
        seconds(OpenBoxLayer::kLeaveDelay + 0.05f);
        EXPECT_EQ(box->getParent(), nullptr);
        EXPECT_EQ(boxesOn(*map), boxesBefore + 1) << "the opened chest is still in view";
        // The chest then waits and fades; without its removal, each opening would leave another
        // one on the map.
        seconds(OpenBoxLayer::kChestLinger + OpenBoxLayer::kChestFadeTime + 0.05f);
        EXPECT_EQ(boxesOn(*map), boxesBefore) << "and leaves once it has faded, not left over the map";
    }
    EXPECT_EQ(data.getDiamond(), before + tables::levelReward[1]) << "the second opening pays nothing";
    EXPECT_TRUE(data.isLevelRewardBeGet(1));
}

TEST_F(BoxesTest, ABoxTakenOffBeforeItsEndStillPaysOnce) {
    UserDataManager& data = UserDataManager::getInstance();
    const int coins = data.getCoin(), diamonds = data.getDiamond();
    auto coinBox = OpenBoxLayer::create();
    auto chest = OpenBoxLayer::create();
    map->addChild(coinBox);
    map->addChild(chest);
    // Two kinds of box at once, each with its own reward, so neither can stand for the other.
    coinBox->openCoinBox(400);
    chest->openDiamondBox(100);
    frames(10);
    ASSERT_EQ(data.getCoin(), coins);
    // The map goes (the game closing does the same) while both boxes are still opening.
    eng::Director::getInstance().replaceScene(ChooseLevelScene::create());
    // Five seconds on, the animations would have ended; a payment tied to their end as well as to
    // the removal would come twice.
    frames(60 * 5);
    EXPECT_EQ(data.getCoin(), coins + 400);
    EXPECT_EQ(data.getDiamond(), diamonds + tables::levelReward[0]);
    // The reload shows that both rewards reached the file although the boxes never finished.
    data.loadUserData();
    EXPECT_EQ(data.getCoin(), coins + 400) << "saved";
    EXPECT_TRUE(data.isLevelRewardBeGet(0));
    EXPECT_EQ(data.getDiamond(), diamonds + tables::levelReward[0]) << "each paid once";
}

TEST_F(BoxesTest, WithoutTheBoxArtTheRewardIsStillPaidAndTheScreenFreed) {
    // Leaves the box with no animation whose end could trigger the payment.
    GameSkeletonCache::getInstance()->removeSkeletonData();
    testsupport::LogCapture log;
    const int before = UserDataManager::getInstance().getCoin();
    auto box = OpenBoxLayer::create();
    map->addChild(box);
    box->openCoinBox(30);
    // Without an animation only the leave delay has to pass before the coins are paid and the
    // layer is gone.
    seconds(OpenBoxLayer::kLeaveDelay + 0.05f);
    EXPECT_EQ(posts(ev::kUpdateCoin), 1u);
    EXPECT_EQ(UserDataManager::getInstance().getCoin(), before + 30);
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_TRUE(log.contains("OpenBoxLayer", "coin box")) << log.all();
}

TEST_F(BoxesTest, TheFirstPetHatchesThenPointsAtLevelThree) {
    auto pet = ShowPetLayer::create();
    map->addChild(pet);
    frames(2);
    EXPECT_FALSE(hasMask(*pet)) << "the map stays usable while the egg opens";
    int hatched = -1;
    // The mask appears when the egg has opened, so its first frame marks the end of the unlock
    // animation. The limit is 600 frames.
    for (int i = 0; i < 60 * 10 && hatched < 0; ++i) {
        frames(1);
        if (hasMask(*pet)) hatched = i;
    }
    ASSERT_GE(hatched, 0) << "the unlock animation ends";
    // Blocking the screen and pointing at the level are two steps; the pointer must not come with
    // the first.
    EXPECT_EQ(posts("showClickLevelGuide 3"), 0u);
    EXPECT_GT(framesUntil("showClickLevelGuide 3"), 0);
    EXPECT_EQ(pet->getParent(), nullptr);
    // Compares the whole record, so any other event posted along the way fails too.
    EXPECT_EQ(events, std::vector<std::string>{"showClickLevelGuide 3"});
}

TEST_F(BoxesTest, ThePickupGuideListsTwelvePickupsWithTheirValues) {
    auto& guide = *open(ItemDesLayer::create());
    eng::ui::ListView* list = guide.getList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isScrollBarEnabled());
    ASSERT_EQ(list->getItems().size(), 12u);
    UserDataManager& data = UserDataManager::getInstance();
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // Row i belongs to item 6000 + i: row 3 shows icon/item_6003.png,
        // role_layer/item_name_3.png and the text under item_des_[3].
        eng::Node* row = list->getItem(static_cast<size_t>(i));
        EXPECT_EQ(row->getContentSize(), eng::Size(520, 160));
        auto* icon = eng::ui::findByTag<eng::Sprite>(row, 102);
        auto* name = eng::ui::findByTag<eng::Sprite>(row, 100);
        auto* text = eng::ui::findByTag<eng::ui::Text>(row, 101);
        ASSERT_TRUE(icon && name && text);
        ASSERT_TRUE(icon->getSpriteFrame() && name->getSpriteFrame());
        EXPECT_EQ(icon->getSpriteFrame()->name, "icon/item_" + std::to_string(6000 + i) + ".png");
        EXPECT_EQ(name->getSpriteFrame()->name, "role_layer/item_name_" + std::to_string(i) + ".png");
        const std::string key = "item_des_[" + std::to_string(i) + "]";
        EXPECT_EQ(text->getString(), fillNumber(data.getStringTextByKey(key), data.getItemDataById(6000 + i)));
        // The expected text comes from the same helper, so an unfilled placeholder or a missing
        // string could match on both sides; this check and the next rule that out.
        EXPECT_EQ(text->getString().find("%d"), std::string::npos);
        EXPECT_FALSE(text->getString().empty());
    }
    tap(*eng::ui::findByTag<eng::ui::Button>(&guide, 101));
    EXPECT_EQ(guide.getParent(), nullptr);
    EXPECT_EQ(clicks(), 1u);
}

}  // namespace
