#include "game/store/StorePause.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

// A screen that owns the pause (the fight's pause screen, in its HUD one
// level under the scene) came up while the store was open, when the game
// went to the background: from then on the pause is its to give back.
bool pauseOwnerShown() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene) return false;
    for (const eng::NodePtr& child : scene->getChildren()) {
        if (dynamic_cast<PauseOwner*>(child.get())) return true;
        for (const eng::NodePtr& grandchild : child->getChildren())
            if (dynamic_cast<PauseOwner*>(grandchild.get())) return true;
    }
    return false;
}

}  // namespace

void StorePause::hold() {
    eng::Director& director = eng::Director::getInstance();
    if (holds_++ == 0) {
        pausedBefore_ = director.isPaused();
        director.pause();
    }
}

void StorePause::release() {
    if (holds_ == 0) return;
    if (--holds_ == 0 && !pausedBefore_ && !pauseOwnerShown()) eng::Director::getInstance().resume();
}
