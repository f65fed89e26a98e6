#pragma once
// The pause screen over the fight (the whole game is paused while it is up):
// continue, restart, back to the map, and the music and sound switches.

#include <memory>

#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "game/store/StorePause.h"

// It resumes the game on its way out, so a purchase made under it leaves
// the pause to it.
class PauseLayer : public eng::Layer, public PauseOwner {
public:
    static constexpr int kTag = 8101;
    static std::shared_ptr<PauseLayer> create();

    void setSoundBtnState();
    void clickConBtn();
    void clickRestartBtn();
    void clickBackBtn();
    void clickMusicBtn();
    void clickEffectBtn();
    void createMaskLayer();

private:
    bool init();
    eng::ui::Button* musicBtn_ = nullptr;
    eng::ui::Button* soundBtn_ = nullptr;
};
