/*
 * Loads skeletons group by group from a fixed table and answers lookups by file name. Every
 * loading call ends in loadGroup, which loads the group's atlas and then parses its files against
 * it into data_. The getters only read that map and never start a load, so a loading call has to
 * come first. groupLoaded_ and atlases_ are indexed by position in the table, and
 * removeSkeletonData empties them together with data_ so that loading can begin again.
 */
#include "game/core/GameSkeletonCache.h"

#include <cstdio>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/HostTurn.h"

namespace {

// One skeleton file, or a numbered run of them ("spine/enemy_%d.json").
struct SkeletonFile {
    // A plain path for a single file, or a printf format with one %d for a run.
    const char* pattern;
    int first = 0;
    int last = -1;  // first..last for a run; last < first for a single file
};

// Files that share one atlas; the unit in which skeletons are loaded.
struct Group {
    const char* atlas;
    std::vector<SkeletonFile> files;
};

// Position of the home_layer row in the table below, counted from 0. Adding or removing a row
// before it means changing this number, or the wrong group is left out of the later loading.
constexpr size_t kHomeGroup = 8;

const std::vector<Group>& groups() {
    // The id ranges here are repeated in the ById getters; a new id needs both, or it is loaded
    // but refused at lookup.
    static const std::vector<Group> table = {
        {"spine/enemy.atlas", {{"spine/enemy_%d.json", 3001, 3016}}},
        {"spine/pet.atlas", {{"spine/bullet_2004.json"}, {"spine/pet_%d.json", 2001, 2005}}},
        {"spine/princess.atlas",
         {{"spine/princess_%d.json", 1001, 1003}, {"spine/rampage_bg.json"}, {"spine/magic.json"}}},
        {"spine/boss.atlas",
         {{"spine/boss_%d.json", 4001, 4005}, {"spine/boss_die.json"}, {"spine/boss_guide_die.json"}}},
        {"spine/egg.atlas", {{"spine/egg.json"}, {"spine/ui_pet.json"}}},
        {"spine/common.atlas",
         {{"spine/marquee.json"}, {"spine/lottery_reward.json"}, {"spine/win_light.json"},
          {"spine/win_star.json"}, {"spine/diamond_box.json"}, {"spine/coin_box.json"},
          {"spine/win_effect.json"}, {"spine/guide.json"}, {"spine/achieve.json"},
          {"spine/enemy_warning_2.json"}, {"spine/ready_go.json"}}},
        {"spine/skill.atlas", {{"spine/skill.json"}}},
        {"spine/warning.atlas", {{"spine/warning.json"}}},
        {"spine/home_layer.atlas", {{"spine/home_layer.json"}, {"spine/ui_role_%d.json", 1001, 1003}}},
    };
    return table;
}

// Loading and lookup both build names here, so their map keys agree: the pet pattern with 2003
// gives spine/pet_2003.json. Names are cut at 127 characters.
std::string numbered(const char* pattern, int id) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, id);
    return buf;
}

std::vector<std::string> filesOf(const Group& g) {
    std::vector<std::string> out;
    for (const SkeletonFile& f : g.files) {
        // The defaults 0 and -1 land here, so the pattern is used as it stands. Equal bounds make
        // a run of one; 3001 to 3016 gives 16 names.
        if (f.last < f.first) {
            out.emplace_back(f.pattern);
        } else {
            for (int id = f.first; id <= f.last; ++id) out.push_back(numbered(f.pattern, id));
        }
    }
    return out;
}

std::unique_ptr<GameSkeletonCache> g_instance;

}  // namespace

// Created empty on the first call; nothing is loaded until one of the init methods runs.
GameSkeletonCache* GameSkeletonCache::getInstance() {
    if (!g_instance) g_instance.reset(new GameSkeletonCache());
    return g_instance.get();
}

// Pointers from an earlier getInstance are invalid after this; the next call builds a new, empty
// cache.
void GameSkeletonCache::destoryGameSkeletonCache() { g_instance.reset(); }

// Works from the table alone, so it needs no instance and loads nothing.
std::vector<std::string> GameSkeletonCache::allSkeletonFiles() {
    std::vector<std::string> out;
    for (const Group& g : groups())
        for (std::string& f : filesOf(g)) out.push_back(std::move(f));
    return out;
}

// Does nothing for a group already marked as loaded. The index is not checked, so it must be below
// groups().size().
void GameSkeletonCache::loadGroup(size_t group) {
    // True on the first load and again after removeSkeletonData, which leaves both vectors empty.
    if (groupLoaded_.size() < groups().size()) {
        groupLoaded_.resize(groups().size(), false);
        atlases_.resize(groups().size());
    }
    if (groupLoaded_[group]) return;
    // Marked before the work starts, so a group with a missing file is not tried again until
    // removeSkeletonData clears the marks.
    groupLoaded_[group] = true;
    const Group& g = groups()[group];
    // A missing atlas is reported by its loader; the skeletons still load so
    // their bones, animations and events keep the game's timing intact.
    atlases_[group] = eng::Atlas::load(g.atlas);
    for (const std::string& file : filesOf(g)) {
        // Called before each file and not once a group, because a group can be long: the common
        // one has 11 files.
        eng::giveHostTurn();
        data_[file] = eng::SkeletonData::load(file, atlases_[group]);
    }
}

void GameSkeletonCache::initHomeLayerSkeletonData() { loadGroup(kHomeGroup); }

// Loads all remaining groups in one call; initNextSkeletonGroup does the same work one group at a
// time.
void GameSkeletonCache::initSkeletonData() {
    for (size_t i = 0; i < groups().size(); ++i)
        if (i != kHomeGroup) loadGroup(i);
}

// On a fresh cache eight calls load groups 0 to 7 and return true; the ninth returns false. It
// finds its place from groupLoaded_, so it can be mixed with the other init calls.
bool GameSkeletonCache::initNextSkeletonGroup() {
    for (size_t i = 0; i < groups().size(); ++i) {
        // Before the first load groupLoaded_ is empty, and the size test makes each group count as
        // not loaded.
        if (i == kHomeGroup || (i < groupLoaded_.size() && groupLoaded_[i])) continue;
        loadGroup(i);
        return true;
    }
    return false;
}

void GameSkeletonCache::removeSkeletonData() {
    data_.clear();
    atlases_.clear();
    // Without clearing the marks, loadGroup would skip every group that had been loaded and the
    // cache would stay empty.
    groupLoaded_.clear();
}

// Uses find because operator[] would insert an empty entry, and this method is const.
eng::SkeletonDataPtr GameSkeletonCache::get(const std::string& file) const {
    auto it = data_.find(file);
    return it == data_.end() ? nullptr : it->second;
}

// Tells a wrong id from data that is not there: pet 2006 is logged, while pet 2005 before its
// group is loaded gives nullptr without a message.
eng::SkeletonDataPtr GameSkeletonCache::getById(const char* pattern, int id, int first, int last) const {
    if (id < first || id > last) {
        eng::log("skeleton cache: id ", id, " is outside ", first, "..", last, " for \"", pattern, "\"");
        return nullptr;
    }
    return get(numbered(pattern, id));
}

// The bounds must match the enemy row of the table.
eng::SkeletonDataPtr GameSkeletonCache::getEnemySkeletonDataById(int id) const {
    return getById("spine/enemy_%d.json", id, 3001, 3016);
}
eng::SkeletonDataPtr GameSkeletonCache::getTraceBulletData() const { return get("spine/bullet_2004.json"); }
eng::SkeletonDataPtr GameSkeletonCache::getPetSkeletonDataById(int id) const {
    return getById("spine/pet_%d.json", id, 2001, 2005);
}
eng::SkeletonDataPtr GameSkeletonCache::getRoleSkeletonDataById(int id) const {
    return getById("spine/princess_%d.json", id, 1001, 1003);
}
eng::SkeletonDataPtr GameSkeletonCache::getRampageBgData() const { return get("spine/rampage_bg.json"); }
eng::SkeletonDataPtr GameSkeletonCache::getMagicShieldData() const { return get("spine/magic.json"); }
eng::SkeletonDataPtr GameSkeletonCache::getBossSkeletonDataById(int id) const {
    return getById("spine/boss_%d.json", id, 4001, 4005);
}
eng::SkeletonDataPtr GameSkeletonCache::getBossDieData() const { return get("spine/boss_die.json"); }
eng::SkeletonDataPtr GameSkeletonCache::getBossGuideDieData() const { return get("spine/boss_guide_die.json"); }
eng::SkeletonDataPtr GameSkeletonCache::getEggSkeletonData() const { return get("spine/egg.json"); }
// Comes with the egg group, not with the pet group.
eng::SkeletonDataPtr GameSkeletonCache::getUIPetData() const { return get("spine/ui_pet.json"); }
eng::SkeletonDataPtr GameSkeletonCache::getMarqueeData() const { return get("spine/marquee.json"); }
eng::SkeletonDataPtr GameSkeletonCache::getLotteryRewardData() const { return get("spine/lottery_reward.json"); }
eng::SkeletonDataPtr GameSkeletonCache::getWinLightData() const { return get("spine/win_light.json"); }
eng::SkeletonDataPtr GameSkeletonCache::getWinStarData() const { return get("spine/win_star.json"); }
eng::SkeletonDataPtr GameSkeletonCache::getDiamondBoxData() const { return get("spine/diamond_box.json"); }
eng::SkeletonDataPtr GameSkeletonCache::getCoinBoxData() const { return get("spine/coin_box.json"); }
eng::SkeletonDataPtr GameSkeletonCache::getWinEffectData() const { return get("spine/win_effect.json"); }
eng::SkeletonDataPtr GameSkeletonCache::getGuideData() const { return get("spine/guide.json"); }
eng::SkeletonDataPtr GameSkeletonCache::getAchieveData() const { return get("spine/achieve.json"); }
// Comes with the common group, whereas getWarningData reads from the warning group.
eng::SkeletonDataPtr GameSkeletonCache::getEnemyWarningData() const { return get("spine/enemy_warning_2.json"); }
eng::SkeletonDataPtr GameSkeletonCache::getReadyGoData() const { return get("spine/ready_go.json"); }
eng::SkeletonDataPtr GameSkeletonCache::getSKillData() const { return get("spine/skill.json"); }
eng::SkeletonDataPtr GameSkeletonCache::getWarningData() const { return get("spine/warning.json"); }
eng::SkeletonDataPtr GameSkeletonCache::getHomeLayerData() const { return get("spine/home_layer.json"); }
// Part of the home group, so it is available once initHomeLayerSkeletonData has run.
eng::SkeletonDataPtr GameSkeletonCache::getUIRoleDataById(int id) const {
    return getById("spine/ui_role_%d.json", id, 1001, 1003);
}
