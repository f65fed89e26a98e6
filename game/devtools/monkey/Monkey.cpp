/*
 * Plays the game at random through the platform's event call and tests its state as it goes. Each
 * poll passes on the real platform's events, runs the checks, then hands out one entry from a
 * queue of planned input. When the queue runs dry, the planner looks at the running scene and
 * queues a whole action at once, so a drag or a wait spans many polls and is not reconsidered
 * halfway. The first fault is kept as text and stops both the checks and the planned input. After
 * the loop, a last call checks the final state and whether the run reached its frame count.
 */
#include "game/devtools/monkey/Monkey.h"

#include <algorithm>
#include <sstream>

#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game/actors/princess/Princess.h"
#include "game/app/ChooseLevelScene.h"
#include "game/app/FightScene.h"
#include "game/core/GameInfo.h"
#include "game/devtools/RunTools.h"
#include "game/data/UserDataManager.h"
#include "game/fight/FightLayer.h"
#include "game/store/CallJniUtil.h"
#include "game/ui/fight/GameLoseLayer.h"
#include "game/ui/fight/GameWinLayer.h"
#include "game/ui/fight/GuideLayer.h"
#include "game/ui/fight/PauseLayer.h"
#include "game/ui/fight/RelifeLayer.h"
#include "game/ui/progress/QuitGameLayer.h"

namespace monkey {

namespace {

using eng::InputEvent;

// The design screen, 720 by 1280. The literals 719 and 1279 further down are its last whole
// positions and have to change together with it.
constexpr eng::Rect kScreen{{0, 0}, {720, 1280}};
// The monkey's finger; scripted input uses 1, so the two never mix.
constexpr int kFinger = 7;

// Null for any scene but these two, so callers test the pointer before using it.
const PopupStack* popupsOf(eng::Scene& scene) {
    if (auto* map = dynamic_cast<ChooseLevelScene*>(&scene)) return &map->getPopups();
    if (auto* fight = dynamic_cast<FightScene*>(&scene)) return &fight->getPopups();
    return nullptr;
}

bool isHoldingScreen(const eng::Node& node) {
    return dynamic_cast<const PauseLayer*>(&node) || dynamic_cast<const RelifeLayer*>(&node) ||
           dynamic_cast<const GameWinLayer*>(&node) || dynamic_cast<const GameLoseLayer*>(&node) ||
           dynamic_cast<const QuitGameLayer*>(&node);
}

// The holding screen shown in `node`'s first levels (the pause screen sits in the HUD).
eng::Node* findHoldingScreen(eng::Node& node, int depth) {
    // Depth first: a child is tested before its own children, and a hidden child hides its whole
    // subtree. With depth 2 the search covers the scene's children and grandchildren and goes no
    // deeper.
    for (const eng::NodePtr& child : node.getChildren()) {
        if (!child->isVisible()) continue;
        if (isHoldingScreen(*child)) return child.get();
        if (depth > 1)
            if (eng::Node* hit = findHoldingScreen(*child, depth - 1)) return hit;
    }
    return nullptr;
}

// A place that can be tapped, in world coordinates. The group lets the picker tell which top-level
// child of the scene it belongs to.
struct Spot {
    eng::Rect box;
    size_t group;  // index of the scene's child it lies under
};

void collectSpots(const eng::Node& node, size_t group, std::vector<Spot>& out) {
    // A hidden or stopped node drops out with everything under it.
    if (!node.isVisible() || !node.isRunning()) return;
    if (node.hasInputListeners()) {
        const eng::Size size = node.getContentSize();
        // A listener under 4 units on either side has no usable area to tap. Only the node itself
        // is passed over; its children are still searched below.
        if (size.width >= 4 && size.height >= 4) {
            eng::Rect box = node.getNodeToWorldTransform().applyRect(eng::Rect({0, 0}, size));
            // The centre decides, so a box that sticks out past an edge still counts while its
            // middle is on the screen. That is why the chosen point is clamped later.
            if (kScreen.containsPoint({box.getMidX(), box.getMidY()})) out.push_back({box, group});
        }
    }
    for (const eng::NodePtr& child : node.getChildren()) collectSpots(*child, group, out);
}

}  // namespace

std::string recordFault(const save::SaveRecord& record) {
    // Exactly the rule loading mends a record to.
    save::SaveRecord copy = record;
    // The repair changes the record it is called on, so it runs on the copy and the game's own
    // record stays as it was. Only the first mended entry is reported.
    std::vector<std::string> mended = copy.repair();
    return mended.empty() ? "" : "out of range: " + mended.front();
}

std::string fileFault(const std::vector<uint8_t>& bytes) {
    // The size has to be tested before the copy below, which writes as many bytes as the file
    // holds into the record's array.
    if (bytes.size() != save::kRecordSize)
        return "the save file is " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(save::kRecordSize);
    save::SaveRecord record;
    std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
    // Tested ahead of the field rules so that a file of identical bytes gets its own message.
    if (save::isBlank(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        return "the save file holds no record (all its bytes are alike)";
    std::string fault = recordFault(record);
    return fault.empty() ? "" : "the save file: " + fault;
}

std::string progressFault(const save::SaveRecord& before, const save::SaveRecord& after, bool inTutorialLevel) {
    struct Rising {
        const char* name;
        std::size_t offset;
        int count;
    };
    // Nothing a player can do lowers these; unlocked ids count as rising from 0.
    static constexpr Rising kRising[] = {
        {"princessLv", save::kPrincessLv, 1}, {"completeLevel", save::kCompleteLevel, 1},
        {"petIds", save::kPetIds, 5},         {"petLv", save::kPetLv, 5},
        {"levelStarNum", save::kLevelStarNum, save::kLevelCount},
        {"princessIds", save::kPrincessIds, 3}, {"achieveLv", save::kAchieveLv, 5},
        {"killNum", save::kKillNum, 1},       {"equIds", save::kEquIds, 5},
        {"equLv", save::kEquLv, 5},           {"lotteryCount", save::kLotteryCount, 1},
        {"guideStage", save::kGuideStage, 1}, {"levelRewardGot", save::kLevelRewardGot, 4}};
    // Each entry is compared by itself and an equal value passes. If entry 2 of petLv goes from 4
    // to 3, the result is "petLv[2] fell from 4 to 3"; a field with a single entry is named
    // without an index.
    for (const Rising& f : kRising)
        for (int i = 0; i < f.count; ++i) {
            if (inTutorialLevel && f.offset == save::kLevelStarNum && i == 0) continue;
            const int was = before.getInt(f.offset, i), now = after.getInt(f.offset, i);
            if (now < was)
                return std::string(f.name) + (f.count > 1 ? "[" + std::to_string(i) + "]" : "") + " fell from " +
                       std::to_string(was) + " to " + std::to_string(now);
        }
    // Flags may go from unset to set but not back. They have no names here, so the message gives
    // the byte offset.
    for (std::size_t flag : {save::kGuideShieldOver, save::kPetFightGuideOver, save::kFightGuideOver,
                             save::kGetPetGuideOver, save::kGuideOver})
        if (before.getFlag(flag) && !after.getFlag(flag))
            return "a tutorial flag (byte " + std::to_string(flag) + ") was cleared";
    return "";
}

// Looks in three places, because a holding screen may be on the pop-up stack, be a dialog known by
// its tag, or sit directly in the node tree.
bool holdingScreenOpen(eng::Scene& scene) {
    if (const PopupStack* popups = popupsOf(scene); popups && !popups->empty()) return true;
    if (scene.getChildByTag(CallJniUtil::kProductDialogTag) || scene.getChildByTag(CallJniUtil::kWaitingTag))
        return true;
    return findHoldingScreen(scene, 2) != nullptr;
}

// A pop-up outranks a holding layer, which outranks the scene. The dialogs that holdingScreenOpen
// finds by tag are not looked up here, so under one of them this still names what is beneath.
std::string screenName(eng::Scene& scene) {
    if (const PopupStack* popups = popupsOf(scene); popups && popups->top()) return runtools::className(*popups->top());
    if (eng::Node* held = findHoldingScreen(scene, 2)) return runtools::className(*held);
    return runtools::className(scene);
}

MonkeyPlatform::MonkeyPlatform(eng::Platform& inner, uint64_t seed, std::string savePath)
    : inner_(inner), rng_(seed), savePath_(std::move(savePath)) {}

// The real platform's events go first and keep flowing even after a fault; only the checks and the
// monkey's input stop. Because of that early return, the director is asked to end just once from
// here.
void MonkeyPlatform::pollEvents(std::vector<eng::InputEvent>& out) {
    inner_.pollEvents(out);
    if (!fault_.empty()) return;
    check();
    if (!fault_.empty()) {
        eng::Director::getInstance().end();
        return;
    }
    // One queue entry is used per poll, and an empty entry is a frame without monkey input.
    // Planning happens only when nothing is left, so a touch is released before the next action
    // begins.
    if (queue_.empty()) plan();
    if (queue_.empty()) return;
    for (const InputEvent& e : queue_.front()) out.push_back(e);
    queue_.pop_front();
}

void MonkeyPlatform::fail(const std::string& what) {
    // The first fault wins, since later ones may only follow from it.
    if (!fault_.empty()) return;
    eng::Director& director = eng::Director::getInstance();
    std::string where = director.getRunningScene() ? screenName(*director.getRunningScene()) : "no scene";
    fault_ = "after frame " + std::to_string(director.getTotalFrames()) + " on " + where + ": " + what;
}

// Runs once per poll and once more from finish. Each failed test returns at once, so the order of
// the tests decides which fault is named.
void MonkeyPlatform::check() {
    eng::Director& director = eng::Director::getInstance();
    ++checked_;
    if (auto bytes = eng::FileUtils::readFile(savePath_)) {
        std::vector<uint8_t> raw(bytes->begin(), bytes->end());
        if (std::string f = fileFault(raw); !f.empty()) return fail(f);
    } else if (director.getRunningScene()) {
        // A missing file is accepted only while no scene is running yet.
        return fail("no save file at " + savePath_);
    }
    // The record in memory is tested apart from the file, and the message says which of the two is
    // bad.
    const save::SaveRecord& record = UserDataManager::getInstance().record();
    if (std::string f = recordFault(record); !f.empty()) return fail("the record in memory: " + f);
    // On the first check there is no earlier record to compare with. After that the comparison is
    // always with the previous check, so a drop is caught on the frame it appears. Level 0 counts
    // as the tutorial level here.
    if (lastRecord_)
        if (std::string f = progressFault(*lastRecord_, record, g_GameInfo.levelId == 0); !f.empty())
            return fail("progress went backwards: " + f);
    lastRecord_ = record;
    if (g_GameInfo.levelId < 0 || g_GameInfo.levelId > save::kLevelCount)
        return fail("levelId is " + std::to_string(g_GameInfo.levelId));
    if (g_GameInfo.runCoin < 0 || g_GameInfo.runDiamond < 0) return fail("the run's coins or diamonds went below 0");

    eng::Scene* scene = director.getRunningScene();
    if (!scene) return;
    std::string screen = screenName(*scene);
    // Counts arrivals, not frames: a run showing A, A, B, A gives A 2 and B 1.
    if (screen != lastScreen_) {
        ++screens_[screen];
        lastScreen_ = screen;
    }
    // A tutorial hand over a button that is gone holds the screen for good.
    auto* guide = scene->getChildByTag<GuideLayer>(GuideLayer::kTag);
    // The count must be unbroken. One frame with a running target, or with no mask or target, sets
    // it back to 0, and with a grace of 60 the 61st bad frame in a row fails.
    if (guide && guide->getMaskLayer() && guide->getTarget() && !guide->getTarget()->isRunning()) {
        if (++handOnNothing_ > kHandGrace) return fail("the tutorial's hand points at a button that has left the screen");
    } else {
        handOnNothing_ = 0;
    }
    // Same scheme as above: with a grace of 10, the 11th frame in a row that is paused with no
    // holding screen is the fault.
    if (director.isPaused() && !holdingScreenOpen(*scene)) {
        if (++pausedAlone_ > kPausedGrace) return fail("the game sits paused with no pop-up open");
    } else {
        pausedAlone_ = 0;
    }
}

void MonkeyPlatform::finish(uint64_t framesAsked) {
    if (!fault_.empty()) return;
    check();
    const uint64_t ran = eng::Director::getInstance().getTotalFrames();
    // A frame count of 0 means none was asked for, so an early end is not judged.
    if (fault_.empty() && framesAsked != 0 && ran < framesAsked)
        fail("the game closed itself (" + std::to_string(ran) + " of " + std::to_string(framesAsked) + " frames)");
}

std::string MonkeyPlatform::summary() const {
    std::ostringstream s;
    s << "monkey: " << checked_ << " frames checked;";
    for (const auto& [name, n] : actions_) s << " " << name << " " << n;
    s << "; screens:";
    for (const auto& [name, n] : screens_) s << " " << name << " x" << n;
    return s.str();
}

// --- what to do next --------------------------------------------------------------

bool MonkeyPlatform::chance(int percent) { return between(0, 99) < percent; }

// Both ends are included. Every random choice draws from this one generator, so adding, removing
// or reordering a call shifts all later choices for the same seed.
int MonkeyPlatform::between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

eng::Vec2 MonkeyPlatform::anywhere() {
    return {static_cast<float>(between(0, 719)), static_cast<float>(between(0, 1279))};
}

// Queues empty entries, which let the game run that many frames untouched.
void MonkeyPlatform::wait(int frames) {
    for (int i = 0; i < frames; ++i) queue_.emplace_back();
}

// Press and release are separate entries, so the game runs a frame between them.
void MonkeyPlatform::tapAt(eng::Vec2 at) {
    InputEvent down{InputEvent::Type::TouchBegan, kFinger, at, eng::KeyCode::None};
    InputEvent up{InputEvent::Type::TouchEnded, kFinger, at, eng::KeyCode::None};
    queue_.push_back({down});
    queue_.push_back({up});
}

void MonkeyPlatform::drag(eng::Vec2 from, eng::Vec2 to, int frames) {
    queue_.push_back({InputEvent{InputEvent::Type::TouchBegan, kFinger, from, eng::KeyCode::None}});
    // The steps start at 1 because the press already covers the starting point, and the last step
    // lands exactly on the target. From x 200 to 260 in 2 frames, the moves are at 230 and 260,
    // then the finger lifts at 260. The whole drag takes frames + 2 polls.
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        eng::Vec2 at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        queue_.push_back({InputEvent{InputEvent::Type::TouchMoved, kFinger, at, eng::KeyCode::None}});
    }
    queue_.push_back({InputEvent{InputEvent::Type::TouchEnded, kFinger, to, eng::KeyCode::None}});
}

void MonkeyPlatform::key(eng::KeyCode code) {
    queue_.push_back({InputEvent{InputEvent::Type::KeyPressed, 0, {}, code}});
    queue_.push_back({InputEvent{InputEvent::Type::KeyReleased, 0, {}, code}});
}

std::optional<eng::Vec2> MonkeyPlatform::somethingToTap(eng::Scene& scene) {
    std::vector<Spot> spots;
    const auto& children = scene.getChildren();
    for (size_t i = 0; i < children.size(); ++i) collectSpots(*children[i], i, spots);
    if (spots.empty()) return std::nullopt;
    // Mostly the front-most screen (what a player looks at is what she
    // taps), else anything that listens, even under a mask.
    size_t front = 0;
    // The highest child index that has a spot is taken as the front. It comes from the spots
    // themselves, so the pick list below cannot be empty.
    for (const Spot& s : spots) front = std::max(front, s.group);
    const bool frontOnly = chance(65);
    std::vector<const Spot*> pick;
    for (const Spot& s : spots)
        if (!frontOnly || s.group == front) pick.push_back(&s);
    const Spot& s = *pick[static_cast<size_t>(between(0, static_cast<int>(pick.size()) - 1))];
    eng::Rect box = s.box;
    // Somewhere on its inner part, kept on the screen.
    float x = box.getMinX() + box.size.width * static_cast<float>(between(15, 85)) / 100.0f;
    // Between 15% and 85% of each side, to stay clear of the edges: a box 100 high starting at 200
    // gives 215 to 285.
    float y = box.getMinY() + box.size.height * static_cast<float>(between(15, 85)) / 100.0f;
    return eng::Vec2{std::clamp(x, 0.0f, 719.0f), std::clamp(y, 0.0f, 1279.0f)};
}

void MonkeyPlatform::planGuide(eng::Node& node) {
    auto& guide = static_cast<GuideLayer&>(node);
    ++actions_["guide"];
    // The swipe runs level and to the right, from x 200 by 60 to 400 units. A swipe guide is
    // handled first, whether or not it also has a target.
    if (guide.isSwipeEnabled()) {
        const float y = static_cast<float>(between(200, 1000));
        drag({200, y}, {static_cast<float>(between(260, 600)), y}, between(2, 8));
    } else if (auto rect = guide.getTargetRect(); rect && guide.getTarget() && guide.getTarget()->isRunning()) {
        // Only a hand over a button on the screen: one left over a closed
        // screen is a fault to find, not a way out.
        tapAt({rect->getMidX(), rect->getMidY()});
    } else {
        tapAt(anywhere());
    }
}

void MonkeyPlatform::plan() {
    eng::Director& director = eng::Director::getInstance();
    eng::Scene* scene = director.getRunningScene();
    // With no scene, or one about to be replaced, a spot picked now could be gone by the time it
    // is tapped, so five frames pass first.
    if (!scene || director.hasPendingScene()) {
        wait(5);
        return;
    }
    // The quit dialog's confirm would end the run: it is always dismissed.
    const PopupStack* popups = popupsOf(*scene);
    // This has to come before every random branch, since a random tap could land on the confirm
    // button. The dialog is looked for both on the pop-up stack and in the node tree.
    if ((popups && dynamic_cast<QuitGameLayer*>(popups->top())) ||
        dynamic_cast<QuitGameLayer*>(findHoldingScreen(*scene, 2))) {
        ++actions_["back"];
        key(eng::KeyCode::Back);
        wait(between(2, 10));
        return;
    }
    // A tutorial hand is followed most of the time, or the tutorial would never end.
    if (auto* guide = scene->getChildByTag<GuideLayer>(GuideLayer::kTag); guide && guide->getMaskLayer() && chance(80)) {
        planGuide(*guide);
        wait(between(2, 20));
        return;
    }

    auto* fight = dynamic_cast<FightScene*>(scene);
    Princess* heroine = fight && fight->getFightLayer() ? fight->getFightLayer()->getPrincess() : nullptr;
    // In the thick of a fight a player mostly steers, so fights last long
    // enough to reach their revive and result screens.
    if (heroine && heroine->getParent() && !holdingScreenOpen(*scene) && chance(70)) {
        ++actions_["steer"];
        // Her position is relative to her parent, while touches are in world coordinates. The drag
        // starts on her and ends up to 300 units away on each axis, held on the screen.
        const eng::Vec2 at = heroine->getParent()->convertToWorldSpace(heroine->getPosition());
        const eng::Vec2 to{std::clamp(at.x + static_cast<float>(between(-300, 300)), 0.0f, 719.0f),
                           std::clamp(at.y + static_cast<float>(between(-300, 300)), 0.0f, 1279.0f)};
        drag(at, to, between(10, 90));
        return;
    }
    // The bands give tap 45%, tap anywhere 13%, drag 20%, back 10%, background 2% and wait 10%.
    // These are shares of the turns that get this far, not of all turns.
    const int roll = between(0, 99);
    if (roll < 45) {
        ++actions_["tap"];
        auto spot = somethingToTap(*scene);
        tapAt(spot ? *spot : anywhere());
    } else if (roll < 58) {
        ++actions_["tap-anywhere"];
        tapAt(anywhere());
    } else if (roll < 78) {
        ++actions_["drag"];
        eng::Vec2 from = anywhere();
        if (heroine && heroine->getParent() && chance(70))
            from = heroine->getParent()->convertToWorldSpace(heroine->getPosition());
        drag(from, anywhere(), between(3, 40));
    } else if (roll < 88) {
        ++actions_["back"];
        // Digit 1 is the fight's desktop stand-in for the back key.
        key(fight && chance(20) ? eng::KeyCode::Digit1 : eng::KeyCode::Back);
    } else if (roll < 90) {
        ++actions_["background"];
        // Both halves of the trip are queued together, so the game is brought back before another
        // action can be planned.
        queue_.push_back({InputEvent{InputEvent::Type::Background, 0, {}, eng::KeyCode::None}});
        wait(between(5, 60));
        queue_.push_back({InputEvent{InputEvent::Type::Foreground, 0, {}, eng::KeyCode::None}});
    } else {
        ++actions_["wait"];
        wait(between(30, 240));
    }
    // A short pause after any rolled action. Steering returns earlier and goes without it, so one
    // steer can follow another directly.
    wait(between(2, 20));
}

}  // namespace monkey
