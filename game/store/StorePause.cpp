#include "game/store/StorePause.h"

#include "engine/director/Director.h"

void StorePause::hold() {
    eng::Director& director = eng::Director::getInstance();
    if (holds_++ == 0) {
        pausedBefore_ = director.isPaused();
        director.pause();
    }
}

void StorePause::release() {
    if (holds_ == 0) return;
    if (--holds_ == 0 && !pausedBefore_) eng::Director::getInstance().resume();
}
