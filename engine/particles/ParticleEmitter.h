#pragma once
// The particle simulation without any drawing: births, motion, ageing and
// deaths, advanced by the fixed step. Randomness is for looks only and
// never touches the game's generator.

#include <cstdint>
#include <vector>

#include "engine/particles/ParticleConfig.h"

namespace eng {

struct Particle {
    Vec2 pos;      // offset from `origin`, in the system's own units
    Vec2 origin;   // free particles: the system's world position at birth
    Vec2 velocity;
    float radialAccel, tangentialAccel;
    Color4F color, deltaColor;
    float size, deltaSize;
    float rotation, deltaRotation;
    float timeToLive;
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(ParticleConfigPtr config, uint32_t seed = 0);

    // Advances by dt. `originWorld` is the system's world position now; free
    // particles born in this step keep it as their origin.
    void update(float dt, Vec2 originWorld);

    // Swaps the settings; particles already alive carry on as they are.
    void replaceConfig(ParticleConfigPtr config) { config_ = std::move(config); }

    void stopSystem();   // no more births; live particles finish
    void resetSystem();  // restart emission from the beginning, dropping particles

    bool isActive() const { return active_; }
    // Stopped emitting and every particle has died.
    bool isDone() const { return !active_ && particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleConfig& config() const { return *config_; }

    // Where a particle is in the world, for a system whose node-to-world
    // transform is `toWorld`. Relative particles ride on the node; free ones
    // stay at their birth point and only their own offset follows the node's
    // scale and turn.
    Vec2 worldPosition(const Particle& p, const Affine& toWorld) const;

private:
    float random11();  // uniform in -1..1
    void addParticle(Vec2 originWorld);

    ParticleConfigPtr config_;
    std::vector<Particle> particles_;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    Vec2 lastOrigin_;
    bool hasLastOrigin_ = false;
    uint32_t rng_;
};

}  // namespace eng
