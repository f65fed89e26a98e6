#pragma once
// The wheel of eight rewards. One draw a day is free; later draws cost
// diamonds, a step more with every draw ever made. The wheel spins for
// 4.5 s and stops on the drawn segment; the reward is granted and saved and
// shown on top. The first five draws of a player's life land on fixed
// segments, later ones by weighted chance from the game's generator.

#include <memory>

#include "engine/scene/Layer.h"
#include "game/data/LotteryData.h"

namespace eng { class CharMapLabel; class SkeletonAnimation; class Sprite; }
namespace eng::ui { class Button; class Widget; }

class LotteryLayer : public eng::Layer {
public:
    static constexpr float kStartTime = 2.0f;
    static constexpr float kLoopTime = 2.0f;
    static constexpr float kStopTime = 0.5f;
    static constexpr float kSpinTime = kStartTime + kLoopTime + kStopTime;
    // The reward the equipment segment turns into once every piece is owned.
    static constexpr int kOwnedAllRewardId = 6003;
    static constexpr int kOwnedAllCount = 5;

    static std::shared_ptr<LotteryLayer> create();

    void initlotteryData();
    void setRewardInfo();
    void clickLotteryBtn(eng::ui::Widget* sender, int type);
    void clickBackBtn();
    void freeLottery();
    void lottery();
    int getLotteryPos() const;
    int randomPos() const;
    void getReward();

    // The angle of the spin's last leg from segment `prev` (0: the wheel as
    // built) to `pos`, clockwise in degrees.
    static float finalAngle(int prev, int pos);
    // Grants `count` of reward `id` and tells the screens that show it.
    static void grant(int id, int count);
    // "icon/item_%d.png" for items, "icon/equ_%d_1.png" for equipment.
    static std::string getRewardNameById(int id);

    bool isReady() const { return ready_; }
    int getCurrentSegment() const { return current_; }
    const LotterySegment& getSegment(int k) const { return data_.segment(k); }
    int getPrice() const;
    eng::Node* getWheel() const { return wheel_; }
    eng::Sprite* getSegmentIcon(int k) const;
    eng::ui::Button* getDrawButton() const { return draw_; }
    eng::ui::Button* getBackButton() const { return back_; }
    eng::Node* getFreeCaption() const { return freeCaption_; }
    eng::Node* getPriceCaption() const { return priceCaption_; }
    eng::Node* getCurrencyMark() const { return mark_; }
    eng::CharMapLabel* getPriceLabel() const { return price_; }

    void onExit() override;

private:
    bool init();
    // Grants the drawn segment's prize, counts the draw and saves; false
    // with no draw to settle.
    bool settleDraw();
    void showPrice();
    void spinOver();
    void marquee(const char* animation);

    LotteryData data_;
    eng::Node* wheel_ = nullptr;
    eng::ui::Button* draw_ = nullptr;
    eng::ui::Button* back_ = nullptr;
    eng::Node* freeCaption_ = nullptr;
    eng::Node* priceCaption_ = nullptr;
    eng::Node* mark_ = nullptr;
    eng::CharMapLabel* price_ = nullptr;
    eng::SkeletonAnimation* marquee_ = nullptr;
    int current_ = 0;
    bool ready_ = false;
};
