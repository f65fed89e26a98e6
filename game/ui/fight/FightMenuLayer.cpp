/*
 * Runs the fight's HUD: it turns game events into bar, star and label changes, and button presses
 * into events for the rest of the game. Stock counts live in UserDataManager and coins and kills
 * in g_GameInfo, so the labels only mirror them. Two timers run from init on, one for the energy
 * bar and one for fading; the level clock is a third, started and stopped by events. setGameTime
 * has to come before setLittleBossIcon, and setStarPos before the first kill, because they supply
 * the totals those divide by.
 */
#include "game/ui/fight/FightMenuLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutRef.h"
#include "game/actors/item/Clover.h"
#include "game/core/GameEvents.h"
#include "game/core/GameInfo.h"
#include "game/core/GameSound.h"
#include "game/data/GameHelp.h"
#include "game/data/UserDataManager.h"
#include "game/ui/fight/GuideLayer.h"
#include "game/ui/fight/PauseLayer.h"
#include "game/ui/progress/BuyLayer.h"

namespace {
// Whether the clock runs is recorded only by a timer being scheduled under this key, so each
// start, stop and query has to use the same one.
constexpr const char* kTimeKey = "timeBar";
constexpr const char* kEnergyKey = "energy";
// A stock count sits on its button's plate, this far from the button's centre.
constexpr eng::Vec2 kCountOffset{-1, -32};

std::string number(int n) { return std::to_string(n); }

void clickSound() { GameSound::getInstance()->playEffect("sound/click_btn.mp3", false); }

// Unlike the store screens' helper this plays no sound; the click handlers do it themselves, so
// the skill and pause keys, which call them directly, click as well.
template <class F>
void onTap(eng::ui::Button& b, F f) {
    b.addTouchEventListener([f](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) f();
    });
}
}  // namespace

std::shared_ptr<FightMenuLayer> FightMenuLayer::create() {
    auto layer = eng::make<FightMenuLayer>();
    layer->init();
    return layer;
}

FightMenuLayer::~FightMenuLayer() = default;

// Pauses the loop and puts the buy dialog on the pop-up stack. Nothing here resumes it again.
void FightMenuLayer::openBuyDialog(int itemId, int price) {
    eng::Director::getInstance().pause();
    eng::NotificationCenter::getInstance().post(ev::kPopLayer, eng::Payload(BuyLayer::create(itemId, price)));
}

bool FightMenuLayer::init() {
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("fight_menu_layer.csb");
    root_ = ui.root();
    addChild(root_);
    eng::Node& killPanel = ui.require<eng::Node>(100);
    killBar_ = &ui.require<eng::ui::LoadingBar>(&killPanel, 1);
    for (int i = 0; i < 3; ++i) stars_[static_cast<size_t>(i)] = &ui.require<eng::Sprite>(&killPanel, i + 2);
    timeBar_ = &ui.require<eng::ui::LoadingBar>(101);
    bossHead_ = &ui.require<eng::Sprite>(timeBar_, 100);
    littleBossIcon_ = &ui.require<eng::Sprite>(timeBar_, 101);
    timeMarker_ = &ui.require<eng::Sprite>(timeBar_, 102);
    // Tags count per parent: 102 under timeBar_ is the time marker, while 102 without a parent is
    // the coin text. Dropping the parent argument would fetch the wrong node.
    coinText_ = &ui.require<eng::ui::TextBMFont>(102);
    auto& pauseBtn = ui.require<eng::ui::Button>(103);
    shieldBtn_ = &ui.require<eng::ui::Button>(104);
    skillBtn_ = &ui.require<eng::ui::Button>(105);
    auto& energyBtn = ui.require<eng::ui::Button>(106);
    energyBar_ = &ui.require<eng::ui::LoadingBar>(109);

    onTap(pauseBtn, [this] { clickPauseBtn(); });
    onTap(*shieldBtn_, [this] { clickShieldBtn(); });
    onTap(*skillBtn_, [this] { clickSkillBtn(); });
    onTap(energyBtn, [this] { clickEnergyBtn(); });

    UserDataManager& data = UserDataManager::getInstance();
    shieldNumLabel_ = eng::CharMapLabel::create("0", "bmfont/skill_num.png", 18, 30, '0');
    // The count is a child of this layer, not of the button, so it has to be placed, hidden and
    // faded separately from it.
    shieldNumLabel_->setPosition(shieldBtn_->getPosition() + kCountOffset);
    addChild(shieldNumLabel_);
    skillNumLabel_ = eng::CharMapLabel::create("0", "bmfont/skill_num.png", 18, 30, '0');
    skillNumLabel_->setPosition(skillBtn_->getPosition() + kCountOffset);
    addChild(skillNumLabel_);
    setShieldLabel(data.getShieldNum());
    setSkillLabel(data.getSkillNum());

    energyBar_->setPercent(0);
    killBar_->setPercent(0);
    timeBar_->setPercent(0);
    // Level 0 hides pause, shield and skill with their counts. The key handler below tests the
    // skill and pause buttons' visibility, so hiding them switches off their keys too.
    if (g_GameInfo.levelId == 0) {
        for (eng::Node* n : {static_cast<eng::Node*>(&pauseBtn), static_cast<eng::Node*>(shieldBtn_),
                             static_cast<eng::Node*>(skillBtn_), static_cast<eng::Node*>(shieldNumLabel_.get()),
                             static_cast<eng::Node*>(skillNumLabel_.get())})
            n->setVisible(false);
    }

    eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
    // Wraps handlers that ignore the payload; getClover and clickGuideBtn need its node and are
    // registered directly.
    auto on = [&](eng::EventName name, void (FightMenuLayer::*fn)()) {
        nc.addObserver(this, name, [this, fn](const eng::Payload&) { (this->*fn)(); });
    };
    on(ev::kUpdateCoin, &FightMenuLayer::updateCoin);
    nc.addObserver(this, ev::kGetClover, [this](const eng::Payload& p) { getClover(p.node()); });
    on(ev::kUpdateEnergy, &FightMenuLayer::addEnergy);
    on(ev::kKillEnemy, &FightMenuLayer::killEnemy);
    on(ev::kBuyShield, &FightMenuLayer::buyShield);
    on(ev::kBuySkill, &FightMenuLayer::buySkill);
    on(ev::kLittleBossAppear, &FightMenuLayer::littleBossAppear);
    on(ev::kLittleBossDie, &FightMenuLayer::littleBossDie);
    on(ev::kRoleDie, &FightMenuLayer::stopMove);
    on(ev::kRoleRelife, &FightMenuLayer::startMove);
    on(ev::kGuideStop, &FightMenuLayer::stopMove);
    on(ev::kGuideStopOver, &FightMenuLayer::startMove);
    on(ev::kFightStart, &FightMenuLayer::fightStart);
    on(ev::kGuideShield, &FightMenuLayer::guideShield);
    nc.addObserver(this, ev::kClickGuideBtn, [this](const eng::Payload& p) { clickGuideBtn(p.node()); });

    // Digit 1 stands in for the back key on a desktop keyboard. Space (a
    // pad's south button) is the skill button; a pad's start and the back
    // key (Escape, a phone's back button) are the pause button, while the
    // fight runs and the buttons are on show.
    keys_ = eng::KeyListener::create();
    keys_->onKeyReleased = [](eng::KeyCode key) {
        if (key == eng::KeyCode::Digit1) eng::NotificationCenter::getInstance().post(ev::kClickBackBtn);
    };
    keys_->onKeyPressed = [this, pause = &pauseBtn](eng::KeyCode key) {
        // Keys still arrive while the loop is paused. Without this check they could use a skill or
        // open the pause screen during a buy dialog.
        if (eng::Director::getInstance().isPaused()) return;
        if (key == eng::KeyCode::Space && skillBtn_->isVisible()) clickSkillBtn();
        else if ((key == eng::KeyCode::Pause || key == eng::KeyCode::Back) && pause->isVisible() && !covered())
            clickPauseBtn();
    };
    addKeyListener(keys_);

    // Every piece of the layout is a control that fades on its own; a count
    // fades with its button.
    for (const eng::NodePtr& child : root_->getChildren()) {
        // The box is measured once, here. A control moved later would still be tested for overlap
        // at its old place.
        Control c{child->getBoundingBox(), {child.get()}};
        if (child.get() == shieldBtn_) c.nodes.push_back(shieldNumLabel_.get());
        if (child.get() == skillBtn_) c.nodes.push_back(skillNumLabel_.get());
        controls_.push_back(std::move(c));
    }

    // An interval of 0 runs the step on every frame.
    schedule([this](float dt) { energyStep(dt); }, 0.0f, kEnergyKey);
    schedule([this](float) { fadeStep(); }, 0.0f, "fade");
    return ui.ok();
}

// Fades each control that a flyer's rectangle overlaps and brings it back once none does. Without
// a flyerAreas_ callback the opacities stay as they are.
void FightMenuLayer::fadeStep() {
    if (!flyerAreas_) return;
    flyers_.clear();
    flyerAreas_(flyers_);
    // A quarter of the way a frame: about a tenth of a second either way.
    for (const Control& c : controls_) {
        bool under = std::any_of(flyers_.begin(), flyers_.end(), [&](const eng::Rect& r) { return r.intersectsRect(c.box); });
        int target = under ? kFadedOpacity : 255;
        for (eng::Node* n : c.nodes) {
            int now = n->getOpacity();
            // The integer quarter drops to 0 once fewer than 4 steps remain, so the extra 1 keeps
            // the fade moving and the clamp below stops it at the target: towards 255 it goes 251,
            // 253, 254, 255.
            int next = now + (target - now) / 4 + (target > now ? 1 : target < now ? -1 : 0);
            next = target > now ? std::min(next, target) : std::max(next, target);
            n->setOpacity(static_cast<uint8_t>(next));
        }
    }
}

// Keys reach the HUD under any screen; a tap on the pause button could not
// (a pop-up or result screen masks it). Another screen above the HUD, the
// tutorial's overlay aside, leaves the pause to that screen's own ways out.
bool FightMenuLayer::covered() const {
    const eng::Node* parent = getParent();
    if (!parent) return false;
    bool above = false;
    // Only siblings listed after this layer count as above it. The pause screen is this layer's
    // own child and is not seen here; openPause looks for it by tag.
    for (const auto& child : parent->getChildren()) {
        if (child.get() == this) {
            above = true;
            continue;
        }
        if (above && child->isVisible() && dynamic_cast<const eng::Layer*>(child.get()) &&
            !dynamic_cast<const GuideLayer*>(child.get()))
            return true;
    }
    return false;
}

void FightMenuLayer::setShieldLabel(int n) {
    shieldText_ = number(n);
    shieldNumLabel_->setString(shieldText_);
}

void FightMenuLayer::setSkillLabel(int n) {
    skillText_ = number(n);
    skillNumLabel_->setString(skillText_);
}

void FightMenuLayer::setGameTime(float seconds) {
    totalTime_ = seconds;
    // The bar itself is redrawn only at the next timeStep.
    elapsed_ = 0;
}

void FightMenuLayer::setStarPos(int totalEnemies) {
    totalEnemies_ = totalEnemies;
    const float ratios[3] = {g_GameInfo.starRatio1, g_GameInfo.starRatio2, g_GameInfo.starRatio3};
    // A ratio is a share of the kill bar: 0.5 puts its star at half of kKillBarWidth.
    for (size_t i = 0; i < 3; ++i) stars_[i]->setPositionX(ratios[i] * kKillBarWidth);
}

void FightMenuLayer::setBossHeard(int bossId) {
    if (bossId == 0) return;
    char name[48];
    std::snprintf(name, sizeof name, "fight_layer/boss_head_%d.png", bossId);
    bossHead_->setSpriteFrame(name);
    bossHead_->setVisible(true);
}

void FightMenuLayer::setLittleBossIcon(float seconds) {
    // Needs the total from setGameTime; without one the icon is left alone. A time beyond the
    // total is clamped, so 90 of 60 seconds lands at the bar's end.
    if (seconds <= 0 || totalTime_ <= 0) return;
    littleBossIcon_->setVisible(true);
    littleBossIcon_->setPositionX(std::min(1.0f, seconds / totalTime_) * kTimeBarWidth);
}

void FightMenuLayer::timeStep(float dt) {
    elapsed_ += dt;
    // 15 of 60 seconds gives 0.25, so 25 percent. With no total set the bar shows full, which also
    // avoids dividing by zero.
    float r = totalTime_ > 0 ? std::min(1.0f, elapsed_ / totalTime_) : 1.0f;
    timeBar_->setPercent(r * 100.0f);
    timeMarker_->setPositionX(r * kTimeBarWidth);
}

// Moves the shown value one point per frame towards the target, so a clover worth 10 takes 10
// frames to fill in, whatever their length.
void FightMenuLayer::energyStep(float /*dt*/) {
    if (energyShown_ < energyTarget_) {
        energyShown_ += 1.0f;
        energyBar_->setPercent(energyShown_);
    }
}

bool FightMenuLayer::isTimeRunning() const { return isScheduled(kTimeKey); }

void FightMenuLayer::stopMove() { unschedule(kTimeKey); }

void FightMenuLayer::startMove() {
    // While the little boss is present the clock stays stopped, even when a revival or the end of
    // a tutorial stop asks for it; littleBossDie starts it again.
    if (littleBossPresent_ || isScheduled(kTimeKey)) return;
    schedule([this](float dt) { timeStep(dt); }, 0.0f, kTimeKey);
}

// The bar keeps to the script's clock, which starts once the opening
// sprint and the "go" figure are over (the tutorial's with "guideStopOver"),
// so its markers meet the little boss and the boss they announce.
void FightMenuLayer::fightStart() {
    if (!isScheduled(kTimeKey)) schedule([this](float dt) { timeStep(dt); }, 0.0f, kTimeKey);
}

void FightMenuLayer::littleBossAppear() {
    littleBossPresent_ = true;
    stopMove();
}

void FightMenuLayer::littleBossDie() {
    // Has to be cleared first, or startMove would return without starting the clock.
    littleBossPresent_ = false;
    startMove();
}

void FightMenuLayer::clickPauseBtn() {
    clickSound();
    openPause();
}

void FightMenuLayer::openPause() {
    // The tag allows one pause screen at a time, whether a tap or a key asks for it.
    if (getChildByTag(PauseLayer::kTag)) return;
    addChild(PauseLayer::create(), 100, PauseLayer::kTag);
    eng::Director::getInstance().pause();
}

void FightMenuLayer::clickShieldBtn() {
    // False for one second after the tutorial's press, see clickGuideBtn.
    if (!shieldBtnEnabled_) return;
    clickSound();
    UserDataManager& data = UserDataManager::getInstance();
    int n = data.getShieldNum();
    if (n > 0) {
        // The argument is a change, not the new count: with 3 in stock the label goes to 2. An
        // empty stock opens the buy dialog instead and posts no use event.
        data.setShieldNum(-1);
        setShieldLabel(n - 1);
        eng::NotificationCenter::getInstance().post(ev::kUseShield);
    } else {
        openBuyDialog(kShieldItem, 100);
    }
}

void FightMenuLayer::clickSkillBtn() {
    clickSound();
    UserDataManager& data = UserDataManager::getInstance();
    int n = data.getSkillNum();
    if (n > 0) {
        data.setSkillNum(-1);
        setSkillLabel(n - 1);
        eng::NotificationCenter::getInstance().post(ev::kUseSkill);
    } else {
        openBuyDialog(kSkillItem, 100);
    }
}

void FightMenuLayer::clickEnergyBtn() {
    clickSound();
    // Tests the shown value, not the target, so a press counts only once the bar has visibly
    // filled, which can be some frames after the sparkle appears.
    if (energyShown_ < 100.0f) return;
    if (sparkle_) {
        sparkle_->removeFromParent();
        sparkle_.reset();
    }
    // Both go to zero together; with the target left up, energyStep would fill the bar again for
    // free.
    energyShown_ = energyTarget_ = 0;
    energyBar_->setPercent(0);
    eng::NotificationCenter::getInstance().post(ev::kUseRampage);
}

void FightMenuLayer::updateCoin() { coinText_->setString(number(g_GameInfo.runCoin)); }

void FightMenuLayer::getClover(eng::Node* heroine) {
    // The clover flies from the heroine to the energy bar and pays on arrival.
    auto clover = Clover::create();
    // Without a heroine in the event the clover starts from a fixed point. Both ends are converted
    // through world space because the nodes have different parents.
    eng::Vec2 from = heroine ? convertToNodeSpace(heroine->convertToWorldSpaceAR({0, 0})) : eng::Vec2{360, 300};
    clover->setPosition(from);
    addChild(clover, 10);
    clover->setTargetPos(convertToNodeSpace(energyBar_->convertToWorldSpaceAR({0, 0})));
}

void FightMenuLayer::addEnergy() {
    // Once the target has reached 100, further clovers add nothing until the rampage is used. The
    // last one may overshoot: 95 plus 10 leaves 105.
    if (energyTarget_ >= 100.0f) return;
    energyTarget_ += static_cast<float>(UserDataManager::getInstance().getItemDataById(kCloverItem));
    if (energyTarget_ >= 100.0f && !sparkle_) {
        auto sparkle = eng::ParticleSystem::create("particles/rampage_effect.plist");
        sparkle->setScale(1.5f);
        sparkle->setPosition(convertToNodeSpace(energyBar_->convertToWorldSpaceAR({0, 0})));
        addChild(sparkle, 5);
        sparkle_ = sparkle;
    }
}

void FightMenuLayer::killEnemy() {
    // The kill is counted here, in the shared g_GameInfo, and not merely displayed, so a second
    // observer that also counted would double it.
    int k = ++g_GameInfo.killCount;
    // As many stars lit as the win screen would give for the kills so far.
    const int stars = GameHelp::getRunStars(k, totalEnemies_, g_GameInfo.starRatio1, g_GameInfo.starRatio2,
                                            g_GameInfo.starRatio3);
    for (size_t i = 0; i < 3; ++i) {
        // Stars light from the left, 2 stars meaning indices 0 and 1, and a lit one is never put
        // out here.
        if (starLit_[i] || static_cast<int>(i) >= stars) continue;
        stars_[i]->setSpriteFrame("fight_layer/light_star.png");
        starLit_[i] = true;
    }
    if (totalEnemies_ > 0) killBar_->setPercent(static_cast<float>(k) / static_cast<float>(totalEnemies_) * 100.0f);
}

// Both read the stock back from UserDataManager, so a purchase has to be stored before its event
// is posted.
void FightMenuLayer::buyShield() { setShieldLabel(UserDataManager::getInstance().getShieldNum()); }
void FightMenuLayer::buySkill() { setSkillLabel(UserDataManager::getInstance().getSkillNum()); }

void FightMenuLayer::guideShield() {
    eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
    nc.post(ev::kShowShieldGuide, eng::Payload(shieldBtn_->ptr()));
    // This layer observes the event itself: its own clock stops through stopMove until
    // clickGuideBtn posts the matching end.
    nc.post(ev::kGuideStop);
}

void FightMenuLayer::clickGuideBtn(eng::Node* widget) {
    if (widget != shieldBtn_) return;
    // The press comes before the lock, since clickShieldBtn returns at once while the button is
    // disabled. Further presses within the next second then use no second shield.
    clickShieldBtn();
    shieldBtnEnabled_ = false;
    scheduleOnce([this](float) { shieldBtnEnabled_ = true; }, 1.0f, "shieldAgain");
    UserDataManager::getInstance().setGuideShieldOver();
    eng::NotificationCenter::getInstance().post(ev::kGuideStopOver);
}
