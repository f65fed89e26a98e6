#pragma once
// The looks of the fight's actors, in one place: pictures from sprite
// frames, frame animations, particle trails and sound effects. Missing art
// is logged once by name and left blank, so the fight plays the same with
// or without it (and headless tests need none).

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace actorart {

constexpr float kFrameDelay = 1.0f / 24.0f;

// The asset name a printf-style pattern gives for one or two numbers.
std::string frameName(const char* pattern, int a);
std::string frameName(const char* pattern, int a, int b);

// A picture showing a sprite frame; blank when the frame is missing.
std::shared_ptr<eng::Sprite> picture(const std::string& frame);

// Plays on `sprite` the frames `pattern` names for first..first+count-1,
// `delay` seconds each, once or forever. A missing frame keeps its slot, so
// the animation always lasts count x delay. `kind` patterns take the kind
// first ("bullet/bullet_%d_%d.png").
void playFrames(eng::Node& sprite, const char* pattern, int first, int count, float delay, bool forever);
void playKindFrames(eng::Node& sprite, const char* pattern, int kind, int first, int count, float delay,
                    bool forever);

// Removes `node` from its parent after `seconds`.
void removeAfter(eng::Node& node, float seconds);

// A particle system read from a particle file.
std::shared_ptr<eng::Node> particles(const std::string& file);

// A sound effect by name, through the fight's sound service.
void playEffect(const std::string& name);

}  // namespace actorart
