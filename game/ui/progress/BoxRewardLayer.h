#pragma once
// What a box held: after the reward box or a chapter chest has opened, this
// pop-up names the prize ("+1200" coins, "+100" diamonds) with its icon, so
// the moment has an end the player sees. Posted with "popLayer"; its OK
// button posts "clickBackBtn". Layout "box_reward_layer.csb": 100 title,
// 101 prize icon, 102 amount (bitmap font), 103 OK button, 104 the line
// saying where the prize went.

#include <memory>
#include <string>

#include "engine/scene/Layer.h"

class BoxRewardLayer : public eng::Layer {
public:
    enum class Prize { Coins, Diamonds };
    static constexpr int kOkTag = 103;
    static constexpr float kBurstScale = 0.5f;  // of the light behind the icon

    static std::shared_ptr<BoxRewardLayer> create(Prize prize, int amount);
    // Builds one and posts it on "popLayer".
    static void show(Prize prize, int amount);

    Prize getPrize() const { return prize_; }
    int getAmount() const { return amount_; }
    void clickOkBtn();

private:
    bool init(Prize prize, int amount);
    static void showPrize(eng::Node& icon, eng::Node& amount);
    Prize prize_ = Prize::Coins;
    int amount_ = 0;
};
