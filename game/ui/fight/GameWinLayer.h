#pragma once
// The screen after a won level: banks the run, records progress and stars
// (with the first-time three-star bonus), counts the coins up, and leads
// back to the level map.

#include <memory>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"

class GameWinLayer : public eng::Layer {
public:
    static std::shared_ptr<GameWinLayer> create();

    void setStarNum(int totalEnemies);
    void showScore(float dt);
    void clickNextBtn();
    void clickCloseBtn();
    void createMaskLayer();

    // Stars for k kills of T with the run's three ratios.
    static int starsFor(int kills, int totalEnemies);

    int getStars() const { return stars_; }
    int getShownScore() const { return shownScore_; }
    int getScoreStep() const { return scoreStep_; }
    bool isCloseShown() const { return closeBtn_ && closeBtn_->isVisible(); }
    std::string scoreString() const;
    std::string diamondString() const;
    std::string starRewardString() const;
    bool isCounting() const;

private:
    bool init();
    void startCountUp();

    eng::ui::TextBMFont* scoreText_ = nullptr;
    eng::ui::Button* closeBtn_ = nullptr;
    eng::ui::TextBMFont* diamondText_ = nullptr;
    eng::ui::TextBMFont* starRewardText_ = nullptr;
    eng::Sprite* starRewardPic_ = nullptr;
    int shownScore_ = 0;
    int scoreStep_ = 1;
    int stars_ = 0;
    bool countStarted_ = false;
    bool leaving_ = false;
};
