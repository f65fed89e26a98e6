#pragma once
// The level map's scene: the map (scrolled by dragging anywhere), its menu
// bar, the tutorial overlay while the tutorial runs, and the pop-up stack.

#include <memory>

#include "engine/scene/Scene.h"
#include "game/app/PopupStack.h"

class ChooseLevelScene : public eng::Scene {
public:
    static std::shared_ptr<ChooseLevelScene> create();
    ~ChooseLevelScene() override;

    // The map scrolls over 5420 design pixels: y from 0 (its bottom) to -5420.
    static constexpr float kMapTop = -5420.0f;

    void addLayer(eng::NodePtr layer);
    void onClickBackBtn();
    void moveLevelLayer(float dy);

    eng::Node* getLevelLayer() const { return levelLayer_.get(); }
    const PopupStack& getPopups() const { return popups_; }

private:
    void init();

    eng::NodePtr levelLayer_;
    PopupStack popups_;
};
