/*
 * Fills the picker's rows with equipment 8001 to 8005; a row's index plus 8001 is its id, and
 * several methods rely on that. buildRow() sets a row up, showLook() draws what depends on the
 * level, and showUpgradePrice() draws the button of an unlocked piece. clickUpBtn() first unlocks
 * a piece, and on later taps upgrades it, changing the save data before it redraws the row and
 * posts events. choose() stores the selected piece as the one to fight with.
 */
#include "game/ui/progress/ChooseEquLayer.h"

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/FindByTag.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSound.h"
#include "game/data/StringTable.h"
#include "game/data/UserDataManager.h"
#include "game/ui/progress/ProgressHelpers.h"
#include "game/ui/progress/TipLayer.h"

std::shared_ptr<ChooseEquLayer> ChooseEquLayer::create() {
    auto layer = eng::make<ChooseEquLayer>();
    layer->init();
    return layer;
}

bool ChooseEquLayer::init() { return initPicker("prepare_layer/choose_equ_title.png", 5, 555.0f); }

// A saved id of 8003 selects row 2. An id outside the five gives -1, which choose() takes as
// nothing picked.
int ChooseEquLayer::initialSelection() const {
    int equ = UserDataManager::getInstance().getFightEquId();
    return equ >= 8001 && equ <= 8005 ? equ - 8001 : -1;
}

void ChooseEquLayer::showLook(Row& row, int level) {
    if (auto* icon = eng::ui::findChildByTag<eng::Sprite>(row.root, 102)) icon->setSpriteFrame(tables::equIcon(row.id, level));
    // Four levels make a tier, and the stars count the steps within it: level 4 is tier 1 with
    // three stars, level 5 tier 2 with none, level 12 tier 3 with three. The level must be at
    // least 1, as 0 would give -1 stars.
    int lit = (level - 1) % 4;
    lit_[row.id - 8001] = lit;
    tier_[row.id - 8001] = (level - 1) / 4 + 1;
    // The stars share a holder (their 107 is not the upgrade button's).
    eng::Sprite* first = eng::ui::findByTag<eng::Sprite>(row.root, 106);
    eng::Node* stars = first ? first->getParent() : nullptr;
    for (int k = 0; k < 3; ++k)
        if (auto* star = eng::ui::findChildByTag<eng::Sprite>(stars, 106 + k))
            star->setSpriteFrame(k < lit ? "prepare_layer/light_star.png" : "prepare_layer/dark_star.png");
    UserDataManager& save = UserDataManager::getInstance();
    int add = save.getEqumentAddNum(row.id);
    // With a base of 10 and 5 added per level, level 3 shows 25. Piece 8003 shows 1 at any level.
    // The second text gets the step alone.
    int value = row.id == 8003 ? 1 : save.getEqumentBaseNum(row.id) + level * add;
    std::string key = "equ_des_[" + std::to_string(row.id) + "]_";
    if (auto* text = eng::ui::findChildByTag<eng::ui::Text>(row.root, 104))
        text->setString(fillNumber(save.getStringTextByKey(key + "1"), value));
    if (auto* text = eng::ui::findChildByTag<eng::ui::Text>(row.root, 109))
        text->setString(fillNumber(save.getStringTextByKey(key + "2"), add));
}

// For unlocked pieces: swaps the button to a coin price, or to the maximum look from kMaxLevel on.
// The price comes from the same table lookup that clickUpBtn() charges by, so the two agree.
void ChooseEquLayer::showUpgradePrice(Row& row, int level) {
    if (!row.up) return;
    if (level >= kMaxLevel) {
        showMax(row);
        return;
    }
    if (auto* coin = eng::ui::findChildByTag<eng::Sprite>(row.up, 100)) coin->setSpriteFrame("common/coin_2.png");
    if (eng::Node* word = eng::ui::findChildByTag(row.up, 101)) word->setVisible(true);
    if (row.price) row.price->setString(progress::num(tables::equUpPrice(level)));
}

void ChooseEquLayer::buildRow(int index, Row& row) {
    UserDataManager& save = UserDataManager::getInstance();
    row.id = 8001 + index;
    eng::Node* item = addRowLayout("choose_equ_node.csb", {270.0f, 90.0f}, row);
    if (auto* name = eng::ui::findChildByTag<eng::Sprite>(item, 103))
        name->setSpriteFrame("prepare_layer/equ_name_" + std::to_string(row.id) + ".png");
    int level = save.getEquLv(row.id);
    // Anything below 1 is drawn as level 1, because the star and tier sums in showLook() need it.
    if (level < 1) level = 1;
    showLook(row, level);
    if (row.up) {
        row.up->setTag(row.id);
        // The label starts with the diamond price for unlocking; for a piece already unlocked, the
        // next line replaces it with the upgrade price.
        row.price = addPriceLabel(*row.up, save.getEqumentPrice(row.id));
        if (!save.isEquLocked(row.id)) showUpgradePrice(row, level);
        enableUpTap(row, index);
    }
    enableRowTap(row, index);
}

// An index outside the five rows answers 0, as does shownTier(), whose real tiers start at 1.
int ChooseEquLayer::litStars(int index) const { return index >= 0 && index < 5 ? lit_[index] : 0; }

int ChooseEquLayer::shownTier(int index) const { return index >= 0 && index < 5 ? tier_[index] : 0; }

void ChooseEquLayer::clickBgBtn(int index) {
    if (index == selected_) return;
    ChoosePickerBase::clickBgBtn(index);
}

void ChooseEquLayer::clickUpBtn(int index) {
    if (index < 0 || index >= static_cast<int>(rows_.size())) return;
    Row& row = rows_[static_cast<size_t>(index)];
    UserDataManager& save = UserDataManager::getInstance();
    auto& nc = eng::NotificationCenter::getInstance();
    // A locked piece takes this branch and returns, so one tap never both unlocks and upgrades.
    // Too few diamonds open the shop, while too few coins further down bring just a tip.
    if (save.isEquLocked(row.id)) {
        int price = save.getEqumentPrice(row.id);
        if (save.getDiamond() < price) {
            GameSound::getInstance()->playEffect("sound/click_btn.mp3", false);
            progress::openMenuScreen(progress::MenuScreen::Shop);
            return;
        }
        GameSound::getInstance()->playEffect("sound/unlock.mp3", false);
        save.setDiamond(-price);
        save.unlockEqu(row.id);
        save.saveUserData();
        // Unlocking leaves the level's look alone; just the button turns from diamonds to coins.
        showUpgradePrice(row, save.getEquLv(row.id));
        nc.post(ev::kUpdateDiamond);
        return;
    }
    int level = save.getEquLv(row.id);
    if (level >= kMaxLevel) return;
    int price = tables::equUpPrice(level);
    // A negative price stops the upgrade before anything changes; subtracting it would add coins.
    if (price < 0) return;
    if (save.getCoin() < price) {
        GameSound::getInstance()->playEffect("sound/click_btn.mp3", false);
        TipLayer::show("tip_str_[4]");
        return;
    }
    // The price was read at the old level and must not be looked up again after this call, or the
    // next step's price would be charged. The new level is read back below for the redraw: going
    // from 4 to 5 puts out all three stars and raises the tier.
    save.upgradeEquLv(row.id);
    save.setCoin(-price);
    save.saveUserData();
    int now = save.getEquLv(row.id);
    showUpgradePrice(row, now);
    showLook(row, now);
    playBurst(row);
    nc.post(ev::kUpdateCoin);
    nc.post(ev::kUpgrade, eng::Payload(3));
    GameSound::getInstance()->playEffect("sound/level_up.mp3", false);
}

void ChooseEquLayer::choose() {
    UserDataManager& save = UserDataManager::getInstance();
    auto& nc = eng::NotificationCenter::getInstance();
    // Nothing picked: leave as before, as the pet picker does.
    if (selected_ < 0) {
        nc.post(ev::kClickBackBtn);
        return;
    }
    int id = 8001 + selected_;
    // Returns without the back event, so the picker stays open for another choice.
    if (save.isEquLocked(id)) {
        TipLayer::show("tip_str_[9]");
        return;
    }
    // Stored before kChooseOver goes out, so an observer that reads the save finds the new piece.
    save.setFightEquId(id);
    nc.post(ev::kChooseOver, eng::Payload(3));
    nc.post(ev::kClickBackBtn);
}
