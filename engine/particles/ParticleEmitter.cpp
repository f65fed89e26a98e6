/*
 * Simulates particles in one vector, with each particle carrying its own rates of change from
 * birth. update() first emits, turning elapsed time into whole births and banking the remainder in
 * emitCounter_, then ages and moves every particle, including those just born. Reaching the
 * duration only ends the births; the system is done when the last particle has died as well.
 * Positions are stored as offsets from the system, and worldPosition() combines them with the
 * birth origin or with the node's transform, depending on the position type.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
uint32_t nextSeed() {
    // Each system gets its own stream so two effects side by side differ.
    static uint32_t counter = 0x9e3779b9u;
    counter = counter * 1664525u + 1013904223u;
    return counter;
}

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
}  // namespace

// A zero seed asks for a generated one, as xorshift can never leave the state zero. The
// reservation is capped at 4096, so a large limit does not claim its memory up front; the vector
// grows past that if needed.
ParticleEmitter::ParticleEmitter(ParticleConfigPtr config, uint32_t seed)
    : config_(std::move(config)), rng_(seed ? seed : nextSeed()) {
    particles_.reserve(static_cast<size_t>(std::min(config_->maxParticles, 4096)));
}

float ParticleEmitter::random11() {
    // xorshift32: plenty for sparks, and cheap enough for thousands a frame.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly. Divided by 2^23 they span 0 to just under 2, so the
    // result runs from -1 to just under 1; 8388608 gives 0.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void ParticleEmitter::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleEmitter::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    // Without this the first births after a restart would be strung out from wherever the system
    // last was.
    hasLastOrigin_ = false;
    particles_.clear();
}

void ParticleEmitter::addParticle(Vec2 originWorld) {
    const ParticleConfig& c = *config_;
    Particle p{};
    p.timeToLive = std::max(0.0f, c.life + c.lifeVariance * random11());
    p.origin = originWorld;
    p.pos = {c.positionVariance.x * random11(), c.positionVariance.y * random11()};
    float a = degToRad(c.angle + c.angleVariance * random11());
    float speed = c.speed + c.speedVariance * random11();
    p.velocity = Vec2{std::cos(a), std::sin(a)} * speed;
    p.radialAccel = c.radialAccel + c.radialAccelVariance * random11();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * random11();

    auto vary = [this](Color4F base, Color4F var) {
        return Color4F{clamp01(base.r + var.r * random11()), clamp01(base.g + var.g * random11()),
                       clamp01(base.b + var.b * random11()), clamp01(base.a + var.a * random11())};
    };
    Color4F start = vary(c.startColor, c.startColorVariance);
    Color4F end = vary(c.endColor, c.endColorVariance);
    // Turns a total change into a change per second: alpha going from 1 to 0 over 2 seconds gives
    // -0.5. A particle born with no time to live gets zero rates, and the ageing pass of the same
    // update removes it.
    float inv = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;
    p.color = start;
    p.deltaColor = {(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                    (end.a - start.a) * inv};

    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * random11());
    // The test is on the configured value, so the variance of the end size has no effect when the
    // size is to be kept.
    if (c.endSize < 0) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, c.endSize + c.endSizeVariance * random11());
        p.deltaSize = (endSize - p.size) * inv;
    }
    p.rotation = c.startSpin + c.startSpinVariance * random11();
    float endSpin = c.endSpin + c.endSpinVariance * random11();
    p.deltaRotation = (endSpin - p.rotation) * inv;
    particles_.push_back(p);
}

void ParticleEmitter::update(float dt, Vec2 originWorld) {
    const ParticleConfig& c = *config_;
    if (active_) {
        float rate = c.effectiveEmissionRate();
        if (rate > 0) {
            float interval = 1.0f / rate;
            emitCounter_ += dt;
            // Counting stops at the room left: with a rate high enough, taking
            // one interval off no longer changes the counter at all.
            const int room = c.maxParticles - static_cast<int>(particles_.size());
            int births = 0;
            // At 4 births a second the interval is 0.25; a counter of 0.6 gives two births and
            // leaves 0.1 for the next step.
            for (float k = emitCounter_; k >= interval && births < room; k -= interval) ++births;
            // A fast emitter spreads this step's births along the way it
            // travelled, so trails stay unbroken instead of clumping.
            Vec2 from = hasLastOrigin_ ? lastOrigin_ : originWorld;
            for (int i = 1; i <= births; ++i) {
                // The fraction ends at 1, so the last birth is at the present position; with two
                // births the first is halfway.
                addParticle(from + (originWorld - from) * (static_cast<float>(i) / static_cast<float>(births)));
                emitCounter_ -= interval;
            }
            // A full system does not bank births for later bursts.
            if (emitCounter_ > interval) emitCounter_ = interval;
        }
        elapsed_ += dt;
        // Checked after emission, so a duration of 0 still emits for one step.
        if (c.duration >= 0 && elapsed_ >= c.duration) stopSystem();
    }

    lastOrigin_ = originWorld;
    hasLastOrigin_ = true;

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. The index stays put so that the moved particle is also stepped this
            // time.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        Vec2 radial = p.pos.normalized();
        // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential{-radial.y, radial.x};
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
        // Velocity changes before position, so this step's acceleration already affects this
        // step's movement.
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

Vec2 ParticleEmitter::worldPosition(const Particle& p, const Affine& toWorld) const {
    if (config_->positionType == ParticlePositionType::Relative) return toWorld.apply(p.pos);
    // Only the offset passes through the transform, without its translation, so moving the node
    // leaves particles already born where they are.
    return p.origin + toWorld.applyVector(p.pos);
}

}  // namespace eng
