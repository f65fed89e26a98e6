#pragma once
// Parses every skeleton file of the game once and hands out the shared
// data; figures are then built from it in an instant. The home screen's
// group loads while the logo shows, the rest at the end of loading.

#include <map>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

class GameSkeletonCache {
public:
    static GameSkeletonCache* getInstance();
    // Deletes the singleton (nothing in play calls it).
    static void destoryGameSkeletonCache();

    // Loads the "spine/home_layer.atlas" group.
    void initHomeLayerSkeletonData();
    // Loads every other group, in table order. Groups already loaded stay.
    void initSkeletonData();
    // Loads the first group initSkeletonData would still load, so the work
    // can be spread over frames; false when none is left.
    bool initNextSkeletonGroup();
    // Drops every loaded skeleton and atlas.
    void removeSkeletonData();

    // Each answers the cached data, or nullptr while its group is not loaded,
    // when its file was missing or broken, or for an id outside its range.
    eng::SkeletonDataPtr getEnemySkeletonDataById(int id) const;   // 3001..3016
    eng::SkeletonDataPtr getTraceBulletData() const;
    eng::SkeletonDataPtr getPetSkeletonDataById(int id) const;     // 2001..2005
    eng::SkeletonDataPtr getRoleSkeletonDataById(int id) const;    // 1001..1003
    eng::SkeletonDataPtr getRampageBgData() const;
    eng::SkeletonDataPtr getMagicShieldData() const;
    eng::SkeletonDataPtr getBossSkeletonDataById(int id) const;    // 4001..4005
    eng::SkeletonDataPtr getBossDieData() const;
    eng::SkeletonDataPtr getBossGuideDieData() const;
    eng::SkeletonDataPtr getEggSkeletonData() const;
    eng::SkeletonDataPtr getUIPetData() const;
    eng::SkeletonDataPtr getMarqueeData() const;
    eng::SkeletonDataPtr getLotteryRewardData() const;
    eng::SkeletonDataPtr getWinLightData() const;
    eng::SkeletonDataPtr getWinStarData() const;
    eng::SkeletonDataPtr getDiamondBoxData() const;
    eng::SkeletonDataPtr getCoinBoxData() const;
    eng::SkeletonDataPtr getWinEffectData() const;
    eng::SkeletonDataPtr getGuideData() const;
    eng::SkeletonDataPtr getAchieveData() const;
    eng::SkeletonDataPtr getEnemyWarningData() const;
    eng::SkeletonDataPtr getReadyGoData() const;
    eng::SkeletonDataPtr getSKillData() const;
    eng::SkeletonDataPtr getWarningData() const;
    eng::SkeletonDataPtr getHomeLayerData() const;
    eng::SkeletonDataPtr getUIRoleDataById(int id) const;          // 1001..1003

    // Every skeleton file of the table, in loading order (tools and tests).
    static std::vector<std::string> allSkeletonFiles();

private:
    GameSkeletonCache() = default;
    void loadGroup(size_t group);
    eng::SkeletonDataPtr get(const std::string& file) const;
    eng::SkeletonDataPtr getById(const char* pattern, int id, int first, int last) const;

    std::vector<bool> groupLoaded_;
    std::vector<eng::AtlasPtr> atlases_;
    std::map<std::string, eng::SkeletonDataPtr, std::less<>> data_;
};
