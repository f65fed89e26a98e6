#pragma once
// A fresh save in a scratch folder, the generated assets, and a record of
// every pop-up the screens post.

#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/resources/FileUtils.h"
#include "game/app/GameEvents.h"
#include "game/data/LocalClock.h"
#include "game/data/UserDataManager.h"
#include "support/ScratchDir.h"

class ProgressFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
        eng::FileUtils::getInstance().setWritablePath(dir.str());
        save().loadUserData();
        eng::Director::getInstance().reset();
        eng::NotificationCenter::getInstance().reset();
        watch();
    }
    void TearDown() override {
        eng::Director::getInstance().reset();
        eng::NotificationCenter::getInstance().reset();
        gameclock::setClock({});
    }
    static UserDataManager& save() { return UserDataManager::getInstance(); }

    // Observers go when a screen's scene is built; call again after one.
    void watch() {
        eng::NotificationCenter::getInstance().addObserver(&popped, ev::kPopLayer, [this](const eng::Payload& p) {
            if (p.isNode()) popped.push_back(p.nodePtr());
        });
    }
    template <class T>
    T* lastPopped() const {
        return popped.empty() ? nullptr : dynamic_cast<T*>(popped.back().get());
    }

    // A touch that began at `from` and ended at `to` (screen space).
    static eng::Touch touch(eng::Vec2 from, eng::Vec2 to) {
        eng::Touch t;
        t.startLocation = from;
        t.previousLocation = from;
        t.location = to;
        return t;
    }
    static eng::Vec2 onScreen(const eng::Node& node) { return node.getParent()->convertToWorldSpace(node.getPosition()); }

    testsupport::ScratchDir dir{"progress_screens"};
    std::vector<eng::NodePtr> popped;
};
