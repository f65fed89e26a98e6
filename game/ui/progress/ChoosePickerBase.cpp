/*
 * Builds and runs the list that the loadout pickers have in common. A derived picker calls
 * initPicker(), which loads the frame and calls back into buildRow() for each row, then selects
 * the row named by initialSelection(). Row helpers store raw pointers to nodes owned by the scene
 * tree, so a helper that removes such a node must also clear its pointer in Row. Taps arrive by
 * row index and end in select(), clickUpBtn() or choose(), the last two supplied by the derived
 * class.
 */
#include "game/ui/progress/ChoosePickerBase.h"

#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/Text.h"
#include "engine/ui/FindByTag.h"
#include "engine/ui/ListView.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSound.h"
#include "game/ui/MaskLayer.h"
#include "game/ui/progress/ProgressHelpers.h"

namespace {
void clickSound() { GameSound::getInstance()->playEffect("sound/click_btn.mp3", false); }
// Tells a tap from a scroll: the finger may move up to 10 units on each axis. From (100, 200) to
// (108, 195) is a tap, to (100, 215) is not.
bool tapped(eng::Vec2 from, eng::Vec2 to) { return std::fabs(to.x - from.x) <= 10.0f && std::fabs(to.y - from.y) <= 10.0f; }
}  // namespace

ChoosePickerBase::~ChoosePickerBase() = default;

// Calls virtual methods of the derived picker, so it has to run after construction, from that
// picker's init().
bool ChoosePickerBase::initPicker(const std::string& title, int count, float boxWidth) {
    boxWidth_ = boxWidth;
    addChild(MaskLayer::create(200));
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("common_choose_layer.csb");
    addChild(ui.root());
    ui.require<eng::ui::Button>(101).addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) clickCloseBtn();
    });
    list_ = &ui.require<eng::ui::ListView>(102);
    list_->setScrollBarEnabled(false);
    choose_ = &ui.require<eng::ui::Button>(103);
    choose_->addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) clickChooseBtn();
    });
    // An empty title keeps the picture that the layout already has.
    if (!title.empty()) ui.require<eng::Sprite>(104).setSpriteFrame(title);

    // All rows exist before the first is built, so the Row references handed to buildRow() stay
    // valid while the loop runs.
    rows_.assign(static_cast<size_t>(count), Row{});
    for (int i = 0; i < count; ++i) buildRow(i, rows_[static_cast<size_t>(i)]);
    // An index outside the list, such as -1, leaves selected_ at -1 and draws no box.
    if (int first = initialSelection(); first >= 0 && first < count) select(first);
    return ui.ok();
}

eng::Node* ChoosePickerBase::addRowLayout(const std::string& layout, eng::Vec2 at, Row& row) {
    auto panel = eng::ui::Layout::create();
    panel->setContentSize({520.0f, 180.0f});
    eng::NodePtr item = eng::ui::LayoutReader::createNode(layout);
    item->setPosition(at);
    panel->addChild(item);
    row.bg = eng::ui::findByTag<eng::ui::ImageView>(item.get(), 100);
    // The row's pieces sit one level down, in the node holding the
    // background; everything dressed or added later goes beside them.
    row.root = row.bg && row.bg->getParent() ? row.bg->getParent() : item.get();
    // Leaves room for the selection box, which select() adds at -1: above the background, below
    // the row's other pieces.
    if (row.bg) row.bg->setLocalZOrder(-2);
    row.up = eng::ui::findByTag<eng::Sprite>(row.root, 107);
    if (list_) list_->pushBackCustomItem(panel);
    return row.root;
}

void ChoosePickerBase::enableRowTap(Row& row, int index) {
    if (!row.bg) return;
    // Replaces the layout's tag 100, so the background can no longer be found by that tag; later
    // code uses row.bg.
    row.bg->setTag(index);
    row.bg->setTouchEnabled(true);
    // Rows sit in a scrolling list: let the list see the drag too.
    row.bg->setSwallowTouches(false);
    // Captures the index rather than the Row, so the listener does not depend on where the vector
    // keeps its elements.
    row.bg->addTouchEventListener([this, index](eng::ui::Widget* w, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended && tapped(w->getTouchBeganPosition(), w->getTouchEndPosition()))
            clickBgBtn(index);
    });
}

void ChoosePickerBase::enableUpTap(Row& row, int index) {
    eng::Sprite* up = row.up;
    if (!up) return;
    auto listener = eng::TouchListener::create();
    // Keeps a touch on the upgrade button from also selecting the row beneath it.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [up](const eng::Touch& t) {
        const eng::Node* item = up->getParent();
        // The bounding box is in the parent's coordinates, so the touch is converted to that space
        // first. A hidden button does not take the touch.
        return item && up->isVisible() && up->getBoundingBox().containsPoint(item->convertToNodeSpace(t.getLocation()));
    };
    listener->onTouchEnded = [this, index](const eng::Touch& t) {
        if (progress::isTap(t)) clickUpBtn(index);
    };
    up->addTouchListener(listener);
}

eng::CharMapLabel* ChoosePickerBase::addPriceLabel(eng::Sprite& up, int price) {
    auto label = eng::CharMapLabel::create(progress::num(price), "bmfont/unlock_price.png", 21, 32, '0');
    label->setPosition(80.0f, 30.0f);
    label->setExtraKerning(-3.0f);
    up.addChild(label);
    return label.get();
}

eng::CharMapLabel* ChoosePickerBase::addLevelLabel(eng::Node& item, int level) {
    auto label = eng::CharMapLabel::create(progress::num(level), "bmfont/choose_layer_lv_num.png", 19, 24, '0');
    label->setExtraKerning(-3.0f);
    // Anchored at its left edge, so going from 9 to 10 widens the number to the right only.
    label->setAnchorPoint({0.0f, 0.5f});
    label->setPosition(-30.0f, -25.0f);
    item.addChild(label);
    return label.get();
}

void ChoosePickerBase::showMax(Row& row) {
    if (!row.up) return;
    // The price label is a child of the button and goes with it, so row.price is cleared at once;
    // callers test it before writing a new price.
    row.up->removeAllChildren();
    row.price = nullptr;
    row.up->setSpriteFrame("common/max_text.png");
}

void ChoosePickerBase::playBurst(Row& row) {
    if (!row.root) return;
    // Each burst gets its own holder, which removes itself after one second, so quick upgrades in
    // a row do not cut each other short.
    auto holder = eng::Node::create();
    holder->setPosition(-177.0f, 0.0f);
    for (const char* file : {"particles/upgrade_icon_1.plist", "particles/upgrade_icon_2.plist"})
        if (auto burst = eng::ParticleSystem::create(file)) holder->addChild(burst);
    holder->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::RemoveSelf::create()));
    row.root->addChild(holder, 10);
}

// Does nothing by default, for pickers whose rows look the same whether selected or not.
void ChoosePickerBase::markSelected(int, bool) {}

void ChoosePickerBase::select(int index) {
    if (index < 0 || index >= static_cast<int>(rows_.size())) return;
    // The old box and the old row's look go before the new ones are set. Selecting the same row
    // again therefore ends with one box and the row still marked.
    if (box_) box_->removeFromParent();
    if (selected_ >= 0) markSelected(selected_, false);
    Row& row = rows_[static_cast<size_t>(index)];
    auto box = eng::ui::ImageView::create("common/select_box.png");
    box->setScale9Enabled(true);
    box->setCapInsets({150.0f, 0.0f, 50.0f, 50.0f});
    box->setContentSize({boxWidth_, 173.0f});
    box_ = box;
    if (row.root) row.root->addChild(box, -1);
    selected_ = index;
    markSelected(index, true);
}

void ChoosePickerBase::clickBgBtn(int index) {
    clickSound();
    select(index);
}

void ChoosePickerBase::clickCloseBtn() {
    clickSound();
    eng::NotificationCenter::getInstance().post(ev::kClickBackBtn);
}

// What choosing means, and whether the picker closes afterwards, is left to the derived choose().
void ChoosePickerBase::clickChooseBtn() {
    clickSound();
    choose();
}

// This and the getters below answer null for an index outside the list, and also for a row that
// lacks the piece, such as the upgrade button of a locked row.
eng::Node* ChoosePickerBase::getItem(int index) const {
    return index >= 0 && index < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(index)].root : nullptr;
}
eng::Sprite* ChoosePickerBase::getUpButton(int index) const {
    return index >= 0 && index < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(index)].up : nullptr;
}
eng::CharMapLabel* ChoosePickerBase::getPriceLabel(int index) const {
    return index >= 0 && index < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(index)].price : nullptr;
}
eng::CharMapLabel* ChoosePickerBase::getLevelLabel(int index) const {
    return index >= 0 && index < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(index)].level : nullptr;
}

// Strips the row of the pieces that do not fit its state. Pieces are looked up among the direct
// children of item, so item must be the node returned by addRowLayout().
bool ChoosePickerBase::dressOwnedOrLocked(eng::Node* item, Row& row, bool locked, const std::string& icon,
                                          const std::string& namePicture) {
    auto remove = [item](int tag) {
        if (eng::Node* n = eng::ui::findChildByTag(item, tag)) n->removeFromParent();
    };
    auto* frame = eng::ui::findChildByTag<eng::Sprite>(item, 101);
    auto* head = eng::ui::findChildByTag<eng::Sprite>(item, 102);
    if (locked) {
        if (frame) frame->setSpriteFrame("common/head_frame2.png");
        if (head) {
            head->setSpriteFrame("common/lock.png");
            head->setPositionY(-2.0f);
        }
        if (auto* text = eng::ui::findChildByTag<eng::ui::Text>(item, 105)) text->setString("Locked");
        for (int tag : {103, 106, 107, 108}) remove(tag);
        // The upgrade button, tag 107, was just removed, so the pointer must not be kept.
        row.up = nullptr;
        return false;
    }
    remove(105);
    remove(110);  // the locked row's "unlock it in the gallery" hint
    if (head) head->setSpriteFrame(icon);
    if (auto* name = eng::ui::findChildByTag<eng::Sprite>(item, 106)) name->setSpriteFrame(namePicture);
    return true;
}

// Needs row.id set beforehand, as it becomes the button's tag. With a maximum of 10, level 9 gets
// a price and a tap listener, while level 10 gets the max picture and no listener.
void ChoosePickerBase::addLevelAndUpgrade(eng::Node& item, Row& row, int index, int level, int maxLevel, int price) {
    row.level = addLevelLabel(item, level);
    if (!row.up) return;
    if (level < maxLevel) {
        row.up->setTag(row.id);
        row.price = addPriceLabel(*row.up, price);
        enableUpTap(row, index);
    } else {
        showMax(row);
    }
}
