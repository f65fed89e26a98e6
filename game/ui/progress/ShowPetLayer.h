#pragma once
// The first pet hatching on the map after the tutorial: the egg plays its
// unlock, the pet idles, and after a moment the pop-up goes and the map
// points the player at level 3 ("showClickLevelGuide" 3). Added directly
// to the running scene by the map; the screen is blocked only once the
// egg has opened.

#include <memory>

#include "engine/scene/Layer.h"

class ShowPetLayer : public eng::Layer {
public:
    static std::shared_ptr<ShowPetLayer> create();

    // How long the hatched pet is shown before the pop-up goes.
    static constexpr float kShowTime = 1.5f;
    static constexpr int kGuideLevel = 3;

private:
    bool init();
    void unlocked();
    bool unlocked_ = false;
};
