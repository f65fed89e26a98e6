#pragma once
// Parsed skeleton description: bones, slots, skins, events and animations.
// Parsing is slow, so one SkeletonData is shared by every figure built from
// it and never changes after loading.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/skeleton/Atlas.h"

namespace eng {

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for the root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::optional<std::string> attachment;  // shown in the setup pose
    Color4F color;
    bool additive = false;
};

// A picture placed in its bone's space (centre at x, y).
struct RegionAttachment {
    std::string name;
    const AtlasRegion* region = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
};

struct Skin {
    std::string name;
    // Per slot: attachment name -> attachment.
    std::vector<std::map<std::string, RegionAttachment, std::less<>>> slots;
    const RegionAttachment* find(int slot, std::string_view name) const;
};

struct EventData {
    std::string name;
    int intValue = 0;
};

struct FloatKey { float time; float value; bool stepped; };
struct Vec2Key { float time; float x, y; bool stepped; };
struct ColorKey { float time; Color4F color; bool stepped; };
struct AttachmentKey { float time; std::optional<std::string> name; };
struct EventKey { float time; std::string name; int intValue; };

struct BoneTimelines {
    int bone = 0;
    std::vector<FloatKey> rotate;
    std::vector<Vec2Key> translate;
    std::vector<Vec2Key> scale;
};

struct SlotTimelines {
    int slot = 0;
    std::vector<AttachmentKey> attachment;
    std::vector<ColorKey> color;
};

struct SkeletalAnimation {
    std::string name;
    float duration = 0;
    std::vector<BoneTimelines> bones;
    std::vector<SlotTimelines> slots;
    std::vector<EventKey> events;  // sorted by time
};

// Sampling helpers shared by the runtime and its tests: the value at `time`
// (the first key's before it, the last key's after it).
float sampleKeys(const std::vector<FloatKey>& keys, float time, float fallback);
Vec2 sampleKeys(const std::vector<Vec2Key>& keys, float time, Vec2 fallback);
Color4F sampleKeys(const std::vector<ColorKey>& keys, float time, Color4F fallback);

class SkeletonData {
public:
    // Parses skeleton JSON against `atlas`; nullptr (logged with `fileName`)
    // when the text is malformed. A region missing from the atlas is logged
    // and its attachment draws nothing.
    static std::shared_ptr<const SkeletonData> parse(const std::string& text, AtlasPtr atlas,
                                                     const std::string& fileName);
    static std::shared_ptr<const SkeletonData> load(const std::string& fileName, AtlasPtr atlas);

    const std::string& fileName() const { return fileName_; }
    const AtlasPtr& atlas() const { return atlas_; }
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<Skin>& skins() const { return skins_; }
    const std::vector<EventData>& events() const { return events_; }
    const std::vector<SkeletalAnimation>& animations() const { return animations_; }

    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;
    const Skin& defaultSkin() const { return skins_.front(); }  // always present
    const SkeletalAnimation* findAnimation(std::string_view name) const;

private:
    std::string fileName_;
    AtlasPtr atlas_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<Skin> skins_;
    std::vector<EventData> events_;
    std::vector<SkeletalAnimation> animations_;

    friend class SkeletonJsonReader;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

// Parses "rrggbb" or "rrggbbaa"; nullopt when malformed.
std::optional<Color4F> parseHexColor(std::string_view text);

}  // namespace eng
