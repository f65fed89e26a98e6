#pragma once
// The logo, shown while the home screen's figures are parsed; then home.

#include <memory>

#include "engine/scene/Scene.h"

class LoadingScene : public eng::Scene {
public:
    static std::shared_ptr<LoadingScene> create();
    static constexpr float kLogoWait = 0.8f;
    static constexpr float kLogoFade = 0.5f;

private:
    void init();
};
