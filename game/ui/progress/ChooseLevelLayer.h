#pragma once
// The scrolling map of the 40 levels over six pages: each level node dressed
// by its state (done with stars, current with the effect and the heroine's
// head marker, locked), the four chapter chests, the first pet waiting during
// the tutorial, and taps that open the prepare screen. The scene drags it.

#include <memory>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "game/data/SaveRecord.h"

namespace eng { class Sprite; struct Animation; }

class ChooseLevelLayer : public eng::Layer {
public:
    static std::shared_ptr<ChooseLevelLayer> create();
    ~ChooseLevelLayer() override;

    static constexpr int kLevels = save::kLevelCount;
    static constexpr float kMapBottom = -5420.0f;
    // The picture of a chapter chest that can be opened now.
    static constexpr const char* kChestReadyFrame = "choose_level_layer/chest_ready.png";

    void initNorLevelNode(eng::Node* node);
    void initBossLevelNode(eng::Node* node);
    void addLevelNumText(eng::Node* node);
    std::shared_ptr<eng::Animation> getEffect();
    void addCurPlayLevelEffect(eng::Node* node);
    void clickLevelNode(eng::Node* node, const eng::Touch& touch);
    void clickLevelRewardBtn(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void clickPet(const eng::Touch& touch);
    void checkGuide();
    void showClickLevelGuide(int value);
    void clickGuideBtn(eng::Node* target);

    eng::Node* getLevelNode(int level) const;
    eng::Node* getMapRoot() const { return map_.get(); }
    eng::Node* getHeadMarker() const { return headMarker_; }
    eng::Node* getGuidePet() const { return guidePet_.get(); }

    // The map's pages are decoded as it enters, once the screen before is
    // gone: a fight and the map's six pages (21 MB) never stand together.
    void onEnter() override;

private:
    void init();
    void dressNode(eng::Node* node, bool boss);
    void showChestReady(eng::ui::Widget& chest);
    void attachTapListener(eng::Node* node);
    // Steps 3 and 4 of a tap once it counted.
    void chooseLevel(int level);
    void pickUpPet();

    eng::NodePtr map_;
    eng::Node* levelNode2_ = nullptr;
    eng::Node* levelNode3_ = nullptr;
    eng::Node* headMarker_ = nullptr;
    eng::NodePtr guidePet_;
    std::vector<std::shared_ptr<eng::Sprite>> pages_;  // the map's background pages, bottom to top
    bool pagesLoaded_ = false;
};
