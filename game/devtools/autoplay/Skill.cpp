#include "game/devtools/autoplay/Skill.h"

namespace autoplay {

namespace {
SkillLevel g_runSkill = SkillLevel::Expert;
}

Skill skillFor(SkillLevel level) {
    Skill s;
    s.level = level;
    switch (level) {
        case SkillLevel::Expert:
            break;
        case SkillLevel::Casual:
            // A typical phone player: a quarter second to react, two thirds
            // of a second of look-ahead, a decision every 3 frames, a finger
            // three quarters as quick, 10 px of imprecision (and as much
            // more room kept round danger), and about every 6 s a lapse of
            // 0.4 s in which the hand keeps its course unwatched.
            s.reactionFrames = 15;
            s.lookAhead = 40;
            s.decideEvery = 3;
            s.fingerStep = 18.0f;
            s.aimError = 10.0f;
            s.lapseChance = 0.003f;
            s.lapseFrames = 24;
            break;
        case SkillLevel::Novice:
            // A first-time player: 0.4 s to react, under half a second of
            // look-ahead, a decision every 5 frames, a slow and loose thumb,
            // a 0.6 s lapse about every 3 s.
            s.reactionFrames = 24;
            s.lookAhead = 25;
            s.decideEvery = 5;
            s.fingerStep = 13.0f;
            s.aimError = 16.0f;
            s.lapseChance = 0.006f;
            s.lapseFrames = 36;
            break;
    }
    return s;
}

std::optional<SkillLevel> parseSkill(std::string_view name) {
    if (name == "novice") return SkillLevel::Novice;
    if (name == "casual") return SkillLevel::Casual;
    if (name == "expert") return SkillLevel::Expert;
    return std::nullopt;
}

const char* skillName(SkillLevel level) {
    switch (level) {
        case SkillLevel::Novice: return "novice";
        case SkillLevel::Casual: return "casual";
        case SkillLevel::Expert: return "expert";
    }
    return "expert";
}

void setRunSkill(SkillLevel level) { g_runSkill = level; }
SkillLevel runSkill() { return g_runSkill; }

}  // namespace autoplay
