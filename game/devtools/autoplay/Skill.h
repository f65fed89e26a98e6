#pragma once
// How well the built-in player flies. The expert sees every threat the
// moment it appears, looks as far ahead as the threat model reaches and
// puts the finger exactly where it means to. The casual and novice players
// are models of people: they see the field a reaction time late (a shot
// fired in the last quarter second does not exist for them yet), look less
// far ahead, decide only every few frames, move the finger slower and less
// precisely, and now and then lose track of the field for a moment. Their
// mistakes come from a generator of their own, seeded from the run's seed,
// so the game's generator is never touched and a seed flies the same fight.

#include <optional>
#include <string>
#include <string_view>

namespace autoplay {

enum class SkillLevel { Novice, Casual, Expert };

struct Skill {
    SkillLevel level = SkillLevel::Expert;
    // Frames between a threat appearing and the player reacting to it.
    int reactionFrames = 0;
    // Frames ahead the player weighs a threat at all (0: as far as the model sees).
    int lookAhead = 0;
    // Frames between fresh decisions; in between the finger keeps its course.
    int decideEvery = 1;
    // Most a finger moves in one frame (design px).
    float fingerStep = 24.0f;
    // How far the finger's aim wanders from the place it means (design px).
    float aimError = 0.0f;
    // Chance per decision of a lapse: the player stops reading the field
    // for `lapseFrames` frames and keeps doing what it was doing.
    float lapseChance = 0.0f;
    int lapseFrames = 0;

    bool isExpert() const { return level == SkillLevel::Expert; }
};

Skill skillFor(SkillLevel level);
std::optional<SkillLevel> parseSkill(std::string_view name);
const char* skillName(SkillLevel level);

// The skill every built-in player of this run flies with (--autoplay-skill).
void setRunSkill(SkillLevel level);
SkillLevel runSkill();

}  // namespace autoplay
