#pragma once
// What a lottery draw won: the reward's picture and count over a burst of
// light, and a button that closes it.

#include <memory>

#include "engine/scene/Layer.h"

namespace eng::ui { class Button; }

class LotteryRewardLayer : public eng::Layer {
public:
    static std::shared_ptr<LotteryRewardLayer> create(int rewardId, int count);
    LotteryRewardLayer(int rewardId, int count) : rewardId_(rewardId), count_(count) {}

    void clickConfirmBtn();

    int getRewardId() const { return rewardId_; }
    int getCount() const { return count_; }
    bool isRewardShown() const { return shown_; }
    eng::ui::Button* getConfirmButton() const { return confirm_; }

private:
    bool init();
    void showReward();

    int rewardId_;
    int count_;
    bool shown_ = false;
    eng::ui::Button* confirm_ = nullptr;
};
