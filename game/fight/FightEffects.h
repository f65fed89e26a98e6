#pragma once
// The looks of the fight made in one place: skeleton figures, particle
// systems and frame animations. Gameplay only depends on when an effect
// ends, so every effect that gates play has a fixed length here; the
// pictures themselves come from the content caches when they are loaded.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace fighteffects {

// A figure playing `animation` (then `next` looping when given).
std::shared_ptr<eng::Node> makeFigure(const std::string& name, const std::string& animation, bool loop,
                                      const std::string& next = "");
// Switches a figure made above to another animation.
void playFigure(eng::Node* figure, const std::string& animation, bool loop, const std::string& next);
// A particle system from a particle file, emitting relative to its parent.
std::shared_ptr<eng::Node> makeParticles(const std::string& file);
// A sprite that plays frames 0..count-1 of `pattern` (one %d) once and
// removes itself.
std::shared_ptr<eng::Node> makeFrameAnimation(const char* pattern, int count, float delay, float scale);

// Lengths of the one-shot figures that gate play, in seconds.
inline constexpr float kReadyGoSeconds = 1.0f;
inline constexpr float kWinEffectSeconds = 1.5f;
inline constexpr float kBossWarningSeconds = 2.0f;
inline constexpr float kSkillSeconds = 2.0f;

// Adds a one-shot figure to `parent` at `pos`, calling `done` once when it
// completes. Returns the figure.
std::shared_ptr<eng::Node> playOnce(eng::Node* parent, const std::string& name, const std::string& animation,
                                    eng::Vec2 pos, int z, float seconds, std::function<void()> done);

}  // namespace fighteffects
