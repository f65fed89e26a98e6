/*
 * Turns skeleton JSON into a SkeletonData and samples the key lists it holds. load() fetches the
 * text and parse() hands it to SkeletonJsonReader, which reads bones, slots, skins, events and
 * animations in that order, because later sections turn names into indexes of earlier ones. A
 * structural error is thrown from wherever it is found and caught in parse(), so callers get a
 * complete description or null. The sampling functions share one template that relies on the key
 * order checked during reading.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"

namespace eng {

using nlohmann::json;

// Reads two hex digits per channel, in either case. Six digits leave alpha at its preset 1, so
// "ff8000" gives 1, 128 / 255 (about 0.502), 0 and alpha 1. A leading "#" makes the text
// malformed.
std::optional<Color4F> parseHexColor(std::string_view text) {
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int v = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = text[i * 2 + k];
            int d = c >= '0' && c <= '9' ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return std::nullopt;
            v = v * 16 + d;
        }
        parts[i] = static_cast<float>(v) / 255.0f;
    }
    return Color4F{parts[0], parts[1], parts[2], parts[3]};
}

namespace {

// Index of the last key whose time is <= t, or -1 when t is before all keys.
template <typename Key>
int keyBefore(const std::vector<Key>& keys, float t) {
    // upper_bound finds the first key later than t, and the key before it is the answer. With keys
    // at 0, 1, 1, 2 and t = 1 it stops at index 3 and the result is 2, so the last of several
    // equal times wins. The keys must be sorted by time.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const Key& k) { return v < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// Common path of the sampleKeys() overloads: `get` takes the value out of a key and `lerp` blends
// two values. The fallback is used just for an empty list; outside the keyed range the nearest end
// key holds.
template <typename Key, typename Value, typename Get, typename Lerp>
Value sample(const std::vector<Key>& keys, float t, Value fallback, Get get, Lerp lerp) {
    if (keys.empty()) return fallback;
    int i = keyBefore(keys, t);
    if (i < 0) return get(keys.front());
    if (i + 1 >= static_cast<int>(keys.size())) return get(keys.back());
    const Key& a = keys[static_cast<size_t>(i)];
    const Key& b = keys[static_cast<size_t>(i) + 1];
    // A stepped key holds its value until the next key's time. The time check guards the division
    // below against a span of zero.
    if (a.stepped || b.time <= a.time) return get(a);
    // With value 10 at time 0 and 20 at time 2, sampling at 0.5 gives a fraction of 0.25 and so
    // 12.5.
    return lerp(get(a), get(b), (t - a.time) / (b.time - a.time));
}

}  // namespace

// Blends plain numbers with no wrap at a full turn: halfway from 350 to 10 is 180, so rotation
// keys must be written with the intended direction in mind.
float sampleKeys(const std::vector<FloatKey>& keys, float time, float fallback) {
    return sample(keys, time, fallback, [](const FloatKey& k) { return k.value; },
                  [](float a, float b, float f) { return a + (b - a) * f; });
}

Vec2 sampleKeys(const std::vector<Vec2Key>& keys, float time, Vec2 fallback) {
    return sample(keys, time, fallback, [](const Vec2Key& k) { return Vec2{k.x, k.y}; },
                  [](Vec2 a, Vec2 b, float f) { return a + (b - a) * f; });
}

// Alpha is blended like the other channels, independently of them.
Color4F sampleKeys(const std::vector<ColorKey>& keys, float time, Color4F fallback) {
    return sample(keys, time, fallback, [](const ColorKey& k) { return k.color; },
                  [](Color4F a, Color4F b, float f) {
                      return Color4F{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f,
                                     a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
                  });
}

// An index out of range and an unknown name both give null. The result points into this skin's
// map, so it is usable only as long as the skin exists.
const RegionAttachment* Skin::find(int slot, std::string_view name) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
    const auto& m = slots[static_cast<size_t>(slot)];
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

// Linear search giving the index by which slots and timelines refer to bones. While bones are
// being read it sees just those already stored, which readBones() relies on.
int SkeletonData::findBone(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(std::string_view name) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

const Skin* SkeletonData::findSkin(std::string_view name) const {
    for (const Skin& s : skins_)
        if (s.name == name) return &s;
    return nullptr;
}

// The pointer refers to an element of animations_, so whoever keeps it must keep the SkeletonData
// alive too.
const SkeletalAnimation* SkeletonData::findAnimation(std::string_view name) const {
    for (const SkeletalAnimation& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

// Reads the JSON into SkeletonData; throws std::runtime_error with a message
// naming the offending element.
class SkeletonJsonReader {
public:
    // Keeps references to both arguments, so they must outlive the reader; parse() uses it as a
    // temporary within one statement.
    SkeletonJsonReader(SkeletonData& out, const std::string& fileName) : d_(out), file_(fileName) {}

    // Only "bones" is required; at() throws without it. Skins get the whole document because a
    // default skin has to be made even when there is no "skins" section. Events precede animations
    // so that event keys can inherit declared values.
    void read(const json& doc) {
        readBones(doc.at("bones"));
        if (auto it = doc.find("slots"); it != doc.end()) readSlots(*it);
        readSkins(doc);
        if (auto it = doc.find("events"); it != doc.end()) readEvents(*it);
        if (auto it = doc.find("animations"); it != doc.end())
            for (const auto& [name, a] : it->items()) readAnimation(name, a);
    }

private:
    SkeletonData& d_;
    const std::string& file_;

    // A missing or null entry takes the default, while one of another type throws instead of being
    // silently replaced.
    static float num(const json& j, const char* key, float dflt) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return dflt;
        if (!it->is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
        return it->get<float>();
    }

    // A whole number an int holds (a fraction is cut to its whole part).
    static int whole(const json& j, const char* key, int dflt) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return dflt;
        if (!it->is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
        const double v = it->get<double>();
        // Converting a double outside int's range is undefined, so it is checked first. The bounds
        // allow for the cut fraction: 2147483647.9 passes and becomes 2147483647, while 2147483648
        // throws.
        if (!(v > INT_MIN - 1.0 && v < INT_MAX + 1.0))
            throw std::runtime_error(std::string("\"") + key + "\" is " + it->dump() + ", beyond a whole number's range");
        return static_cast<int>(v);
    }

    // A missing key gives a default-built colour. Unlike in num(), an explicit null throws,
    // because it is not a string.
    static Color4F color(const json& j, const char* key) {
        auto it = j.find(key);
        if (it == j.end()) return {};
        auto c = parseHexColor(it->get<std::string>());
        if (!c) throw std::runtime_error(std::string("bad colour \"") + it->get<std::string>() + "\"");
        return *c;
    }

    void readBones(const json& bones) {
        if (!bones.is_array() || bones.empty()) throw std::runtime_error("\"bones\" must be a non-empty array");
        for (const auto& b : bones) {
            BoneData bone;
            bone.name = b.at("name").get<std::string>();
            // Bones are referred to by name throughout the JSON, and findBone() would reach just
            // the first of two namesakes.
            if (d_.findBone(bone.name) >= 0) throw std::runtime_error("bone \"" + bone.name + "\" appears twice");
            if (auto p = b.find("parent"); p != b.end()) {
                // The bone itself is not stored yet, so it can't be its own parent, and cycles are
                // impossible. Each parent index is lower than its child's, which lets a single
                // pass in list order handle parents first.
                bone.parent = d_.findBone(p->get<std::string>());
                if (bone.parent < 0)
                    throw std::runtime_error("bone \"" + bone.name + "\": parent \"" + p->get<std::string>() +
                                             "\" is not an earlier bone");
            } else if (!d_.bones_.empty()) {
                throw std::runtime_error("bone \"" + bone.name + "\" has no parent (only the first bone may)");
            }
            bone.x = num(b, "x", 0);
            bone.y = num(b, "y", 0);
            bone.rotation = num(b, "rotation", 0);
            bone.scaleX = num(b, "scaleX", 1);
            bone.scaleY = num(b, "scaleY", 1);
            bone.length = num(b, "length", 0);
            d_.bones_.push_back(std::move(bone));
        }
    }

    void readSlots(const json& slots) {
        for (const auto& s : slots) {
            SlotData slot;
            slot.name = s.at("name").get<std::string>();
            std::string boneName = s.at("bone").get<std::string>();
            slot.bone = d_.findBone(boneName);
            if (slot.bone < 0) throw std::runtime_error("slot \"" + slot.name + "\": no bone \"" + boneName + "\"");
            // Missing and null both mean an empty slot in the setup pose. The name can't be
            // checked against the skins here, as they are read later.
            if (auto a = s.find("attachment"); a != s.end() && !a->is_null()) slot.attachment = a->get<std::string>();
            slot.color = color(s, "color");
            std::string blend = s.value("blend", std::string("normal"));
            if (blend != "normal" && blend != "additive")
                throw std::runtime_error("slot \"" + slot.name + "\": unknown blend \"" + blend + "\"");
            slot.additive = blend == "additive";
            d_.slots_.push_back(std::move(slot));
        }
    }

    // Stores the default skin first, whatever the document says, because defaultSkin() returns the
    // front element unchecked. Every skin gets one map per slot, so a slot index found by name is
    // valid in each of them.
    void readSkins(const json& doc) {
        Skin def;
        def.name = "default";
        def.slots.resize(d_.slots_.size());
        d_.skins_.push_back(std::move(def));
        auto it = doc.find("skins");
        if (it == doc.end()) return;
        for (const auto& [skinName, slots] : it->items()) {
            Skin* skin = nullptr;
            if (skinName == "default") {
                skin = &d_.skins_.front();
            } else {
                Skin s;
                s.name = skinName;
                s.slots.resize(d_.slots_.size());
                d_.skins_.push_back(std::move(s));
                // Taken after push_back, which may move the whole vector; for the same reason the
                // pointer is not kept beyond this skin.
                skin = &d_.skins_.back();
            }
            for (const auto& [slotName, attachments] : slots.items()) {
                int slot = d_.findSlot(slotName);
                if (slot < 0) throw std::runtime_error("skin \"" + skinName + "\": no slot \"" + slotName + "\"");
                for (const auto& [attName, a] : attachments.items()) {
                    RegionAttachment att;
                    att.name = attName;
                    // The region name defaults to the attachment's own, so "region" is needed only
                    // where the two differ, such as several attachments sharing a picture.
                    std::string regionName = a.value("region", attName);
                    // The region belongs to the atlas, which the SkeletonData holds on to, so this
                    // raw pointer stays valid with it. A null region is kept: the attachment can
                    // still be found by name, but drawing skips it.
                    att.region = d_.atlas_ ? d_.atlas_->findRegion(regionName) : nullptr;
                    // Without an atlas its loss was reported already; one line per picture adds nothing.
                    if (!att.region && d_.atlas_)
                        log("skeleton \"", file_, "\": skin \"", skinName, "\" attachment \"", attName,
                            "\": region \"", regionName, "\" is not in the atlas");
                    // Without a stated width or height the picture is shown at its region's size;
                    // with no region either, the size falls back to that of an empty Size.
                    Size rs = att.region ? att.region->size() : Size{};
                    att.x = num(a, "x", 0);
                    att.y = num(a, "y", 0);
                    att.rotation = num(a, "rotation", 0);
                    att.scaleX = num(a, "scaleX", 1);
                    att.scaleY = num(a, "scaleY", 1);
                    att.width = num(a, "width", rs.width);
                    att.height = num(a, "height", rs.height);
                    skin->slots[static_cast<size_t>(slot)][attName] = std::move(att);
                }
            }
        }
    }

    void readEvents(const json& events) {
        for (const auto& [name, e] : events.items()) {
            EventData ev;
            ev.name = name;
            // This is the value for keys that give none of their own. An entry that is not an
            // object counts as 0.
            ev.intValue = e.is_object() ? whole(e, "int", 0) : 0;
            d_.events_.push_back(std::move(ev));
        }
    }

    int findEvent(const std::string& name) const {
        for (size_t i = 0; i < d_.events_.size(); ++i)
            if (d_.events_[i].name == name) return static_cast<int>(i);
        return -1;
    }

    template <typename Key>
    static void checkOrder(const std::vector<Key>& keys, const std::string& what) {
        // keyBefore() searches by halving and would pick wrong keys from an unsorted list. Equal
        // times pass, which allows a sudden jump: two keys at time 1 switch from the first value
        // to the second there.
        for (size_t i = 1; i < keys.size(); ++i)
            if (keys[i].time < keys[i - 1].time) throw std::runtime_error(what + ": keys out of time order");
        for (const Key& k : keys)
            if (k.time < 0) throw std::runtime_error(what + ": negative key time");
    }

    // Any other curve, including an array of control values, is treated as a straight blend.
    static bool stepped(const json& k) {
        auto it = k.find("curve");
        return it != k.end() && it->is_string() && it->get<std::string>() == "stepped";
    }

    // Collects the timelines into a local animation, stored only once everything has passed its
    // checks. `end` follows the latest time among bone, slot and event keys and becomes the
    // duration if none is given.
    void readAnimation(const std::string& name, const json& a) {
        SkeletalAnimation anim;
        anim.name = name;
        float end = 0;
        std::string where = "animation \"" + name + "\"";
        if (auto bones = a.find("bones"); bones != a.end()) {
            for (const auto& [boneName, tl] : bones->items()) {
                BoneTimelines bt;
                bt.bone = d_.findBone(boneName);
                if (bt.bone < 0) throw std::runtime_error(where + ": no bone \"" + boneName + "\"");
                for (const auto& [kind, keys] : tl.items()) {
                    if (kind != "rotate" && kind != "translate" && kind != "scale")
                        throw std::runtime_error(where + ": unknown bone timeline \"" + kind + "\"");
                    for (const auto& k : keys) {
                        float t = num(k, "time", 0);
                        end = std::max(end, t);
                        // Omitted fields take the neutral value of their kind: 0 for angles and
                        // offsets, 1 for scale, where 0 would collapse the bone.
                        if (kind == "rotate") bt.rotate.push_back({t, num(k, "angle", 0), stepped(k)});
                        else if (kind == "translate") bt.translate.push_back({t, num(k, "x", 0), num(k, "y", 0), stepped(k)});
                        else bt.scale.push_back({t, num(k, "x", 1), num(k, "y", 1), stepped(k)});
                    }
                }
                std::string w = where + " bone \"" + boneName + "\"";
                // Each kind is its own list and is checked by itself, so rotate and scale keys may
                // overlap freely in time.
                checkOrder(bt.rotate, w);
                checkOrder(bt.translate, w);
                checkOrder(bt.scale, w);
                anim.bones.push_back(std::move(bt));
            }
        }
        if (auto slots = a.find("slots"); slots != a.end()) {
            for (const auto& [slotName, tl] : slots->items()) {
                SlotTimelines st;
                st.slot = d_.findSlot(slotName);
                if (st.slot < 0) throw std::runtime_error(where + ": no slot \"" + slotName + "\"");
                for (const auto& [kind, keys] : tl.items()) {
                    if (kind != "attachment" && kind != "color")
                        throw std::runtime_error(where + ": unknown slot timeline \"" + kind + "\"");
                    for (const auto& k : keys) {
                        float t = num(k, "time", 0);
                        end = std::max(end, t);
                        if (kind == "attachment") {
                            // A key without a name, or with null, keeps nullopt and stands for
                            // showing nothing. Names can't be blended, so these keys carry no
                            // stepped flag.
                            AttachmentKey key{t, std::nullopt};
                            if (auto n = k.find("name"); n != k.end() && !n->is_null()) key.name = n->get<std::string>();
                            st.attachment.push_back(std::move(key));
                        } else {
                            st.color.push_back(ColorKey{t, color(k, "color"), stepped(k)});
                        }
                    }
                }
                std::string w = where + " slot \"" + slotName + "\"";
                checkOrder(st.attachment, w);
                checkOrder(st.color, w);
                anim.slots.push_back(std::move(st));
            }
        }
        if (auto events = a.find("events"); events != a.end()) {
            for (const auto& e : *events) {
                std::string evName = e.at("name").get<std::string>();
                int ev = findEvent(evName);
                if (ev < 0) {
                    // Declaring events up front is a courtesy; an undeclared one still fires.
                    d_.events_.push_back({evName, 0});
                    // An index survives the growth of events_, where a pointer to an element might
                    // not.
                    ev = static_cast<int>(d_.events_.size()) - 1;
                }
                float t = num(e, "time", 0);
                if (t < 0) throw std::runtime_error(where + ": event \"" + evName + "\" at a negative time");
                end = std::max(end, t);
                // The key's own number wins over the declared one: for an event declared with 3, a
                // key without "int" carries 3 and a key with 5 carries 5.
                int value = whole(e, "int", d_.events_[static_cast<size_t>(ev)].intValue);
                anim.events.push_back({t, evName, value});
            }
            // Event keys may be listed in any order, unlike timeline keys. The stable sort keeps
            // those with equal times in the order they were written.
            std::stable_sort(anim.events.begin(), anim.events.end(),
                             [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
        }
        // A stated duration wins even when it is shorter than the last key time. With keys up to
        // 0.5, an event at 0.8 and no stated duration, the result is 0.8; with no keys at all it
        // is 0.
        anim.duration = num(a, "duration", end);
        if (anim.duration < 0) throw std::runtime_error(where + ": negative duration");
        d_.animations_.push_back(std::move(anim));
    }
};

std::shared_ptr<const SkeletonData> SkeletonData::parse(const std::string& text, AtlasPtr atlas,
                                                        const std::string& fileName) {
    auto data = std::shared_ptr<SkeletonData>(new SkeletonData());
    data->fileName_ = fileName;
    // Must be set before reading, since readSkins() looks regions up through it.
    data->atlas_ = std::move(atlas);
    try {
        // Malformed JSON, wrong types and the reader's own errors all arrive as std::exception.
        // The partly filled object is then dropped, so no caller sees it.
        SkeletonJsonReader(*data, fileName).read(json::parse(text));
    } catch (const std::exception& e) {
        log("skeleton \"", fileName, "\": ", e.what());
        return nullptr;
    }
    return data;
}

// A null atlas is accepted: the description still loads, but its attachments have no regions to
// draw.
std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& fileName, AtlasPtr atlas) {
    auto text = FileUtils::getInstance().getDataFromFile(fileName);
    if (!text) {
        log("skeleton \"", fileName, "\": file not found");
        return nullptr;
    }
    return parse(*text, std::move(atlas), fileName);
}

}  // namespace eng
