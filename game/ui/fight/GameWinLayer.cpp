/*
 * Settles a won level and plays its result screen in two stages. Creating the layer banks the run,
 * records the level as passed, saves and reports it, with the figures still hidden. The owner must
 * then call setStarNum, which works out the stars and the bonus and starts the star animation;
 * that animation's event or end starts the coin count, and the end of the count reveals the close
 * button.
 */
#include "game/ui/fight/GameWinLayer.h"

#include <algorithm>
#include <string>

#include "engine/director/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/LayoutRef.h"
#include "game/core/GameInfo.h"
#include "game/core/GameSkeletonCache.h"
#include "game/core/GameSound.h"
#include "game/core/Navigation.h"
#include "game/data/GameHelp.h"
#include "game/data/UserDataManager.h"
#include "game/store/CallJniUtil.h"
#include "game/ui/MaskLayer.h"
#include "game/ui/fight/ResultBank.h"

namespace {
constexpr const char* kCountKey = "showScore";
constexpr float kCountInterval = 0.02f;
constexpr int kStarBonusItem = 6002;
}  // namespace

std::shared_ptr<GameWinLayer> GameWinLayer::create() {
    auto layer = eng::make<GameWinLayer>();
    layer->init();
    return layer;
}

void GameWinLayer::createMaskLayer() { addChild(MaskLayer::create(200), -1); }

bool GameWinLayer::init() {
    createMaskLayer();
    if (auto light = eng::SkeletonAnimation::createWithData(GameSkeletonCache::getInstance()->getWinLightData())) {
        light->setPosition(370, 850);
        light->setAnimation(0, "animation", true);
        addChild(light);
    }
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("game_win_layer.csb");
    addChild(ui.root());
    auto& next = ui.require<eng::ui::Button>(100);
    closeBtn_ = &ui.require<eng::ui::Button>(101);
    scoreText_ = &ui.require<eng::ui::TextBMFont>(102);
    diamondText_ = &ui.require<eng::ui::TextBMFont>(103);
    starRewardText_ = &ui.require<eng::ui::TextBMFont>(104);
    eng::Node& badge = ui.require<eng::Node>(105);
    starRewardPic_ = &ui.require<eng::Sprite>(106);
    next.addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) clickNextBtn();
    });
    closeBtn_->addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) clickCloseBtn();
    });
    // These stay hidden until startCountUp shows the three texts; the close button waits longer,
    // until showScore has reached the total. The next button is not in the list and can be used
    // from the start.
    for (eng::Node* n : {static_cast<eng::Node*>(closeBtn_), static_cast<eng::Node*>(scoreText_),
                         static_cast<eng::Node*>(diamondText_), static_cast<eng::Node*>(starRewardText_)})
        n->setVisible(false);
    scoreText_->setString("0");
    shownScore_ = 0;

    resultbank::bankRun(&badge);
    diamondText_->setString("+" + std::to_string(g_GameInfo.runDiamond));

    UserDataManager& data = UserDataManager::getInstance();
    const int level = g_GameInfo.levelId;
    const std::string json = CallJniUtil::levelJson(level);
    if (level > 0) {
        // Replaying an earlier level must not lower the stored progress: with 12 stored, winning
        // level 5 changes nothing and sends no max_pass_level.
        if (data.getCompleteLevel() < level) {
            data.setCompleteLevel(level);
            CallJniUtil::sendEvent("max_pass_level", json);
        }
    } else {
        // The tutorial has no record of its own: level 0 is stored as level 1, here and for its
        // stars in setStarNum.
        data.setCompleteLevel(1);
        data.setGuideStage(1);
    }
    data.saveUserData();
    CallJniUtil::sendEvent("pass_level", json);
    return ui.ok();
}

// Reads the ratios from g_GameInfo at the time of the call, so the result belongs to the current
// run only.
int GameWinLayer::starsFor(int kills, int totalEnemies) {
    return GameHelp::getRunStars(kills, totalEnemies, g_GameInfo.starRatio1, g_GameInfo.starRatio2,
                                 g_GameInfo.starRatio3);
}

void GameWinLayer::setStarNum(int totalEnemies) {
    stars_ = starsFor(g_GameInfo.killCount, totalEnemies);
    UserDataManager& data = UserDataManager::getInstance();
    const int level = g_GameInfo.levelId;
    if (level > 0) {
        // The old count is read before the new one is stored, because the bonus depends on it.
        // With 2 stored and 3 now, 3 is written and the reward shows x1; on the next win the old
        // count is 3, so it shows x0 whatever the new result.
        const int prev = data.getLevelStarNum(level);
        // Only a better result is written, so a weaker replay keeps the earlier stars.
        if (prev < stars_) data.setLevelStarNum(level, stars_);
        if (prev == 3) {
            starRewardText_->setString("x0");
        } else if (stars_ == 3) {
            starRewardText_->setString("x1");
            data.setDiamond(data.getItemDataById(kStarBonusItem));
            data.saveUserData();
        } else {
            starRewardText_->setString("x0");
            starRewardPic_->setSpriteFrame("game_lose_layer/not_reached.png");
        }
    } else {
        data.setLevelStarNum(1, stars_);
    }

    auto starAnim = eng::SkeletonAnimation::createWithData(GameSkeletonCache::getInstance()->getWinStarData());
    if (starAnim) {
        starAnim->setPosition(360, 980);
        // Both listeners may fire for one animation; countStarted_ lets only the first of them
        // start the count.
        starAnim->setEventListener([this](std::string_view, std::string_view, int) { startCountUp(); });
        // Should the track carry no event, its end still lets the screen go on.
        starAnim->setCompleteListener([this](std::string_view, int) { startCountUp(); });
        // If the animation for this star count can't be set, neither listener would fire, so the
        // count starts directly.
        if (!starAnim->setAnimation(0, "win" + std::to_string(stars_), false)) startCountUp();
        addChild(starAnim);
    } else {
        startCountUp();
    }
    GameSound::getInstance()->playEffect("sound/game_win.mp3", false);
}

void GameWinLayer::startCountUp() {
    if (countStarted_) return;
    countStarted_ = true;
    scoreText_->setVisible(true);
    diamondText_->setVisible(true);
    starRewardText_->setVisible(true);
    // Larger sums count in tens to keep the wait short: 100 coins take 100 steps of 1, while 101
    // take 11 steps of 10.
    scoreStep_ = g_GameInfo.runCoin <= 100 ? 1 : 10;
    schedule([this](float dt) { showScore(dt); }, kCountInterval, kCountKey);
}

bool GameWinLayer::isCounting() const { return isScheduled(kCountKey); }

void GameWinLayer::showScore(float /*dt*/) {
    shownScore_ += scoreStep_;
    // The last step may pass the total and is cut back to it: for 101 coins, 110 becomes 101. With
    // no coins the first step already ends the count at 0.
    if (shownScore_ >= g_GameInfo.runCoin) {
        shownScore_ = g_GameInfo.runCoin;
        unschedule(kCountKey);
        closeBtn_->setVisible(true);
    }
    scoreText_->setString(std::to_string(shownScore_));
}

std::string GameWinLayer::scoreString() const { return scoreText_->getString(); }
std::string GameWinLayer::diamondString() const { return diamondText_->getString(); }
std::string GameWinLayer::starRewardString() const { return starRewardText_->getString(); }

void GameWinLayer::clickNextBtn() {
    GameSound::getInstance()->playEffect("sound/click_btn.mp3", false);
    // Both buttons end up here, so one flag covers them and a quick second tap can't navigate
    // twice.
    if (leaving_) return;
    leaving_ = true;
    nav::go(nav::Destination::Map);
}

void GameWinLayer::clickCloseBtn() { clickNextBtn(); }
