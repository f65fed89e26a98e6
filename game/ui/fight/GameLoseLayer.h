#pragma once
// The screen after a lost level: banks what the run picked up, reports the
// loss, and offers the map or another try.

#include <memory>

#include "engine/scene/Layer.h"

class GameLoseLayer : public eng::Layer {
public:
    static std::shared_ptr<GameLoseLayer> create();

    void clickRestartBtn();
    void clickCloseBtn();
    void clickMenuBtn();
    void createMaskLayer();

private:
    bool init();
    bool leaving_ = false;
};
