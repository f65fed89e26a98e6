#include "game/app/FightScene.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "game/actors/pet/Pet.h"
#include "game/actors/princess/Princess.h"
#include "game/app/ChooseLevelScene.h"
#include "game/app/FightRun.h"
#include "game/app/Loadout.h"
#include "game/app/FightWiring.h"
#include "game/core/GameEvents.h"
#include "game/core/GameInfo.h"
#include "game/core/GameSound.h"
#include "game/data/UserDataManager.h"
#include "game/fight/FightLayer.h"
#include "game/ui/fight/FightMenuLayer.h"
#include "game/ui/fight/GameBgLayer.h"
#include "game/ui/fight/GameLoseLayer.h"
#include "game/ui/fight/GameWinLayer.h"
#include "game/ui/fight/GuideLayer.h"
#include "game/ui/fight/RelifeLayer.h"

namespace {

// Runs `inner` on `node` while the action itself runs on another node: the
// dead heroine is stopped (her own actions held), yet her death spin plays.
class OnNode : public eng::FiniteTimeAction {
public:
    OnNode(std::weak_ptr<eng::Node> node, eng::FiniteActionPtr inner)
        : FiniteTimeAction(inner->getDuration()), node_(std::move(node)), inner_(std::move(inner)) {}
    eng::ActionPtr clone() const override { return std::make_unique<OnNode>(node_, inner_->cloneFinite()); }
    void startWithTarget(eng::Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        if (auto node = node_.lock()) inner_->startWithTarget(node.get());
    }
    void update(float t) override {
        if (auto node = node_.lock(); node && inner_->getTarget() == node.get()) inner_->update(t);
    }

private:
    std::weak_ptr<eng::Node> node_;
    eng::FiniteActionPtr inner_;
};

FightScene::RunObserver& runObserver() {
    static FightScene::RunObserver observer;
    return observer;
}

}  // namespace

void FightScene::setRunObserver(RunObserver observer) { runObserver() = std::move(observer); }

std::shared_ptr<FightScene> FightScene::create() { return create(currentLoadout()); }

std::shared_ptr<FightScene> FightScene::create(const FightLoadout& loadout) {
    auto scene = eng::make<FightScene>();
    scene->init(loadout);
    return scene;
}

FightScene::~FightScene() = default;

void FightScene::init(const FightLoadout& loadout) {
    g_GameInfo.runDiamond = 0;
    g_GameInfo.runCoin = 0;
    g_GameInfo.runScore = 0;
    g_GameInfo.killCount = 0;
    g_GameInfo.reviveCount = 0;
    // The result screen banks with the run's own equipment (a --loadout
    // override included), not the saved choice.
    g_GameInfo.equId = loadout.equId;
    g_GameInfo.equValue = loadout.equValue;

    eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
    nc.reset();
    nc.addObserver(this, ev::kSceneShake, [this](const eng::Payload&) { shakeScene(); });
    nc.addObserver(this, ev::kClickBackBtn, [this](const eng::Payload&) { onClickBackBtn(); });
    nc.addObserver(this, ev::kPopLayer, [this](const eng::Payload& p) {
        if (p.isNode()) addLayer(p.nodePtr());
    });

    // Bottom to top: the scrolling background, the fight layer, the HUD
    // (handed the level's time, enemy count, boss and little-boss marks).
    connectFightServices();
    addChild(GameBgLayer::create());
    fightLayer_ = FightLayer::create(g_GameInfo.levelId, loadout);
    addChild(fightLayer_);
    menu_ = FightMenuLayer::create();
    menu_->setGameTime(fightLayer_->getTotalTime());
    menu_->setStarPos(fightLayer_->getTotalEnemyNum());
    // The head shows the face of the level's boss, so it is handed the boss's id.
    menu_->setBossHeard(fightLayer_->getBossId());
    menu_->setLittleBossIcon(fightLayer_->getLittleBossTime());
    addChild(menu_);
    // The HUD's controls fade while the heroine or a pet flies under them.
    menu_->setFlyerAreas([field = std::weak_ptr<FightLayer>(fightLayer_),
                          hud = menu_.get()](std::vector<eng::Rect>& out) {
        auto layer = field.lock();
        if (!layer || !layer->getPrincess()) return;
        auto at = [&](const eng::Node& n) { return hud->convertToNodeSpace(layer->convertToWorldSpace(n.getPosition())); };
        out.push_back(FightMenuLayer::heroineArea(at(*layer->getPrincess())));
        for (const auto& pet : layer->getPets()) out.push_back(FightMenuLayer::petArea(at(*pet)));
    });
    std::weak_ptr<FightScene> self = std::static_pointer_cast<FightScene>(ptr());
    fightLayer_->setOutcomeCallback([self](FightLayer::Outcome outcome) {
        if (outcome == FightLayer::Outcome::None) return;
        if (auto scene = self.lock()) scene->runEnded(outcome == FightLayer::Outcome::Won);
    });

    UserDataManager& data = UserDataManager::getInstance();
    if (!data.isGuideOver() || g_GameInfo.levelId == 0) {
        // The tutorial level waits on the overlay's talks, so it always has
        // one, even when played again after the tutorial (--level 0).
        addChild(GuideLayer::create(), GuideLayer::kTag, GuideLayer::kTag);
        if (!data.isGuideShieldOver() && g_GameInfo.levelId == 2) {
            runAction(eng::Sequence::create(eng::DelayTime::create(3.0f), eng::CallFunc::create([] {
                eng::NotificationCenter::getInstance().post(ev::kGuideShield);
                UserDataManager::getInstance().setGuideShieldOver();
            })));
        }
    }

    GameSound::getInstance()->playMusic("sound/fight_bg.mp3", true);
    popups_.clear();
}

void FightScene::addLayer(eng::NodePtr layer) { popups_.push(*this, std::move(layer)); }

void FightScene::onClickBackBtn() { popups_.popTop(); }

void FightScene::shakeScene() {
    if (fightLayer_) fightLayer_->stopMove();
    std::vector<eng::FiniteActionPtr> steps;
    for (float s : {1.02f, 1.0f, 1.03f, 1.0f, 1.05f, 1.03f, 1.05f, 1.0f})
        steps.push_back(eng::ScaleTo::create(kShakeStep, s));
    steps.push_back(eng::CallFunc::create([this] { afterShake(); }));
    runAction(eng::Sequence::createWithList(std::move(steps)));
}

void FightScene::afterShake() {
    eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
    if (fightLayer_ && fightLayer_->getPrincessRelifeEnable()) {
        fightLayer_->setPrincessRelifeEnable(false);
        nc.post(ev::kRoleRelife);
        return;
    }
    if (g_GameInfo.levelId == 0) {
        // The tutorial cannot be lost.
        nc.post(ev::kRoleRelife);
        return;
    }
    if (fightLayer_) fightLayer_->stopMoveBoss();
    if (UserDataManager::getInstance().getRelifeItemNum() <= 0) {
        gameOver();
        return;
    }
    addChild(RelifeLayer::create(), kResultOrder);
}

void FightScene::gameOver() {
    Princess* princess = fightLayer_ ? fightLayer_->getPrincess() : nullptr;
    auto end = eng::CallFunc::create([this] {
        // The fight layer learns the run is lost (its outcome call brings the lose screen).
        if (fightLayer_) fightLayer_->declareLost();
        runEnded(false);
    });
    if (!princess) {
        runAction(std::move(end));
        return;
    }
    auto spin = eng::Spawn::create(eng::RotateBy::create(0.6f, 1080.0f), eng::ScaleTo::create(0.6f, 0.0f));
    runAction(eng::Sequence::create(std::make_unique<OnNode>(princess->ptr(), std::move(spin)), std::move(end)));
}

void FightScene::runEnded(bool won) {
    // One result screen per run, whichever way the end is signalled.
    if (resultShown_) return;
    // The run as it was fought, before the banking bonus of the result screen.
    runResult_ = collectFightResult(*this);
    if (won) {
        auto win = GameWinLayer::create();
        win->setStarNum(fightLayer_ ? fightLayer_->getTotalEnemyNum() : 0);
        runResult_.stars = win->getStars();
        addChild(std::move(win), kResultOrder);
    } else {
        addChild(GameLoseLayer::create(), kResultOrder);
    }
    resultShown_ = true;
    if (runObserver()) runObserver()(*this);
}

void FightScene::attachAutoPlayer(const PlayerFactory& make) {
    if (!fightLayer_) return;
    // A fresh player puts its finger down anew.
    if (autoPlayer_) autoPlayer_->removeFromParent();
    autoPlayer_ = make(fightLayer_);
    addChild(autoPlayer_);
}

void FightScene::detachAutoPlayer() {
    if (autoPlayer_) autoPlayer_->removeFromParent();
    autoPlayer_.reset();
}

void FightScene::onEnter() {
    eng::Scene::onEnter();
    // The screen before is gone by now, and with it what held its pictures.
    releaseMenuPages();
    if (!clockHook_) {
        clockHook_ = eng::Director::getInstance().addFrameHook([this] {
            bool fighting = fightLayer_ && fightLayer_->getOutcome() == FightLayer::Outcome::None &&
                            !eng::Director::getInstance().isPaused();
            fightclock::frameStarted(fighting);
        });
    }
}

void FightScene::onExit() {
    if (clockHook_) eng::Director::getInstance().removeFrameHook(clockHook_);
    clockHook_ = 0;
    fightclock::frameStarted(false);
    eng::Scene::onExit();
}

void FightScene::pauseForBackground() {
    if (resultShown_ || !menu_ || g_GameInfo.levelId == 0 || eng::Director::getInstance().isPaused()) return;
    menu_->openPause();
}
