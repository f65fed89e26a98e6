/*
 * Plays the game through its own screens: a frame hook calls frame(), which sends one queued input
 * step or, with the hand empty and the wait over, lets act() choose the next tap from the scene
 * and the saved record. Each act function makes one small decision and returns, true when it
 * queued something, so longer jobs such as an upgrade spread over many calls and keep their place
 * in members like step_ and stepTapped_. On the map the order of the checks is the order of
 * priority: pop-ups, rewards, purchases, then the next level or a replay. Fight results feed the
 * counters, RetryWatch and Grind that steer those choices.
 */
#include "game/devtools/autoplay/ScreenPilot.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "game/app/ChooseLevelScene.h"
#include "game/app/FightScene.h"
#include "game/core/GameInfo.h"
#include "game/app/HomeLayer.h"
#include "game/app/HomeScene.h"
#include "game/devtools/RunTools.h"
#include "game/devtools/autoplay/AutoPlayer.h"
#include "game/actors/princess/Princess.h"
#include "game/fight/FightLayer.h"
#include "game/ui/fight/FightMenuLayer.h"
#include "game/data/GameHelp.h"
#include "game/data/LocalClock.h"
#include "game/data/UserDataManager.h"
#include "game/ui/fight/GameLoseLayer.h"
#include "game/ui/fight/GameWinLayer.h"
#include "game/ui/fight/GuideLayer.h"
#include "game/ui/fight/PauseLayer.h"
#include "game/ui/fight/RelifeLayer.h"
#include "game/ui/progress/ChooseLevelLayer.h"
#include "game/ui/progress/ChooseLevelMenuLayer.h"
#include "game/ui/progress/ChoosePickerBase.h"
#include "game/ui/progress/AchievementLayer.h"
#include "game/ui/progress/BoxRewardLayer.h"
#include "game/ui/progress/LotteryLayer.h"
#include "game/ui/progress/LotteryRewardLayer.h"
#include "game/ui/progress/RoleLayer.h"
#include "game/ui/progress/OpenBoxLayer.h"
#include "game/ui/progress/PetLayer.h"
#include "game/ui/progress/PrepareLayer.h"
#include "game/ui/progress/QuitGameLayer.h"
#include "game/ui/progress/ShowPetLayer.h"
#include "game/ui/progress/TipLayer.h"

namespace pilot {
namespace {

// The campaign ends on the map once the completed level reaches this number.
constexpr int kLastLevel = save::kLevelCount;
// Steps spent on one prepare screen before Play regardless (a guard: a
// purchase whose tap never lands must not hold the campaign).
constexpr int kMaxPrepareSteps = 16;
// Visits to the pet gallery between two fights (a guard as above), and
// likewise to the other screens the map opens.
constexpr int kMaxGalleryVisits = 2;
constexpr int kMaxLotteryVisits = 2;
// Paid draws in one visit to the lottery at most (the free one besides).
constexpr int kMaxDrawsAVisit = 4;

// The one pilot of the program and its frame hook; a hook of 0 means none is registered.
struct Installed {
    std::unique_ptr<ScreenPilot> pilot;
    int hook = 0;
};
Installed& installed() {
    static Installed i;
    return i;
}

// The first button tagged `tag` below `root`.
eng::ui::Button* button(eng::Node& root, int tag) {
    // A child with the right tag that is not a button does not end the search: its own subtree is
    // still looked through, then its siblings.
    for (const auto& child : root.getChildren()) {
        if (child->getTag() == tag)
            if (auto* b = dynamic_cast<eng::ui::Button*>(child.get())) return b;
        if (eng::ui::Button* hit = button(*child, tag)) return hit;
    }
    return nullptr;
}

// A direct child of the scene of class T.
template <class T>
T* childOf(eng::Node& scene) {
    for (const auto& child : scene.getChildren())
        if (auto* hit = dynamic_cast<T*>(child.get())) return hit;
    return nullptr;
}

// The search starts at the parent, so a list passed in does not find itself; null when no ancestor
// is a list.
eng::ui::ListView* listAround(eng::Node& node) {
    for (eng::Node* n = node.getParent(); n; n = n->getParent())
        if (auto* list = dynamic_cast<eng::ui::ListView*>(n)) return list;
    return nullptr;
}

// The row background that takes the row's taps: the image view tagged with the row's index.
eng::ui::ImageView* rowBackground(eng::Node& item, int index) {
    for (const auto& child : item.getChildren()) {
        if (auto* bg = dynamic_cast<eng::ui::ImageView*>(child.get()); bg && bg->getTag() == index) return bg;
        if (eng::ui::ImageView* hit = rowBackground(*child, index)) return hit;
    }
    return nullptr;
}

}  // namespace

// Any earlier pilot is taken down first, so that its hook, clock and report filler are gone before
// new ones are set. The reference returned is good only until the next install() or uninstall().
ScreenPilot& ScreenPilot::install(Options options) {
    uninstall();
    setAttemptSalt(0);  // a new run's first fight
    Installed& i = installed();
    i.pilot = std::make_unique<ScreenPilot>(options);
    ScreenPilot* p = i.pilot.get();
    // The hook and the report filler hold a bare pointer to the pilot, so both must be removed
    // before the pilot is destroyed, as uninstall() does.
    i.hook = eng::Director::getInstance().addFrameHook([p] { p->frame(); });
    runtools::setReportFiller([p](nlohmann::json& report) { p->fillReport(report); });
    if (options.campaignClock) {
        // The clock asks for the current pilot at each call instead of keeping a pointer, and
        // gives the real time when there is none.
        gameclock::setClock([] {
            const ScreenPilot* now = current();
            return now ? static_cast<std::time_t>(now->campaignNow()) : std::time(nullptr);
        });
    }
    return *p;
}

// The order matters: the options are read while the pilot still exists, and everything that calls
// into it is unhooked before reset() destroys it. With nothing installed this changes nothing,
// which lets install() call it every time.
void ScreenPilot::uninstall() {
    Installed& i = installed();
    if (i.pilot && i.pilot->options_.campaignClock) gameclock::setClock(nullptr);
    if (i.hook) eng::Director::getInstance().removeFrameHook(i.hook);
    if (i.pilot) runtools::setReportFiller(nullptr);
    i.hook = 0;
    i.pilot.reset();
}

ScreenPilot* ScreenPilot::current() { return installed().pilot.get(); }

void ScreenPilot::fillReport(nlohmann::json& report) const {
    if (!options_.tapThrough) return;
    const UserDataManager& save = UserDataManager::getInstance();
    report["completeLevel"] = save.getCompleteLevel();
    report["totalStars"] = save.getStarNum();
    report["coin"] = save.getCoin();
    report["diamond"] = save.getDiamond();
    report["fightsPlayed"] = fightsPlayed_;
    report["fightsWon"] = fightsWon_;
    report["lastAction"] = lastAction_;
    const LeftToBuy left = leftToBuy(save);
    report["coinsLeftToBuy"] = left.coins;
    report["diamondsLeftToBuy"] = left.diamonds;
    report["coinsLeftForLoadout"] = left.flyingCoins;
    report["lotteryDraws"] = save.getLotteryCount();
    // The sum of the levels reached in the five achievements, so levels 2, 0, 1, 3 and 0 are
    // reported as 6.
    int tiers = 0;
    for (int a = 0; a < 5; ++a) tiers += save.getAchieveLv(a);
    report["achievementTiers"] = tiers;
    report["revivesUsed"] = revivesUsed_;
    report["grindFights"] = grind_.fights();
    report["heroineLevel"] = save.getPrincessLv();
    report["fightHeroine"] = save.getFightPrincessId();
    // day_ counts from 0, so a run that never changed day reports 1.
    if (options_.campaignClock) report["days"] = day_ + 1;
    if (stuck_) {
        report["stuckLevel"] = retries_.level();
        report["lossesInARow"] = retries_.losses();
    }
}

// Runs once a frame. Queued input goes first, and while any is left nothing new is decided and the
// wait does not count down, so the pause between actions starts only after the finger has lifted.
void ScreenPilot::frame() {
    eng::Director& director = eng::Director::getInstance();
    eng::Scene* scene = director.getRunningScene();
    if (!scene || ended_) return;
    // The old scene is held weakly: once it is destroyed the lock gives null, so a new scene that
    // happens to get the same address is still seen as new.
    if (lastScene_.lock().get() != scene) {
        // A new scene: whatever the finger meant for the old one is void.
        hand_.clear();
        lastScene_ = scene->ptr();
        wait_ = kSettleFrames;
    }
    if (hand_.pump()) return;

    if (auto* fight = dynamic_cast<FightScene*>(scene)) {
        // While a tutorial guide holds the screen the finger is the guide's.
        if (guideHolds(*scene) && options_.tapThrough) {
            fight->detachAutoPlayer();
        } else if (options_.fly && !fight->hasAutoPlayer()) {
            attachAutoPlayer(*fight);
        }
        // This is reached on every frame the result stays up; fightEnded() itself makes sure that
        // the fight is counted once.
        if (fight->isResultShown()) fightEnded(*fight);
        if (options_.endAtResult && fight->isResultShown()) {
            // The result screen has banked the run and saved the record.
            endProgram(*scene);
            return;
        }
    }
    // Without tapThrough the pilot goes no further: it can attach the fight's player and end the
    // run at the result, but taps nothing.
    if (!options_.tapThrough) return;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    // The gap follows only when something was done. When act() returns false it is asked again on
    // the very next frame, which is how the pilot waits for an animation or a button to appear.
    if (act(*scene)) wait_ = kTapGap;
}

void ScreenPilot::fightEnded(FightScene& fight) {
    // Remembers the fight already counted. Without this the frames of one result screen would each
    // add a fight, and a single loss would soon look like a stuck campaign.
    if (countedFight_.lock().get() == &fight) return;
    countedFight_ = fight.ptr();
    ++fightsPlayed_;
    // The salt is the number of fights ended so far: install() sets 0 for the first fight, the
    // second gets 1, and so on.
    setAttemptSalt(fightsPlayed_);
    // The visit limits hold between two fights, so each ended fight, won or lost, opens the map's
    // screens to the pilot again.
    galleryVisits_ = 0;
    const bool won = fight.getRunResult().result == "win";
    heroineVisits_ = 0;
    lotteryVisits_ = 0;
    achievementVisits_ = 0;
    if (won) ++fightsWon_;
    retries_.fightEnded(g_GameInfo.levelId, won, UserDataManager::getInstance());
    grind_.fightEnded(g_GameInfo.levelId, won);
    // The record's money after each fight: the balance run draws the
    // campaign's economy from these lines.
    const UserDataManager& data = UserDataManager::getInstance();
    const Loadout flown = loadoutOf(data);
    eng::log("autoplay: level ", g_GameInfo.levelId, " ", fight.getRunResult().result, ", ",
             fight.getRunResult().stars, " stars, fight ", fightsPlayed_, ", coins ", data.getCoin(), ", diamonds ",
             data.getDiamond(), "; heroine ", flown.parts[0], ":", flown.parts[1], ", pets ", flown.parts[2], ":",
             flown.parts[3], "/", flown.parts[4], ":", flown.parts[5], ", equ ", flown.parts[6], ":", flown.parts[7]);
}

// ended_ makes frame() return at once from now on, so nothing more is tapped or counted while the
// director shuts down.
void ScreenPilot::endProgram(const eng::Scene& scene) {
    // The scene is gone by the time the report is written; it names the one the run ended on.
    runtools::addToReport("scene", runtools::className(scene));
    ended_ = true;
    eng::Director::getInstance().end();
}

// Only queues the tap; the touch goes out from the next frame on, by way of pump(). The result is
// always true so that callers can return it as their own "something was done".
bool ScreenPilot::tapAt(eng::Vec2 at, const std::string& what) {
    hand_.tap(at);
    lastAction_ = what;
    return true;
}

// A missing node or one hidden by itself or an ancestor gives false and leaves lastAction_ alone,
// so the caller's step is simply tried again later.
bool ScreenPilot::tapNode(const eng::Node* node, const std::string& what) {
    if (!node || !shown(*node)) return false;
    return tapAt(screenCentre(*node), what);
}

// A guide counts only while it is unfinished and has its mask layer; otherwise the pilot acts as
// if there were no guide.
bool ScreenPilot::guideHolds(eng::Scene& scene) {
    auto* guide = scene.getChildByTag<GuideLayer>(GuideLayer::kTag);
    return guide && !guide->isOver() && guide->getMaskLayer();
}

bool ScreenPilot::actOnGuide(GuideLayer& guide) {
    // Do what the guide asks, where it asks: tap a talk on, swipe, or tap
    // what the hand points at. Anything else means wait for it.
    const bool talking = guide.getRoleTalkBox()->isVisible() || guide.getBossTalkBox()->isVisible();
    if (talking && !guide.isTalkLocked()) return tapAt({360, 400}, "guide: talk");
    if (guide.isSwipeEnabled()) {
        // A swipe of 150 to the right at height 300, with moves at x 287.5, 325, 362.5 and 400.
        hand_.drag({250, 300}, {400, 300}, 4);
        lastAction_ = "guide: swipe";
        return true;
    }
    if (auto rect = guide.getTargetRect()) return tapAt({rect->getMidX(), rect->getMidY()}, "guide: point");
    return false;
}

// The guide comes before the scene's own handling, because while it holds the screen the pilot
// must tap only what it asks for.
bool ScreenPilot::act(eng::Scene& scene) {
    if (guideHolds(scene)) return actOnGuide(*scene.getChildByTag<GuideLayer>(GuideLayer::kTag));
    if (auto* fight = dynamic_cast<FightScene*>(&scene)) return actInFight(*fight);
    if (auto* map = dynamic_cast<ChooseLevelScene*>(&scene)) return actOnMap(*map);
    if (dynamic_cast<HomeScene*>(&scene)) {
        if (auto* home = findKind<HomeLayer>(scene)) return tapNode(button(*home, HomeLayer::kPlayButtonTag), "home: play");
    }
    return false;
}

bool ScreenPilot::actInFight(FightScene& fight) {
    if (auto* relife = childOf<RelifeLayer>(fight)) {
        // The revive is counted only when the tap was really queued; while the button is missing
        // or hidden this returns false and is tried again on the next frame.
        if (!tapNode(button(*relife, 100), "revive: confirm")) return false;
        ++revivesUsed_;
        // The finger lifts to tap; the fight's player puts it down again.
        reattach_ = options_.fly;
        return true;
    }
    // The player is put back only once the fight takes touches again after the revive. The attach
    // in frame() does not cover this case, since it acts only when the fight has no player at all.
    if (reattach_ && options_.fly && fight.getFightLayer() && fight.getFightLayer()->isTouchEnabled()) {
        reattach_ = false;
        attachAutoPlayer(fight);
    }
    if (auto* pause = findKind<PauseLayer>(fight)) return tapNode(button(*pause, 103), "pause: continue");
    if (!fight.isResultShown() && (options_.useHud || options_.useRampage) && actOnHud(fight)) return true;
    if (auto* win = childOf<GameWinLayer>(fight)) {
        // Watch the coins count up, then on to the map.
        if (!win->isCloseShown()) return false;
        return tapNode(button(*win, 100), "win: next");
    }
    if (auto* lose = childOf<GameLoseLayer>(fight)) return tapNode(button(*lose, 102), "lose: menu");
    return false;
}

bool ScreenPilot::actOnHud(FightScene& fight) {
    FightLayer* layer = fight.getFightLayer();
    FightMenuLayer* menu = fight.getMenuLayer();
    // The buttons are left alone until the fight has its layers and takes touches, on level 0, and
    // while the heroine is dead. False lets actInFight() go on with its other checks.
    if (!layer || !menu || g_GameInfo.levelId == 0 || !layer->isTouchEnabled() || layer->getRoleIsDie()) return false;
    // The rampage as soon as the bar is full (the guides teach no rampage).
    if (options_.useRampage && menu->getEnergyShown() >= 100.0f) return tapNode(button(*menu, 106), "hud: rampage");
    // The tutorial teaches the other buttons itself (and needs the shield it gives for its lesson).
    const UserDataManager& save = UserDataManager::getInstance();
    if (!options_.useHud || !save.isGuideOver()) return false;
    // A shield from the stock while she flies without one.
    Princess* heroine = layer->getPrincess();
    if (heroine && !heroine->hasShield() && !heroine->isGod() && save.getShieldNum() > 0)
        return tapNode(menu->getShieldBtn(), "hud: shield");
    // A skill from the stock against a boss.
    if (!layer->getBosses().empty() && save.getSkillNum() > 0 && layer->isSkillReady())
        return tapNode(button(*menu, 105), "hud: skill");
    return false;
}

// Works from the top of the screen down: self-running layers, the quit dialog, the topmost pop-up,
// and only then the map itself. Just the topmost pop-up is handled, so a picker opened from the
// prepare screen is finished before that screen gets its turn again.
bool ScreenPilot::actOnMap(ChooseLevelScene& map) {
    // Boxes and the first pet play out by themselves.
    if (findKind<OpenBoxLayer>(map) || findKind<ShowPetLayer>(map)) return false;
    if (childOf<QuitGameLayer>(map)) {
        hand_.key(eng::KeyCode::Back);
        lastAction_ = "quit dialog: back";
        return true;
    }
    if (eng::Node* top = map.getPopups().top()) {
        if (auto* picker = dynamic_cast<ChoosePickerBase*>(top)) return actInPicker(*picker);
        if (auto* prepare = dynamic_cast<PrepareLayer*>(top)) return actOnPrepare(*prepare);
        if (auto* tip = dynamic_cast<TipLayer*>(top)) return tapNode(button(*tip, 101), "tip: close");
        if (auto* prize = dynamic_cast<BoxRewardLayer*>(top))
            return tapNode(button(*prize, BoxRewardLayer::kOkTag), "box prize: ok");
        if (auto* pets = dynamic_cast<PetLayer*>(top)) return actInPetGallery(*pets);
        if (auto* heroines = dynamic_cast<RoleLayer*>(top)) return actInHeroineGallery(*heroines);
        if (auto* lottery = dynamic_cast<LotteryLayer*>(top)) return actInLottery(*lottery);
        if (auto* prize = dynamic_cast<LotteryRewardLayer*>(top))
            return tapNode(prize->getConfirmButton(), "lottery prize: ok");
        if (auto* achievements = dynamic_cast<AchievementLayer*>(top)) return actInAchievements(*achievements);
        // A pop-up of any other class is left with the Back key, so that an unforeseen one does
        // not hold up the run.
        hand_.key(eng::KeyCode::Back);
        lastAction_ = "pop-up: back";
        return true;
    }
    // No pop-up is open any more, so the prepare screen is forgotten and the next one starts with
    // its full number of steps.
    prepare_.reset();
    if (options_.campaignClock) nextDayIfPlayedOut();

    UserDataManager& save = UserDataManager::getInstance();
    const int completed = save.getCompleteLevel();
    auto* levels = dynamic_cast<ChooseLevelLayer*>(map.getLevelLayer());
    if (!levels) return false;

    // Something on the map to reach: scroll it into the middle first.
    auto reach = [&](eng::Vec2 at, const std::string& what) {
        // Points with y from 160 to 1120 are tapped. Anything nearer the top or bottom edge, or
        // beyond it, is scrolled first, and the tap follows on a later call that works out the
        // position anew.
        if (onScreen(at, 160.0f)) return tapAt(at, what);
        float dy = std::clamp(640.0f - at.y, -500.0f, 500.0f);
        // Drags start beside the path of nodes when they can, so no node takes them for a tap.
        const float startX[] = {40.0f, 680.0f, 360.0f};
        // The drag is centred on the middle of the screen. For a target at y 1400, dy is limited
        // to -500 and the finger goes from 890 down to 390; a target still out of range gets
        // another drag, from the next of the three columns.
        eng::Vec2 from{startX[dragTries_++ % 3], 640.0f - dy / 2};
        hand_.drag(from, from + eng::Vec2{0, dy}, 16);
        lastAction_ = "map: scroll";
        return true;
    };

    if (eng::Node* pet = levels->getGuidePet(); pet && completed >= 2) return reach(screenPosition(*pet), "map: first pet");
    if (eng::Node* root = levels->getMapRoot()) {
        // Chest k is due after 8 * (k + 1) completed levels: chest 0 after 8, chest 3 after 32.
        // The loop stops at the first one not yet earned, and a chest no longer among the map's
        // children is passed over.
        for (int k = 0; k < 4; ++k) {
            if (completed < 8 * (k + 1)) break;
            for (const auto& child : root->getChildren())
                if (child->getTag() == 100 + k) return reach(screenCentre(*child), "map: chest " + std::to_string(k));
        }
    }
    if (auto* menu = findKind<ChooseLevelMenuLayer>(map); menu && menu->isRewardReady() && completed > 0)
        return tapNode(button(*menu, 106), "map: coin box");

    auto* menu = findKind<ChooseLevelMenuLayer>(map);
    // For this and the next three screens the visit is counted before the tap, whether or not the
    // tap succeeds. A screen that keeps offering something the pilot fails to take is therefore
    // opened at most twice per fight, and the campaign goes on.
    if (menu && achievementVisits_ < kMaxGalleryVisits && GameHelp::getAchievementRewardEnable()) {
        ++achievementVisits_;
        return tapNode(button(*menu, 104), "map: achievements");
    }
    if (menu && heroineVisits_ < kMaxGalleryVisits && heroineToUnlock(save)) {
        ++heroineVisits_;
        return tapNode(button(*menu, 102), "map: heroine gallery");
    }
    if (menu && galleryVisits_ < kMaxGalleryVisits && petToUnlock(save)) {
        ++galleryVisits_;
        return tapNode(button(*menu, 103), "map: pet gallery");
    }
    if (menu && lotteryVisits_ < kMaxLotteryVisits && save.isGuideOver() &&
        (save.getIsFreeLottery() || paidDrawWorthIt(save))) {
        ++lotteryVisits_;
        // The limit on paid draws is per visit, so it starts afresh here; actInLottery() counts it
        // up.
        drawsThisVisit_ = 0;
        return tapNode(button(*menu, 105), "map: lottery");
    }

    // Checked after the galleries and the lottery, so what can be collected or unlocked there is
    // tried before the campaign is called stuck.
    if (retries_.stuck(save) && !grind_.active(save)) {
        if (!anythingLeftToBuy(save)) {
            // The same loss again would teach nothing: end the run on the map, the record saved.
            eng::log("autoplay: stuck on level ", retries_.level(), ", lost ", retries_.losses(),
                     " times in a row with nothing left to buy");
            stuck_ = true;
            lastAction_ = "stuck";
            save.saveUserData();
            endProgram(map);
            return true;
        }
        // Nothing affordable: earn it on a level already beaten.
        grind_.start(save);
        eng::log("autoplay: lost level ", retries_.level(), " ", retries_.losses(),
                 " times in a row with nothing affordable; replaying level ", grind_.level(save), " for money");
    }
    if (completed >= kLastLevel) {
        // The campaign is played out.
        eng::log("autoplay: every level completed");
        endProgram(map);
        return true;
    }
    if (fightsPlayed_ >= kMaxFights) {
        eng::log("autoplay: ", fightsPlayed_, " fights played; the campaign ends on level ", completed + 1);
        lastAction_ = "fight limit";
        save.saveUserData();
        endProgram(map);
        return true;
    }
    // While grinding, a beaten level stands in for the next one. If the map has no node for it,
    // the next level is tried after all.
    if (grind_.active(save)) {
        const int again = grind_.level(save);
        if (eng::Node* node = levels->getLevelNode(again))
            return reach(screenPosition(*node), "map: level " + std::to_string(again) + " again");
    }
    eng::Node* node = levels->getLevelNode(completed + 1);
    if (!node) return false;
    return reach(screenPosition(*node), "map: level " + std::to_string(completed + 1));
}

// Takes one step per call towards the id `want` and relies on the arrows moving through the ids in
// order: showing 3 with 5 wanted, it taps the right arrow until 5 is shown, then unlock. The wish
// is worked out again before each call, so after an unlock it moves on to another id or, at 0,
// closes the gallery.
template <class Gallery>
bool ScreenPilot::unlockInGallery(Gallery& gallery, int want, const std::string& name) {
    if (!want) return tapNode(gallery.getCloseBtn(), name + ": close");
    if (gallery.getCurrentId() < want) return tapNode(gallery.getRightArrow(), name + ": next");
    if (gallery.getCurrentId() > want) return tapNode(gallery.getLeftArrow(), name + ": back");
    return tapNode(gallery.getUnlockAndUpBtn(), name + ": unlock");
}

bool ScreenPilot::actInPetGallery(PetLayer& pets) {
    return unlockInGallery(pets, petToUnlock(UserDataManager::getInstance()), "pet gallery");
}

bool ScreenPilot::actInHeroineGallery(RoleLayer& heroines) {
    return unlockInGallery(heroines, heroineToUnlock(UserDataManager::getInstance()), "heroine gallery");
}

// One draw per call: the free one first, then paid ones while the limit and the next wish's price
// allow, then back to the map. The free draw does not count towards the limit.
bool ScreenPilot::actInLottery(LotteryLayer& lottery) {
    if (!lottery.isReady()) return false;  // the wheel turns: watch it stop
    const UserDataManager& save = UserDataManager::getInstance();
    if (save.getIsFreeLottery()) return tapNode(lottery.getDrawButton(), "lottery: free draw");
    if (drawsThisVisit_ < kMaxDrawsAVisit && paidDrawWorthIt(save)) {
        ++drawsThisVisit_;
        return tapNode(lottery.getDrawButton(), "lottery: draw for " + std::to_string(paidDrawPrice(save)));
    }
    return tapNode(lottery.getBackButton(), "lottery: back");
}

bool ScreenPilot::actInAchievements(AchievementLayer& achievements) {
    if (achievements.isBlocked()) return false;  // the reward plays
    // Collects the first completed row that has a button and returns; later calls find the next
    // one, and the screen is closed when none is left.
    for (int type = 0; type < AchievementLayer::kTypes; ++type)
        if (AchievementLayer::checkAchieveComplete(type) && achievements.getRow(type).receive)
            return tapNode(achievements.getRow(type).receive, "achievements: collect " + std::to_string(type));
    return tapNode(button(achievements, 101), "achievements: close");
}

// The campaign's date in seconds, built from frames at 60 to the second and not from real time, so
// it does not depend on how fast the run goes. With day_ 2 and 300 seconds played since the day
// began it gives kCampaignStart + 172800 + 300.
long long ScreenPilot::campaignNow() const {
    const long long played = static_cast<long long>(eng::Director::getInstance().getTotalFrames() / 60);
    return kCampaignStart + 86400LL * day_ + (played - dayStartPlayed_);
}

void ScreenPilot::nextDayIfPlayedOut() {
    const long long played = static_cast<long long>(eng::Director::getInstance().getTotalFrames() / 60);
    if (played - dayStartPlayed_ < kPlaySecondsADay) return;
    // The player puts the phone away and comes back the next morning: the
    // game starts again and looks at the date, as it does at every start.
    ++day_;
    // Day and start must both be moved before the refresh, so that campaignNow() already stands at
    // the start of the new day when the date is looked at.
    dayStartPlayed_ = played;
    if (GameHelp::refreshFreeLottery()) eng::log("autoplay: day ", day_ + 1, ", a free lottery draw");
}

bool ScreenPilot::actOnPrepare(PrepareLayer& prepare) {
    // The pilot comes back to the same screen after each picker, so the step count is kept for as
    // long as the screen is the same and starts at 0 only for a new one.
    if (prepare_.lock().get() != &prepare) {
        prepare_ = prepare.ptr();
        prepareActions_ = 0;
    }
    // The plan is not carried over: each return asks for the next step from the record as it
    // stands now, with the last purchase included.
    step_.reset();
    if (prepareActions_ < kMaxPrepareSteps) {
        if (auto step = nextPrepareStep(UserDataManager::getInstance())) {
            eng::ui::Button* slot = prepare.getSlotButton(slotIndex(step->picker));
            if (slot && slot->isEnabled()) {
                ++prepareActions_;
                // Handed over to actInPicker(), which carries the step out in the picker that this
                // tap opens.
                step_ = step;
                stepTapped_ = false;
                return tapNode(slot, "prepare: slot " + std::to_string(slotIndex(step->picker)));
            }
        }
    }
    // Reached when no step is worth taking, when the slot for it is missing or disabled, or when
    // the step limit is used up.
    return tapNode(prepare.getPlayButton(), "prepare: play");
}

// Returns false when the point already lies inside the list, 60 or more from its top and bottom;
// otherwise queues one drag and returns true. For a list from y 200 to 800 and a point at 900,
// reach is 240 and the finger goes from 620 to 380, staying within the list. A far row takes
// several calls.
bool ScreenPilot::scrollListTo(eng::Node& list, eng::Vec2 point) {
    eng::Rect box = list.getNodeToWorldTransform().applyRect(eng::Rect({0, 0}, list.getContentSize()));
    const float margin = 60.0f;
    if (point.y >= box.getMinY() + margin && point.y <= box.getMaxY() - margin) return false;
    float reach = box.size.height / 2 - margin;
    float dy = std::clamp(box.getMidY() - point.y, -reach, reach);
    eng::Vec2 from{box.getMidX(), box.getMidY() - dy / 2};
    hand_.drag(from, from + eng::Vec2{0, dy}, 12);
    wait_ = kSettleFrames;  // the list glides a little after the finger lifts
    lastAction_ = "picker: scroll";
    return true;
}

// Carries out step_ over several calls: tap the price once, select the row if it is to be chosen,
// then press the choose button. Without a step, or without an item for its row, the picker is
// closed.
bool ScreenPilot::actInPicker(ChoosePickerBase& picker) {
    eng::Node* item = step_ ? picker.getItem(step_->row) : nullptr;
    if (!item) {
        step_.reset();
        return tapNode(button(picker, 101), "picker: close");
    }
    const int row = step_->row;
    if ((step_->unlock || step_->upgrade) && !stepTapped_) {
        // Set before the button is even looked for, so a missing price button is not waited for
        // and a purchase is tapped only once. A scroll takes the mark back, because the price
        // itself has not been tapped yet.
        stepTapped_ = true;
        if (eng::Sprite* up = picker.getUpButton(row); up && shown(*up)) {
            eng::Vec2 at = screenCentre(*up);
            if (auto* list = listAround(*up); list && scrollListTo(*list, at)) {
                stepTapped_ = false;
                return true;
            }
            return tapAt(at, step_->unlock ? "picker: unlock" : "picker: upgrade");
        }
    }
    // After the selecting tap a later call finds the index equal to the row and falls through to
    // the choose button. A row that is already selected goes there directly.
    if (step_->choose && picker.getSelectedIndex() != row) {
        eng::ui::ImageView* bg = rowBackground(*item, row);
        if (!bg) {
            step_.reset();
            return tapNode(button(picker, 101), "picker: close");
        }
        eng::Vec2 at = screenCentre(*bg);
        if (auto* list = listAround(*bg); list && scrollListTo(*list, at)) return true;
        return tapAt(at, "picker: select");
    }
    // The step is finished before its last tap. Should the picker still be on top at the next
    // call, it has no step left and is closed.
    step_.reset();
    return tapNode(picker.getChooseButton(), "picker: choose");
}

}  // namespace pilot
