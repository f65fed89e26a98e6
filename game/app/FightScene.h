#pragma once
// A fight: background, the fight layer, the HUD, the tutorial overlay while
// the tutorial runs, and the pop-up stack. Shakes when the heroine dies and
// then revives her or ends the run.

#include <functional>
#include <memory>

#include "engine/scene/Scene.h"
#include "game/app/FightRun.h"
#include "game/app/PopupStack.h"

class FightLayer;
class FightMenuLayer;

class FightScene : public eng::Scene {
public:
    // The fight of g_GameInfo.levelId with the saved heroine, pets and
    // equipment (under the session's --loadout, if any).
    static std::shared_ptr<FightScene> create();
    // The same with a loadout given by hand (tests, tools).
    static std::shared_ptr<FightScene> create(const FightLoadout& loadout);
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

    // A player built by `make` (the built-in player, game/devtools) takes
    // the finger for this fight (a player already there is replaced by the
    // fresh one, whose finger goes down anew).
    using PlayerFactory = std::function<eng::NodePtr(std::shared_ptr<FightLayer>)>;
    void attachAutoPlayer(const PlayerFactory& make);
    // Takes the built-in player off (its finger stays where it was until a
    // new touch begins).
    void detachAutoPlayer();
    bool hasAutoPlayer() const { return autoPlayer_ != nullptr; }
    // The win or lose screen has been added: the run is banked and saved.
    bool isResultShown() const { return resultShown_; }
    // The run's numbers as they were when it ended, before the result
    // screen's banking bonus (valid once isResultShown).
    const FightRunResult& getRunResult() const { return runResult_; }

    // Told once a run has ended and its result screen is up (the run
    // report keeps the numbers); one observer for the program.
    using RunObserver = std::function<void(const FightScene&)>;
    static void setRunObserver(RunObserver observer);

    void onEnter() override;
    void onExit() override;

    // Scales of the death shake, 0.07 s each.
    static constexpr float kShakeStep = 0.07f;
    static constexpr int kResultOrder = 9999;

private:
    void init(const FightLoadout& loadout);
    void afterShake();
    void runEnded(bool won);

    std::shared_ptr<FightLayer> fightLayer_;
    std::shared_ptr<FightMenuLayer> menu_;
    std::shared_ptr<eng::Node> autoPlayer_;
    bool resultShown_ = false;
    FightRunResult runResult_;
    int clockHook_ = 0;
    PopupStack popups_;
};
