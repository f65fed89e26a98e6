#pragma once
// What a particle file says: how many particles, how fast they come, how
// they move and how they look. Read once per file and shared.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace eng {

class PlistValue;

enum class ParticlePositionType {
    Free,      // particles stay where they were emitted in the world
    Relative,  // particles move with the system's node
};

struct ParticleConfig {
    std::string fileName;
    int maxParticles = 100;
    float emissionRate = 0;  // per second; 0 means maxParticles / life
    float duration = -1;     // -1 emits for ever
    float life = 1, lifeVariance = 0;
    float angle = 90, angleVariance = 0;  // degrees counter-clockwise from +x
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    Vec2 positionVariance;
    float startSize = 16, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;  // -1 keeps the start size
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F endColor, endColorVariance{0, 0, 0, 0};
    std::string spriteFrame;
    std::string texture;
    bool additive = false;
    ParticlePositionType positionType = ParticlePositionType::Free;

    float effectiveEmissionRate() const;

    // Reads a parsed property list; nullopt (logged with the file name) when
    // it is not a dictionary or a value is out of range.
    static std::optional<ParticleConfig> fromPropertyList(const PlistValue& plist, const std::string& fileName);
    // Loads a particle file once; later calls answer the same shared config.
    // nullptr (logged) when the file is missing or malformed.
    static std::shared_ptr<const ParticleConfig> load(const std::string& fileName);
    static void clearCache();
};

using ParticleConfigPtr = std::shared_ptr<const ParticleConfig>;

}  // namespace eng
