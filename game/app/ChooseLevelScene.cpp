#include "game/app/ChooseLevelScene.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Layer.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSound.h"
#include "game/data/UserDataManager.h"
#include "game/ui/fight/GuideLayer.h"
#include "game/ui/progress/ChooseLevelLayer.h"
#include "game/ui/progress/ChooseLevelMenuLayer.h"
#include "game/ui/progress/QuitGameLayer.h"

std::shared_ptr<ChooseLevelScene> ChooseLevelScene::create() {
    auto scene = eng::make<ChooseLevelScene>();
    scene->init();
    return scene;
}

ChooseLevelScene::~ChooseLevelScene() = default;

void ChooseLevelScene::init() {
    eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
    // Observers never outlive their scene: every screen registers afresh.
    nc.reset();
    nc.addObserver(this, ev::kClickBackBtn, [this](const eng::Payload&) { onClickBackBtn(); });
    nc.addObserver(this, ev::kPopLayer, [this](const eng::Payload& p) {
        if (p.isNode()) addLayer(p.nodePtr());
    });

    // The tutorial overlay listens before the map and its menu bar are
    // built, since they ask it for their guides while building.
    if (!UserDataManager::getInstance().isGuideOver())
        addChild(GuideLayer::create(), GuideLayer::kTag, GuideLayer::kTag);
    levelLayer_ = ChooseLevelLayer::create();
    addChild(levelLayer_);
    addChild(ChooseLevelMenuLayer::create());

    auto drag = eng::TouchListener::create();
    drag->onTouchBegan = [](const eng::Touch&) { return true; };
    drag->onTouchMoved = [this](const eng::Touch& t) { moveLevelLayer(t.getDelta().y); };
    addTouchListener(drag);

    GameSound::getInstance()->playMusic("sound/choose_level_bg.mp3", true);
    // Pop-ups pushed while the screens were built stay up but off the stack.
    popups_.clear();
}

void ChooseLevelScene::addLayer(eng::NodePtr layer) { popups_.push(*this, std::move(layer)); }

void ChooseLevelScene::onClickBackBtn() {
    if (popups_.popTop()) return;
    // Nothing open: the back key offers to quit, and the next one closes it.
    auto quit = QuitGameLayer::create();
    addChild(quit);
    popups_.push(*this, quit);
}

void ChooseLevelScene::moveLevelLayer(float dy) {
    if (!levelLayer_) return;
    float y = levelLayer_->getPositionY() + dy;
    if (y > 0) y = 0;
    else if (y <= kMapTop) y = kMapTop;
    levelLayer_->setPositionY(y);
}
