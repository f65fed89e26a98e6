/*
 * Joins the emitter to the scene graph: the constructor picks the picture and blend mode from the
 * config, update() feeds the emitter the node's world position, and draw() turns its particles
 * into quads or triangles. Without a config there is no emitter, and each method handles that
 * case, so such a node draws nothing and leaves its parent at the first update. Configs are shared
 * between systems, so one is copied before it is altered. Drawing has two paths that must agree on
 * position, size and tint.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SpriteSource.h"

namespace eng {

ParticleSystem::ParticleSystem(ParticleConfigPtr config) {
    if (config) {
        // Setting the lowest bit keeps the seed from being zero, which the emitter would take as a
        // request to choose its own.
        emitter_ = std::make_unique<ParticleEmitter>(config, lookRandom().nextBits() | 1u);
        // A negative duration emits for ever, so such a system has no natural end. With no config
        // this line is not reached and the member's default of true stands.
        autoRemove_ = config->duration >= 0;
        if (!config->spriteFrame.empty()) {
            frame_ = findSpriteFrame(config->spriteFrame);
            // A named frame that is not found leaves frame_ null; the texture entry is not tried
            // in its place.
            if (!frame_) logOnce("particle file \"" + config->fileName + "\": no sprite frame \"" + config->spriteFrame + "\"");
        } else if (!config->texture.empty()) {
            if (TexturePtr t = findTexture(config->texture)) {
                // A bare texture is wrapped in a frame covering all of it, so draw() needs to know
                // only one kind of picture.
                frame_ = std::make_shared<SpriteFrame>();
                frame_->texture = t;
                frame_->rect = Rect({0, 0}, t->size());
                frame_->originalSize = t->size();
                frame_->name = config->texture;
            } else {
                logOnce("particle file \"" + config->fileName + "\": no picture \"" + config->texture + "\"");
            }
        }
        if (config->additive) setBlendMode(BlendMode::Additive);
    }
    scheduleUpdate();
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    return make<ParticleSystem>(ParticleConfig::load(file));
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithConfig(ParticleConfigPtr config) {
    return make<ParticleSystem>(std::move(config));
}

void ParticleSystem::setPositionType(ParticlePositionType type) {
    if (!emitter_ || emitter_->config().positionType == type) return;
    // The current config may belong to the file cache and to other systems, so the change goes
    // into a private copy.
    auto changed = std::make_shared<ParticleConfig>(emitter_->config());
    changed->positionType = type;
    // Live particles keep their places; only the way they are kept changes.
    emitter_->replaceConfig(std::move(changed));
}

ParticlePositionType ParticleSystem::getPositionType() const {
    return emitter_ ? emitter_->config().positionType : ParticlePositionType::Free;
}

void ParticleSystem::stopSystem() {
    if (emitter_) emitter_->stopSystem();
}

void ParticleSystem::resetSystem() {
    if (emitter_) emitter_->resetSystem();
}

bool ParticleSystem::isActive() const { return emitter_ && emitter_->isActive(); }
size_t ParticleSystem::getParticleCount() const { return emitter_ ? emitter_->particles().size() : 0; }

void ParticleSystem::update(float dt) {
    if (emitter_) emitter_->update(dt, convertToWorldSpace({0, 0}));
    // Needs a parent, so a system that has finished while detached simply stays as it is.
    if (autoRemove_ && (!emitter_ || emitter_->isDone()) && getParent()) {
        // Must stay the last step: the parent may hold the last reference to this node.
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& self) {
    if (!emitter_ || emitter_->particles().empty() || self.color.a == 0) return;
    const auto& particles = emitter_->particles();
    bool relative = emitter_->config().positionType == ParticlePositionType::Relative;

    // Corners of the picture in texture space, upright bottom-left first.
    Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    float aspect = 1.0f;
    const Texture* texture = frame_ && frame_->texture ? frame_->texture.get() : nullptr;
    if (texture) {
        const Rect& r = frame_->rect;
        float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        float w = r.size.width, h = r.size.height;
        // A particle's size is its width, and the height follows the picture: a 40 by 20 frame
        // gives 0.5, so size 16 draws as 16 by 8. Without a usable picture it is square.
        if (w > 0 && h > 0) aspect = h / w;
        float x0 = r.origin.x / tw, y0 = r.origin.y / th;
        if (frame_->rotated) {
            // Stored turned clockwise in an h x w box: the picture's left
            // edge lies along the box's top.
            float x1 = (r.origin.x + h) / tw, y1 = (r.origin.y + w) / th;
            // The corners keep their order while the texture coordinates turn. For a 20 by 10
            // picture stored at the origin of a 100 by 100 texture, the box is 10 wide and 20
            // high, so bottom-left reads (0, 0) and bottom-right (0, 0.2).
            uv[0] = {x0, y0};
            uv[1] = {x0, y1};
            uv[2] = {x1, y1};
            uv[3] = {x1, y0};
        } else {
            float x1 = (r.origin.x + w) / tw, y1 = (r.origin.y + h) / th;
            uv[0] = {x0, y1};
            uv[1] = {x1, y1};
            uv[2] = {x1, y0};
            uv[3] = {x0, y0};
        }
    }

    // Free particles are drawn in the world, sized by the system's own scale.
    const Affine& m = self.transform;
    // One factor stands for both axes, as the square root of the area scale: scales of 2 and 8
    // give 4. The absolute value keeps a mirrored node from producing the root of a negative
    // number.
    float worldScale = std::sqrt(std::fabs(m.determinant()));

    // Upright particles of a picture (glows, sparks that do not spin) go as
    // quads: the software renderer stretches and blends those several times
    // faster than it fills triangles, and they keep linear filtering. A
    // system turned with its node, or any spinning particle, stays a mesh.
    const bool uprightFrame = texture && !frame_->rotated;
    // Free particles always qualify, because only their offset follows the node's turn, not their
    // picture. Relative ones need a transform with no rotation, skew or mirroring, since a quad
    // built from a centre and a size cannot show those.
    const bool uprightNode = !relative || (m.b == 0.0f && m.c == 0.0f && m.a > 0.0f && m.d > 0.0f);
    if (uprightFrame && uprightNode &&
        std::all_of(particles.begin(), particles.end(), [](const Particle& p) { return p.rotation == 0.0f; })) {
        // Relative particles keep separate scales for each axis, matching the mesh path, where the
        // corners pass through the full transform.
        const float sx = relative ? m.a : worldScale, sy = relative ? m.d : worldScale;
        for (const Particle& p : particles) {
            if (p.size <= 0) continue;
            // The node's colour is in bytes and the particle's in floats, hence the division:
            // alpha 0.5 under a node alpha of 51 becomes 0.1.
            Color4F c{p.color.r * self.color.r / 255.0f, p.color.g * self.color.g / 255.0f,
                      p.color.b * self.color.b / 255.0f, p.color.a * self.color.a / 255.0f};
            const Vec2 centre = relative ? m.apply(p.pos) : p.origin + m.applyVector(p.pos);
            const Size size{p.size * sx, p.size * aspect * sy};
            // The scale is already in the size, so this transform only moves the quad, from its
            // centre to its lower-left corner.
            const Affine at{1, 0, 0, 1, centre.x - size.width * 0.5f, centre.y - size.height * 0.5f};
            renderer.drawQuad(*texture, frame_->rect, at, size, c.toBytes(), getBlendMode(), self.grey);
        }
        return;
    }
    // Indices are 16 bits wide and each particle takes four vertices, so a batch holds 16384
    // particles. The last one starts at vertex 65532 and ends at 65535, the highest index that
    // fits.
    const size_t maxPerBatch = 65536 / 4;
    vertices_.clear();
    indices_.clear();
    auto flush = [&] {
        if (vertices_.empty()) return;
        renderer.drawTriangles(texture, vertices_, indices_, getBlendMode(), self.grey);
        vertices_.clear();
        indices_.clear();
    };
    for (const Particle& p : particles) {
        if (p.size <= 0) continue;
        Color4F c{p.color.r * self.color.r / 255.0f, p.color.g * self.color.g / 255.0f,
                  p.color.b * self.color.b / 255.0f, p.color.a * self.color.a / 255.0f};
        Color4B color = c.toBytes();
        float hw = p.size * 0.5f, hh = p.size * aspect * 0.5f;
        // The sign is flipped so that a positive rotation turns clockwise with y pointing up.
        float rad = -degToRad(p.rotation);
        float cs = std::cos(rad), sn = std::sin(rad);
        Vec2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        uint16_t base = static_cast<uint16_t>(vertices_.size());
        for (int k = 0; k < 4; ++k) {
            Vec2 q{corners[k].x * cs - corners[k].y * sn, corners[k].x * sn + corners[k].y * cs};
            // A relative corner goes through the whole transform and so turns and stretches with
            // the node. A free corner gets only the uniform scale around the particle's centre.
            Vec2 world = relative ? m.apply(p.pos + q) : p.origin + m.applyVector(p.pos) + q * worldScale;
            vertices_.push_back({world, uv[k], color});
        }
        // Two triangles share the diagonal from corner 0 to corner 2. The base is counted within
        // the current batch, so it starts again at 0 after a flush.
        for (uint16_t k : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<uint16_t>(base + k));
        if (vertices_.size() / 4 >= maxPerBatch) flush();
    }
    // Sends the last, partly filled batch; it does nothing if the loop has just flushed or if
    // every particle had shrunk to nothing.
    flush();
}

}  // namespace eng
