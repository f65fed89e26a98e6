#pragma once
// The monkey: a seeded random player for long headless runs (--monkey). It
// sits between the platform and the director, adds its own taps, drags,
// back-key presses and trips to the background to the input of every
// frame, and after every frame checks that the game still holds together:
// the save file is exactly one record long and valid, no money or stock is
// negative, no progress goes backwards, the game never sits paused without
// a screen that holds it, and no tutorial hand is left pointing at a button
// that has gone.
// The first fault ends the run with a message naming the frame.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "game/data/SaveRecord.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace monkey {

// What is wrong with a save record as the game holds it or wrote it ("" when
// nothing is): fields out of range or not owned, money or stock below zero.
std::string recordFault(const save::SaveRecord& record);
// The same for the bytes of the save file, which must be exactly one record.
std::string fileFault(const std::vector<uint8_t>& bytes);
// Progress that went backwards between two records ("" when none did): a
// level, stage or count that fell, an unlock that was taken back. Entry 0
// of the stars may change while the tutorial level writes it.
std::string progressFault(const save::SaveRecord& before, const save::SaveRecord& after, bool inTutorialLevel);

// Whether a screen that may hold the game paused is open in `scene`: a
// pop-up on the scene's stack, the pause, revive or result screens, the
// quit dialog, or the host's purchase dialog and its waiting sign.
bool holdingScreenOpen(eng::Scene& scene);

// The name of what the player looks at: the top pop-up's class, or the
// scene's ("ChooseLevelScene", "RoleLayer", "PauseLayer", ...).
std::string screenName(eng::Scene& scene);

class MonkeyPlatform : public eng::Platform {
public:
    // `savePath` is the save file the game writes.
    MonkeyPlatform(eng::Platform& inner, uint64_t seed, std::string savePath);

    bool isHeadless() const override { return inner_.isHeadless(); }
    eng::Renderer& renderer() override { return inner_.renderer(); }
    // Checks the frame just run, then hands out the platform's input and the monkey's.
    void pollEvents(std::vector<eng::InputEvent>& out) override;
    void beginFrame() override { inner_.beginFrame(); }
    void endFrame() override { inner_.endFrame(); }
    double now() const override { return inner_.now(); }
    void sleepSeconds(double s) override { inner_.sleepSeconds(s); }
    bool saveScreenshot(const std::string& path) override { return inner_.saveScreenshot(path); }

    // The first fault found ("" while none), with the frame it was seen after.
    const std::string& fault() const { return fault_; }
    // Checks the end of the run (call after the loop): the last frame, and
    // that the game did not close itself.
    void finish(uint64_t framesAsked);
    // A summary of the run for the log: actions taken and screens seen.
    std::string summary() const;

    // Frames the game may sit paused with nothing holding it before it counts
    // as stuck (a pop-up may open a frame after the pause).
    static constexpr int kPausedGrace = 10;
    // Frames a tutorial hand may point at a button not on the screen (a
    // screen asks for its hand while it is still being built).
    static constexpr int kHandGrace = 60;

private:
    using Frame = std::vector<eng::InputEvent>;
    void check();
    void fail(const std::string& what);
    void plan();
    void planGuide(eng::Node& guide);
    void tapAt(eng::Vec2 at);
    void drag(eng::Vec2 from, eng::Vec2 to, int frames);
    void key(eng::KeyCode code);
    void wait(int frames);
    bool chance(int percent);
    int between(int lo, int hi);
    eng::Vec2 anywhere();
    // A spot on something that listens for touches, front-most pop-up first.
    std::optional<eng::Vec2> somethingToTap(eng::Scene& scene);

    eng::Platform& inner_;
    std::mt19937_64 rng_;
    std::string savePath_;
    std::deque<Frame> queue_;
    std::string fault_;
    int pausedAlone_ = 0;
    int handOnNothing_ = 0;
    uint64_t checked_ = 0;
    std::map<std::string, int> actions_;
    std::map<std::string, int> screens_;
    std::string lastScreen_;
    std::optional<save::SaveRecord> lastRecord_;
};

}  // namespace monkey
