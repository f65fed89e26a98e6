#pragma once
// Five achievements of five tiers each. A tier is collected once its
// counter (highest level, heroine level, kills, best pet level, stars)
// reaches the tier's target; it pays diamonds, one tier per collection,
// while an animation plays over a touch blocker.

#include <array>
#include <memory>

#include "engine/scene/Layer.h"

namespace eng { class CharMapLabel; class Sprite; }
namespace eng::ui { class Button; class LoadingBar; class Text; class TextBMFont; }

class AchievementLayer : public eng::Layer {
public:
    static constexpr int kTypes = 5;
    static constexpr int kTiers = 5;
    static constexpr int kBlockerTag = 9999;

    struct Row {
        eng::Node* root = nullptr;
        eng::Sprite* icon = nullptr;
        eng::Sprite* title = nullptr;
        eng::ui::Text* description = nullptr;
        eng::ui::Button* receive = nullptr;       // gone once all tiers are collected
        eng::ui::TextBMFont* reward = nullptr;    // likewise
        eng::ui::LoadingBar* bar = nullptr;
        eng::ui::TextBMFont* progress = nullptr;
        eng::Node* decoration = nullptr;          // likewise
        eng::Sprite* finished = nullptr;          // the mark of a finished achievement
    };

    static std::shared_ptr<AchievementLayer> create();

    void createAchieveNode(int type);
    void updateAchieveNode(int type);
    // The counter an achievement measures; 0 for any other type.
    static int getCurCounter(int type);
    int getCurAchieveNum(int type) const { return getCurCounter(type); }
    // The current tier's target is reached (never for a finished one).
    static bool checkAchieveComplete(int type);
    void clickReceiveBtn(eng::Node* sender, int type);
    void clickCloseBtn();
    void showGetReward(int type, int tier);

    const Row& getRow(int type) const { return rows_[static_cast<size_t>(type)]; }
    const std::string& getDiamondText() const;
    bool isBlocked() const { return getChildByTag(kBlockerTag) != nullptr; }

private:
    bool init();
    void rewardShown(eng::Node* animation);

    eng::Node* panel_ = nullptr;
    eng::CharMapLabel* diamonds_ = nullptr;
    std::array<Row, kTypes> rows_{};
};
