// Kept apart from the skeleton cache's headers: both name an Animation.
#include <string>

#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "game/app/FightRun.h"
#include "game/fight/LevelScript.h"

// The same twelve sheets in the same order as LoadingLayer::kSheets, but as a separate list: a
// sheet added to one does not reach the other.
void preloadFightSheets() {
    for (const char* sheet : {"common.plist", "bullet.plist", "effect.plist", "effect_2.plist", "effect_3.plist",
                              "effect_4.plist", "icon.plist", "lottery_layer.plist", "game_lose_layer.plist",
                              "obstacle.plist", "fight_layer.plist", "role_layer.plist"}) {
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    }
}

void preloadFightSkeletonPages(int levelId) {
    eng::TextureCache& pages = eng::TextureCache::getInstance();
    // The level's script is read first, because the boss page is loaded only for a level that
    // calls a boss; the other five pages are loaded for every level.
    if (LevelScript::load(levelId).callsBoss()) pages.addImage("spine/boss.png");
    for (const char* page : {"spine/enemy.png", "spine/pet.png", "spine/princess.png", "spine/common.png",
                             "spine/skill.png"}) {
        pages.addImage(page);
    }
}

size_t releaseMenuPages() {
    // The trailing slash limits a prefix to the pictures inside that folder:
    // "home_layer/play_btn.png" matches, a sheet page named "home_layer.png" would not.
    return eng::TextureCache::getInstance().removeUnusedTextures([](const std::string& name) {
        return name == "bg/home_bg.jpg" || name == "spine/egg.png" || name.starts_with("home_layer/") ||
               name.starts_with("choose_level_layer/") || name.starts_with("prepare_layer/");
    });
}
