#pragma once
// A running scene on a fresh director, for tests of anything built on the
// scene graph: nodes added to `scene` run their steps, timers and actions
// when the test advances frames.

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Scene.h"

namespace testsupport {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance().reset();
        eng::NotificationCenter::getInstance().reset();
        scene = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene);
    }
    void TearDown() override {
        eng::Director::getInstance().reset();
        eng::NotificationCenter::getInstance().reset();
        scene.reset();
    }
    // Advances `n` fixed frames of 1/60 s (no drawing, no input).
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance().stepOnce();
    }
    eng::Director& director() { return eng::Director::getInstance(); }

    std::shared_ptr<eng::Scene> scene;
};

}  // namespace testsupport
