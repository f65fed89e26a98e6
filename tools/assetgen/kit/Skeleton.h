#pragma once
// Writing skeletons and their atlases in the engine's JSON formats: an
// atlas collects named pictures (regions) and packs them onto one page; a
// skeleton builder collects bones, slots, skins, events and animations.
// Positions are design pixels, y up; rotations degrees clockwise.

#include <nlohmann/json.hpp>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Assets.h"
#include "Canvas.h"

namespace assetgen {

using ojson = nlohmann::ordered_json;

class AtlasBuilder {
public:
    // name: "spine/enemy" -> "spine/enemy.atlas" with the page "spine/enemy.png".
    explicit AtlasBuilder(std::string name) : name_(std::move(name)) {}
    // Adds a region once (later adds of the same name are ignored) and
    // answers its size.
    std::pair<int, int> region(const std::string& regionName, Canvas picture);
    bool has(const std::string& regionName) const { return regions_.count(regionName) != 0; }
    std::pair<int, int> sizeOf(const std::string& regionName) const;
    // Packs and hands the page, the atlas and the skeleton files to `out`.
    bool write(Assets& out);
    void addSkeleton(const std::string& file, const ojson& doc) { skeletons_.emplace_back(file, doc); }
    const std::string& name() const { return name_; }

private:
    Canvas previewSkeleton(const ojson& doc) const;
    std::string name_;
    std::map<std::string, std::unique_ptr<Canvas>> regions_;
    std::vector<std::pair<std::string, ojson>> skeletons_;
};

struct Key {
    double time;
    double a = 0, b = 0;   // angle, or x and y
    bool stepped = false;
};

class AnimationBuilder {
public:
    AnimationBuilder& rotate(const std::string& bone, std::vector<Key> keys);
    AnimationBuilder& translate(const std::string& bone, std::vector<Key> keys);
    AnimationBuilder& scale(const std::string& bone, std::vector<Key> keys);
    // (time, attachment or "" to hide)
    AnimationBuilder& attachments(const std::string& slot, std::vector<std::pair<double, std::string>> keys);
    // (time, "rrggbbaa")
    AnimationBuilder& colors(const std::string& slot, std::vector<std::pair<double, std::string>> keys);
    AnimationBuilder& event(double time, const std::string& name, int value = 0);
    AnimationBuilder& duration(double seconds);
    ojson json() const;
    double length() const { return duration_ > 0 ? duration_ : lastKey_; }
    const std::vector<std::tuple<double, std::string, int>>& events() const { return events_; }

private:
    ojson bones_ = ojson::object(), slots_ = ojson::object();
    std::vector<std::tuple<double, std::string, int>> events_;
    double duration_ = 0, lastKey_ = 0;
    void seen(double t) { lastKey_ = std::max(lastKey_, t); }
};

class SkeletonBuilder {
public:
    explicit SkeletonBuilder(AtlasBuilder& atlas) : atlas_(atlas) {}
    SkeletonBuilder& bone(const std::string& name, const std::string& parent, double x, double y, double rotation = 0,
                          double scale = 1);
    // A slot on a bone showing `attachment` in the setup pose ("" for none).
    SkeletonBuilder& slot(const std::string& name, const std::string& bone, const std::string& attachment,
                          bool additive = false, const std::string& color = "");
    // An attachment of region `region` centred at (x, y) in its bone's space.
    SkeletonBuilder& attach(const std::string& skin, const std::string& slot, const std::string& attachment,
                            const std::string& region, double x = 0, double y = 0, double rotation = 0,
                            double scale = 1);
    AnimationBuilder& animation(const std::string& name);
    ojson json() const;
    // One line per animation: name, length and events, for docs/content.md.
    std::string describe(const std::string& file) const;

private:
    AtlasBuilder& atlas_;
    ojson bones_ = ojson::array(), slots_ = ojson::array(), skins_ = ojson::object();
    std::list<std::pair<std::string, AnimationBuilder>> animations_;  // stable references
};

}  // namespace assetgen
