/*
 * Keeps the arrival state of content delivered after the start: expect opens a wait, markArrived
 * ends it and runs the handlers, and markFailed records a reason without ending it.
 */
#include "engine/resources/LateContent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

LateContent& LateContent::get() {
    static LateContent instance;
    return instance;
}

void LateContent::expect() {
    staged_ = true;
    arrived_ = false;
    progress_ = 0.0f;
    failure_.clear();
}

void LateContent::setProgress(float share) {
    if (std::isfinite(share)) progress_ = std::clamp(share, 0.0f, 1.0f);
}

void LateContent::markArrived() {
    // A second call returns here, so one arrival runs the handlers once; expect must come first,
    // because the state starts as arrived.
    if (arrived_) return;
    arrived_ = true;
    failure_.clear();
    auto handlers = handlers_;  // a handler may remove itself
    for (const Handler& h : handlers)
        if (h.fn) h.fn();
}

int LateContent::addArrivalHandler(std::function<void()> handler) {
    handlers_.push_back({nextHandler_, std::move(handler)});
    return nextHandler_++;
}

void LateContent::removeArrivalHandler(int id) {
    std::erase_if(handlers_, [id](const Handler& h) { return h.id == id; });
}

void LateContent::markFailed(const std::string& why) {
    // A reason repeated in a row is logged once.
    if (arrived_ || why == failure_) return;
    failure_ = why;
    log("the rest of the game's content cannot be loaded: ", why);
}

void LateContent::reset() {
    staged_ = false;
    arrived_ = true;
    progress_ = 0.0f;
    failure_.clear();
}

}  // namespace eng
