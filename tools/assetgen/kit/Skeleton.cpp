/*
 * Builds the JSON for skeletons, their skins and animations, and packs the pictures they show onto
 * one atlas page. Regions have to be in AtlasBuilder first, because SkeletonBuilder::attach copies
 * each region's size from it. Animations are filled in through the reference that
 * SkeletonBuilder::animation hands back, and SkeletonBuilder::json gathers them with the bones,
 * slots and skins into one document. Such documents join the atlas through addSkeleton, and
 * AtlasBuilder::write then hands the page, the atlas, the documents and a drawn preview of each to
 * Assets.
 */
#include "Skeleton.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "Sheet.h"

namespace assetgen {

// The size answered is that of the stored picture: after a first add at 64 x 64, adding a 32 x 32
// picture under the same name still gives 64 x 64.
std::pair<int, int> AtlasBuilder::region(const std::string& regionName, Canvas picture) {
    auto it = regions_.find(regionName);
    if (it == regions_.end())
        it = regions_.emplace(regionName, std::make_unique<Canvas>(std::move(picture))).first;
    return {it->second->width(), it->second->height()};
}

std::pair<int, int> AtlasBuilder::sizeOf(const std::string& regionName) const {
    auto it = regions_.find(regionName);
    // An unknown name gives 0 x 0, which attach takes as the sign of a missing region.
    if (it == regions_.end()) return {0, 0};
    return {it->second->width(), it->second->height()};
}

// The setup pose drawn from the default skin: bones' translations and
// scales add up along the parents (the rigs here do not turn their bones).
Canvas AtlasBuilder::previewSkeleton(const ojson& doc) const {
    std::map<std::string, std::array<double, 3>> at;  // bone -> x, y, scale
    for (const auto& b : doc["bones"]) {
        std::array<double, 3> p{0, 0, 1};
        // A parent has to stand earlier in the list than its children: looking up one not yet
        // placed inserts zeros, scale included, and shrinks whatever hangs on it to nothing.
        if (b.contains("parent")) p = at[b["parent"].get<std::string>()];
        double s = b.value("scaleX", 1.0);
        // Offsets count in the parent's scale. With a parent at x 10 scaled 0.5, a child at x 20
        // lands at 10 + 20 * 0.5 = 20, and its own scale multiplies into what its children
        // inherit.
        at[b["name"].get<std::string>()] = {p[0] + b.value("x", 0.0) * p[2], p[1] + b.value("y", 0.0) * p[2], p[2] * s};
    }
    Canvas c(360, 360);
    cairo_t* cr = c.cr();
    cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
    cairo_paint(cr);
    const ojson& skins = doc["skins"];
    const ojson* skin = skins.contains("default") ? &skins["default"] : &skins.begin().value();
    // The figure is drawn at half size round the picture's centre.
    const double k = 0.5;
    for (const auto& slot : doc["slots"]) {
        if (!slot.contains("attachment")) continue;
        std::string sn = slot.value("name", "");
        std::string an = slot["attachment"].get<std::string>();
        // Both keys are checked first because operator[] on a const document needs the key to
        // exist.
        if (!skin->contains(sn) || !(*skin)[sn].contains(an)) continue;
        const ojson& a = (*skin)[sn][an];
        // An attachment without a "region" entry uses its own name as the region's.
        auto it = regions_.find(a.value("region", an));
        if (it == regions_.end()) continue;
        auto bone = at[slot["bone"].get<std::string>()];
        double x = bone[0] + a.value("x", 0.0) * bone[2], y = bone[1] + a.value("y", 0.0) * bone[2];
        double s = bone[2] * a.value("scaleX", 1.0) * k;
        const Canvas& img = *it->second;
        img.flush();
        cairo_save(cr);
        // Design y points up and picture y points down, hence the minus: the point (100, 40) is
        // drawn at (180 + 50, 180 - 20) = (230, 160).
        cairo_translate(cr, 180 + x * k, 180 - y * k);
        cairo_scale(cr, s, s);
        // Shifting the source by half its size puts the picture's centre on the origin, so it
        // scales about its centre.
        cairo_set_source_surface(cr, img.surface(), -img.width() / 2.0, -img.height() / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    return c;
}

bool AtlasBuilder::write(Assets& out) {
    std::vector<PackedFrame> frames;
    // The frames borrow their pictures; regions_ keeps owning them, so the pointers hold through
    // packing and rendering.
    for (auto& [n, c] : regions_) frames.push_back({n, c.get(), 0, 0});
    PackedPage page;
    // Packing comes before anything is handed over, so a false return leaves `out` untouched.
    if (!packFrames(frames, 2048, 2, page)) {
        std::cerr << "assetgen: atlas " << name_ << " overflows 2048 x 2048\n";
        return false;
    }
    ojson regions = ojson::object();
    std::vector<const PackedFrame*> sorted;
    for (const auto& f : page.frames) sorted.push_back(&f);
    // ordered_json keeps insertion order, so sorting by name makes the atlas text independent of
    // the order packing leaves the frames in.
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->name < b->name; });
    for (const auto* f : sorted) regions[f->name] = {{"rect", {f->x, f->y, f->image->width(), f->image->height()}}};
    ojson atlas = {{"pages", ojson::array({{{"file", name_ + ".png"}, {"regions", regions}}})}};
    out.picture(name_ + ".png", renderPage(page));
    out.file(name_ + ".atlas", atlas.dump(1) + "\n");
    for (auto& [file, doc] : skeletons_) {
        out.file(file, doc.dump(1) + "\n");
        // The preview finds pictures in regions_ alone, so attachments whose region belongs to
        // another atlas are left out of it.
        out.preview(file + " (setup pose)", previewSkeleton(doc));
    }
    return true;
}

// Turns keys into the JSON list shared by rotate, translate and scale. `a` and `b` name the value
// fields; a null `b` drops the second value, as rotate needs for its single angle.
static ojson keysJson(const std::vector<Key>& keys, const char* a, const char* b) {
    ojson arr = ojson::array();
    for (const auto& k : keys) {
        ojson j = {{"time", k.time}};
        j[a] = k.a;
        if (b) j[b] = k.b;
        if (k.stepped) j["curve"] = "stepped";
        arr.push_back(j);
    }
    return arr;
}

AnimationBuilder& AnimationBuilder::rotate(const std::string& bone, std::vector<Key> keys) {
    for (auto& k : keys) seen(k.time);
    // A second call for the same bone replaces its earlier rotate keys; translate and scale work
    // the same way for theirs.
    bones_[bone]["rotate"] = keysJson(keys, "angle", nullptr);
    return *this;
}
AnimationBuilder& AnimationBuilder::translate(const std::string& bone, std::vector<Key> keys) {
    for (auto& k : keys) seen(k.time);
    bones_[bone]["translate"] = keysJson(keys, "x", "y");
    return *this;
}
AnimationBuilder& AnimationBuilder::scale(const std::string& bone, std::vector<Key> keys) {
    for (auto& k : keys) seen(k.time);
    bones_[bone]["scale"] = keysJson(keys, "x", "y");
    return *this;
}
AnimationBuilder& AnimationBuilder::attachments(const std::string& slot, std::vector<std::pair<double, std::string>> keys) {
    ojson arr = ojson::array();
    for (auto& [t, n] : keys) {
        seen(t);
        // An empty name becomes a JSON null, which stands for hiding the slot's attachment.
        arr.push_back({{"time", t}, {"name", n.empty() ? ojson(nullptr) : ojson(n)}});
    }
    slots_[slot]["attachment"] = arr;
    return *this;
}
AnimationBuilder& AnimationBuilder::colors(const std::string& slot, std::vector<std::pair<double, std::string>> keys) {
    ojson arr = ojson::array();
    for (auto& [t, c] : keys) {
        seen(t);
        arr.push_back({{"time", t}, {"color", c}});
    }
    slots_[slot]["color"] = arr;
    return *this;
}
AnimationBuilder& AnimationBuilder::event(double time, const std::string& name, int value) {
    seen(time);
    events_.emplace_back(time, name, value);
    return *this;
}
AnimationBuilder& AnimationBuilder::duration(double seconds) {
    duration_ = seconds;
    return *this;
}
ojson AnimationBuilder::json() const {
    ojson a = ojson::object();
    if (!bones_.empty()) a["bones"] = bones_;
    if (!slots_.empty()) a["slots"] = slots_;
    if (!events_.empty()) {
        ojson ev = ojson::array();
        for (auto& [t, n, v] : events_) ev.push_back({{"time", t}, {"name", n}, {"int", v}});
        a["events"] = ev;
    }
    // Without a set duration the field is left out, while length() falls back on the latest time
    // passed to seen().
    if (duration_ > 0) a["duration"] = duration_;
    return a;
}

SkeletonBuilder& SkeletonBuilder::bone(const std::string& name, const std::string& parent, double x, double y,
                                       double rotation, double scale) {
    // Values equal to their defaults are not written. previewSkeleton reads them back with the
    // same defaults, 0 for offsets and 1 for scale, so both sides have to change together.
    ojson b = {{"name", name}};
    if (!parent.empty()) b["parent"] = parent;
    if (x != 0) b["x"] = x;
    if (y != 0) b["y"] = y;
    if (rotation != 0) b["rotation"] = rotation;
    if (scale != 1) {
        b["scaleX"] = scale;
        b["scaleY"] = scale;
    }
    bones_.push_back(b);
    return *this;
}

SkeletonBuilder& SkeletonBuilder::slot(const std::string& name, const std::string& bone, const std::string& attachment,
                                       bool additive, const std::string& color) {
    ojson s = {{"name", name}, {"bone", bone}};
    if (!attachment.empty()) s["attachment"] = attachment;
    if (additive) s["blend"] = "additive";
    if (!color.empty()) s["color"] = color;
    slots_.push_back(s);
    return *this;
}

SkeletonBuilder& SkeletonBuilder::attach(const std::string& skin, const std::string& slot, const std::string& attachment,
                                         const std::string& region, double x, double y, double rotation, double scale) {
    auto [w, h] = atlas_.sizeOf(region);
    // A missing region only prints a warning; the attachment is still written, with width and
    // height 0.
    if (w == 0) std::cerr << "assetgen: " << atlas_.name() << " has no region " << region << "\n";
    ojson a = {{"region", region}, {"width", w}, {"height", h}};
    if (x != 0) a["x"] = x;
    if (y != 0) a["y"] = y;
    if (rotation != 0) a["rotation"] = rotation;
    if (scale != 1) {
        a["scaleX"] = scale;
        a["scaleY"] = scale;
    }
    // The nesting is skin, slot, attachment, the path previewSkeleton follows. Repeating all three
    // names replaces the earlier entry.
    skins_[skin][slot][attachment] = a;
    return *this;
}

AnimationBuilder& SkeletonBuilder::animation(const std::string& name) {
    // The list never moves its elements, so a reference from an earlier call stays usable while
    // more animations are added.
    animations_.emplace_back(name, AnimationBuilder{});
    return animations_.back().second;
}

ojson SkeletonBuilder::json() const {
    ojson doc = {{"bones", bones_}, {"slots", slots_}, {"skins", skins_}};
    ojson events = ojson::object();
    // Each event name used in an animation is declared once at the top level with the default 0;
    // the value given to event() travels with the key inside its animation.
    for (auto& [n, a] : animations_)
        for (auto& [t, name, v] : a.events()) events[name] = {{"int", 0}};
    if (!events.empty()) doc["events"] = events;
    ojson anims = ojson::object();
    for (auto& [n, a] : animations_) anims[n] = a.json();
    doc["animations"] = anims;
    return doc;
}

std::string SkeletonBuilder::describe(const std::string& file) const {
    std::ostringstream o;
    for (auto& [n, a] : animations_) {
        char len[32];
        std::snprintf(len, sizeof len, "%.2f s", a.length());
        o << "| " << file << " | \"" << n << "\" | " << len << " | ";
        bool first = true;
        for (auto& [t, name, v] : a.events()) {
            char at[64];
            // `first` decides the comma between events and, if still true after the loop, means
            // there were none.
            std::snprintf(at, sizeof at, "%s%.2f s \"%s\" %d", first ? "" : ", ", t, name.c_str(), v);
            o << at;
            first = false;
        }
        if (first) o << "none";
        o << " |\n";
    }
    return o.str();
}

}  // namespace assetgen
