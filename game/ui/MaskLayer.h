#pragma once
// The dimming mask under pop-ups: a black full-screen colour layer that
// claims and swallows every touch, so nothing below reacts while it is up.

#include <cstdint>
#include <memory>

#include "engine/scene/LayerColor.h"

class MaskLayer : public eng::LayerColor {
public:
    explicit MaskLayer(uint8_t alpha);
    static std::shared_ptr<MaskLayer> create(uint8_t alpha);
};
