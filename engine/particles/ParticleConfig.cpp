/*
 * Turns a property list into a checked ParticleConfig and keeps the outcome for each file name.
 * load() looks in the cache first, then parses the file and passes the dictionary to
 * fromPropertyList(), which fills in defaults for absent keys and rejects the whole file if one
 * value is unusable. Accepted configs are shared as const objects, so a holder that wants a change
 * must make its own copy.
 */
#include "engine/particles/ParticleConfig.h"

#include <cmath>
#include <initializer_list>
#include <map>

#include "engine/core/Log.h"
#include "engine/resources/PropertyList.h"

namespace eng {

// An explicit rate wins. Otherwise the rate is the one that roughly fills the system within one
// lifetime: 100 particles living 2 seconds give 50 births a second. A life of zero would divide by
// zero, so maxParticles itself then serves as the rate per second.
float ParticleConfig::effectiveEmissionRate() const {
    if (emissionRate > 0) return emissionRate;
    return life > 0 ? static_cast<float>(maxParticles) / life : static_cast<float>(maxParticles);
}

namespace {

// An absent key yields the fallback and is no error, while an array of another length clears ok.
// The flag is never set back to true, so one flag can collect the result of several calls.
Color4F readColor(const PlistValue& dict, std::string_view key, Color4F fallback, bool& ok) {
    const PlistValue* v = dict.find(key);
    if (!v) return fallback;
    const auto& a = v->asArray();
    if (a.size() != 4) {
        ok = false;
        return fallback;
    }
    return {a[0].asFloat(), a[1].asFloat(), a[2].asFloat(), a[3].asFloat()};
}

// A null entry marks a file that failed to load, which differs from a name that has no entry yet.
std::map<std::string, ParticleConfigPtr>& cache() {
    static std::map<std::string, ParticleConfigPtr> c;
    return c;
}

// A number too large for a float reads as infinity and would spread through
// every particle it touches.
bool allFinite(const ParticleConfig& c) {
    for (float v : {c.emissionRate, c.duration, c.life, c.lifeVariance, c.angle, c.angleVariance, c.speed,
                    c.speedVariance, c.gravity.x, c.gravity.y, c.radialAccel, c.radialAccelVariance, c.tangentialAccel,
                    c.tangentialAccelVariance, c.positionVariance.x, c.positionVariance.y, c.startSize,
                    c.startSizeVariance, c.endSize, c.endSizeVariance, c.startSpin, c.startSpinVariance, c.endSpin,
                    c.endSpinVariance})
        if (!std::isfinite(v)) return false;
    for (const Color4F& k : {c.startColor, c.startColorVariance, c.endColor, c.endColorVariance})
        for (float v : {k.r, k.g, k.b, k.a})
            if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

std::optional<ParticleConfig> ParticleConfig::fromPropertyList(const PlistValue& p, const std::string& fileName) {
    if (!p.isDict()) {
        log("particle file \"", fileName, "\": the property list is not a dictionary");
        return std::nullopt;
    }
    ParticleConfig c;
    c.fileName = fileName;
    // The number stays in 64 bits until its range is checked. Narrowed first, 4294967297 would
    // become 1 and pass.
    const int64_t maxParticles = p.getInt("maxParticles", c.maxParticles);
    if (maxParticles < 0 || maxParticles > 100000) {
        log("particle file \"", fileName, "\": maxParticles ", maxParticles, " is out of range");
        return std::nullopt;
    }
    c.maxParticles = static_cast<int>(maxParticles);
    c.emissionRate = p.getFloat("emissionRate", 0);
    c.duration = p.getFloat("duration", -1);
    c.life = p.getFloat("life", 1);
    c.lifeVariance = p.getFloat("lifeVariance", 0);
    c.angle = p.getFloat("angle", 90);
    c.angleVariance = p.getFloat("angleVariance", 0);
    c.speed = p.getFloat("speed", 0);
    c.speedVariance = p.getFloat("speedVariance", 0);
    c.gravity = {p.getFloat("gravityX", 0), p.getFloat("gravityY", 0)};
    c.radialAccel = p.getFloat("radialAccel", 0);
    c.radialAccelVariance = p.getFloat("radialAccelVariance", 0);
    c.tangentialAccel = p.getFloat("tangentialAccel", 0);
    c.tangentialAccelVariance = p.getFloat("tangentialAccelVariance", 0);
    c.positionVariance = {p.getFloat("positionVarianceX", 0), p.getFloat("positionVarianceY", 0)};
    c.startSize = p.getFloat("startSize", 16);
    c.startSizeVariance = p.getFloat("startSizeVariance", 0);
    // A negative end size is a marker, not a length: the emitter then leaves each particle at the
    // size it was born with.
    c.endSize = p.getFloat("endSize", -1);
    c.endSizeVariance = p.getFloat("endSizeVariance", 0);
    c.startSpin = p.getFloat("startSpin", 0);
    c.startSpinVariance = p.getFloat("startSpinVariance", 0);
    c.endSpin = p.getFloat("endSpin", 0);
    c.endSpinVariance = p.getFloat("endSpinVariance", 0);
    bool ok = true;
    c.startColor = readColor(p, "startColor", Color4F{}, ok);
    c.startColorVariance = readColor(p, "startColorVariance", Color4F{0, 0, 0, 0}, ok);
    // The start colour is the fallback here, so it must be read first; a file that names only a
    // start colour gets particles that do not fade, apart from any variance.
    c.endColor = readColor(p, "endColor", c.startColor, ok);
    c.endColorVariance = readColor(p, "endColorVariance", Color4F{0, 0, 0, 0}, ok);
    if (!ok) {
        log("particle file \"", fileName, "\": a colour needs four numbers (red, green, blue, alpha)");
        return std::nullopt;
    }
    c.spriteFrame = p.getString("spriteFrame");
    c.texture = p.getString("texture");
    c.additive = p.getBool("additive", false);
    // A missing key means free, but a misspelt word rejects the file instead of quietly falling
    // back.
    std::string type = p.getString("positionType", "free");
    if (type == "free") {
        c.positionType = ParticlePositionType::Free;
    } else if (type == "relative") {
        c.positionType = ParticlePositionType::Relative;
    } else {
        log("particle file \"", fileName, "\": unknown positionType \"", type, "\" (free or relative)");
        return std::nullopt;
    }
    // This comes before the sign test below because a NaN compares false with everything and would
    // slip through it.
    if (!allFinite(c)) {
        log("particle file \"", fileName, "\": a number is too large to use");
        return std::nullopt;
    }
    if (c.life < 0 || c.emissionRate < 0) {
        log("particle file \"", fileName, "\": life and emissionRate may not be negative");
        return std::nullopt;
    }
    return c;
}

// Both kinds of failure, an unreadable file and rejected contents, leave result null, and that
// null is cached like a success. A file repaired on disk is therefore not read again until
// clearCache() runs.
ParticleConfigPtr ParticleConfig::load(const std::string& fileName) {
    auto it = cache().find(fileName);
    if (it != cache().end()) return it->second;
    ParticleConfigPtr result;
    if (auto plist = loadPropertyList(fileName)) {
        if (auto c = fromPropertyList(*plist, fileName)) result = std::make_shared<const ParticleConfig>(std::move(*c));
    } else {
        log("particle file \"", fileName, "\": missing or unreadable");
    }
    // Remember failures too, so a broken file is reported once, not every shot.
    cache()[fileName] = result;
    return result;
}

// Configs still held elsewhere stay alive through their shared pointers; only the next load() of
// each name reads the file anew.
void ParticleConfig::clearCache() { cache().clear(); }

}  // namespace eng
