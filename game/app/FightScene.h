#pragma once
// A fight: background, the fight layer, the HUD, the tutorial overlay while
// the tutorial runs, and the pop-up stack. Shakes when the heroine dies and
// then revives her or ends the run.

#include <memory>

#include "engine/scene/Scene.h"
#include "game/app/PopupStack.h"

class FightLayer;
class FightMenuLayer;

class FightScene : public eng::Scene {
public:
    // The fight of g_GameInfo.levelId with the saved heroine, pets and equipment.
    static std::shared_ptr<FightScene> create();
    ~FightScene() override;

    void addLayer(eng::NodePtr layer);
    void onClickBackBtn();
    void shakeScene();
    void gameOver();
    // The window went away: open the pause screen, unless the game is
    // already held or the run is over.
    void pauseForBackground();

    FightLayer* getFightLayer() const { return fightLayer_.get(); }
    FightMenuLayer* getMenuLayer() const { return menu_.get(); }
    const PopupStack& getPopups() const { return popups_; }

    // Scales of the death shake, 0.07 s each.
    static constexpr float kShakeStep = 0.07f;
    static constexpr int kResultOrder = 9999;

private:
    void init();
    void afterShake();
    void runEnded(bool won);

    std::shared_ptr<FightLayer> fightLayer_;
    std::shared_ptr<FightMenuLayer> menu_;
    bool resultShown_ = false;
    PopupStack popups_;
};
