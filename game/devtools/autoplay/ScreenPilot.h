#pragma once
// The built-in player outside the fight (--autoplay): it watches the
// running scene every frame and acts on it only as a person would, with
// taps, drags and key presses sent through the event dispatcher the
// platform's input takes. In a fight it gives the finger to the fight's
// own player (AutoPlayer); around the fights it plays the campaign: from
// home (and the tutorial level) to the map, the next open level, the
// prepare screen and its pickers (spending coins and diamonds as
// CampaignPlan decides), Play, the result screen and back to the map;
// it takes the chapter chests, the tutorial pet and the coin box when they
// are ready, collects the achievements' diamonds, unlocks heroines and pets
// in the galleries and draws the lottery (CampaignPlan says when). On the
// revive screen it spends a revive item: a player holding one keeps the run
// going. When a level is lost again and again with the same loadout and
// nothing affordable (RetryWatch), it replays a level it has beaten for
// money (Grind) and comes back once it could buy something; only when
// nothing at all is left to buy does the run end there, with the last action
// "stuck". With the campaign clock the player plays about 45 minutes of
// fights a day, so the free draw and the coin box come back day by day.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "game/devtools/autoplay/CampaignPlan.h"
#include "game/devtools/autoplay/PilotHand.h"

class FightScene;
class ChooseLevelScene;
class PrepareLayer;
class ChoosePickerBase;
class PetLayer;
class RoleLayer;
class LotteryLayer;
class AchievementLayer;
class GuideLayer;

namespace pilot {

class ScreenPilot {
public:
    struct Options {
        bool fly = false;          // the built-in player flies every fight
        bool tapThrough = false;   // and taps on through the screens
        bool endAtResult = false;  // the program ends once a fight's result is banked and saved
        bool useRampage = false;   // and taps the HUD's rampage once the bar is full
        bool useHud = false;       // and the shield and skill buttons from the saved stock
        bool campaignClock = false;  // the game's clock is the campaign's days of play
    };
    // Starts watching (a director frame hook); the pilot lives until the
    // program ends or `uninstall`. Installing again replaces it.
    static ScreenPilot& install(Options options);
    static void uninstall();
    static ScreenPilot* current();

    explicit ScreenPilot(Options options) : options_(options) {}

    // One frame: look at the running scene and act on it.
    void frame();

    // How far the campaign got, for the report.
    void fillReport(nlohmann::json& report) const;
    int getFightsPlayed() const { return fightsPlayed_; }
    int getFightsWon() const { return fightsWon_; }
    // What the pilot did last (tests and the log read it).
    const std::string& lastAction() const { return lastAction_; }

    // Frames to let a new screen settle before the first tap, and between taps.
    static constexpr int kSettleFrames = 30;
    static constexpr int kTapGap = 10;
    // Fights after which a campaign ends whatever it reached.
    static constexpr int kMaxFights = 600;
    // The campaign clock: the first day's morning, and the play of a day.
    static constexpr long long kCampaignStart = 1799053200;  // 2027-01-04 09:00 UTC
    static constexpr int kPlaySecondsADay = 45 * 60;

private:
    bool act(eng::Scene& scene);
    bool actInFight(FightScene& fight);
    // Uses the HUD's buttons as a player would: the rampage when it is
    // ready, a shield from the stock, a skill against a boss.
    bool actOnHud(FightScene& fight);
    bool actOnMap(ChooseLevelScene& map);
    bool actOnPrepare(PrepareLayer& prepare);
    bool actInPicker(ChoosePickerBase& picker);
    bool actInPetGallery(PetLayer& pets);
    bool actInHeroineGallery(RoleLayer& heroines);
    // Pages a gallery to `want` and unlocks it there; closes it when nothing is wanted.
    template <class Gallery>
    bool unlockInGallery(Gallery& gallery, int want, const std::string& name);
    bool actInLottery(LotteryLayer& lottery);
    bool actInAchievements(AchievementLayer& achievements);
    // The campaign clock's time now, and the move to the next day's morning.
    long long campaignNow() const;
    void nextDayIfPlayedOut();
    bool tapNode(const eng::Node* node, const std::string& what);
    bool tapAt(eng::Vec2 at, const std::string& what);
    // Brings `point` into the list's window by dragging the list; false when it is in view.
    bool scrollListTo(eng::Node& list, eng::Vec2 point);
    void fightEnded(FightScene& fight);
    // Whether a tutorial guide takes the screen's touches now.
    static bool guideHolds(eng::Scene& scene);
    bool actOnGuide(GuideLayer& guide);
    // Stops the program on `scene`, which the report names.
    void endProgram(const eng::Scene& scene);

    Options options_;
    Hand hand_;
    std::weak_ptr<eng::Node> lastScene_;
    int wait_ = 0;
    int fightsPlayed_ = 0;
    int fightsWon_ = 0;
    std::weak_ptr<eng::Node> countedFight_;
    bool ended_ = false;
    RetryWatch retries_;
    Grind grind_;
    bool stuck_ = false;
    std::string lastAction_;

    // The prepare screen's plan: the step the open picker carries out.
    std::optional<PrepareStep> step_;
    bool stepTapped_ = false;  // the unlock / upgrade tap of the step is done
    int prepareActions_ = 0;   // steps on this prepare screen (a guard against a loop)
    int dragTries_ = 0;
    int galleryVisits_ = 0;    // pet gallery visits since the last fight
    int heroineVisits_ = 0;    // heroine gallery visits since the last fight
    int lotteryVisits_ = 0;    // lottery visits since the last fight
    int drawsThisVisit_ = 0;
    int achievementVisits_ = 0;
    int revivesUsed_ = 0;
    int day_ = 0;              // campaign clock: days since the first
    long long dayStartPlayed_ = 0;  // seconds of play when the day began
    bool reattach_ = false;    // the finger left the fight for a tap: give it back
    std::weak_ptr<eng::Node> prepare_;
};

}  // namespace pilot
