#pragma once
// The skeleton figures of the fight's actors, behind the few calls they
// use. A figure whose skeleton data or animation is missing still keeps
// time: a one-off animation "completes" (and fires one event) on the next
// frame, so attacks driven by animation ends happen with or without art.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace eng {
class SkeletonData;
}

namespace actorfigure {

using SkeletonDataPtr = std::shared_ptr<const eng::SkeletonData>;

// A figure playing `animation` on track 0 (null data: an empty figure).
std::shared_ptr<eng::Node> make(const SkeletonDataPtr& data, const std::string& animation, bool loop);

// Replaces what track 0 plays.
void play(eng::Node& figure, const std::string& animation, bool loop);
// Queues an animation after the current one.
void queue(eng::Node& figure, const std::string& animation, bool loop);
void clearTracks(eng::Node& figure);

// Called at the end of every pass of an animation, with its name.
void onComplete(eng::Node& figure, std::function<void(std::string_view animation)> listener);
// Called for each event key of an animation, with the animation's name.
void onEvent(eng::Node& figure, std::function<void(std::string_view animation, std::string_view event)> listener);
// The same with the event key's integer value (0 for a pass without art).
void onEventValue(eng::Node& figure,
                  std::function<void(std::string_view animation, std::string_view event, int value)> listener);

}  // namespace actorfigure
