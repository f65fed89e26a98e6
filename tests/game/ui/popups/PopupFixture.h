#pragma once
// The pop-ups as a player meets them: the real layouts and pictures on the
// running map scene (with its pop-up stack), a save in a scratch folder,
// every sound and every posted event written down, and taps delivered
// through the touch dispatcher at a widget's centre.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/resources/AssetResolver.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/Widget.h"
#include "game/app/ChooseLevelScene.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSound.h"
#include "game/data/UserDataManager.h"
#include "support/FakePlatform.h"
#include "support/ScratchDir.h"

namespace popuptest {

// Writes down the sounds that reach the audio interface.
class RecordingAudio : public eng::NullAudio {
public:
    explicit RecordingAudio(std::vector<std::string>& calls) : calls_(calls) {}
    void playBackgroundMusic(const std::string& path, bool loop) override {
        calls_.push_back("music " + path);
        NullAudio::playBackgroundMusic(path, loop);
    }
    void stopBackgroundMusic() override {
        calls_.push_back("stop music");
        NullAudio::stopBackgroundMusic();
    }
    unsigned playEffect(const std::string& path, bool, float, float, float) override {
        calls_.push_back("effect " + path);
        return 1;
    }

private:
    std::vector<std::string>& calls_;
};

inline const std::string kClick = "effect sound/click_btn.mp3";

class PopupFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
        eng::AssetResolver::install();
        eng::connectResources();
        for (const char* sheet : {"common.plist", "icon.plist", "fight_layer.plist", "role_layer.plist"})
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    }
    static void TearDownTestSuite() {
        eng::SpriteFrameCache::getInstance().removeAll();
        eng::TextureCache::getInstance().removeAllTextures();
    }

    void SetUp() override {
        eng::FileUtils::getInstance().setWritablePath(dir.str());
        UserDataManager::getInstance().loadUserData();
        oldAudio = eng::Audio::setInstance(std::make_unique<RecordingAudio>(sounds));
        GameSound::destroyInstance();
        eng::Director::getInstance().reset();
        eng::NotificationCenter::getInstance().reset();
        map = ChooseLevelScene::create();
        eng::Director::getInstance().runWithScene(map);
        frames(1);
        for (eng::EventName name : {ev::kBuyShield, ev::kBuySkill, ev::kUpdateCoin, ev::kUpdateDiamond,
                                 ev::kShowClickLevelGuide, ev::kPopLayer, ev::kClickBackBtn})
            listen(name);
        sounds.clear();
    }
    void TearDown() override {
        eng::Director::getInstance().reset();
        eng::NotificationCenter::getInstance().reset();
        eng::EventDispatcher::getInstance().reset();
        map.reset();
        kept.clear();
        GameSound::destroyInstance();
        eng::Audio::setInstance(std::move(oldAudio));
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance().stepOnce();
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Records each post of `name` (an int payload as "name 3").
    void listen(eng::EventName name) {
        std::string n = name.str();
        eng::NotificationCenter::getInstance().addObserver(&events, name, [this, n](const eng::Payload& p) {
            events.push_back(p.isInt() ? n + " " + std::to_string(p.intValue()) : n);
        });
    }
    size_t posts(eng::EventName name) const { return posts(name.str()); }
    // Posts recorded as `line` ("name" or "name 3").
    size_t posts(const std::string& line) const {
        return static_cast<size_t>(std::count(events.begin(), events.end(), line));
    }
    size_t clicks() const { return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), kClick)); }

    // A finger down and up on the middle of `w`, as the player taps it.
    void tap(const eng::ui::Widget& w) {
        eng::Size s = w.getContentSize();
        eng::Vec2 at = w.convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
        auto& touches = eng::EventDispatcher::getInstance();
        touches.dispatch(testsupport::touchEvent(eng::InputEvent::Type::TouchBegan, at.x, at.y), map.get());
        touches.dispatch(testsupport::touchEvent(eng::InputEvent::Type::TouchEnded, at.x, at.y), map.get());
    }
    // Shows `popup` the way screens do: posted on "popLayer". The test
    // keeps it alive to look at it after it closes.
    template <class T>
    std::shared_ptr<T> open(std::shared_ptr<T> popup) {
        eng::NotificationCenter::getInstance().post(ev::kPopLayer, eng::Payload(popup));
        kept.push_back(popup);
        return popup;
    }

    testsupport::ScratchDir dir{"popups"};
    std::vector<std::string> sounds;
    std::vector<std::string> events;
    std::unique_ptr<eng::Audio> oldAudio;
    std::shared_ptr<ChooseLevelScene> map;
    std::vector<eng::NodePtr> kept;
};

}  // namespace popuptest
