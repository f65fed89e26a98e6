#pragma once
// A fresh save in a scratch folder, the generated assets with the sprite
// sheets of these screens, and a record of every pop-up the screens post.

#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/resources/AssetResolver.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/core/GameSkeletonCache.h"
#include "game/core/GameEvents.h"
#include "game/data/LocalClock.h"
#include "game/data/UserDataManager.h"
#include "support/ScratchDir.h"

class ProgressFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
        eng::AssetResolver::install();
        eng::connectResources();
        for (const char* sheet : {"common.plist", "icon.plist", "role_layer.plist", "prepare_layer.plist",
                                  "choose_level_layer.plist"})
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    }
    static void TearDownTestSuite() {
        eng::SpriteFrameCache::getInstance().removeAll();
        eng::TextureCache::getInstance().removeAllTextures();
    }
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
    // A running scene with the skeleton data loaded, for what plays out
    // over frames (the box openings).
    std::shared_ptr<eng::Scene> runScene() {
        GameSkeletonCache::getInstance()->initSkeletonData();
        auto scene = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene);
        eng::Director::getInstance().stepOnce();
        return scene;
    }
    // Steps frames until `done` holds (at most `limit`); the frames taken, or -1.
    template <class F>
    static int framesUntil(F done, int limit = 60 * 20) {
        for (int i = 1; i <= limit; ++i) {
            eng::Director::getInstance().stepOnce();
            if (done()) return i;
        }
        return -1;
    }
    // The first direct child of `parent` that is a T, or null.
    template <class T>
    static T* childOf(const eng::Node& parent) {
        for (const auto& c : parent.getChildren())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    static eng::Vec2 onScreen(const eng::Node& node) { return node.getParent()->convertToWorldSpace(node.getPosition()); }

    testsupport::ScratchDir dir{"progress_screens"};
    std::vector<eng::NodePtr> popped;
};
