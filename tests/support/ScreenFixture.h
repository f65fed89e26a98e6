/*
 * SetUp points the file layer at the test's folder, loads the save data and run record, and then
 * starts the scene. A test calls watch for the events it cares about, acts on a screen, steps
 * frames and reads `posted` or the analytics file.
 */
#pragma once
// A running scene over the shipped assets with a private save folder, a
// fresh run record and the director unpaused: screens are built into it
// and frames stepped by hand.

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/resources/FileUtils.h"
#include "game/core/GameInfo.h"
#include "game/data/UserDataManager.h"
#include "game/store/CallJniUtil.h"
#include "game/store/HostApp.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

class ScreenFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
        eng::FileUtils::getInstance().setWritablePath(dir.str());
        // Must follow setWritablePath, so that the save data is looked up in the test's own
        // folder.
        UserDataManager::getInstance().loadUserData();
        CallJniUtil::setHost(std::make_shared<NoHostApp>());
        g_GameInfo = GameInfo{};
        // Set after the reset above, which would wipe them.
        g_GameInfo.starRatio1 = 0.3f;
        g_GameInfo.starRatio2 = 0.6f;
        g_GameInfo.starRatio3 = 0.9f;
        // Resets the notification centre, so observers added before this call would be lost.
        EngineFixture::SetUp();
    }
    void TearDown() override {
        // The scene goes first, while the run record its nodes may read is still in place.
        EngineFixture::TearDown();
        g_GameInfo = GameInfo{};
    }
    void post(eng::EventName name) { eng::NotificationCenter::getInstance().post(name); }
    void watch(eng::EventName name) {
        eng::NotificationCenter::getInstance().addObserver(this, name, [this, name](const eng::Payload&) {
            posted.push_back(name.str());
        });
    }
    int postedCount(eng::EventName name) const {
        int n = 0;
        for (const auto& p : posted) n += p == name.view();
        return n;
    }
    // The analytics lines written so far, as (name, data).
    std::vector<std::pair<std::string, std::string>> analyticsLines() const {
        std::vector<std::pair<std::string, std::string>> out;
        // A file that does not exist yet gives no lines and so an empty result. Each line has to
        // be a JSON object of its own.
        std::ifstream in(analytics::filePath());
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            out.emplace_back(j.at("name").get<std::string>(), j.at("data").get<std::string>());
            EXPECT_TRUE(j.contains("time")) << line;
        }
        return out;
    }
    UserDataManager& data() { return UserDataManager::getInstance(); }

    testsupport::ScratchDir dir{"screens"};
    std::vector<std::string> posted;
};
