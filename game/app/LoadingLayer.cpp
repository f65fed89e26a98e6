#include "game/app/LoadingLayer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/Audio.h"
#include "engine/core/Memory.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/HostTurn.h"
#include "engine/resources/LateContent.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextBMFont.h"
#include "game/app/ContentLoader.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSkeletonCache.h"

// The pages every screen draws from. The map's and the fights' backgrounds
// are not among them: each is loaded by the screen that shows it and goes
// with it. Nor are the map's and the prepare screen's sheet pages
// (choose_level_layer.png, prepare_layer.png, 4.8 MB): no sheet of theirs
// is loaded, so nothing drew them; those screens draw their pictures from
// their own small files, loaded when first shown.
const std::array<const char*, 22> LoadingLayer::kTextures = {
    "bg/bg_1.png", "bg/bg_2.png", "bg/home_bg.jpg", "spine/boss.png", "spine/enemy.png", "spine/pet.png",
    "spine/princess.png", "spine/common.png", "spine/egg.png", "spine/skill.png", "bullet.png", "common.png",
    "effect.png", "effect_2.png", "effect_3.png", "effect_4.png", "fight_layer.png", "game_lose_layer.png",
    "icon.png", "lottery_layer.png", "obstacle.png", "role_layer.png",
};

const std::array<const char*, 12> LoadingLayer::kSheets = {
    "common.plist", "bullet.plist", "effect.plist", "effect_2.plist", "effect_3.plist", "effect_4.plist",
    "icon.plist", "lottery_layer.plist", "game_lose_layer.plist", "obstacle.plist", "fight_layer.plist",
    "role_layer.plist",
};

const std::array<const char*, 19> LoadingLayer::kSoundEffects = {
    "sound/boss_appear.mp3", "sound/boss_die.mp3", "sound/click_btn.mp3", "sound/fly_monster.mp3",
    "sound/game_win.mp3", "sound/get_clover.mp3", "sound/get_coin.mp3", "sound/get_color_diamond.mp3",
    "sound/get_diamond.mp3", "sound/get_item.mp3", "sound/get_reward.mp3", "sound/get_shield.mp3",
    "sound/hit_monster.mp3", "sound/level_up.mp3", "sound/light.mp3", "sound/shield_broken.mp3",
    "sound/shock_wave.mp3", "sound/unlock.mp3", "sound/winnower_die.mp3",
};

const std::array<const char*, 3> LoadingLayer::kHomeTextures = {"bg/bg_2.png", "bg/home_bg.jpg", "common.png"};

bool LoadingLayer::isHomeTexture(const char* name) {
    return std::any_of(kHomeTextures.begin(), kHomeTextures.end(),
                       [name](const char* home) { return std::string_view(home) == name; });
}

std::shared_ptr<LoadingLayer> LoadingLayer::create() {
    auto layer = eng::make<LoadingLayer>();
    layer->init();
    return layer;
}

int LoadingLayer::percentFor(int loaded) { return percentFor(loaded, static_cast<int>(kTextures.size())); }

int LoadingLayer::percentFor(int loaded, int total) {
    return static_cast<int>(static_cast<float>(loaded) / static_cast<float>(total) * 100.0f);
}

void LoadingLayer::init() {
    // The bar's own pictures come from the common sheet; the rest of the
    // sheets follow once the pages are in.
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("common.plist");
    eng::giveHostTurn();
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("loading_layer.csb");
    addChild(ui.root());
    bar_ = &ui.require<eng::ui::LoadingBar>(100);
    bar_->setPercent(0);
    label_ = &ui.require<eng::ui::TextBMFont>(101);
    label_->setString("0");

    // The layer may be gone (its scene replaced) before every page arrives.
    std::weak_ptr<LoadingLayer> self = std::static_pointer_cast<LoadingLayer>(ptr());
    staged_ = eng::LateContent::get().staged();
    total_ = static_cast<int>(staged_ ? kHomeTextures.size() : kTextures.size());
    for (const char* name : kTextures) {
        if (staged_ && !isHomeTexture(name)) continue;
        eng::TextureCache::getInstance().addImageAsync(name, [self](eng::TexturePtr) {
            if (auto layer = self.lock()) layer->loadingCallBack();
        });
    }
}

void LoadingLayer::loadingCallBack() {
    ++loaded_;
    int percent = percentFor(loaded_, total_);
    label_->setString(std::to_string(percent));
    bar_->setPercent(static_cast<float>(percent));
    if (loaded_ != total_) return;
    runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::CallFunc::create([this] {
        if (staged_) {
            // The rest follows behind the home screen once it has arrived.
            eng::Audio::getInstance().preloadEffect("sound/click_btn.mp3");
            ContentLoader::get().start();
        } else {
            addRes();
        }
        eng::NotificationCenter::getInstance().post(ev::kLoadingOver);
        removeFromParent();
    })));
}

void LoadingLayer::loadBehindLogo(eng::Node& logo) {
    eng::TextureCache& cache = eng::TextureCache::getInstance();
    if (eng::LateContent::get().staged() || !cache.decodesInBackground()) return;
    auto pages = std::make_shared<size_t>(0);  // delivered so far
    for (const char* name : kTextures) cache.addImageAsync(name, [pages](eng::TexturePtr) { ++*pages; });
    // The sheets wait for their pages (a sheet without its page would
    // decode it here); the sounds come last, once the device is surely open.
    auto next = std::make_shared<size_t>(0);
    logo.schedule(
        [pages, next, &logo](float) {
            if (*pages < kTextures.size()) return;
            const size_t i = (*next)++;
            if (i < kSheets.size()) {
                eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheets[i]);
            } else if (i == kSheets.size()) {
                if (GameSkeletonCache::getInstance()->initNextSkeletonGroup()) --*next;
            } else if (i - kSheets.size() - 1 < kSoundEffects.size()) {
                eng::Audio::getInstance().preloadEffect(kSoundEffects[i - kSheets.size() - 1]);
            } else {
                logo.unschedule("loadBehindLogo");
            }
        },
        0.0f, "loadBehindLogo");
}

void LoadingLayer::addRes() {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets) {
        eng::giveHostTurn();
        frames.addSpriteFramesWithFile(sheet);
    }
    GameSkeletonCache::getInstance()->initSkeletonData();
    eng::Audio& audio = eng::Audio::getInstance();
    for (const char* effect : kSoundEffects) {
        eng::giveHostTurn();
        audio.preloadEffect(effect);
    }
    eng::releaseFreedMemory();  // what decoding the pages left behind
}
