// Pickups as the fight moves them: items popping, falling, scrolling and
// flying to the heroine; the clover's flight to the energy bar; the coin
// patterns of the level scripts.

#include <gtest/gtest.h>

#include <cmath>

#include "game/actors/item/Clover.h"
#include "game/actors/item/CoinFormation.h"
#include "game/actors/item/Item.h"
#include "game/actors/princess/Princess.h"
#include "game/core/GameEvents.h"
#include "support/FightFixture.h"
#include "support/ActorFightFixture.h"

namespace {

using actortest::ActorFightFixture;

// --- the clover ---------------------------------------------------------------

class CloverTest : public testsupport::EngineFixture {
protected:
    // The clover reports its arrival through the energy event, so counting those events shows both
    // that it arrived and that it did so once.
    void SetUp() override {
        EngineFixture::SetUp();
        eng::NotificationCenter::getInstance().addObserver(this, ev::kUpdateEnergy,
                                                           [this](const eng::Payload&) { ++arrivals; });
    }
    std::shared_ptr<Clover> launch(eng::Vec2 from, eng::Vec2 to) {
        auto c = Clover::create();
        c->setPosition(from);
        scene->addChild(c);
        // The target comes last because the path is worked out from where the clover stands; its
        // circle can be read straight after this call, before a frame has run.
        c->setTargetPos(to);
        return c;
    }
    // Frames until the clover has arrived (-1: not within `limit`).
    int flight(const Clover& c, int limit = 400) {
        // Arrival is seen by the clover leaving its parent. The caller's pointer keeps the object
        // alive, so it can still be asked afterwards.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (!c.getParent()) return i;
        }
        return -1;
    }
    // A test that flies several clovers sets this back to 0 before each one.
    int arrivals = 0;
};

TEST_F(CloverTest, TurnsByTheSideItStartsOnAndAlwaysReachesTheBar) {
    const eng::Vec2 bar{560, 1210};
    struct Case {
        float startX;
        bool clockwise;
    };
    // The start at 500 is left of the bar at 560 yet turns the same way as 700, so the direction
    // changes somewhere between 300 and 500 and not at the bar.
    for (const Case c : {Case{300, true}, Case{500, false}, Case{700, false}}) {
        arrivals = 0;
        auto clover = launch({c.startX, 220}, bar);
        EXPECT_FALSE(clover->isFlyingStraight()) << c.startX;
        // The centre lies as far from the start as from the bar.
        const eng::Vec2 toStart = eng::Vec2{c.startX, 220} - clover->getCircleCenter();
        const eng::Vec2 toBar = bar - clover->getCircleCenter();
        // Both ends must lie on the same circle, or the turn would miss the bar. The tolerance
        // covers float rounding.
        EXPECT_NEAR(std::sqrt(toStart.dot(toStart)), clover->getRadius(), 0.05f) << c.startX;
        EXPECT_NEAR(std::sqrt(toBar.dot(toBar)), clover->getRadius(), 0.05f) << c.startX;

        const float before = clover->getAngle();
        frames(3);
        // A shrinking angle is a clockwise turn.
        EXPECT_EQ(clover->getAngle() < before, c.clockwise) << c.startX;
        EXPECT_GT(flight(*clover), 0) << c.startX;
        EXPECT_EQ(arrivals, 1) << c.startX;
    }
}

TEST_F(CloverTest, FromTheSameXItFliesStraightUp) {
    auto clover = launch({560, 220}, {560, 1210});
    // With equal x the clover takes the straight path instead of a circle.
    EXPECT_TRUE(clover->isFlyingStraight());
    frames(5);
    EXPECT_FLOAT_EQ(clover->getPositionX(), 560.0f);
    EXPECT_GT(clover->getPositionY(), 220.0f);
    const int took = flight(*clover);
    // The five frames above are not part of this count.
    EXPECT_GT(took, 30);  // a flight, not a jump
    EXPECT_LT(took, 80);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(CloverTest, ALongFlightCannotOvershootTheBar) {
    // Some 1400 px apart: one turning step is some 28 px, wider than the
    // 10 px arrival window.
    auto clover = launch({20, 10}, {700, 1270});
    // If a step jumped across the arrival window the clover would fly on, and flight would give -1
    // at the limit.
    EXPECT_GT(flight(*clover, 330), 0);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(CloverTest, StartingOnTheBarArrivesAtOnce) {
    auto clover = launch({560, 1210}, {560, 1210});
    // Start and target coincide, so there is no circle to lay through them; the arrival check has
    // to end the flight on the first frame.
    EXPECT_EQ(flight(*clover), 1);
    EXPECT_EQ(arrivals, 1);
}

}  // namespace

namespace {

// --- items ----------------------------------------------------------------------

class ItemTest : public actortest::ActorFightFixture {
protected:
    // A new item has its drop flag set, so tests that want it to scroll or stay put clear the flag
    // themselves.
    std::shared_ptr<Item> place(int id, eng::Vec2 at) {
        auto item = Item::create(id);
        item->setPosition(at);
        layer->addItem(item);
        return item;
    }
    // Looks in the layer's item list, which is separate from whether the node is still on screen.
    bool onField(const Item* item) const {
        for (const auto& i : layer->getItems())
            if (i.get() == item) return true;
        return false;
    }
};

TEST_F(ItemTest, OnlyTheItemIdsMakeItems) {
    // 5999 and 6014 are the neighbours just outside the valid ids, and both give null.
    EXPECT_EQ(Item::create(5999), nullptr);
    EXPECT_EQ(Item::create(6014), nullptr);
    for (int id : {6000, 6009, 6011, 6013}) {
        auto item = Item::create(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->getItemId(), id);
        EXPECT_TRUE(item->getIsDrop());
        EXPECT_FALSE(item->beDetected());
        // The box is centred on the item.
        item->setPosition({100, 200});
        const eng::Rect r = item->getItemRect();
        EXPECT_FLOAT_EQ(r.getMidX(), 100.0f) << id;
        EXPECT_FLOAT_EQ(r.getMidY(), 200.0f) << id;
    }
}

TEST_F(ItemTest, ADroppedItemPopsUpThenFallsEverFaster) {
    struct Case {
        int id;
        float topSpeed;  // the fall stops speeding up once at least this
    };
    // The bag 6011 stops gaining speed earlier than the coin 6000.
    for (const Case c : {Case{6000, 20.0f}, Case{6011, 15.0f}}) {
        auto item = place(c.id, {360, 600});
        item->startMoveUp();
        float y = item->getPositionY();
        int rising = 0;
        for (;;) {
            frames(1);
            // Stops at the first frame that brings no rise, leaving the peak in y. The limit of 40
            // ends the loop should the item keep rising.
            if (item->getPositionY() <= y || rising > 40) break;
            y = item->getPositionY();
            ++rising;
        }
        // 15, 14.1, 13.2 ... up while the speed lasts, then its remainder.
        EXPECT_GE(rising, 17) << c.id;
        EXPECT_LE(rising, 18) << c.id;
        // The speed drops by 0.9 a frame, so 17 steps run from 15 to 0.6 and add up to 17 * 15.6 /
        // 2 = 132.6.
        EXPECT_NEAR(y - 600.0f, 132.6f, 0.5f) << c.id;
        float last = 0.0f;
        for (int i = 0; i < 12; ++i) {
            const float before = item->getPositionY();
            frames(1);
            const float fell = before - item->getPositionY();
            EXPECT_GT(fell, 0.0f) << c.id << " frame " << i;
            // Equal steps are allowed because the speed levels off once it reaches its top.
            EXPECT_GE(fell, last) << c.id << " frame " << i;
            last = fell;
        }
        EXPECT_GE(item->getFallSpeed(), c.topSpeed) << c.id;
        // The last gain in speed may carry it past the threshold, but by less than 2.
        EXPECT_LT(item->getFallSpeed(), c.topSpeed + 2.0f) << c.id;
        layer->removeItem(item.get());
    }
}

TEST_F(ItemTest, AScrolledItemMovesWithTheScroll) {
    auto item = place(6012, {300, 1380});
    // With the drop flag off the item follows the scroll, read anew each frame: 1380 - 8 = 1372,
    // then 1372 - 12 = 1360.
    item->setIsDrop(false);
    g_GameInfo.scrollSpeed = 8.0f;
    frames(1);
    EXPECT_FLOAT_EQ(item->getPositionY(), 1372.0f);
    g_GameInfo.scrollSpeed = 12.0f;  // the rocket's faster scroll
    frames(1);
    EXPECT_FLOAT_EQ(item->getPositionY(), 1360.0f);
    // Halted with the field, glitter and all, then on again.
    ASSERT_NE(item->getPicture(), nullptr);
    item->stopMove();
    EXPECT_TRUE(item->getPicture()->isPaused());
    frames(5);
    EXPECT_FLOAT_EQ(item->getPositionY(), 1360.0f);
    item->startMove();
    EXPECT_FALSE(item->getPicture()->isPaused());
    frames(1);
    // One step of 12 from 1360; the five halted frames are not made up for.
    EXPECT_FLOAT_EQ(item->getPositionY(), 1348.0f);
}

TEST_F(ItemTest, OnlyCoinBagsGlitter) {
    for (int id : {6000, 6005, 6011, 6012}) {
        auto item = Item::create(id);
        ASSERT_NE(item->getPicture(), nullptr) << id;
        const bool bag = id == 6011 || id == 6012;
        // The glitter is an action running on the picture, so the number of actions tells bags
        // from other items.
        EXPECT_EQ(item->getPicture()->getNumberOfRunningActions() > 0, bag) << id;
    }
}

TEST_F(ItemTest, ItLeavesAtTheSidesAndBottomUnlessDrawnToHer) {
    // Without scroll nothing moves the three items, so their x alone decides who leaves.
    g_GameInfo.scrollSpeed = 0.0f;
    // The right border itself counts as outside: 720 goes while 719.9 stays.
    auto edge = place(6000, {720, 600});
    auto inside = place(6000, {719.9f, 600});
    auto left = place(6000, {-0.1f, 600});
    for (auto& i : {edge, inside, left}) i->setIsDrop(false);
    frames(1);
    EXPECT_FALSE(onField(edge.get()));
    EXPECT_FALSE(onScreen(*edge));
    EXPECT_TRUE(onField(inside.get()));
    EXPECT_FALSE(onField(left.get()));

    // Drawn to a heroine below the screen: it follows her 5 % a frame and
    // is never dropped for where it is.
    auto drawn = place(6000, {100, 100});
    auto far = eng::Node::create();
    far->setPosition({-300, -500});
    scene->addChild(far);
    // Any node can be the target. Once set, it takes over the movement even with the drop flag on.
    drawn->setTarget(far);
    drawn->setIsDrop(true);
    frames(1);
    // One frame covers 5 % of the gap of -400: 100 - 20 = 80.
    EXPECT_NEAR(drawn->getPositionX(), 100 * 0.95f - 300 * 0.05f, 1e-3f);
    frames(200);
    EXPECT_TRUE(onField(drawn.get()));
    // After 201 frames about 600 * 0.95^201 = 0.02 px of the vertical gap is left.
    EXPECT_NEAR(drawn->getPositionY(), -500.0f, 1.0f);
}

TEST_F(ItemTest, ABossDropGlidesOutThenFalls) {
    auto item = place(6001, {360, 900});
    item->startMoveUp();
    item->runDropAction({460, 850}, 0.2f);
    // The glide of 0.2 s is 12 frames at 60 a second.
    frames(12);
    EXPECT_NEAR(item->getPositionX(), 460.0f, 0.5f);
    // Whatever the pop-up still had left, it ends up falling.
    frames(30);
    const float y = item->getPositionY();
    frames(1);
    EXPECT_LT(item->getPositionY(), y);
    EXPECT_FLOAT_EQ(item->getPositionX(), 460.0f);
}

// --- attraction ----------------------------------------------------------------

class AttractionTest : public fighttest::FightFixture {
protected:
    // A running field with the heroine risen to her place, nothing moving.
    FightLayer& field(int levelId = 1) {
        // The wave row names no enemies, so the heroine and the placed items have the field to
        // themselves.
        auto& f = build({"600,0,0,0,0,0,0,0,0,0"}, {}, true, levelId);
        f.getPrincess()->stopShoot();
        frames(40);
        // Stopping the scroll keeps a placed item at its exact distance, which the cases near the
        // edge of her reach depend on.
        g_GameInfo.scrollSpeed = 0;
        return f;
    }
    std::shared_ptr<Item> near(int id, float dx, float dy) {
        auto item = Item::create(id);
        // The offset is taken from where she stands at this moment, so field() has to run first to
        // let her rise.
        item->setPosition(layer->getPrincessPos() + eng::Vec2{dx, dy});
        item->setIsDrop(false);
        layer->addItem(item);
        return item;
    }
};

TEST_F(AttractionTest, DrawnWithinHerReachTheBigCoinFromFurther) {
    struct Case {
        int id;
        float dx, dy;
        bool magnet;
        bool drawn;
    };
    // The pairs close in on each reach: a plain coin is drawn at 100 but not at 101, the big coin
    // at 305 but not at 320, and with the magnet items at 600 but not at 610. 6001 at 300 shows
    // that the longer reach does not apply to it.
    const Case cases[] = {
        {6000, 100, 0, false, true},   {6000, 0, 101, false, false}, {6012, 0, 305, false, true},
        {6012, 0, 320, false, false},  {6001, 0, 300, false, false}, {6001, 0, 600, true, true},
        {6000, 0, 610, true, false},
    };
    for (const Case& c : cases) {
        auto& f = field();
        // The magnet belongs to this heroine, and each case builds a new field, so it does not
        // carry over.
        if (c.magnet) f.getPrincess()->getMagnet(10.0f);
        auto item = near(c.id, c.dx, c.dy);
        frames(1);
        EXPECT_EQ(item->beDetected(), c.drawn) << c.id << " at (" << c.dx << ", " << c.dy << ")";
        // Takes the old field off the scene before the next case builds its own.
        layer->removeFromParent();
    }
}

TEST_F(AttractionTest, TheTutorialSendsItsLessonItemsStraightToHer) {
    auto& f = field(0);
    for (int id : {6008, 6009, 6010, 6000}) {
        auto item = Item::create(id);
        item->setPosition({100, 1200});
        f.addItem(item);
        // No frame is run in between, so addItem itself has to mark the lesson items. The coin
        // 6000 shows that other ids are left alone.
        EXPECT_EQ(item->beDetected(), id != 6000) << id;
    }
}

// --- coin patterns -----------------------------------------------------------------

TEST_F(ItemTest, CoinPatternsLayTheirCoinsFromTheOrigin) {
    // first is the offset of coin 0 from the origin, which pins both the shape and the order in
    // which the coins are laid.
    struct Case {
        int id;
        size_t coins;
        eng::Vec2 first;
    };
    const Case cases[] = {{8001, 14, {0, 0}},  {8002, 15, {0, 480}}, {8003, 14, {0, 320}}, {8004, 25, {0, 40}},
                          {8005, 10, {-90, 0}}, {8006, 12, {-90, 0}}, {8007, 22, {46, 40}}};
    const eng::Vec2 origin{360, 1380};
    for (const Case& c : cases) {
        layer->getCoinFormation()->createCoinFormation(c.id, origin);
        const auto& coins = layer->getItems();
        ASSERT_EQ(coins.size(), c.coins) << c.id;
        EXPECT_EQ(coins[0]->getItemId(), 6012);
        // Pattern coins have the drop flag off, so they scroll with the field instead of popping
        // up and falling.
        EXPECT_FALSE(coins[0]->getIsDrop());
        EXPECT_NEAR(coins[0]->getPositionX() - origin.x, c.first.x, 1e-3f) << c.id;
        EXPECT_NEAR(coins[0]->getPositionY() - origin.y, c.first.y, 1e-3f) << c.id;
        // The cross takes coins 0 to 4 and the ring the other 20, 18 degrees apart. Coin 10 is
        // five steps on from coin 5, which makes 90 degrees.
        if (c.id == 8004) {
            // The ring starts to the right of the cross, 200 px out.
            EXPECT_NEAR(coins[5]->getPositionX() - origin.x, 200.0f, 1e-3f);
            EXPECT_NEAR(coins[5]->getPositionY() - origin.y, 0.0f, 1e-3f);
            EXPECT_NEAR(coins[10]->getPositionX() - origin.x, 0.0f, 1e-3f);  // 90 degrees
            EXPECT_NEAR(coins[10]->getPositionY() - origin.y, 200.0f, 1e-3f);
        }
        // A copy is needed because coins refers to the layer's own list, which shrinks with every
        // removal. Emptying it lets the next pattern be counted from zero.
        const auto all = coins;
        for (const auto& coin : all) layer->removeItem(coin.get());
    }
    // An id past the last pattern lays nothing.
    layer->getCoinFormation()->createCoinFormation(8008, origin);
    EXPECT_TRUE(layer->getItems().empty());
}

}  // namespace
