#pragma once
// One number for the state of the game, so two runs can be compared frame
// by frame: equal numbers mean the same game as far as play goes (the run
// record, the save record in memory, the game generator's place in its
// sequence, the scene and, in a fight, every actor's place, hit points,
// kind and speed, the heroine's power-ups and timers, the pets and the
// energy: whatever decides what happens next). Looks (particles, effects,
// the looks-only generator) stay out, so drawing more or less never
// changes it.

#include <cstdint>

namespace eng { class Scene; }
class FightLayer;
class FightMenuLayer;

uint64_t gameStateChecksum(const eng::Scene* running);
// The fight's part alone (0 without a field).
uint64_t fightChecksum(const FightLayer* layer);
// The HUD's part alone (0 without one): the energy and the clovers flying to it.
uint64_t hudChecksum(const FightMenuLayer* hud);
// The fight layer inside a scene, or null.
const FightLayer* findFightLayer(const eng::Scene* scene);
