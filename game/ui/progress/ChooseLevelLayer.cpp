/*
 * Builds the level map and turns taps on it into pop-ups. init() stacks the background pages,
 * dresses the level nodes and chests by the saved progress, scrolls to the last level played and
 * ends with checkGuide(). A level's number is its node's tag, which ties together lookup, label
 * and tap. A tapped level goes through clickLevelNode() to chooseLevel(), where the guide button
 * arrives too, by way of clickGuideBtn(). The guide's pet can likewise be picked up by a tap or by
 * that button, both ending in pickUpPet().
 */
#include "game/ui/progress/ChooseLevelLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/FindByTag.h"
#include "engine/ui/LayoutRef.h"
#include "game/core/GameEvents.h"
#include "game/core/GameInfo.h"
#include "game/core/GameSkeletonCache.h"
#include "game/core/GameSound.h"
#include "game/data/GameHelp.h"
#include "game/fight/FightFx.h"
#include "game/data/UserDataManager.h"
#include "game/ui/progress/PrepareLayer.h"
#include "game/ui/progress/OpenBoxLayer.h"
#include "game/ui/progress/ProgressHelpers.h"
#include "game/ui/progress/ShowPetLayer.h"
#include "game/ui/progress/TipLayer.h"

namespace {
// Tag of the first chest; the four use 100 to 103, and the tag minus 100 is the index the save
// data knows them by.
constexpr int kChestTag = 100;
}

std::shared_ptr<ChooseLevelLayer> ChooseLevelLayer::create() {
    auto layer = eng::make<ChooseLevelLayer>();
    layer->init();
    return layer;
}

ChooseLevelLayer::~ChooseLevelLayer() = default;

void ChooseLevelLayer::init() {
    for (int n = 1; n <= 6; ++n) {
        // The map's pages are loaded for it (in onEnter) and go with it.
        auto page = eng::Sprite::create();
        // Anchored at the middle of its lower edge, so the position below is where the page
        // starts: page 3 begins at 2560.
        page->setAnchorPoint({0.5f, 0.0f});
        page->setPosition(360.0f, static_cast<float>((n - 1) * 1280));
        addChild(page);
        pages_.push_back(page);
    }

    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("choose_level_layer.csb");
    map_ = ui.root();
    addChild(map_);
    for (int level = 1; level <= kLevels; ++level) {
        eng::Node& node = ui.require(level);
        // Levels 8, 16, 24 and so on are boss levels.
        if (level % 8 == 0) initBossLevelNode(&node);
        else initNorLevelNode(&node);
        if (level == 2) levelNode2_ = &node;
        if (level == 3) levelNode3_ = &node;
    }

    UserDataManager& save = UserDataManager::getInstance();
    for (int k = 0; k < 4; ++k) {
        auto& chest = ui.require<eng::ui::Widget>(kChestTag + k);
        // A chest already claimed is taken off the map; one that can be opened now gets its glow,
        // and the rest stay plain but still answer a tap.
        if (save.isLevelRewardBeGet(k)) {
            chest.removeFromParent();
        } else {
            chest.addTouchEventListener(
                [this](eng::ui::Widget* sender, eng::ui::TouchEventType type) { clickLevelRewardBtn(sender, type); });
            if (GameHelp::isChestOpenable(k)) showChestReady(chest);
        }
    }

    // Open where the player left off: the last level played in the middle
    // of the screen, as far as the map reaches.
    int last = save.getLastPlayLv();
    if (last >= 1 && last <= kLevels) {
        // Moves the map down so the node lands at height 640: a node at 1500 gives -860. A node at
        // 640 or lower needs no scroll, and kMapBottom is the lowest position allowed. Cutting the
        // fraction keeps the map on whole units.
        if (eng::Node* node = getLevelNode(last); node && node->getPositionY() > 640.0f)
            setPositionY(std::max(std::trunc(640.0f - node->getPositionY()), kMapBottom));
    }
    // Comes last because the guide points at levelNode2_ and levelNode3_ and hangs its pet on
    // map_, all set above.
    checkGuide();
}

void ChooseLevelLayer::onEnter() {
    eng::Layer::onEnter();
    // A layer can enter the stage more than once; the flag keeps the uncached pictures from being
    // loaded again.
    if (pagesLoaded_) return;
    pagesLoaded_ = true;
    for (size_t i = 0; i < pages_.size(); ++i)
        pages_[i]->setTexture(
            eng::TextureCache::getInstance().loadUncached("bg/choose_lv_bg_" + std::to_string(i + 1) + ".jpg"));
}

void ChooseLevelLayer::showChestReady(eng::ui::Widget& chest) {
    // A chest that can be opened glows and gives a little shake now and then.
    if (auto* button = dynamic_cast<eng::ui::Button*>(&chest))
        button->loadTextures(kChestReadyFrame, "", "", eng::ui::TextureResType::Auto);
    auto glow = eng::Sprite::createWithSpriteFrameName("common/glow.png");
    const eng::Size size = chest.getContentSize();
    glow->setPosition(size.width / 2, size.height / 2);
    glow->setScale(0.75f);
    glow->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(0.8f, 110), eng::FadeTo::create(0.8f, 255))));
    // As a child at -1 the glow is drawn behind the chest, shakes with it and goes when the chest
    // is removed.
    chest.addChild(glow, -1);
    if (FightFx::reducedMotion()) return;  // the glow says it well enough
    // Rests 1.6 seconds and shakes for 0.38. The last turn ends at 0, so the next round starts
    // upright.
    chest.runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(1.6f), eng::RotateTo::create(0.08f, -7.0f), eng::RotateTo::create(0.08f, 7.0f),
        eng::RotateTo::create(0.08f, -5.0f), eng::RotateTo::create(0.08f, 4.0f), eng::RotateTo::create(0.06f, 0.0f))));
}

eng::Node* ChooseLevelLayer::getLevelNode(int level) const {
    return map_ ? eng::ui::findChildByTag(map_.get(), level) : nullptr;
}

void ChooseLevelLayer::initNorLevelNode(eng::Node* node) { dressNode(node, false); }

void ChooseLevelLayer::initBossLevelNode(eng::Node* node) { dressNode(node, true); }

// With 5 levels completed, 1 to 5 show their stars, 6 is the current level with the moving marker,
// and 7 onwards are locked. A boss node gets no number in any state, and a locked one keeps the
// layout's picture untouched.
void ChooseLevelLayer::dressNode(eng::Node* node, bool boss) {
    int level = node->getTag();
    int completed = UserDataManager::getInstance().getCompleteLevel();
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    if (level < completed + 1) {
        // Held to 0 to 3 because the table below has three places; a larger count would read past
        // its end.
        int stars = std::clamp(UserDataManager::getInstance().getLevelStarNum(level), 0, 3);
        const eng::Vec2 at[3] = {{19.0f, 94.0f}, {53.5f, 108.0f}, {87.0f, 95.0f}};
        for (int i = 0; i < stars; ++i) {
            auto star = eng::Sprite::create("choose_level_layer/star_light.png");
            star->setPosition(at[i]);
            // Tilts the stars by -31, 0 and 31 degrees, so they fan out along the arc.
            star->setRotation(31.0f * static_cast<float>(i) - 31.0f);
            node->addChild(star);
        }
        if (sprite) sprite->setSpriteFrame(boss ? "choose_level_layer/boss_lv.png" : "choose_level_layer/nor_lv.png");
        if (!boss) addLevelNumText(node);
    } else if (level == completed + 1) {
        if (sprite) sprite->setSpriteFrame(boss ? "choose_level_layer/boss_lv_1.png" : "choose_level_layer/nor_lv_1.png");
        if (!boss) addLevelNumText(node);
        addCurPlayLevelEffect(node);
    } else if (!boss) {
        // Locked: the layout's grey padlocked picture, and its number greyed,
        // so the player sees how far the map goes.
        addLevelNumText(node);
        // The number was added just now, so it is the last child. Anything added to the node
        // between the two calls would be greyed in its place.
        if (auto* label = node->getChildren().empty() ? nullptr : node->getChildren().back().get())
            label->setColor(eng::Color3B{190, 194, 206});
    }
    // Locked nodes listen as well; chooseLevel() turns them away.
    attachTapListener(node);
}

void ChooseLevelLayer::attachTapListener(eng::Node* node) {
    // The listener lets touches through so the scene's drag still sees them.
    auto listener = eng::TouchListener::create();
    listener->setSwallowTouches(false);
    // Accepts every touch, because a refused one would bring no end event. Whether it was a tap on
    // this node is decided in clickLevelNode().
    listener->onTouchBegan = [](const eng::Touch&) { return true; };
    listener->onTouchEnded = [this, node](const eng::Touch& t) { clickLevelNode(node, t); };
    node->addTouchListener(listener);
}

void ChooseLevelLayer::addLevelNumText(eng::Node* node) {
    auto label = eng::CharMapLabel::create(std::to_string(node->getTag()), "bmfont/choose_lv_num.png", 25, 38, '0');
    label->setPosition(50.0f, 63.0f);
    label->setExtraKerning(-5.0f);
    node->addChild(label);
}

std::shared_ptr<eng::Animation> ChooseLevelLayer::getEffect() {
    auto animation = std::make_shared<eng::Animation>();
    animation->frames = eng::SpriteFrameCache::getInstance().framesWithFormat("effect/cur_lv_effect_%d.png", 0, 8);
    animation->delayPerUnit = 1.0f / 15.0f;
    return animation;
}

void ChooseLevelLayer::addCurPlayLevelEffect(eng::Node* node) {
    auto effect = eng::Sprite::create("effect/cur_lv_effect_0.png");
    effect->setPosition(53.0f, 44.0f);
    node->addChild(effect, -1);
    // Without the effect's frames the node keeps its still picture.
    if (auto animation = getEffect(); !animation->frames.empty()) effect->runAction(eng::animateForever(animation));

    auto head = eng::Sprite::create("choose_level_layer/head_box.png");
    // The marker is a sibling of the node, not its child, so it takes the node's map position plus
    // 85 upwards. Its order of 9999 keeps it above the other nodes.
    head->setPosition(node->getPosition() + eng::Vec2{0.0f, 85.0f});
    auto face = eng::Sprite::create("icon/princess_1001.png");
    face->setScale(0.7f);
    face->setPosition(55.0f, 78.0f);
    head->addChild(face, -1);
    head->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::MoveBy::create(0.7f, {0.0f, 20.0f}), eng::MoveBy::create(0.7f, {0.0f, -20.0f}))));
    // A plain pointer for later use; the parent it is added to below owns the marker.
    headMarker_ = head.get();
    (map_ ? map_.get() : this)->addChild(head, 9999);
}

void ChooseLevelLayer::clickLevelNode(eng::Node* node, const eng::Touch& touch) {
    // A drag that scrolls the map also ends here, so it must pass as a tap first, and then lie
    // near the node.
    if (!progress::isTap(touch)) return;
    if (!progress::inSquareAround(*node, touch.getLocation(), 110.0f)) return;
    chooseLevel(node->getTag());
}

void ChooseLevelLayer::chooseLevel(int level) {
    g_GameInfo.levelId = level;
    eng::log("click level ", level);
    // One level past the last completed can be played: with 5 completed, 6 opens and 7 does
    // nothing.
    if (level > UserDataManager::getInstance().getCompleteLevel() + 1) return;
    GameSound::getInstance()->playEffect("sound/click_btn.mp3", false);
    eng::NotificationCenter::getInstance().post(ev::kPopLayer, eng::Payload(PrepareLayer::create()));
}

void ChooseLevelLayer::clickLevelRewardBtn(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (type != eng::ui::TouchEventType::Ended || !sender) return;
    int tag = sender->getTag();
    // Each chest asks for eight more levels: tag 100 needs 8, 101 needs 16 and 103 needs 32.
    int required = (tag - 99) * 8;
    if (UserDataManager::getInstance().getCompleteLevel() < required) {
        TipLayer::show("tip_str_[10]", required);
        return;
    }
    GameSound::getInstance()->playEffect("sound/open_diamond_box.mp3", false);
    // Passes the tag, 100 to 103, and not the index used with the save data.
    OpenBoxLayer::showDiamondBox(tag);
    // Gone from the map at once, so it cannot be tapped a second time. The tag was read before
    // this.
    sender->removeFromParent();
}

// At most one of the three guides runs, in the order fight, getting the pet, fighting with the
// pet. Requests to point at a level are observed in any case, but the guide button just while one
// of these guides is still open.
void ChooseLevelLayer::checkGuide() {
    auto& nc = eng::NotificationCenter::getInstance();
    UserDataManager& save = UserDataManager::getInstance();
    nc.addObserver(this, ev::kShowClickLevelGuide, [this](const eng::Payload& p) { showClickLevelGuide(p.intValue()); });
    auto observeGuide = [this, &nc] {
        nc.addObserver(this, ev::kClickGuideBtn, [this](const eng::Payload& p) { clickGuideBtn(p.node()); });
    };
    if (!save.isFightGuideOver()) {
        observeGuide();
        if (save.getGuideStage() == 2) showClickLevelGuide(2);
    } else if (!save.isGetPetGuideOver()) {
        observeGuide();
        auto pet = eng::SkeletonAnimation::createWithData(GameSkeletonCache::getInstance()->getUIPetData());
        pet->setPosition(365.0f, 460.0f);
        pet->setContentSize({110.0f, 110.0f});
        // The same two completed levels that pickUpPet() asks for, so the pet jumps when it can be
        // taken and idles before that.
        bool ready = save.getCompleteLevel() >= 2;
        pet->setAnimation(0, ready ? "jump" : "idle", true);
        auto listener = eng::TouchListener::create();
        listener->setSwallowTouches(false);
        listener->onTouchBegan = [](const eng::Touch&) { return true; };
        listener->onTouchEnded = [this](const eng::Touch& t) { clickPet(t); };
        pet->addTouchListener(listener);
        guidePet_ = pet;
        (map_ ? map_.get() : this)->addChild(pet);
        // Sent once the pet is on the map and held in guidePet_, since clickGuideBtn() recognises
        // it by comparing with that pointer.
        if (ready) nc.post(ev::kShowClickGuide, eng::Payload(guidePet_));
    } else if (!save.isPetFightGuideOver()) {
        observeGuide();
        if (save.getGuideStage() == 4) showClickLevelGuide(3);
    }
}

// Knows levels 2 and 3; any other value leaves the target null and posts nothing.
void ChooseLevelLayer::showClickLevelGuide(int value) {
    eng::Node* target = value == 2 ? levelNode2_ : value == 3 ? levelNode3_ : nullptr;
    if (target) eng::NotificationCenter::getInstance().post(ev::kShowClickGuide, eng::Payload(target->ptr()));
}

// Tells the targets apart by address and acts at once, without the tap and distance checks that
// direct touches go through. An unknown target is ignored.
void ChooseLevelLayer::clickGuideBtn(eng::Node* target) {
    if (!target) return;
    if (target == levelNode2_) chooseLevel(2);
    else if (target == levelNode3_) chooseLevel(3);
    else if (guidePet_ && target == guidePet_.get()) pickUpPet();
}

void ChooseLevelLayer::clickPet(const eng::Touch& touch) {
    if (!guidePet_ || !progress::isTap(touch)) return;
    if (!progress::inSquareAround(*guidePet_, touch.getLocation(), 150.0f)) return;
    pickUpPet();
}

void ChooseLevelLayer::pickUpPet() {
    UserDataManager& save = UserDataManager::getInstance();
    // Checked again here because a tap reaches this point even while the pet idles; the player
    // then gets a tip and nothing is changed.
    if (save.getCompleteLevel() < 2) {
        TipLayer::show("tip_str_[5]");
        return;
    }
    // Stage 4 is what checkGuide() looks for in the pet fight guide, so a map built later still
    // points at level 3.
    save.setGuideStage(4);
    save.setGetPetGuideOver();
    // She may have bought and raised this pet in the gallery already:
    // unlocking again would put it back to level 1.
    if (save.isPetLocked(2001)) save.unlockPet(2001);
    save.saveUserData();
    guidePet_->removeFromParent();
    // With the reference dropped, further calls to clickPet() return at their first check.
    guidePet_.reset();
    // The hatching points the map at level 3 when it is over.
    if (eng::Scene* scene = eng::Director::getInstance().getRunningScene()) scene->addChild(ShowPetLayer::create());
    else showClickLevelGuide(3);
}
