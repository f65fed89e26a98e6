#pragma once
// The home screen: background, the animated title figure, the three
// heroines, and the play button once loading is over. The back key offers
// to quit. Play leads on at once, or, while the content behind the home
// screen is still coming (the browser build), once it is in.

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
    // Tag of the loading bar Play shows while the content is coming.
    static constexpr int kContentWaitTag = 11;

private:
    void init();
    void addPlayButton();
    void leaveForPlay();
    void onKeyReleased(int key);

    std::shared_ptr<eng::KeyListener> keys_;
    bool playPressed_ = false;
};
