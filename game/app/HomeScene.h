#pragma once
// The home screen: its layer, the loading layer on the first visit, music.

#include <memory>

#include "engine/scene/Scene.h"

class HomeScene : public eng::Scene {
public:
    static std::shared_ptr<HomeScene> create();

private:
    void init();
};
