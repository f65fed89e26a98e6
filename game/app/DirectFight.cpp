/*
 * Runs a single fight straight from the command line, without the screens that normally lead to
 * it. configureDirectFight() parses the loadout and installs a first scene; that scene's factory
 * resolves the loadout against the player's data and builds a DirectFightScene, which hosts the
 * fight, counts kills, handles the heroine's death and writes the report. runHeadlessFight()
 * drives the same scene frame by frame and returns the result instead. Run totals are shared
 * through g_GameInfo, which is cleared when a scene is built, so results must be collected before
 * the next one is made.
 */
#include "game/app/DirectFight.h"

#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <cstdlib>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "game/app/TutorialBossStandIn.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "game/actors/princess/Princess.h"
#include "game/app/AppRunner.h"
#include "game/app/CommandLine.h"
#include "game/app/FightWiring.h"
#include "game/app/GameInfo.h"
#include "game/app/GameSkeletonCache.h"
#include "game/app/GameSound.h"
#include "game/data/UserDataManager.h"
#include "game/fight/FightServices.h"
#include "game/fight/autoplay/AutoPlayer.h"
#include "game/ui/fight/GameLoseLayer.h"
#include "game/ui/fight/GameWinLayer.h"

namespace {

// Reads digits only and leaves `out` untouched on failure. The limit of 9 digits keeps the sum
// within an int: 999999999 is below 2147483647.
bool readInt(std::string_view text, int lo, int hi, int& out) {
    if (text.empty() || text.size() > 9) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

// "id:lv" or "id"; the level defaults to 1.
bool readChoice(std::string_view text, int idLo, int idHi, int lvHi, int& id, int& lv) {
    // Without a colon, find returns npos and substr(0, npos) yields the whole text, so the id is
    // read the same way in both forms.
    size_t colon = text.find(':');
    lv = 1;
    if (!readInt(text.substr(0, colon), idLo, idHi, id)) return false;
    // A colon promises a level: "1002:" fails because the text after it is empty.
    return colon == std::string_view::npos || readInt(text.substr(colon + 1), 1, lvHi, lv);
}

}  // namespace

const char* loadoutHelp() {
    return "--loadout SPEC  override the fight's loadout in memory only (nothing is saved):\n"
           "                heroine=ID[:LV]       heroine 1001..1003, level 1..10\n"
           "                pets=ID[:LV][/ID[:LV]] up to two pets 2001..2005, level 1..10 (0 empties a slot)\n"
           "                equ=ID[:LV]           equipment 8001..8005, level 1..12 (0 wears none)\n"
           "                parts are comma-separated, e.g. heroine=1002:7,pets=2001:3/2003:5,equ=8001:4\n";
}

// Reads the parts one by one into a local result and copies it to `out` only when all are good, so
// a failed parse leaves `out` as it was. An empty spec succeeds and overrides nothing. When a key
// is repeated, the later part wins.
bool parseLoadout(std::string_view spec, LoadoutOverride& out, std::string& error) {
    LoadoutOverride result;
    while (!spec.empty()) {
        size_t comma = spec.find(',');
        std::string_view part = spec.substr(0, comma);
        // Cuts the part just taken off the front. After a last comma nothing remains and the loop
        // ends, so "equ=0," is accepted, while ",equ=0" starts with an empty part and is refused.
        spec = comma == std::string_view::npos ? std::string_view{} : spec.substr(comma + 1);
        size_t eq = part.find('=');
        std::string_view key = part.substr(0, eq);
        std::string_view value = eq == std::string_view::npos ? std::string_view{} : part.substr(eq + 1);
        int id = 0, lv = 1;
        // A known key with a bad value fails this condition and falls through to the general error
        // at the end of the chain.
        if (key == "heroine" && readChoice(value, 1001, 1003, 10, id, lv)) {
            result.heroineId = id;
            result.heroineLv = lv;
        } else if (key == "pets") {
            // The part always sets both slots. "pets=2001" fills the first at level 1 and leaves
            // the second at its default; it does not keep the player's second pet.
            std::array<LoadoutOverride::PetChoice, 2> pets{};
            size_t slash = value.find('/');
            std::string_view first = value.substr(0, slash);
            std::string_view second = slash == std::string_view::npos ? std::string_view{} : value.substr(slash + 1);
            bool ok = true;
            int slot = 0;
            // Exactly two pieces are visited, so `slot` stays within the array. For
            // "2001:3/2003:5" they are "2001:3" and "2003:5". With a third pet, as in
            // "2001/2003/2004", the second piece is "2003/2004", which does not read as a number
            // and is refused.
            for (std::string_view p : {first, second}) {
                if (p.empty()) {
                    ++slot;
                    continue;
                }
                if (p == "0") {
                    pets[static_cast<size_t>(slot++)] = {};
                    continue;
                }
                // Once one piece is bad, `ok` stays false and later pieces are no longer read; the
                // stale id stored below does no harm because the whole part is then refused.
                ok = ok && readChoice(p, 2001, 2005, 10, id, lv);
                pets[static_cast<size_t>(slot++)] = {id, lv};
            }
            // The same pet in both slots is refused, but the test for id 0 lets both slots be
            // empty.
            if (!ok || value.empty() || (pets[0].id != 0 && pets[0].id == pets[1].id)) {
                error = "bad pets part \"" + std::string(part) + "\" (expected pets=ID[:LV][/ID[:LV]], two different pets)";
                return false;
            }
            result.pets = pets;
        } else if (key == "equ" && value == "0") {
            // An id of 0 is a choice in itself, to wear nothing, and differs from an unset id,
            // which keeps what the player wears.
            result.equId = 0;
        } else if (key == "equ" && readChoice(value, 8001, 8005, 12, id, lv)) {
            result.equId = id;
            result.equLv = lv;
        } else {
            error = "bad part \"" + std::string(part) + "\" (expected heroine=ID[:LV], pets=..., equ=ID[:LV])";
            return false;
        }
    }
    out = result;
    return true;
}

// Combines the override with the player's data into the values a fight starts from. Whatever the
// override leaves unset comes from the player's record.
FightLoadout resolveLoadout(const LoadoutOverride& o) {
    // A scratch copy answers the table questions at the chosen levels; it is
    // never saved, so the player's record stays as it was.
    UserDataManager scratch = UserDataManager::getInstance();
    FightLoadout l;
    l.princessId = o.heroineId.value_or(scratch.getFightPrincessId());
    // An id outside the three heroines falls back to 1001, which covers a record with no usable
    // choice.
    if (l.princessId < 1001 || l.princessId > 1003) l.princessId = 1001;
    // The level has to be set before the reads below, so that they answer for the chosen level and
    // not the saved one.
    if (o.heroineLv) scratch.setPrincessLv(*o.heroineLv);
    l.princessLv = scratch.getPrincessLv();
    l.princessAttack = scratch.getPrincessAttackById(l.princessId);
    auto pets = scratch.getFightPetIds();
    for (size_t slot = 0; slot < 2; ++slot) {
        int id = pets[slot];
        int lv = id ? scratch.getPetLv(id) : 1;
        // Both slots are replaced together or not at all, which matches how the pets part is
        // parsed.
        if (o.pets) {
            id = (*o.pets)[slot].id;
            lv = (*o.pets)[slot].lv;
        }
        l.petIds[slot] = id;
        l.petLvs[slot] = lv;
    }
    l.equId = o.equId.value_or(scratch.getFightEquId());
    if (l.equId != 0) {
        // The saved level counts only when equipment was not overridden: "equ=8001" without a
        // level has already been parsed as level 1.
        int lv = o.equLv.value_or(scratch.getEquLv(l.equId));
        float v = static_cast<float>(scratch.getEqumentBaseNum(l.equId) + scratch.getEqumentAddNum(l.equId) * lv) / 100.0f;
        // Items 8002 and 8004 carry the plain fraction, the others a factor to multiply by. With a
        // base of 20, 5 more per level and level 4, v is (20 + 5 * 4) / 100 = 0.4, so the value is
        // 0.4 for the former and 1.4 for the latter.
        l.equValue = (l.equId == 8002 || l.equId == 8004) ? v : 1.0f + v;
    }
    l.moveRatio = scratch.getMoveRatio();
    return l;
}

// --- the scene ----------------------------------------------------------------

std::shared_ptr<DirectFightScene> DirectFightScene::create(int levelId, const FightLoadout& loadout, bool autoplay) {
    auto scene = eng::make<DirectFightScene>();
    scene->build(levelId, loadout, autoplay);
    return scene;
}

// The notification centre is reset before the fight layer is created, and this scene adds its own
// observers later, in onEnter(). Resetting after either would drop observers the fight relies on.
void DirectFightScene::build(int levelId, const FightLoadout& loadout, bool autoplay) {
    // As a fight scene does when it is built: a fresh run and fresh observers.
    eng::NotificationCenter::getInstance().reset();
    g_GameInfo.runDiamond = g_GameInfo.runCoin = g_GameInfo.runScore = g_GameInfo.killCount = 0;
    g_GameInfo.reviveCount = 0;
    // A still backdrop until the scrolling background joins the fight scene.
    auto backdrop = eng::Sprite::create("bg/game_bg_" + std::to_string(levelId / 8 % 5 + 1) + ".jpg");
    // The picture changes every eight levels and starts over after forty: levels 0 to 7 use number
    // 1, 8 to 15 number 2, and level 40 number 1 again.
    backdrop->setPosition({360, 640});
    addChild(backdrop, -1);
    fight = FightLayer::create(levelId, loadout);
    addChild(fight);
    // The order matters here: `over` is set first so that frame timing stops, the report is
    // written before the result screen exists, and onOver comes last because it may schedule the
    // end of the run or the next scene.
    fight->setOutcomeCallback([this](FightLayer::Outcome outcome) {
        over = true;
        // The report keeps the run as it was fought, before any bonus of the banking.
        writeReport();
        if (showResults) addResultScreen(outcome == FightLayer::Outcome::Won);
        if (onOver) onOver();
    });
    if (autoplay) addChild(AutoPlayer::create(fight));
}

void DirectFightScene::addResultScreen(bool won) {
    if (won) {
        // The level id is stored before the screen is created, so the screen finds the right level
        // from its first moment.
        g_GameInfo.levelId = fight->getLevelId();
        auto screen = GameWinLayer::create();
        screen->setStarNum(fight->getTotalEnemyNum());
        addChild(std::move(screen), 9999);
    } else {
        g_GameInfo.levelId = fight->getLevelId();
        addChild(GameLoseLayer::create(), 9999);
    }
}

void DirectFightScene::onEnter() {
    eng::Scene::onEnter();
    auto& nc = eng::NotificationCenter::getInstance();
    // Observers are registered under `this` and removed in onExit(), so none can be called for a
    // scene that has been left.
    nc.addObserver(this, "killEnemy", [](const eng::Payload&) { ++g_GameInfo.killCount; });
    nc.addObserver(this, "roleDie", [this](const eng::Payload&) { roleDied(); });
    tutorialstandin::answerBossTalks(*this);
    // The guard keeps a single hook if the scene is entered again while one is set; 0 means no
    // hook in this class.
    if (!frameHook) frameHook = eng::Director::getInstance().addFrameHook([this] { frameTick(); });
    // The background's opening sprint takes about a second before "go".
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([this] {
                                        if (fight) fight->openSprintOver();
                                    })));
}

void DirectFightScene::onExit() {
    // Covers a run that is left before it has an outcome. After a finished fight the report is
    // already written and this call does nothing.
    writeReport();
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    if (frameHook) eng::Director::getInstance().removeFrameHook(frameHook);
    frameHook = 0;
    eng::Scene::onExit();
}

// Called at the start of every displayed frame: the time between two calls
// is one frame of simulation (headless runs draw nothing in between).
void DirectFightScene::frameTick() {
    double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // The first call has no earlier one to measure from, so n calls give n - 1 intervals. Time
    // after the outcome is left out, which keeps the result screen from changing the average.
    if (lastTick >= 0 && !over) {
        tickSeconds += now - lastTick;
        ++ticks;
    }
    lastTick = now;
}

void DirectFightScene::writeReport() {
    if (reportPath.empty() || reportWritten) return;
    // Set before the writing starts, so there is one attempt for each scene, even if it fails.
    reportWritten = true;
    FightRunResult run = collectFightResult(*this);
    run.simMsPerFrame = ticks ? tickSeconds * 1000.0 / static_cast<double>(ticks) : 0.0;
    nlohmann::json report = nlohmann::json::object();
    // Keep what the program may already have written there.
    if (auto text = eng::FileUtils::readFile(reportPath)) {
        // With exceptions turned off, text that is not valid JSON gives a discarded value. That is
        // not an object, so the report then starts empty.
        auto old = nlohmann::json::parse(*text, nullptr, false);
        if (old.is_object()) report = old;
    }
    report["level"] = fight ? fight->getLevelId() : 0;
    addFightReport(report, run);
    // Opening with trunc empties the file, which is why its old content had to be read beforehand.
    std::ofstream out(reportPath, std::ios::trunc);
    out << report.dump(2) << "\n";
    if (!out) eng::log("velmora: cannot write the report ", reportPath);
}

void DirectFightScene::roleDied() {
    FightLayer* layer = fight.get();
    layer->stopMove();
    layer->stopMoveBoss();
    // Heroine 1003's own revive is spent on her first death; without it
    // the run is lost (the revive shop belongs to the full fight scene).
    if (layer->getPrincessRelifeEnable()) {
        // Cleared before the revive is posted, so that a second death takes the path below and
        // loses the fight.
        layer->setPrincessRelifeEnable(false);
        runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([] {
                                            eng::NotificationCenter::getInstance().post("roleRelife");
                                        })));
        return;
    }
    // Waits a second before declaring the loss, which then reaches the outcome callback set in
    // build().
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([layer] {
                                        layer->declareLost();
                                    })));
}

// --- headless runs and the report ---------------------------------------------------

double peakRssMb() {
    struct rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Gathers the result from the scene and the global run totals. An undecided fight reports "none",
// and stars are worked out only for a win.
FightRunResult collectFightResult(const DirectFightScene& scene) {
    FightRunResult r;
    FightLayer* layer = scene.getFightLayer();
    switch (scene.getOutcome()) {
        case FightLayer::Outcome::Won: r.result = "win"; break;
        case FightLayer::Outcome::Lost: r.result = "lose"; break;
        default: r.result = "none"; break;
    }
    r.killCount = g_GameInfo.killCount;
    r.totalEnemyNum = layer ? layer->getTotalEnemyNum() : 0;
    if (r.result == "win") {
        r.stars = fightrules::starsFor(r.killCount, r.totalEnemyNum, g_GameInfo.starRatio1, g_GameInfo.starRatio2,
                                       g_GameInfo.starRatio3);
    }
    r.runCoin = g_GameInfo.runCoin;
    r.runDiamond = g_GameInfo.runDiamond;
    r.runScore = g_GameInfo.runScore;
    r.peakRssMb = peakRssMb();
    return r;
}

// Steps the director until the fight is over or `maxFrames` have run; 0 means no limit. A fight
// stopped by the limit is reported with the outcome it has at that point.
FightRunResult runHeadlessFight(int levelId, const FightLoadout& loadout, bool autoplay, uint64_t maxFrames) {
    auto& director = eng::Director::getInstance();
    auto scene = DirectFightScene::create(levelId, loadout, autoplay);
    director.runWithScene(scene);
    uint64_t frames = 0;
    double seconds = 0;
    while (!scene->isOver() && (maxFrames == 0 || frames < maxFrames)) {
        // Only the step itself is timed, so the average leaves out the loop's own work.
        auto t0 = std::chrono::steady_clock::now();
        director.stepOnce();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    // Collected before director.reset() below, while the scene and its fight are still in place.
    FightRunResult r = collectFightResult(*scene);
    r.frames = frames;
    r.simMsPerFrame = frames ? seconds * 1000.0 / static_cast<double>(frames) : 0.0;
    director.reset();
    return r;
}

// Writes into the object it is given, so fields under other names stay as they were.
void addFightReport(nlohmann::json& report, const FightRunResult& run) {
    report["result"] = run.result;
    report["stars"] = run.stars;
    report["killCount"] = run.killCount;
    report["totalEnemyNum"] = run.totalEnemyNum;
    report["runCoin"] = run.runCoin;
    report["runDiamond"] = run.runDiamond;
    report["runScore"] = run.runScore;
    report["simMsPerFrame"] = run.simMsPerFrame;
    report["peakRssMb"] = run.peakRssMb;
}

// What the home screen's loading layer would have loaded before any fight.
void preloadFightArt() {
    preloadFightSheets();
    GameSkeletonCache::getInstance()->initHomeLayerSkeletonData();
    GameSkeletonCache::getInstance()->initSkeletonData();
}

bool configureDirectFight(AppRunner& app, const CommandLine& options, std::string& error) {
    // Without --level there is nothing to set up and the call succeeds; a --loadout given alone is
    // not even parsed here.
    if (!options.level) return true;
    LoadoutOverride choice;
    // Parsed now and not when the scene is built, so a bad spec can stop the program with a
    // message before any scene exists.
    if (!parseLoadout(options.loadout, choice, error)) {
        error = "--loadout: " + error;
        return false;
    }
    const int level = *options.level;
    const bool autoplay = options.autoplay;
    const bool headless = options.headless;
    const std::string report = options.reportPath;
    // The function runs later, so everything it needs is captured by value; the needed options
    // were copied into locals above for that purpose.
    app.setFirstScene([=](const CommandLine&) -> eng::ScenePtr {
        preloadFightArt();
        connectFightServices();
        const FightLoadout loadout = resolveLoadout(choice);
        // A person playing in a window gets the level again after its end;
        // the built-in player and headless runs stop with the fight.
        auto makeScene = std::make_shared<std::function<std::shared_ptr<DirectFightScene>()>>();
        // The factory captures itself through this weak pointer. A shared one would make the
        // function own itself, and it would never be freed.
        std::weak_ptr<std::function<std::shared_ptr<DirectFightScene>()>> again = makeScene;
        *makeScene = [=]() {
            auto scene = DirectFightScene::create(level, loadout, autoplay);
            scene->setReportPath(report);
            scene->setShowResults(true);
            // The callback is stored in the scene itself, so it holds a plain pointer; a shared
            // one would keep the scene alive for ever.
            eng::Scene* raw = scene.get();
            auto make = again.lock();  // the scene keeps the way to its successor
            scene->setOnOver([raw, headless, autoplay, make] {
                if (headless || autoplay) {
                    // The end goes through an action even with a delay of 0, so the director is
                    // not stopped from inside the fight's outcome callback. In a window the result
                    // stays in view for 2 seconds.
                    raw->runAction(eng::Sequence::create(
                        eng::DelayTime::create(headless ? 0.0f : 2.0f),
                        eng::CallFunc::create([] { eng::Director::getInstance().end(); })));
                    return;
                }
                raw->runAction(eng::Sequence::create(eng::DelayTime::create(3.0f), eng::CallFunc::create([make] {
                                                         if (make) eng::Director::getInstance().replaceScene((*make)());
                                                     })));
            });
            return scene;
        };
        // When this function returns, its own pointer to the factory is gone; from then on the
        // scene's onOver callback keeps the factory alive for the next round.
        auto scene = (*makeScene)();
        return scene;
    });
    return true;
}
