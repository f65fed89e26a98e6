// Kept apart from the skeleton cache's headers: both name an Animation.
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "game/app/FightRun.h"

void preloadFightSheets() {
    for (const char* sheet : {"common.plist", "bullet.plist", "effect.plist", "effect_2.plist", "effect_3.plist",
                              "effect_4.plist", "icon.plist", "lottery_layer.plist", "game_lose_layer.plist",
                              "obstacle.plist", "fight_layer.plist", "role_layer.plist"}) {
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    }
}

void preloadFightSkeletonPages() {
    for (const char* page : {"spine/boss.png", "spine/enemy.png", "spine/pet.png", "spine/princess.png",
                             "spine/common.png", "spine/egg.png", "spine/skill.png"}) {
        eng::TextureCache::getInstance().addImage(page);
    }
}
