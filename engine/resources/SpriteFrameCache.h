#pragma once
// Sprite frames by name, filled from sheet property lists (format in
// docs/formats.md, "Sprite sheets"). A frame's `rect` is its picture's
// rectangle in the page with the picture's own (unturned) width and height;
// a `rotated` frame occupies rect.size turned, that is h wide and w high.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/render/Texture.h"

namespace eng {

class PlistValue;

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Loads a sheet and its page (once). False, logged with the sheet's
    // name, when the sheet or its page is missing or malformed; frames that
    // are malformed or lie outside the page are logged and left out.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Same, from an already parsed sheet and page (tools, tests).
    bool addSpriteFrames(const PlistValue& sheet, const std::string& sheetName, TexturePtr page);
    bool isSheetLoaded(const std::string& plist) const { return sheets_.count(plist) != 0; }

    // The frame, or nullptr with a log line naming it (once per name).
    SpriteFramePtr getSpriteFrameByName(const std::string& name) const;
    // The frame, or nullptr without logging (for "is it a frame?" questions).
    SpriteFramePtr findSpriteFrame(const std::string& name) const;
    void addSpriteFrame(SpriteFramePtr frame, const std::string& name);

    // Frames for a frame animation, in order; missing names are logged and left out.
    std::vector<SpriteFramePtr> framesNamed(const std::vector<std::string>& names) const;
    // Frames named by a printf pattern with one %d, for first..last inclusive
    // ("effect/enemy_boom_%d.png", 0, 7).
    std::vector<SpriteFramePtr> framesWithFormat(const std::string& format, int first, int last) const;

    // A frame animation of those frames, `delay` seconds each.
    AnimationPtr animationWithFrames(const std::vector<std::string>& names, float delay, unsigned loops = 1) const;
    AnimationPtr animationWithFormat(const std::string& format, int first, int last, float delay,
                                     unsigned loops = 1) const;

    void removeSpriteFramesFromFile(const std::string& plist);
    void removeAll();

private:
    std::map<std::string, SpriteFramePtr> frames_;
    std::map<std::string, std::vector<std::string>> sheets_;  // sheet -> its frame names
};

}  // namespace eng
