#pragma once
// The home screen: background, the animated title figure, the three
// heroines, and the play button once loading is over. The back key offers
// to quit.

#include <memory>

#include "engine/scene/Layer.h"

namespace eng { class KeyListener; }

class HomeLayer : public eng::Layer {
public:
    static std::shared_ptr<HomeLayer> create();
    ~HomeLayer() override;

    void loadingOver();
    void clickPlayBtn();
    // Tag of the play button, for tools and tests.
    static constexpr int kPlayButtonTag = 10;

private:
    void init();
    void addPlayButton();
    void onKeyReleased(int key);

    std::shared_ptr<eng::KeyListener> keys_;
    bool playPressed_ = false;
};
