#pragma once
// The bar over the level map: coins and diamonds, the buttons to the other
// screens with their red dots, the coin box that fills every 12 hours, and
// the back key (held while the tutorial points at the role button).

#include <memory>
#include <string>

#include "engine/scene/Layer.h"

namespace eng { class CharMapLabel; class KeyListener; }
namespace eng::ui { class Button; class Text; }

class ChooseLevelMenuLayer : public eng::Layer {
public:
    static std::shared_ptr<ChooseLevelMenuLayer> create();
    ~ChooseLevelMenuLayer() override;

    // Room for a money label on its plate, between the icon and the plate's end.
    static constexpr float kMoneyWidth = 148.0f;

    void clickSetBtn();
    void clickAddBtn();
    void clickRoleBtn();
    void clickPetBtn();
    void clickAchieveBtn();
    void clickLotteryBtn();
    void clickRewardBtn();
    void clickShopBtn();

    void updateDiamond();
    void updateCoin();
    void updateLotteryTip();
    void updateAchieveTip();
    void updateRoleAndPetTip();
    void clickGuideBtn(eng::Node* target);
    void updateRewardTime(float dt);
    void onKeyReleased(int key);

    // "hh:mm:ss" of a remaining time in seconds.
    static std::string rewardTimeText(float remaining);

    const std::string& getCoinText() const;
    eng::CharMapLabel* getCoinLabel() const { return coinLabel_; }
    eng::CharMapLabel* getDiamondLabel() const { return diamondLabel_; }
    const std::string& getDiamondText() const;
    const std::string& getRewardText() const;
    bool isRewardReady() const { return rewardReady_; }
    float getRemainingTime() const { return remaining_; }
    bool isBackKeyLocked() const { return backLocked_; }
    eng::Node* getRedDot(int tag) const;
    eng::Node* getGlow() const { return glow_; }
    eng::ui::Button* getRoleButton() const { return roleBtn_; }

private:
    bool init();
    void registerNotification();
    void checkGuide();
    void showTip();
    void startCountdown();
    void rewardReady();

    eng::CharMapLabel* coinLabel_ = nullptr;
    eng::CharMapLabel* diamondLabel_ = nullptr;
    eng::ui::Text* rewardText_ = nullptr;
    eng::Node* dots_[4] = {};
    eng::Node* glow_ = nullptr;
    eng::ui::Button* roleBtn_ = nullptr;
    float remaining_ = 0.0f;
    bool rewardReady_ = false;
    bool backLocked_ = false;
};
