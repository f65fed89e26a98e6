#pragma once
// The looks of the fight made in one place: skeleton figures, particle
// systems and frame animations. Figures come from the shared skeleton
// cache; a figure whose art is missing still keeps time (a one-off
// animation completes on the next frame), so play goes on without art.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {
class SkeletonData;
}

namespace fighteffects {

using SkeletonDataPtr = std::shared_ptr<const eng::SkeletonData>;

// A figure playing `animation` (then `next` looping when given).
std::shared_ptr<eng::Node> makeFigure(const SkeletonDataPtr& data, const std::string& animation, bool loop,
                                      const std::string& next = "");
// Switches a figure to another animation (then `next` looping when given).
void playFigure(eng::Node* figure, const std::string& animation, bool loop, const std::string& next);
// A particle system from a particle file, emitting relative to its parent.
std::shared_ptr<eng::Node> makeParticles(const std::string& file);
// A sprite that plays frames 0..count-1 of `pattern` (one %d) once and
// removes itself.
std::shared_ptr<eng::Node> makeFrameAnimation(const char* pattern, int count, float delay, float scale);

// Adds a figure playing `animation` once to `parent` at `pos`; `done` runs
// once when its first pass completes. Returns the figure.
std::shared_ptr<eng::Node> playOnce(eng::Node* parent, const SkeletonDataPtr& data, const std::string& animation,
                                    eng::Vec2 pos, int z, bool loop, std::function<void()> done);

}  // namespace fighteffects
