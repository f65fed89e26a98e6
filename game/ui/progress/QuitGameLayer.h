#pragma once
// "Leave the game?": OK ends the application, cancel closes the dialog.
// Added directly by the home screen and the level map (no mask).

#include <memory>

#include "engine/scene/Layer.h"

class QuitGameLayer : public eng::Layer {
public:
    static std::shared_ptr<QuitGameLayer> create();
    void clickOkBtn();
    void clickCancelBtn();

private:
    bool init();
};
