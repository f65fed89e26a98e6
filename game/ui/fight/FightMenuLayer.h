#pragma once
// The heads-up display over the fight: the run's coins, the kill bar with
// its three stars, the level-time bar with the boss and little-boss marks,
// the energy bar with the rampage button, and the pause, shield and skill
// buttons with their stock counts. It keeps g_GameInfo.killCount, which
// decides the stars when the level is won.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

class FightMenuLayer : public eng::Layer {
public:
    static std::shared_ptr<FightMenuLayer> create();
    ~FightMenuLayer() override;

    // Set-up by the fight scene. The time bar runs from "fightStart" (the
    // tutorial's from "guideStopOver"), when the script's clock starts.
    void setGameTime(float seconds);
    void setStarPos(int totalEnemies);
    void setBossHeard(int bossId);
    void setLittleBossIcon(float seconds);

    void clickPauseBtn();
    // The pause screen over the HUD with the whole game held.
    void openPause();
    void clickShieldBtn();
    void clickSkillBtn();
    void clickEnergyBtn();

    void updateCoin();
    void getClover(eng::Node* heroine);
    void addEnergy();
    void killEnemy();
    void buyShield();
    void buySkill();
    void littleBossAppear();
    void littleBossDie();
    void stopMove();
    void startMove();
    void fightStart();
    void guideShield();
    void clickGuideBtn(eng::Node* widget);

    float getEnergyShown() const { return energyShown_; }
    float getEnergyTarget() const { return energyTarget_; }
    float getElapsed() const { return elapsed_; }
    bool isTimeRunning() const;
    bool isStarLit(int i) const { return starLit_[static_cast<size_t>(i)]; }
    bool hasSparkle() const { return sparkle_ != nullptr; }
    float getKillPercent() const { return killBar_ ? killBar_->getPercent() : 0.0f; }
    float getTimePercent() const { return timeBar_ ? timeBar_->getPercent() : 0.0f; }
    eng::ui::Button* getShieldBtn() const { return shieldBtn_; }
    eng::Sprite* getBossHead() const { return bossHead_; }
    eng::Sprite* getLittleBossIcon() const { return littleBossIcon_; }
    eng::Sprite* getTimeMarker() const { return timeMarker_; }
    const std::string& shieldLabelText() const { return shieldText_; }
    const std::string& skillLabelText() const { return skillText_; }

    // --- staying out of her way ---------------------------------------------
    // Where the heroine's and her pets' figures are drawn (HUD space = the
    // screen), asked once a frame; a control under any of them fades to
    // kFadedOpacity and comes back when they have left. Looks only.
    using FlyerAreas = std::function<void(std::vector<eng::Rect>&)>;
    void setFlyerAreas(FlyerAreas source) { flyerAreas_ = std::move(source); }
    static eng::Rect heroineArea(eng::Vec2 centre) { return {centre.x - 80, centre.y - 75, 160, 170}; }
    static eng::Rect petArea(eng::Vec2 centre) { return {centre.x - 50, centre.y - 50, 100, 100}; }
    // The boxes of the controls (HUD space), each with the nodes that fade with it.
    struct Control {
        eng::Rect box;
        std::vector<eng::Node*> nodes;
    };
    const std::vector<Control>& controls() const { return controls_; }
    static constexpr uint8_t kFadedOpacity = 110;

    static constexpr float kTimeBarWidth = 332.0f;
    static constexpr float kKillBarWidth = 317.0f;
    static constexpr int kShieldItem = 6010;
    static constexpr int kSkillItem = 6008;
    static constexpr int kCloverItem = 6009;

private:
    bool covered() const;
    bool init();
    void timeStep(float dt);
    void energyStep(float dt);
    void fadeStep();
    void setShieldLabel(int n);
    void setSkillLabel(int n);
    static void openBuyDialog(int itemId, int price);

    eng::ui::LoadingBar* killBar_ = nullptr;
    eng::ui::LoadingBar* timeBar_ = nullptr;
    eng::Sprite* bossHead_ = nullptr;
    eng::Sprite* littleBossIcon_ = nullptr;
    eng::Sprite* timeMarker_ = nullptr;
    eng::ui::LoadingBar* energyBar_ = nullptr;
    eng::ui::TextBMFont* coinText_ = nullptr;
    std::shared_ptr<eng::CharMapLabel> shieldNumLabel_;
    std::shared_ptr<eng::CharMapLabel> skillNumLabel_;
    eng::ui::Button* shieldBtn_ = nullptr;
    eng::ui::Button* skillBtn_ = nullptr;
    std::array<eng::Sprite*, 3> stars_{};
    eng::NodePtr sparkle_;
    eng::NodePtr root_;
    std::shared_ptr<eng::KeyListener> keys_;
    std::string shieldText_;
    std::string skillText_;

    float energyShown_ = 0.0f;
    float energyTarget_ = 0.0f;
    float elapsed_ = 0.0f;
    float totalTime_ = 0.0f;
    int totalEnemies_ = 0;
    std::array<bool, 3> starLit_{};
    bool littleBossPresent_ = false;
    bool shieldBtnEnabled_ = true;
    FlyerAreas flyerAreas_;
    std::vector<Control> controls_;
    std::vector<eng::Rect> flyers_;
};
