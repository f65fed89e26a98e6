#pragma once
// A particle system in the scene, built from a particle file. Stepped by
// its per-frame update; a system with a duration removes itself from its
// parent once its last particle has died.

#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class ParticleSystem : public Node {
public:
    explicit ParticleSystem(ParticleConfigPtr config);
    // Never null: a missing or broken file (logged) gives a system that
    // emits nothing and removes itself, so callers need no checks.
    static std::shared_ptr<ParticleSystem> create(const std::string& file);
    static std::shared_ptr<ParticleSystem> createWithConfig(ParticleConfigPtr config);

    // Overrides the file's choice: free trails or particles riding on the node.
    void setPositionType(ParticlePositionType type);
    ParticlePositionType getPositionType() const;

    void stopSystem();
    void resetSystem();
    bool isActive() const;
    size_t getParticleCount() const;
    const ParticleEmitter* getEmitter() const { return emitter_.get(); }

    // On by default for systems with a duration (and for empty ones).
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const DrawState& self) override;

private:
    std::unique_ptr<ParticleEmitter> emitter_;
    SpriteFramePtr frame_;  // the picture; null draws plain squares
    bool autoRemove_ = true;
    // Reused between frames so drawing does not allocate in a steady state.
    mutable std::vector<Vertex> vertices_;
    mutable std::vector<uint16_t> indices_;
};

using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

}  // namespace eng
