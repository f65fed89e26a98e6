#pragma once
// A headless fight on a small script: the layer in a running scene, frames
// stepped by hand, sounds and posted events counted, the shipped tables and
// a writable folder of the test's own, so no test touches a save file.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/events/NotificationCenter.h"
#include "engine/resources/FileUtils.h"
#include "game/core/GameEvents.h"
#include "game/core/GameInfo.h"
#include "game/fight/FightLayer.h"
#include "game/fight/FightServices.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

namespace fighttest {

// The shipped tables, and `dir` as the writable folder.
inline void useTestFolders(const testsupport::ScratchDir& dir) {
    eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
    eng::FileUtils::getInstance().setWritablePath(dir.str());
}

// Builds script text from wave rows ("time,s1,s2,s3,s4,s5,hp,speed,drop2,change").
inline std::string scriptText(const std::vector<std::string>& rows) {
    std::string text = "time,8,40|60|80,s2,s3,s4,s5,hp,speed,drop2,change\r\n";
    for (const auto& r : rows) text += r + "\r\n";
    return text;
}

class FightFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        useTestFolders(dir);
        g_GameInfo = GameInfo{};
        resetFightServices();
        fightServices().playEffect = [this](const std::string& f) { ++sounds[f]; };
        fightServices().addShieldStock = [this](int n) { shieldStock += n; };
    }
    void TearDown() override {
        layer.reset();
        resetFightServices();
        EngineFixture::TearDown();
    }
    // Builds the layer for `rows`; `running` starts the fight at once (as
    // the end of the opening "go" does).
    FightLayer& build(const std::vector<std::string>& rows, FightLoadout loadout = {}, bool running = true,
                      int levelId = 1) {
        layer = FightLayer::createWithScript(levelId, LevelScript::fromText(scriptText(rows), "test.csv"), loadout);
        scene->addChild(layer);
        if (running) layer->startFight();
        return *layer;
    }
    void watch(eng::EventName event) {
        eng::NotificationCenter::getInstance().addObserver(this, event, [this, event](const eng::Payload&) {
            ++posted[event.str()];
        });
    }

    testsupport::ScratchDir dir{"velmora_fight"};
    std::shared_ptr<FightLayer> layer;
    std::map<std::string, int> sounds;
    std::map<std::string, int> posted;
    int shieldStock = 0;
};

}  // namespace fighttest
