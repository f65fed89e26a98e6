#pragma once
// A texture atlas for skeleton figures: named picture regions cut from one
// or more texture pages. Parsed once and shared by every skeleton read
// against it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Texture.h"

namespace eng {

struct AtlasPage {
    std::string file;  // image asset name of the page
    // Looked up the first time a figure draws from the page (the pixels are
    // the texture cache's business, so parsing stays free of any backend).
    mutable TexturePtr texture;
    mutable bool textureLookedUp = false;
};

struct AtlasRegion {
    std::string name;
    int page = 0;        // index into Atlas::pages()
    Rect rect;           // page pixels from the top-left corner, as stored
    bool rotated = false;  // stored turned 90 degrees clockwise
    // Size of the picture as drawn (the stored size, unturned).
    Size size() const { return rotated ? Size{rect.size.height, rect.size.width} : rect.size; }
};

class Atlas {
public:
    // Parses atlas JSON; nullptr (logged with `fileName`) when malformed.
    static std::shared_ptr<const Atlas> parse(const std::string& text, const std::string& fileName);
    // Reads and parses an atlas asset; nullptr (logged) when missing or bad.
    static std::shared_ptr<const Atlas> load(const std::string& fileName);

    const std::string& fileName() const { return fileName_; }
    const std::vector<AtlasPage>& pages() const { return pages_; }
    const AtlasRegion* findRegion(const std::string& name) const;
    // The page's texture, asked of the sprite source once; may be null.
    const TexturePtr& pageTexture(int page) const;

private:
    std::string fileName_;
    std::vector<AtlasPage> pages_;
    std::map<std::string, AtlasRegion, std::less<>> regions_;
};

using AtlasPtr = std::shared_ptr<const Atlas>;

}  // namespace eng
