#pragma once
// Starting a level's fight straight from the command line (--level N), as
// if Play had been pressed on the prepare screen, with an optional loadout
// that lives in memory only (--loadout) and the built-in player
// (--autoplay). The scene here is the smallest frame a fight needs: the
// fight layer, the kill counter the HUD keeps, the revive rule and the end
// of the run. It stands in until the full fight scene exists.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "game/fight/FightLayer.h"

// --loadout "heroine=1002:7,pets=2001:3/2003:5,equ=8001:4": every part is
// optional; a part that is left out keeps the saved choice.
struct LoadoutOverride {
    std::optional<int> heroineId, heroineLv;
    struct PetChoice {
        int id = 0;
        int lv = 1;
    };
    std::optional<std::array<PetChoice, 2>> pets;
    std::optional<int> equId, equLv;
};
// False with a message naming the bad part when the text is malformed.
bool parseLoadout(std::string_view spec, LoadoutOverride& out, std::string& error);
// The syntax, for --help.
const char* loadoutHelp();

// The player's saved choices with the override applied; nothing is saved.
FightLoadout resolveLoadout(const LoadoutOverride& override);

struct FightRunResult {
    std::string result = "none";  // "win", "lose" or "none"
    int stars = 0;
    int killCount = 0;
    int totalEnemyNum = 0;
    int runCoin = 0;
    int runDiamond = 0;
    int runScore = 0;
    double simMsPerFrame = 0.0;  // mean time of one simulation step
    double peakRssMb = 0.0;
    uint64_t frames = 0;
};

class DirectFightScene : public eng::Scene {
public:
    static std::shared_ptr<DirectFightScene> create(int levelId, const FightLoadout& loadout, bool autoplay);
    // Where the run's summary goes when it ends (or the scene closes first).
    void setReportPath(std::string path) { reportPath = std::move(path); }
    // What happens once the fight has ended (after the report is written).
    void setOnOver(std::function<void()> callback) { onOver = std::move(callback); }
    // Whether the end of the run brings up the win or lose screen, which
    // banks the run and saves the record as in a played level.
    void setShowResults(bool show) { showResults = show; }
    FightLayer* getFightLayer() const { return fight.get(); }
    bool isOver() const { return over; }
    FightLayer::Outcome getOutcome() const { return fight ? fight->getOutcome() : FightLayer::Outcome::None; }

    void onEnter() override;
    void onExit() override;

private:
    void build(int levelId, const FightLoadout& loadout, bool autoplay);
    void roleDied();
    void addResultScreen(bool won);

    void frameTick();
    void writeReport();

    std::shared_ptr<FightLayer> fight;
    bool over = false;
    std::string reportPath;
    bool reportWritten = false;
    std::function<void()> onOver;
    bool showResults = false;
    int frameHook = 0;
    double lastTick = -1, tickSeconds = 0;
    uint64_t ticks = 0;
};

// Loads the sprite sheets and skeletons a fight draws with.
void preloadFightArt();
// The sprite sheets alone, in the loading layer's order.
void preloadFightSheets();

class AppRunner;
struct CommandLine;
// Sets the program up to start in the fight of --level with --loadout,
// --autoplay and --report; false with a message for a bad --loadout.
bool configureDirectFight(AppRunner& app, const CommandLine& options, std::string& error);

// Runs a headless fight to its end (or `maxFrames` steps), stepping the
// director as fast as it goes. Fills the run's numbers.
FightRunResult runHeadlessFight(int levelId, const FightLoadout& loadout, bool autoplay, uint64_t maxFrames);
// The run's numbers as the report's fields.
void addFightReport(nlohmann::json& report, const FightRunResult& run);
// The numbers of the run in g_GameInfo and the layer.
FightRunResult collectFightResult(const DirectFightScene& scene);
// Peak resident memory of the process in MB.
double peakRssMb();
