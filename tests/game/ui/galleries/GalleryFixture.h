#pragma once
// The galleries, achievements and lottery on the running map scene with its
// pop-up stack (the pop-ups' fixture), with the skeletons loaded and a few
// questions the tests of these screens keep asking.

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "game/core/GameSkeletonCache.h"
#include "../popups/PopupFixture.h"

namespace gallerytest {

class GalleryFixture : public popuptest::PopupFixture {
protected:
    static void SetUpTestSuite() {
        PopupFixture::SetUpTestSuite();
        for (const char* sheet : {"lottery_layer.plist", "effect.plist", "effect_2.plist", "effect_3.plist",
                                  "effect_4.plist", "choose_level_layer.plist", "prepare_layer.plist"})
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    }
    void SetUp() override {
        // A player past the tutorial, so no overlay stands over the screens.
        eng::FileUtils::getInstance().setWritablePath(dir.str());
        save().loadUserData();
        save().setGuideStage(5);
        save().setGuideOver();
        PopupFixture::SetUp();
        GameSkeletonCache::getInstance()->initHomeLayerSkeletonData();
        GameSkeletonCache::getInstance()->initSkeletonData();
        for (eng::EventName name : {ev::kUpdateRoleAndPetTip, ev::kUpdateAchieveTip, ev::kUpdateLotteryTip,
                                 ev::kShowClickGuide})
            listen(name);
    }
    static UserDataManager& save() { return UserDataManager::getInstance(); }

    // The frame a sprite shows ("" with none).
    static std::string frameOf(const eng::Sprite* sprite) {
        return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->name : "";
    }
    // Whether the node and all its ancestors are visible.
    static bool shown(const eng::Node* node) {
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
    // The pop-up on top of the map's stack, if it is a T.
    template <class T>
    T* top() const {
        return dynamic_cast<T*>(map->getPopups().top());
    }
};

}  // namespace gallerytest
