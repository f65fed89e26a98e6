/*
 * Dresses and lays out the widgets that both galleries use. The show functions of the unlock
 * button change its pictures, prices and enabled state as a set, and pass over widgets that were
 * never assigned. The pager locks itself when a turn starts and stays locked until turned() is
 * called, which also brings the arrows up to date.
 */
#include "game/ui/progress/GalleryParts.h"

#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TextBMFont.h"
#include "game/core/GameSound.h"
#include "game/ui/progress/ProgressHelpers.h"

namespace gallery {

namespace {
constexpr float kCentreX = 360.0f;
// Left end and mid-height of the digits: the label is anchored at x 0, so longer prices grow to
// the right.
constexpr eng::Vec2 kUnlockPriceAt{333.0f, 283.0f};

// A mirrored node has a negative scale, hence the absolute value; the scale of its parents is not
// counted.
float shownWidth(const eng::Node& node) { return node.getContentSize().width * std::fabs(node.getScaleX()); }
}  // namespace

void clickSound() { GameSound::getInstance()->playEffect("sound/click_btn.mp3", false); }

void onEnded(eng::ui::Button& button, std::function<void()> action) {
    button.addTouchEventListener([action = std::move(action)](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) action();
    });
}

void openShop() { progress::openMenuScreen(progress::MenuScreen::Shop); }

void UnlockButton::addUnlockPrice(eng::Node& parent) {
    auto label = eng::CharMapLabel::create("0", "bmfont/unlock_price_2.png", 31, 44, '0');
    label->setPosition(kUnlockPriceAt);
    label->setAnchorPoint({0.0f, 0.5f});
    label->setExtraKerning(-5.0f);
    // Full-size digits would run into the caption under them.
    label->setScale(0.8f);
    unlockPrice = label.get();
    parent.addChild(label);
}

void UnlockButton::showLocked(int price, const std::string& captionPicture, float captionY) {
    if (unlockPrice) {
        unlockPrice->setString(progress::num(price));
        unlockPrice->setVisible(true);
    }
    // The picture is set before the width is read, so the diamond is what gets measured. Shown 40
    // wide, its centre lands at 333 - 20 - 4 = 309, which leaves a gap of 4 before the digits.
    if (icon) {
        icon->setSpriteFrame("common/diamond_3.png");
        icon->setVisible(true);
        // The diamond sits just left of the unlock price.
        icon->setPositionX(kUnlockPriceAt.x - shownWidth(*icon) * 0.5f - 4.0f);
    }
    if (upPrice) upPrice->setVisible(false);
    if (caption) {
        caption->setSpriteFrame(captionPicture);
        caption->setPositionY(captionY);
    }
    if (button) {
        button->loadTextures("common/btn_13.png", "common/btn_13.png", "common/btn_13.png");
        button->setEnabled(true);
        button->setGrey(false);
    }
}

void UnlockButton::showUpgrade(int price, float captionY) {
    if (icon) {
        icon->setSpriteFrame("common/coin_2.png");
        icon->setVisible(true);
    }
    if (upPrice) {
        upPrice->setString(progress::num(price));
        upPrice->setVisible(true);
    }
    if (caption) {
        caption->setSpriteFrame("role_layer/up_text.png");
        if (captionY >= 0.0f) caption->setPositionY(captionY);
    }
    if (button) {
        button->setEnabled(true);
        button->setGrey(false);
    }
    // Hides the diamond price left by showLocked(). Centring comes last because it measures the
    // new icon and text.
    showOwned();
    centre();
}

void UnlockButton::showMax() {
    if (icon) icon->setVisible(false);
    if (upPrice) upPrice->setVisible(false);
    if (caption) {
        caption->setSpriteFrame("common/max_text.png");
        caption->setPositionY(258.0f);
    }
    if (button) button->setEnabled(false);
    showOwned();
    if (button) button->setGrey(true);
}

void UnlockButton::showOwned() {
    if (unlockPrice) unlockPrice->setVisible(false);
    if (button) button->loadTextures("common/btn_8.png", "common/btn_8.png", "common/btn_8.png");
}

void UnlockButton::centre() {
    if (!icon || !upPrice) return;
    float iconWidth = shownWidth(*icon);
    float textWidth = shownWidth(*upPrice);
    // The summed width is cut to a whole number, then halved as an integer: 40 and 61 give 101 / 2
    // = 50, so the icon goes to 330 and the price to 379.5.
    float h = static_cast<float>(static_cast<int>(iconWidth + textWidth) / 2);
    upPrice->setAnchorPoint({0.5f, 0.5f});
    icon->setPositionX(kCentreX - h + iconWidth / 2.0f);
    upPrice->setPositionX(kCentreX + h - textWidth / 2.0f);
}

bool Pager::turn(int step) {
    // With last = 2, a step of +1 from page 2 gives 3 and is refused without a sound. An accepted
    // step changes `page` at once, before the scroll has finished.
    int next = page + step;
    if (!arrowsOn || next < 0 || next > last) return false;
    clickSound();
    page = next;
    if (view) view->scrollToPage(static_cast<size_t>(page));
    arrowsOn = false;
    buttonOn = false;
    return true;
}

void Pager::turned() {
    arrowsOn = true;
    buttonOn = true;
    updateArrows();
}

void Pager::updateArrows() {
    // A disabled arrow greys out, so the ends of the row read at a glance.
    if (left) {
        left->setEnabled(page > 0);
        left->setGrey(page <= 0);
    }
    if (right) {
        right->setEnabled(page < last);
        right->setGrey(page >= last);
    }
}

// `files` must hold three names, since the compiler does not check the length of an array
// parameter. Removing the holder after `life` seconds takes its bursts along; a file that yields
// no particle system is skipped.
void playBursts(eng::Node& page, eng::Vec2 at, const char* const files[3], float life) {
    auto holder = eng::Node::create();
    holder->setPosition(at);
    for (int i = 0; i < 3; ++i)
        if (auto burst = eng::ParticleSystem::create(files[i])) holder->addChild(burst);
    holder->runAction(eng::Sequence::create(eng::DelayTime::create(life), eng::RemoveSelf::create()));
    page.addChild(holder, 10);
}

}  // namespace gallery
