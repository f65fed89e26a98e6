#pragma once
// What the heroine and pet galleries share: buttons that act on touch
// ended, the one button that unlocks with diamonds or upgrades with coins
// (with its caption, currency icon and prices), the particle bursts, and
// the way to the diamond shop.

#include <functional>
#include <string>

#include "engine/core/Geometry.h"

namespace eng { class CharMapLabel; class Node; class Sprite; }
namespace eng::ui { class Button; class PageView; class TextBMFont; }

namespace gallery {

inline constexpr int kMaxLevel = 10;

void clickSound();
// Calls `action` when a touch on the button ends on it.
void onEnded(eng::ui::Button& button, std::function<void()> action);

// Opens the diamond shop on top, through the menu bar's route to it, so a
// shortage of diamonds always lands in the same place.
void openShop();

// The unlock or upgrade button with what is written on and beside it.
struct UnlockButton {
    eng::ui::Button* button = nullptr;
    eng::Sprite* caption = nullptr;
    eng::Sprite* icon = nullptr;             // diamond or coin
    eng::ui::TextBMFont* upPrice = nullptr;  // coins of the next level
    eng::CharMapLabel* unlockPrice = nullptr;

    // Adds the character-map price of an unlock to `parent`.
    void addUnlockPrice(eng::Node& parent);

    // Still locked: the diamond price, an enabled button.
    void showLocked(int price, const std::string& captionPicture, float captionY);
    // Owned below the top level: the coin price of the next one. A negative
    // captionY leaves the caption's height as it is.
    void showUpgrade(int price, float captionY);
    // Owned at the top level: the max caption, a disabled button.
    void showMax();

private:
    void showOwned();
    // Icon and coin price side by side, centred under the button.
    void centre();
};

// Pages turned only by the two arrows. Between an arrow tap and the end of
// the turn both the arrows and the page's button are ignored, so a double
// tap turns one page and nothing acts on a page half in view.
struct Pager {
    eng::ui::PageView* view = nullptr;
    eng::ui::Button* left = nullptr;
    eng::ui::Button* right = nullptr;
    int page = 0;
    int last = 0;
    bool arrowsOn = true;
    bool buttonOn = true;

    // Starts turning by `step` (-1 or +1); false when ignored.
    bool turn(int step);
    // The turn is over: taps count again and the arrows follow the page.
    void turned();
    void updateArrows();
};

// Short-lived particle holders on a gallery page.
void playBursts(eng::Node& page, eng::Vec2 at, const char* const files[3], float life);

}  // namespace gallery
