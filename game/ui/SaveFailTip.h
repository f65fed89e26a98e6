#pragma once
// A short note over whatever screen shows when progress could not be saved
// (a read-only folder, a full disk): once a run, fading by itself after a
// few seconds and taking no touches, so a fight plays on beneath it. The
// game keeps trying on every later save; the log has the details.

#include <memory>
#include <string>

#include "engine/scene/Node.h"

class SaveFailTip : public eng::Node {
public:
    static constexpr int kTag = 7301;           // on the running scene
    static constexpr int kZOrder = 100000;      // above every pop-up
    static constexpr float kShowSeconds = 3.0f;  // before it fades
    static constexpr float kFadeSeconds = 0.5f;

    // The band with the text of a string key (by default the failed save's).
    static std::shared_ptr<SaveFailTip> create(const std::string& key = "tip_str_[11]");
    // Shows the band with another note the same way (a level that cannot
    // start), whenever asked.
    static void show(const std::string& key);

    // Makes UserDataManager's failed saves show the tip, the first one a
    // run only (a test may allow it again with rearm()).
    static void install();
    static void rearm();

private:
    bool init(const std::string& key);
};
