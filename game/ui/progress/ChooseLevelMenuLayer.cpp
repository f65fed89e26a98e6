/*
 * Shows the money labels, screen buttons, red dots and coin box timer over the level map. init()
 * subscribes to the game's events, wires the layout, fills the labels and then starts either the
 * countdown or the ready state. From then on money and hint events refresh labels and dots, while
 * a one-second timer lowers remaining_ until rewardReady() lets the box be opened. Opening it
 * starts the countdown again. The back key and the tutorial reach the other screens through
 * NotificationCenter.
 */
#include "game/ui/progress/ChooseLevelMenuLayer.h"

#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSound.h"
#include "game/data/GameHelp.h"
#include "game/data/UserDataManager.h"
#include "game/ui/progress/OpenBoxLayer.h"
#include "game/ui/progress/ProgressHelpers.h"
#include "game/ui/progress/TipLayer.h"

namespace {

constexpr const char* kCountdown = "rewardCountdown";
constexpr int kGlowSpin = 1;
// Has static lifetime because the text getters return references and need something to refer to
// while a label is null.
const std::string kEmpty;

void clickSound() { GameSound::getInstance()->playEffect("sound/click_btn.mp3", false); }

}  // namespace

std::shared_ptr<ChooseLevelMenuLayer> ChooseLevelMenuLayer::create() {
    auto layer = eng::make<ChooseLevelMenuLayer>();
    layer->init();
    return layer;
}

ChooseLevelMenuLayer::~ChooseLevelMenuLayer() = default;

void ChooseLevelMenuLayer::registerNotification() {
    auto& nc = eng::NotificationCenter::getInstance();
    // What a dot says hangs on more than its own screen: money decides what
    // can be unlocked or upgraded, and an upgrade can reach an achievement's
    // target. So every money or hint change looks at all four dots again.
    nc.addObserver(this, ev::kUpdateDiamond, [this](const eng::Payload&) {
        updateDiamond();
        showTip();
    });
    nc.addObserver(this, ev::kUpdateCoin, [this](const eng::Payload&) {
        updateCoin();
        showTip();
    });
    nc.addObserver(this, ev::kUpdateLotteryTip, [this](const eng::Payload&) { showTip(); });
    nc.addObserver(this, ev::kUpdateAchieveTip, [this](const eng::Payload&) { showTip(); });
    nc.addObserver(this, ev::kUpdateRoleAndPetTip, [this](const eng::Payload&) { showTip(); });
    nc.addObserver(this, ev::kClickGuideBtn, [this](const eng::Payload& p) { clickGuideBtn(p.node()); });
}

bool ChooseLevelMenuLayer::init() {
    registerNotification();
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("choose_level_menu_layer.csb");
    addChild(ui.root());

    using Handler = void (ChooseLevelMenuLayer::*)();
    const struct { int tag; Handler handler; } buttons[] = {
        {100, &ChooseLevelMenuLayer::clickSetBtn},     {101, &ChooseLevelMenuLayer::clickAddBtn},
        {102, &ChooseLevelMenuLayer::clickRoleBtn},    {103, &ChooseLevelMenuLayer::clickPetBtn},
        {104, &ChooseLevelMenuLayer::clickAchieveBtn}, {105, &ChooseLevelMenuLayer::clickLotteryBtn},
        {106, &ChooseLevelMenuLayer::clickRewardBtn},  {107, &ChooseLevelMenuLayer::clickShopBtn},
    };
    for (const auto& b : buttons) {
        auto& button = ui.require<eng::ui::Button>(b.tag);
        // Copied out of the table, which is gone once init() returns, so that the listener holds
        // its own member pointer.
        Handler handler = b.handler;
        button.addTouchEventListener([this, handler](eng::ui::Widget*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) (this->*handler)();
        });
        // Kept because the tutorial points at this button and clickGuideBtn() compares its target
        // with it.
        if (b.tag == 102) roleBtn_ = &button;
    }
    // Tags 108 to 111 stand for roles, pets, achievements and lottery in that order; the update
    // methods and getRedDot() depend on it.
    for (int i = 0; i < 4; ++i) dots_[i] = &ui.require(108 + i);
    glow_ = &ui.require(97);
    rewardText_ = &ui.require<eng::ui::Text>(114);

    UserDataManager& save = UserDataManager::getInstance();
    auto coins = eng::CharMapLabel::create(progress::num(save.getCoin()), "bmfont/choose_level_money.png", 28, 54, '/');
    coins->setExtraKerning(-3.0f);
    coins->setPosition(336.0f, 1234.0f);
    coinLabel_ = coins.get();
    addChild(coins);
    auto diamonds =
        eng::CharMapLabel::create(progress::num(save.getDiamond()), "bmfont/choose_level_money.png", 28, 54, '/');
    diamonds->setExtraKerning(-3.0f);
    diamonds->setPosition(574.0f, 1235.0f);
    diamondLabel_ = diamonds.get();
    addChild(diamonds);
    // The labels already show the right amounts; these calls also fit them to kMoneyWidth, which
    // create() alone does not do.
    updateCoin();
    updateDiamond();

    // The remaining time is asked for once here; afterwards the countdown lives in remaining_, in
    // seconds.
    remaining_ = static_cast<float>(GameHelp::getRewardBoxRemaining());
    if (remaining_ > 0.0f) {
        rewardReady_ = false;
        glow_->setVisible(false);
        rewardText_->setString(rewardTimeText(remaining_));
        schedule([this](float dt) { updateRewardTime(dt); }, 1.0f, kCountdown);
    } else {
        rewardReady();
    }

    // Must follow the button loop, since it hands roleBtn_ to the tutorial.
    checkGuide();
    showTip();
    auto keys = eng::KeyListener::create();
    keys->onKeyReleased = [this](eng::KeyCode key) { onKeyReleased(static_cast<int>(key)); };
    addKeyListener(keys);
    return ui.ok();
}

// The cast drops the fraction, so 59.9 seconds left is formatted as 59.
std::string ChooseLevelMenuLayer::rewardTimeText(float remaining) { return formatCountdown(static_cast<int>(remaining)); }

void ChooseLevelMenuLayer::rewardReady() {
    rewardReady_ = true;
    glow_->setVisible(true);
    // An earlier spin is stopped first, so a repeated call does not stack two rotations. 1080
    // degrees in one second makes three full turns.
    glow_->stopAllActionsByTag(kGlowSpin);
    eng::Action* spin = glow_->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 1080.0f)));
    if (spin) spin->setTag(kGlowSpin);
    rewardText_->setString("Receive");
}

void ChooseLevelMenuLayer::startCountdown() {
    // init() schedules under the same key, so a timer that is still running is left alone and time
    // is not counted twice.
    if (!isScheduled(kCountdown)) schedule([this](float dt) { updateRewardTime(dt); }, 1.0f, kCountdown);
}

void ChooseLevelMenuLayer::updateRewardTime(float dt) {
    remaining_ -= dt;
    rewardText_->setString(rewardTimeText(remaining_));
    // The last tick can overshoot: with 0.4 left and a dt of 1.0, remaining_ becomes -0.6. The
    // text just written for it is replaced by rewardReady() within the same call.
    if (remaining_ <= 0.0f) {
        unschedule(kCountdown);
        rewardReady();
    }
}

void ChooseLevelMenuLayer::clickRewardBtn() {
    // While the box is still filling, a tap only shows the tip and leaves the timer as it is.
    if (!rewardReady_) {
        clickSound();
        TipLayer::show("tip_str_[6]", 12);
        return;
    }
    GameSound::getInstance()->playEffect("sound/open_coin_box.mp3", false);
    int coins = GameHelp::openRewardBox();
    remaining_ = static_cast<float>(GameHelp::kRewardBoxInterval);
    rewardText_->setString(rewardTimeText(remaining_));
    startCountdown();
    // Sends further taps to the tip branch until updateRewardTime() reaches zero again.
    rewardReady_ = false;
    glow_->stopAllActionsByTag(kGlowSpin);
    glow_->setVisible(false);
    OpenBoxLayer::showCoinBox(coins);
}

void ChooseLevelMenuLayer::clickSetBtn() {
    clickSound();
    progress::openMenuScreen(progress::MenuScreen::Settings);
}
void ChooseLevelMenuLayer::clickAddBtn() {
    clickSound();
    progress::openMenuScreen(progress::MenuScreen::Shop);
}
void ChooseLevelMenuLayer::clickRoleBtn() {
    clickSound();
    progress::openMenuScreen(progress::MenuScreen::Roles);
}
void ChooseLevelMenuLayer::clickPetBtn() {
    clickSound();
    progress::openMenuScreen(progress::MenuScreen::Pets);
}
void ChooseLevelMenuLayer::clickAchieveBtn() {
    clickSound();
    progress::openMenuScreen(progress::MenuScreen::Achievements);
}
void ChooseLevelMenuLayer::clickLotteryBtn() {
    clickSound();
    progress::openMenuScreen(progress::MenuScreen::Lottery);
}
// Opens the item guide; the shop screen itself is opened by clickAddBtn().
void ChooseLevelMenuLayer::clickShopBtn() {
    clickSound();
    progress::openMenuScreen(progress::MenuScreen::ItemGuide);
}

void ChooseLevelMenuLayer::updateDiamond() {
    // The observers are registered before the labels exist, so a money event arriving that early
    // is ignored.
    if (!diamondLabel_) return;
    diamondLabel_->setString(progress::num(UserDataManager::getInstance().getDiamond()));
    progress::fitWidth(*diamondLabel_, kMoneyWidth);
}

void ChooseLevelMenuLayer::updateCoin() {
    if (!coinLabel_) return;
    coinLabel_->setString(progress::num(UserDataManager::getInstance().getCoin()));
    progress::fitWidth(*coinLabel_, kMoneyWidth);
}

void ChooseLevelMenuLayer::showTip() {
    if (!dots_[0] || !dots_[1] || !dots_[2] || !dots_[3]) return;  // the layout had no dots
    updateRoleAndPetTip();
    updateAchieveTip();
    updateLotteryTip();
}

void ChooseLevelMenuLayer::updateRoleAndPetTip() {
    // An unlock result of -1 counts as nothing to unlock. The role upgrade check is a plain yes or
    // no, while the pet one again uses -1 for none.
    dots_[0]->setVisible(GameHelp::getRoleUnlockEnable() != -1 || GameHelp::getRoleUpEnable());
    dots_[1]->setVisible(GameHelp::getPetUnlockEnable() != -1 || GameHelp::getPetUpEnable() != -1);
}

void ChooseLevelMenuLayer::updateAchieveTip() { dots_[2]->setVisible(GameHelp::getAchievementRewardEnable()); }

void ChooseLevelMenuLayer::updateLotteryTip() { dots_[3]->setVisible(UserDataManager::getInstance().getIsFreeLottery()); }

void ChooseLevelMenuLayer::checkGuide() {
    // Set only from init(), so the back key stays locked or free for as long as this layer lives.
    backLocked_ = UserDataManager::getInstance().getGuideStage() == 1;
    if (backLocked_ && roleBtn_)
        eng::NotificationCenter::getInstance().post(ev::kShowClickGuide, eng::Payload(roleBtn_->ptr()));
}

void ChooseLevelMenuLayer::clickGuideBtn(eng::Node* target) {
    // The event carries whichever node the tutorial had highlighted, so a target other than the
    // role button is left to other observers.
    if (target && target == roleBtn_) clickRoleBtn();
}

void ChooseLevelMenuLayer::onKeyReleased(int key) {
    if (key != static_cast<int>(eng::KeyCode::Back) || backLocked_) return;
    eng::NotificationCenter::getInstance().post(ev::kClickBackBtn);
}

// Tag 110, for example, gives dots_[2], the achievement dot; a tag outside 108 to 111 gives null.
eng::Node* ChooseLevelMenuLayer::getRedDot(int tag) const { return tag >= 108 && tag <= 111 ? dots_[tag - 108] : nullptr; }

const std::string& ChooseLevelMenuLayer::getCoinText() const { return coinLabel_ ? coinLabel_->getString() : kEmpty; }
const std::string& ChooseLevelMenuLayer::getDiamondText() const { return diamondLabel_ ? diamondLabel_->getString() : kEmpty; }
const std::string& ChooseLevelMenuLayer::getRewardText() const { return rewardText_ ? rewardText_->getString() : kEmpty; }
