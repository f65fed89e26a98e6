/*
 * Builds a five-page pet gallery from a layout and repaints the details of the page in view. An
 * arrow click asks the pager to turn; the page view's Turning event then leads to showPage, which
 * reads the pet from the save. The button spends currency, stores the result, and repaints through
 * the same two methods that showPage uses. Hatching switches the arrows and the button off until
 * its animation completes. Widgets are bound before pages are added and the first page is shown,
 * since those steps use the stored pointers.
 */
#include "game/ui/progress/PetLayer.h"

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/FindByTag.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSkeletonCache.h"
#include "game/core/GameSound.h"
#include "game/data/UserDataManager.h"
#include "game/store/CallJniUtil.h"
#include "game/ui/MaskLayer.h"
#include "game/ui/progress/ProgressHelpers.h"
#include "game/ui/progress/TipLayer.h"

namespace {

std::string idText(int id) { return std::to_string(id); }

// Builds a text key from the id: 2001 looks up "pet_des_[2001]".
std::string description(int id) {
    return UserDataManager::getInstance().getStringTextByKey("pet_des_[" + idText(id) + "]");
}

}  // namespace

std::shared_ptr<PetLayer> PetLayer::create() {
    auto layer = eng::make<PetLayer>();
    layer->init();
    return layer;
}

int PetLayer::levelOf(int id) const { return UserDataManager::getInstance().getPetLv(id); }

bool PetLayer::init() {
    addChild(MaskLayer::create(200));
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("pet_layer.csb");
    // The widget pointers kept below belong to this tree; as a child of the layer it lives on
    // after the local `ui` is gone.
    addChild(ui.root());

    close_ = &ui.require<eng::ui::Button>(200);
    pager_.left = &ui.require<eng::ui::Button>(201);
    pager_.right = &ui.require<eng::ui::Button>(202);
    // Pages count from 0, so with five pages the last index is 4.
    pager_.last = kPages - 1;
    unlock_.button = &ui.require<eng::ui::Button>(203);
    gallery::onEnded(*close_, [this] { clickCloseBtn(); });
    gallery::onEnded(*pager_.left, [this] { clickLeftArrBtn(); });
    gallery::onEnded(*pager_.right, [this] { clickRightArrBtn(); });
    gallery::onEnded(*unlock_.button, [this] { clickUnlockAndUpBtn(); });

    indicator_ = &ui.require(204);
    // Tags of the two columns interleave: row 0 takes 205 and 206, row 1 takes 207 and 208, row 2
    // takes 209 and 210. The markers run separately from 124 to 126.
    for (int i = 0; i < 3; ++i) {
        current_[i] = &ui.require<eng::ui::TextBMFont>(205 + 2 * i);
        next_[i] = &ui.require<eng::ui::TextBMFont>(206 + 2 * i);
        markers_[i] = &ui.require(124 + i);
    }
    description_ = &ui.require<eng::ui::Text>(211);
    unlock_.upPrice = &ui.require<eng::ui::TextBMFont>(212);
    unlock_.caption = &ui.require<eng::Sprite>(213);
    name_ = &ui.require<eng::Sprite>(215);
    unlock_.icon = &ui.require<eng::Sprite>(216);
    unlock_.addUnlockPrice(*ui.root());

    pager_.view = &ui.require<eng::ui::PageView>(214);
    // With swipes off, page changes start from the arrow handlers, whose pager carries the
    // arrowsOn flag that hatching clears.
    pager_.view->setTouchEnabled(false);
    pager_.view->addEventListener([this](eng::ui::Widget* sender, int type) { pageViewEvent(sender, type); });
    addPages();
    // The first page is filled directly instead of waiting for a Turning event.
    showPage(0);
    return ui.ok();
}

void PetLayer::addPages() {
    UserDataManager& save = UserDataManager::getInstance();
    for (int i = 0; i < kPages; ++i) {
        int id = kFirstId + i;
        auto page = eng::ui::Layout::create();
        auto egg = eng::SkeletonAnimation::createWithData(GameSkeletonCache::getInstance()->getEggSkeletonData());
        // The figures share one tag; getFigure tells them apart by searching inside a single page.
        egg->setTag(kFigureTag);
        egg->setPosition(190.0f, 200.0f);
        // The skin is named after the id, so page 2 wears "2003". A figure without skeleton data
        // has no skins to choose from.
        if (egg->hasData()) egg->setSkin(idText(id));
        egg->setAnimation(0, save.isPetLocked(id) ? "egg_idle" : "pet_idle", true);
        page->addChild(egg);
        pager_.view->addPage(page);
    }
}

// Expects a page from 0 to kPages - 1, with pager_.page already set to it, because updateArrows
// works from the pager's own state. The indicator moves 15 units a page: page 2 puts it at 336 +
// 30 = 366.
void PetLayer::showPage(int page) {
    int id = kFirstId + page;
    int level = levelOf(id);
    indicator_->setPositionX(336.0f + 15.0f * static_cast<float>(page));
    description_->setString(description(id));
    setUnlockAndUpBtn(id, level);
    updatePetData(id, level);
    name_->setSpriteFrame("role_layer/pet_name_" + idText(id) + ".png");
    pager_.updateArrows();
}

// The lock is tested first, so `level` has no effect on a locked pet. An upgrade is priced by the
// level being left, not the one being reached.
void PetLayer::setUnlockAndUpBtn(int id, int level) {
    UserDataManager& save = UserDataManager::getInstance();
    if (save.isPetLocked(id)) {
        unlock_.showLocked(save.getPetPrice(id), "role_layer/unlock_pet_text.png", 247.0f);
    } else if (level < gallery::kMaxLevel) {
        unlock_.showUpgrade(tables::petUpPrice(level), 247.0f);
    } else {
        unlock_.showMax();
    }
}

// The level arrives as an argument but the attack is read from the save, so a purchase must be
// stored before this is called. With attack 30 and growth 5 the next column shows 35. At the top
// level that column keeps its old text and is hidden with its markers.
void PetLayer::updatePetData(int id, int level) {
    UserDataManager& save = UserDataManager::getInstance();
    int attack = save.getPetAttack(id);
    int grow = save.getPetAttackGrow(id);
    bool hasNext = level < gallery::kMaxLevel;
    if (hasNext) {
        next_[0]->setString(progress::num(level + 1));
        next_[1]->setString(progress::num(attack + grow));
        next_[2]->setString(progress::num(tables::petAttackRange(id, level + 1)));
    }
    for (int i = 0; i < 3; ++i) {
        next_[i]->setVisible(hasNext);
        markers_[i]->setVisible(hasNext);
    }
    // A locked pet has zeros as its current values, while the next column filled above stays as a
    // preview.
    if (save.isPetLocked(id)) {
        for (auto* text : current_) text->setString("0");
        return;
    }
    current_[0]->setString(progress::num(level));
    current_[1]->setString(progress::num(attack));
    current_[2]->setString(progress::num(tables::petAttackRange(id, level)));
}

void PetLayer::pageViewEvent(eng::ui::Widget*, int type) {
    if (type != static_cast<int>(eng::ui::PageView::EventType::Turning)) return;
    // The pager must take in the turn first, because the next line reads its page.
    pager_.turned();
    showPage(pager_.page);
}

void PetLayer::clickLeftArrBtn() { pager_.turn(-1); }

void PetLayer::clickRightArrBtn() { pager_.turn(+1); }

void PetLayer::clickCloseBtn() {
    gallery::clickSound();
    eng::NotificationCenter::getInstance().post(ev::kClickBackBtn);
}

// Ignored while a hatching runs. Otherwise the lock state picks the currency: diamonds to unlock,
// coins to upgrade. Too few diamonds open the shop, too few coins only show a tip, and a pet at
// the top level buys nothing.
void PetLayer::clickUnlockAndUpBtn() {
    if (!pager_.buttonOn) return;
    UserDataManager& save = UserDataManager::getInstance();
    auto& nc = eng::NotificationCenter::getInstance();
    const int id = getCurrentId();
    if (save.isPetLocked(id)) {
        int price = save.getPetPrice(id);
        if (save.getDiamond() < price) {
            gallery::clickSound();
            gallery::openShop();
        } else {
            // The setter is given the change, a negative amount, rather than the new balance;
            // setCoin below works the same way.
            save.setDiamond(-price);
            save.unlockPet(id);
            save.saveUserData();
            // A newly hatched pet is shown at level 1. The save is already updated, so the button
            // leaves its locked look.
            setUnlockAndUpBtn(id, 1);
            updatePetData(id, 1);
            nc.post(ev::kUpdateDiamond);
            playUnlockEffect();
            GameSound::getInstance()->playEffect("sound/unlock.mp3", false);
        }
    } else if (int level = levelOf(id); level < gallery::kMaxLevel) {
        // The price is taken before the level is raised; afterwards the same lookup would give the
        // next step's price.
        int price = tables::petUpPrice(level);
        if (save.getCoin() < price) {
            gallery::clickSound();
            TipLayer::show("tip_str_[4]");
        } else {
            save.setPetLv(id, level + 1);
            save.setCoin(-price);
            save.saveUserData();
            setUnlockAndUpBtn(id, level + 1);
            updatePetData(id, level + 1);
            nc.post(ev::kUpdateCoin);
            playUpgradeEffect();
            GameSound::getInstance()->playEffect("sound/level_up.mp3", false);
            CallJniUtil::sendAddProperty("upgrade_pet_level", 1);
        }
    }
    // Posted on each path past the guard, even when nothing was bought.
    nc.post(ev::kUpdateRoleAndPetTip);
}

void PetLayer::playUpgradeEffect() {
    static const char* const kFiles[3] = {"particles/upgrade_1.plist", "particles/upgrade_2.plist",
                                          "particles/upgrade_3.plist"};
    // The bursts are placed in the page's own coordinates and belong to the page in view.
    if (eng::Node* page = pager_.view->getPage(static_cast<size_t>(pager_.page)))
        gallery::playBursts(*page, {200.0f, 150.0f}, kFiles, 1.0f);
}

void PetLayer::playUnlockEffect() {
    eng::SkeletonAnimation* egg = getFigure(pager_.page);
    if (!egg || !egg->hasData()) return;  // nothing to hatch on screen
    // Without a hatching the gallery must not wait for its end.
    if (!egg->setAnimation(0, "unlock", false)) {
        egg->setAnimation(0, "pet_idle", true);
        return;
    }
    // Queued on the same track, so the idle loop begins when the hatching ends.
    egg->addAnimation(0, "pet_idle", true);
    // The hatching spills over the page's edges: no clipping, no neighbours.
    pager_.arrowsOn = false;
    pager_.buttonOn = false;
    pager_.view->setClippingEnabled(false);
    // On the first or last page one of these indices is out of range; getFigure returns null for
    // it and it is skipped.
    for (int p : {pager_.page - 1, pager_.page + 1})
        if (eng::SkeletonAnimation* other = getFigure(p)) other->setVisible(false);
    // The idle loop reports completions too, so the name is checked to react to the hatching
    // alone.
    egg->setCompleteListener([this](std::string_view animation, int) {
        if (animation == "unlock") unlockEffectOver();
    });
}

// Undoes what playUnlockEffect changed. It relies on pager_.page being the same page as at the
// start, which is why the arrows are off meanwhile; otherwise the wrong neighbours would be shown
// again.
void PetLayer::unlockEffectOver() {
    pager_.view->setClippingEnabled(true);
    pager_.arrowsOn = true;
    pager_.buttonOn = true;
    for (int p : {pager_.page - 1, pager_.page + 1})
        if (eng::SkeletonAnimation* other = getFigure(p)) other->setVisible(true);
}

// Returns null for a page out of range or before the page view is bound, so callers can pass
// neighbouring indices unchecked.
eng::SkeletonAnimation* PetLayer::getFigure(int page) const {
    if (page < 0 || page >= kPages || !pager_.view) return nullptr;
    return eng::ui::findChildByTag<eng::SkeletonAnimation>(pager_.view->getPage(static_cast<size_t>(page)), kFigureTag);
}

eng::ui::TextBMFont* PetLayer::getValueText(int row, bool next) const {
    if (row < 0 || row > 2) return nullptr;
    return next ? next_[row] : current_[row];
}

eng::Node* PetLayer::getNextMarker(int row) const { return row >= 0 && row <= 2 ? markers_[row] : nullptr; }
