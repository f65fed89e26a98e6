/*
 * Turns sprite sheet descriptions into frames that can be looked up by name, each holding its page
 * texture, rectangle and trimming data. Loading by file parses the sheet, gets the page from
 * TextureCache and hands both to addSpriteFrames, which checks the entries one by one. Two maps
 * share the state: one finds a frame by name, the other remembers which names a sheet added so
 * that they can be removed together. Animations are built from names or a numbered pattern, both
 * ending in the same logged lookup.
 */
#include "engine/resources/SpriteFrameCache.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/TextureCache.h"

namespace eng {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // A sheet counts as loaded only once its "frames" dictionary has been found, so a load that
    // failed earlier is tried again here.
    if (isSheetLoaded(plist)) return true;
    auto sheet = loadPropertyList(plist);
    if (!sheet) return false;
    const PlistValue& meta = (*sheet)["metadata"];
    std::string pageName = meta.getString("textureFileName");
    if (pageName.empty()) {
        log("sprite sheet ", plist, ": metadata has no textureFileName");
        return false;
    }
    // The page is named relative to the sheet's folder.
    std::string folder = std::filesystem::path(plist).parent_path().string();
    // With the sheet "ui/menu.plist" and the page "menu.png" this asks for "ui/menu.png"; a sheet
    // without a folder keeps the bare page name.
    if (!folder.empty()) pageName = folder + "/" + pageName;
    TexturePtr page = TextureCache::getInstance().addImage(pageName);
    if (!page) {
        log("sprite sheet ", plist, ": page ", pageName, " is missing");
        return false;
    }
    return addSpriteFrames(*sheet, plist, std::move(page));
}

bool SpriteFrameCache::addSpriteFrames(const PlistValue& sheet, const std::string& sheetName, TexturePtr page) {
    const PlistValue& frames = sheet["frames"];
    if (!frames.isDict()) {
        log("sprite sheet ", sheetName, ": no \"frames\" dictionary");
        return false;
    }
    // The entry is made before the frames are checked, so a sheet whose frames are all rejected
    // still counts as loaded.
    std::vector<std::string>& names = sheets_[sheetName];
    for (const auto& [name, f] : frames.asDict()) {
        int64_t x = f.getInt("x", -1), y = f.getInt("y", -1), w = f.getInt("w", 0), h = f.getInt("h", 0);
        bool rotated = f.getBool("rotated");
        // The bounds test needs the area taken up in the page: a rotated picture with w 30 and h
        // 50 covers 50 x 30 there, so at x 100 the page must be at least 150 wide.
        int64_t pageW = rotated ? h : w, pageH = rotated ? w : h;
        if (x < 0 || y < 0 || w <= 0 || h <= 0) {
            log("sprite sheet ", sheetName, ": frame ", name, " has no valid x, y, w, h");
            continue;
        }
        if (x + pageW > page->width() || y + pageH > page->height()) {
            log("sprite sheet ", sheetName, ": frame ", name, " lies outside its ", page->width(), " x ",
                page->height(), " page");
            continue;
        }
        auto frame = std::make_shared<SpriteFrame>();
        frame->texture = page;
        frame->rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
        frame->rotated = rotated;
        frame->offset = {f.getFloat("offsetX"), f.getFloat("offsetY")};
        // Without a source size the picture counts as untrimmed, and its own width and height
        // stand in.
        frame->originalSize = {static_cast<float>(f.getInt("sourceW", w)), static_cast<float>(f.getInt("sourceH", h))};
        frame->name = name;
        if (auto old = frames_.find(name); old != frames_.end() && old->second->texture != page)
            log("sprite sheet ", sheetName, ": frame ", name, " replaces one from another sheet");
        frames_[name] = std::move(frame);
        names.push_back(name);
    }
    return true;
}

SpriteFramePtr SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

SpriteFramePtr SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFramePtr f = findSpriteFrame(name);
    if (!f) logOnce("missing sprite frame: " + name);
    return f;
}

void SpriteFrameCache::addSpriteFrame(SpriteFramePtr frame, const std::string& name) { frames_[name] = std::move(frame); }

std::vector<SpriteFramePtr> SpriteFrameCache::framesNamed(const std::vector<std::string>& names) const {
    std::vector<SpriteFramePtr> out;
    out.reserve(names.size());
    for (const std::string& n : names)
        if (SpriteFramePtr f = getSpriteFrameByName(n)) out.push_back(std::move(f));
    return out;
}

std::vector<SpriteFramePtr> SpriteFrameCache::framesWithFormat(const std::string& format, int first, int last) const {
    std::vector<std::string> names;
    // Only a single %d is accepted: the pattern is content, not code.
    size_t pos = format.find("%d");
    // The first '%' must be the one of "%d" and no other may follow. "run_%02d.png" fails as it
    // holds no "%d", and "%%d" fails as an earlier '%' comes first.
    if (pos == std::string::npos || format.find('%') != pos || format.find('%', pos + 2) != std::string::npos) {
        log("frame name pattern \"", format, "\" needs exactly one %d");
        return {};
    }
    // "boom_%d.png" with 0 and 2 gives boom_0.png, boom_1.png and boom_2.png; a first above last
    // gives no names.
    for (int i = first; i <= last; ++i)
        names.push_back(format.substr(0, pos) + std::to_string(i) + format.substr(pos + 2));
    return framesNamed(names);
}

namespace {
// Missing frames were left out before this point, so the animation may be shorter than asked for,
// or empty, but the pointer is never null.
AnimationPtr makeAnimation(std::vector<SpriteFramePtr> frames, float delay, unsigned loops) {
    auto a = std::make_shared<Animation>();
    a->frames = std::move(frames);
    a->delayPerUnit = delay;
    a->loops = loops;
    return a;
}
}  // namespace

AnimationPtr SpriteFrameCache::animationWithFrames(const std::vector<std::string>& names, float delay,
                                                   unsigned loops) const {
    return makeAnimation(framesNamed(names), delay, loops);
}

AnimationPtr SpriteFrameCache::animationWithFormat(const std::string& format, int first, int last, float delay,
                                                   unsigned loops) const {
    return makeAnimation(framesWithFormat(format, first, last), delay, loops);
}

// Only the cache's references go: a frame held elsewhere lives on with its page, and TextureCache
// keeps its own entry for the page.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = sheets_.find(plist);
    if (it == sheets_.end()) return;
    for (const std::string& n : it->second) frames_.erase(n);
    sheets_.erase(it);
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace eng
