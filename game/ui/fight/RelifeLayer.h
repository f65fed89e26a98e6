#pragma once
// Offered when the heroine has died and the player holds a revive item:
// spend one to fly on, or give up and end the run.

#include <memory>

#include "engine/scene/Layer.h"

class RelifeLayer : public eng::Layer {
public:
    static constexpr int kReviveItem = 6004;
    static std::shared_ptr<RelifeLayer> create();

    void clickConfirmBtn();
    void clickCancelBtn();
    void createMaskLayer();
    const std::string& countText() const { return countText_; }

private:
    bool init();
    std::string countText_;
};
