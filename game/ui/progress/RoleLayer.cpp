/*
 * Builds the heroine gallery from its layout, fills it for the page in view and carries out
 * purchases and guided taps. init looks up the widgets, adds the pages and shows page 0. After
 * that an arrow turns pager_, the page view reports the turn, and pageViewEvent calls showPage,
 * which leaves level, attack and price to setRoleInfo. Page and heroine are tied by id = kFirstId
 * + page throughout. Purchases change UserDataManager first, then redraw and post events. The
 * guide runs over NotificationCenter: checkGuide starts it and clickGuideBtn answers it.
 */
#include "game/ui/progress/RoleLayer.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/FindByTag.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSkeletonCache.h"
#include "game/core/GameSound.h"
#include "game/data/UserDataManager.h"
#include "game/ui/MaskLayer.h"
#include "game/ui/progress/ProgressHelpers.h"
#include "game/ui/progress/TipLayer.h"

namespace {

// The stage stored once the gallery's part of the tutorial is done. checkGuide starts the guide at
// stages 0 and 1 only, so from here on the gallery opens without it.
constexpr int kGuideStageAfterGallery = 2;
constexpr int kLevelGuideTarget = 2;
// A full attack bar stands for 200 damage a shot.
constexpr float kFullAttack = 200.0f;

std::string idText(int id) { return std::to_string(id); }

// The id goes into the key in brackets: 1001 reads the text under "role_des_[1001]".
std::string description(int id) {
    return UserDataManager::getInstance().getStringTextByKey("role_des_[" + idText(id) + "]");
}

}  // namespace

std::shared_ptr<RoleLayer> RoleLayer::create() {
    auto layer = eng::make<RoleLayer>();
    layer->init();
    return layer;
}

RoleLayer::~RoleLayer() = default;

// The observer set in checkGuide captures this, so it must go when the layer leaves the scene; a
// later guide event could otherwise call into a destroyed layer.
void RoleLayer::onExit() {
    removeNotification();
    eng::Layer::onExit();
}

void RoleLayer::removeNotification() { eng::NotificationCenter::getInstance().removeAllObservers(this); }

// The order matters. The mask is added before the layout, the widget pointers are set before
// setRoleInfo and showPage write through them, and the page view is found before addPages fills
// it. The guide comes last because it posts the unlock button.
bool RoleLayer::init() {
    addChild(MaskLayer::create(200));
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("role_layer.csb");
    addChild(ui.root());

    description_ = &ui.require<eng::ui::Text>(103);
    description_->setString(description(kFirstId));
    close_ = &ui.require<eng::ui::Button>(kCloseBtnTag);
    pager_.left = &ui.require<eng::ui::Button>(108);
    pager_.right = &ui.require<eng::ui::Button>(109);
    pager_.last = kPages - 1;
    unlock_.button = &ui.require<eng::ui::Button>(kUnlockAndUpBtnTag);
    gallery::onEnded(*close_, [this] { clickCloseBtn(); });
    gallery::onEnded(*pager_.left, [this] { clickLeftArrBtn(); });
    gallery::onEnded(*pager_.right, [this] { clickRightArrBtn(); });
    gallery::onEnded(*unlock_.button, [this] { clickUnlockAndUpBtn(); });

    picture_ = &ui.require<eng::Sprite>(100);
    level_ = &ui.require<eng::ui::TextBMFont>(101);
    attackBar_ = &ui.require<eng::ui::LoadingBar>(102);
    attack_ = &ui.require<eng::ui::TextBMFont>(104);
    indicator_ = &ui.require(105);
    unlock_.caption = &ui.require<eng::Sprite>(111);
    unlock_.upPrice = &ui.require<eng::ui::TextBMFont>(112);
    name_ = &ui.require<eng::Sprite>(114);
    unlock_.icon = &ui.require<eng::Sprite>(115);
    unlock_.addUnlockPrice(*ui.root());
    setRoleInfo(kFirstId);

    pager_.view = &ui.require<eng::ui::PageView>(113);
    pager_.view->setTouchEnabled(false);
    pager_.view->addEventListener([this](eng::ui::Widget* sender, int type) { pageViewEvent(sender, type); });
    addPages();
    showPage(0);

    checkGuide();
    return ui.ok();
}

void RoleLayer::addPages() {
    UserDataManager& save = UserDataManager::getInstance();
    // A page is added for every i, locked or not, so that page index i keeps matching id kFirstId
    // + i.
    for (int i = 0; i < kPages; ++i) {
        int id = kFirstId + i;
        auto page = eng::ui::Layout::create();
        eng::Vec2 at(200.0f, i == 1 ? 200.0f : 220.0f);
        auto figure = eng::SkeletonAnimation::createWithData(GameSkeletonCache::getInstance()->getUIRoleDataById(id));
        figure->setTag(kFigureTag);
        figure->setPosition(at);
        // Drawn large: she is what the page is about.
        constexpr float kFigureBoost = 1.5f;
        // The first two figures come out at 0.55 * 1.5 = 0.825, the third at 0.65 * 1.5 = 0.975.
        figure->setScale((i == 2 ? 0.65f : 0.55f) * kFigureBoost);
        if (figure->hasData()) figure->setSkin("1");
        page->addChild(figure);
        if (!save.isPrincessLocked(id)) {
            // Only an unlocked heroine flies from the start; a locked one gets this animation from
            // playUnlockEffect.
            figure->setAnimation(0, "fly", true);
        } else {
            auto lock = eng::Sprite::create("role_layer/role_unlock.png");
            lock->setTag(kLockTag);
            lock->setPosition(at);
            // A quarter turn a second, repeated without end: one full turn takes four seconds. The
            // lock's tag lets playUnlockEffect find and remove it.
            lock->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 90.0f)));
            page->addChild(lock);
        }
        pager_.view->addPage(page);
    }
}

// Redraws what a purchase can change, so clickUnlockAndUpBtn calls it again after paying. The
// level is shared by the heroines, while attack and unlock price are looked up by id.
void RoleLayer::setRoleInfo(int id) {
    UserDataManager& save = UserDataManager::getInstance();
    int level = save.getPrincessLv();
    level_->setString(progress::num(level));
    int attack = save.getPrincessAttackById(id);
    // The bar takes a percentage: an attack of 50 gives 50 / 200 * 100 = 25.
    attackBar_->setPercent(static_cast<float>(attack) / kFullAttack * 100.0f);
    attack_->setString(progress::num(attack));
    // The lock is checked before the level, so a locked heroine shows her diamond price even when
    // the shared level is already at its maximum.
    if (save.isPrincessLocked(id)) {
        unlock_.showLocked(save.getPrincessPrice(id), "role_layer/unlock_role_text.png", 243.0f);
    } else if (level < gallery::kMaxLevel) {
        unlock_.showUpgrade(save.getPrincessUpPrice(), -1.0f);
    } else {
        unlock_.showMax();
    }
}

void RoleLayer::showPage(int page) {
    int id = kFirstId + page;
    // The indicator moves 30 per page: x is 334, 364 and 394 for pages 0, 1 and 2.
    indicator_->setPositionX(334.0f + 30.0f * static_cast<float>(page));
    picture_->setSpriteFrame("role_layer/little_" + idText(id) + ".png");
    description_->setString(description(id));
    setRoleInfo(id);
    name_->setSpriteFrame("role_layer/role_name_" + idText(id) + ".png");
    pager_.updateArrows();
}

// turned() is called before pager_.page is read, and the page's details are redrawn here, not in
// the arrow handlers, which only ask for the turn.
void RoleLayer::pageViewEvent(eng::ui::Widget*, int type) {
    if (type != static_cast<int>(eng::ui::PageView::EventType::Turning)) return;
    pager_.turned();
    showPage(pager_.page);
}

void RoleLayer::clickLeftArrBtn() { pager_.turn(-1); }

void RoleLayer::clickRightArrBtn() { pager_.turn(+1); }

void RoleLayer::clickCloseBtn() {
    gallery::clickSound();
    eng::NotificationCenter::getInstance().post(ev::kClickBackBtn);
}

void RoleLayer::clickUnlockAndUpBtn() {
    // While buttonOn is false the tap is dropped before any price is read, so nothing is spent and
    // no event is posted.
    if (!pager_.buttonOn) return;
    UserDataManager& save = UserDataManager::getInstance();
    auto& nc = eng::NotificationCenter::getInstance();
    const int id = getCurrentId();
    if (save.isPrincessLocked(id)) {
        int price = save.getPrincessPrice(id);
        if (save.getDiamond() < price) {
            gallery::clickSound();
            gallery::openShop();
        } else {
            // The price is handed over as a negative amount. Paying, unlocking and saving come
            // before the redraw, so setRoleInfo already finds her unlocked and offers the upgrade.
            save.setDiamond(-price);
            save.unlockPrincess(id);
            save.saveUserData();
            setRoleInfo(id);
            nc.post(ev::kUpdateDiamond);
            playUnlockEffect();
            GameSound::getInstance()->playEffect("sound/unlock.mp3", false);
        }
    } else if (save.getPrincessLv() < gallery::kMaxLevel) {
        int price = save.getPrincessUpPrice();
        if (save.getCoin() < price) {
            gallery::clickSound();
            // While the tutorial leads on to the close button a tip on top
            // would be closed in the gallery's place.
            if (!guiding_) TipLayer::show("tip_str_[4]");
        } else {
            // The price was read before this line and so belongs to the old level. setPrincessLv
            // takes the new level itself, whereas setCoin takes the change.
            save.setPrincessLv(save.getPrincessLv() + 1);
            save.setCoin(-price);
            setRoleInfo(id);
            nc.post(ev::kUpdateCoin);
            playUpgradeEffect();
            GameSound::getInstance()->playEffect("sound/level_up.mp3", false);
            // Any first upgrade ends this stage, also one tapped without the guide. The stage is
            // set before saveUserData below, so level, coins and stage go into the same save.
            if (save.getGuideStage() < kGuideStageAfterGallery) {
                save.setGuideStage(kGuideStageAfterGallery);
                guideToClose();
            }
            save.saveUserData();
        }
    }
    // Posted after a refused or maxed-out tap as well, not just after a purchase.
    nc.post(ev::kUpdateRoleAndPetTip);
}

void RoleLayer::playUpgradeEffect() {
    static const char* const kFiles[3] = {"particles/upgrade_1.plist", "particles/upgrade_2.plist",
                                          "particles/upgrade_3.plist"};
    if (eng::Node* page = pager_.view->getPage(static_cast<size_t>(pager_.page))) gallery::playBursts(*page, {200.0f, 150.0f}, kFiles, 1.0f);
}

void RoleLayer::playUnlockEffect() {
    static const char* const kFiles[3] = {"particles/unlock_1.plist", "particles/unlock_2.plist",
                                          "particles/unlock_3.plist"};
    // The effect belongs to the page in view, so the figure and lock are looked up by tag there;
    // each is skipped if not found.
    eng::Node* page = pager_.view->getPage(static_cast<size_t>(pager_.page));
    if (!page) return;
    if (auto* figure = eng::ui::findChildByTag<eng::SkeletonAnimation>(page, kFigureTag))
        figure->setAnimation(0, "fly", true);
    if (eng::Node* lock = eng::ui::findChildByTag(page, kLockTag)) lock->removeFromParent();
    gallery::playBursts(*page, {200.0f, 200.0f}, kFiles, 3.0f);
}

void RoleLayer::checkGuide() {
    int stage = UserDataManager::getInstance().getGuideStage();
    if (stage != 0 && stage != 1) return;
    eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
    // The observer is in place before the guide is asked for, so an answer sent at once is not
    // lost.
    nc.addObserver(this, ev::kClickGuideBtn, [this](const eng::Payload& p) { clickGuideBtn(p.node()); });
    nc.post(ev::kShowClickGuide, eng::Payload(unlock_.button->ptr()));
}

void RoleLayer::guideToClose() {
    // One pointer at a time: a second guide on the same button would leave
    // the first one's touch panel behind.
    if (closeGuided_) return;
    closeGuided_ = true;
    eng::NotificationCenter::getInstance().post(ev::kShowClickGuide, eng::Payload(close_->ptr()));
}

void RoleLayer::clickGuideBtn(eng::Node* target) {
    if (!target) return;
    // The guided tap runs the same code as a real one. guiding_ is true only during that call and
    // keeps the too-few-coins tip away.
    if (target == unlock_.button) {
        guiding_ = true;
        clickUnlockAndUpBtn();
        guiding_ = false;
        // Leads on to the close button whether or not the upgrade was paid for. After a first
        // upgrade clickUnlockAndUpBtn has already done this, and closeGuided_ makes the second
        // call do nothing.
        guideToClose();
    } else if (target == close_) {
        clickCloseBtn();
        eng::NotificationCenter::getInstance().post(ev::kShowClickLevelGuide, eng::Payload(kLevelGuideTarget));
        // Needed when no upgrade took place: clickUnlockAndUpBtn then left the stage below 2, and
        // the gallery's guide would start again at the next opening.
        UserDataManager::getInstance().setGuideStage(kGuideStageAfterGallery);
        removeNotification();
    }
}
