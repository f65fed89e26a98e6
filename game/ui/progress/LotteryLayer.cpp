/*
 * Runs a draw from the tap to the prize. A tap uses the free draw or takes diamonds, then
 * lottery() picks the segment before the wheel moves and queues the spin. When the spin ends,
 * spinOver() has the prize granted, counted and saved, and then the reward pop-up is posted.
 * `ready_` is false while a draw is unsettled, and `current_` holds the drawn segment, so onExit()
 * can settle a spin that was cut short.
 */
#include "game/ui/progress/LotteryLayer.h"

#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/BMFontLabel.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/FindByTag.h"
#include "engine/ui/LayoutRef.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSkeletonCache.h"
#include "game/data/GameHelp.h"
#include "game/data/UserDataManager.h"
#include "game/ui/MaskLayer.h"
#include "game/ui/progress/GalleryParts.h"
#include "game/ui/progress/LotteryRewardLayer.h"

namespace {

// Lets onExit() find the running spin and stop it.
constexpr int kSpinTag = 1;
constexpr int kEquSegment = 5;
constexpr int kAllOwnedCoins = 500;

bool isEquipment(int id) { return id >= 8001 && id <= 8999; }

std::string times(int n) { return "x" + std::to_string(n); }

}  // namespace

std::shared_ptr<LotteryLayer> LotteryLayer::create() {
    auto layer = eng::make<LotteryLayer>();
    layer->init();
    return layer;
}

bool LotteryLayer::init() {
    addChild(MaskLayer::create(200));
    initlotteryData();
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("lottery_layer.csb");
    addChild(ui.root());
    wheel_ = &ui.require(100);
    draw_ = &ui.require<eng::ui::Button>(101);
    freeCaption_ = &ui.require(102);
    priceCaption_ = &ui.require(103);
    back_ = &ui.require<eng::ui::Button>(105);
    mark_ = &ui.require(106);
    draw_->addTouchEventListener([this](eng::ui::Widget* sender, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) clickLotteryBtn(sender, static_cast<int>(type));
    });
    gallery::onEnded(*back_, [this] { clickBackBtn(); });
    // Needs both the loaded table and `wheel_`, so it comes after them.
    setRewardInfo();

    auto marquee = eng::SkeletonAnimation::createWithData(GameSkeletonCache::getInstance()->getMarqueeData());
    marquee->setPosition(362.0f, 701.0f);
    marquee_ = marquee.get();
    ui.root()->addChild(marquee);

    auto price = eng::CharMapLabel::create("", "bmfont/lottery_price.png", 41, 66, '0');
    price->setAnchorPoint({0.0f, 0.5f});
    price->setExtraKerning(-5.0f);
    // On the draw button, right after the diamond mark ("x11" whole: the
    // digit strip draws the "x" too).
    constexpr float kPriceScale = 0.8f;
    price->setScale(kPriceScale);
    // Mark centre plus half its shown width plus a gap of 2: a mark at 300, 50 wide at scale 0.8,
    // puts the price's left end at 300 + 20 + 2 = 322.
    price->setPosition(mark_->getPositionX() + mark_->getContentSize().width * mark_->getScaleX() * 0.5f + 2.0f,
                       mark_->getPositionY());
    price_ = price.get();
    ui.root()->addChild(price);
    showPrice();

    // Taps are ignored until this point. Segment 0 stands for a wheel that has not been spun yet,
    // which finalAngle() treats as a case of its own.
    ready_ = true;
    current_ = 0;
    return ui.ok();
}

void LotteryLayer::initlotteryData() {
    // Loaded first because the coin replacement below keeps the segment's own weight, so its odds
    // do not change. The check is made once per layer; settleDraw() deals with the last piece
    // being won while the wheel is open.
    data_.load("data/lottery.csv");
    // With every piece of equipment owned the equipment segment pays coins.
    if (UserDataManager::getInstance().getFirstUnlockEquId() == -1) data_.segment(kEquSegment) = {6000, kAllOwnedCoins, data_.segment(kEquSegment).weight};
}

std::string LotteryLayer::getRewardNameById(int id) {
    if (isEquipment(id)) return tables::equIcon(id, 1);
    return "icon/item_" + std::to_string(id) + ".png";
}

eng::Sprite* LotteryLayer::getSegmentIcon(int k) const {
    return wheel_ ? eng::ui::findChildByTag<eng::Sprite>(wheel_, k) : nullptr;
}

void LotteryLayer::setRewardInfo() {
    for (int k = 1; k <= LotteryData::kSegments; ++k)
        if (eng::Sprite* icon = getSegmentIcon(k)) icon->setSpriteFrame(getRewardNameById(data_.segment(k).rewardId));
    // Every segment shows its amount just inside its icon, turned with it
    // (segment 1 at the top, the others 45 degrees apart counter-clockwise).
    for (int k = 1; k <= LotteryData::kSegments; ++k) {
        // For segment 3 the turn is 90 and the angle 180 degrees, so the label sits at (84, 164),
        // left of the centre, and is rotated by -90.
        const float turn = 45.0f * static_cast<float>(k - 1);
        const float a = (90.0f + turn) * 3.14159265f / 180.0f;
        auto label = eng::BMFontLabel::create(times(data_.segment(k).count), "bmfont/lottery_num.fnt");
        label->setAnchorPoint({0.5f, 0.5f});
        label->setScale(0.4f);
        label->setPosition(164.0f + std::cos(a) * 80.0f, 164.0f + std::sin(a) * 80.0f);
        label->setRotation(-turn);
        wheel_->addChild(label);
    }
}

int LotteryLayer::getPrice() const {
    const UserDataManager& save = UserDataManager::getInstance();
    return LotteryData::drawPrice(save.getLotteryCount(), save.getItemDataById(6001));
}

void LotteryLayer::showPrice() {
    bool free = UserDataManager::getInstance().getIsFreeLottery();
    freeCaption_->setVisible(free);
    priceCaption_->setVisible(!free);
    mark_->setVisible(!free);
    price_->setVisible(!free);
    // Written even while hidden, so the label is already right when the free draw is gone.
    price_->setString(times(getPrice()));
}

void LotteryLayer::clickLotteryBtn(eng::ui::Widget*, int) {
    // Blocks a second tap during a spin, which would otherwise pay again and replace the segment
    // still to be settled.
    if (!ready_) return;
    gallery::clickSound();
    UserDataManager& save = UserDataManager::getInstance();
    auto& nc = eng::NotificationCenter::getInstance();
    if (save.getIsFreeLottery()) {
        freeLottery();
        nc.post(ev::kUpdateLotteryTip);
        return;
    }
    // Read before the draw is counted, so it matches the price on the button. With too few
    // diamonds the shop opens and nothing has been spent or drawn.
    int price = getPrice();
    if (save.getDiamond() < price) {
        gallery::openShop();
        return;
    }
    // setDiamond() takes a change, not a new balance. The save below records the payment while the
    // wheel is still turning; the prize gets its own save in settleDraw().
    save.setDiamond(-price);
    lottery();
    save.saveUserData();
    nc.post(ev::kUpdateDiamond);
}

void LotteryLayer::freeLottery() {
    lottery();
    GameHelp::useFreeLottery();
    showPrice();
}

int LotteryLayer::getLotteryPos() const {
    // The count covers settled draws only, since settleDraw() raises it after the spin. A result
    // above 0 is a fixed segment; otherwise the weighted roll decides.
    int fixed = LotteryData::fixedSegment(UserDataManager::getInstance().getLotteryCount());
    return fixed > 0 ? fixed : randomPos();
}

int LotteryLayer::randomPos() const { return data_.segmentForRoll(eng::randomInt(1, 100)); }

// From 3 to 7 the leg is 180 degrees; from 7 to 2 it wraps, 45 * (2 - 7 + 8) = 135. Drawing the
// same segment again gives a full 360, so the wheel still turns.
float LotteryLayer::finalAngle(int prev, int pos) {
    if (prev == 0) return 45.0f * static_cast<float>(pos - 1);
    if (pos > prev) return 45.0f * static_cast<float>(pos - prev);
    return 45.0f * static_cast<float>(pos - prev + LotteryData::kSegments);
}

void LotteryLayer::marquee(const char* animation) {
    if (marquee_ && marquee_->hasData()) marquee_->setAnimation(0, animation, true);
}

void LotteryLayer::lottery() {
    ready_ = false;
    int pos = getLotteryPos();
    int prev = current_;
    // Stored before the wheel moves, so the draw can be settled even if the spin never ends.
    current_ = pos;
    // The first two legs add up to 1800 degrees, five whole turns, so only the last leg decides
    // where the wheel stops. From segment 3 (90 degrees) to 7 the sum is 90 + 1800 + 180 = 2070,
    // which is 270 past whole turns, the place of segment 7.
    auto spin = eng::Sequence::create(
        eng::CallFunc::create([this] { marquee("start"); }),
        eng::EaseExponentialIn::create(eng::RotateBy::create(kStartTime, 360.0f)),
        eng::CallFunc::create([this] { marquee("loop"); }), eng::RotateBy::create(kLoopTime, 1440.0f),
        eng::CallFunc::create([this] { marquee("stop"); }), eng::RotateBy::create(kStopTime, finalAngle(prev, pos)),
        eng::CallFunc::create([this] { spinOver(); }));
    if (eng::Action* action = wheel_->runAction(std::move(spin))) action->setTag(kSpinTag);
}

void LotteryLayer::spinOver() {
    // Set before the reward is handled, so a later onExit() does not settle the same draw again.
    ready_ = true;
    // Brings the angle back to 0..315, so turns do not pile up from draw to draw and rounding is
    // dropped.
    wheel_->setRotation(45.0f * static_cast<float>(current_ - 1));
    getReward();
    if (marquee_ && marquee_->hasData()) {
        marquee_->clearTracks();
        marquee_->setToSetupPose();
    }
}

void LotteryLayer::grant(int id, int count) {
    UserDataManager& save = UserDataManager::getInstance();
    auto& nc = eng::NotificationCenter::getInstance();
    // setCoin() and setDiamond() are given the amount to add. For 6001 to 6003 the count is
    // multiplied by the item's value: a count of 5 with a value of 20 adds 100 diamonds. Equipment
    // is unlocked by id and ignores the count.
    if (id == 6000) {
        save.setCoin(count);
        nc.post(ev::kUpdateCoin);
    } else if (id >= 6001 && id <= 6003) {
        save.setDiamond(count * save.getItemDataById(id));
        nc.post(ev::kUpdateDiamond);
    } else if (id == 6004) {
        save.addRelifeItemNum(count);
    } else if (id == 6008) {
        save.setSkillNum(count);
    } else if (id == 6010) {
        save.setShieldNum(count);
    } else if (id >= 8001 && id <= 8005) {
        save.unlockEqu(id);
    } else {
        eng::log("data/lottery.csv: reward id ", id, " is not a lottery reward; nothing granted");
    }
}

void LotteryLayer::getReward() {
    if (!settleDraw()) return;
    // Read after settleDraw(), which may have rewritten the id and count, so the pop-up shows what
    // was granted.
    const LotterySegment& segment = data_.segment(current_);
    eng::NotificationCenter::getInstance().post(ev::kPopLayer,
                                                eng::Payload(LotteryRewardLayer::create(segment.rewardId, segment.count)));
}

bool LotteryLayer::settleDraw() {
    if (current_ < 1 || current_ > LotteryData::kSegments) return false;
    // A reference, not a copy: changes made here stay in the table for the pop-up and for later
    // draws.
    LotterySegment& segment = data_.segment(current_);
    if (isEquipment(segment.rewardId)) {
        // Looked up at each equipment draw, so the segment moves on as pieces are unlocked. -1
        // means none is left, and the fixed substitute is paid.
        int first = UserDataManager::getInstance().getFirstUnlockEquId();
        if (first == -1) {
            segment.rewardId = kOwnedAllRewardId;
            segment.count = kOwnedAllCount;
        } else {
            segment.rewardId = first;
        }
        if (eng::Sprite* icon = getSegmentIcon(current_)) icon->setSpriteFrame(getRewardNameById(segment.rewardId));
    }
    grant(segment.rewardId, segment.count);
    UserDataManager& save = UserDataManager::getInstance();
    // Must come before the price is rewritten, as the price depends on the count. The save follows
    // both the grant and the count, so one write covers them.
    save.addLotteryCount();
    price_->setString(times(getPrice()));
    save.saveUserData();
    return true;
}

void LotteryLayer::onExit() {
    // Left before the wheel stopped (back button or key, a scene change): the
    // roll is decided and paid for, so its prize is granted all the same.
    if (!ready_ && current_ >= 1) {
        // Without this the queued spinOver() could still run and settle the draw a second time.
        // settleDraw() is called directly, so no pop-up is posted while leaving.
        wheel_->stopActionByTag(kSpinTag);
        ready_ = true;
        settleDraw();
    }
    eng::Layer::onExit();
}

void LotteryLayer::clickBackBtn() {
    gallery::clickSound();
    eng::NotificationCenter::getInstance().post(ev::kClickBackBtn);
}
