/*
 * Turns atlas JSON into a table of named regions and hands out page textures on demand. Loading
 * reads the file and passes its text to parse, which fills pages and regions together; each region
 * refers to its page by index. A texture is fetched only when pageTexture is first asked for its
 * page, and the outcome is kept in the page itself.
 */
#include "engine/skeleton/Atlas.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/SpriteSource.h"

namespace eng {

std::shared_ptr<const Atlas> Atlas::parse(const std::string& text, const std::string& fileName) {
    auto atlas = std::shared_ptr<Atlas>(new Atlas());
    atlas->fileName_ = fileName;
    // Malformed JSON, a missing key, a wrong type and the checks below all end in the one handler,
    // so a half-filled atlas is never returned.
    try {
        nlohmann::json doc = nlohmann::json::parse(text);
        const auto& pages = doc.at("pages");
        if (!pages.is_array()) throw std::runtime_error("\"pages\" is not an array");
        for (const auto& p : pages) {
            AtlasPage page;
            page.file = p.at("file").get<std::string>();
            // Taken before the push, so it is the index the page is about to get.
            int pageIndex = static_cast<int>(atlas->pages_.size());
            atlas->pages_.push_back(std::move(page));
            auto it = p.find("regions");
            if (it == p.end()) continue;
            for (const auto& [name, r] : it->items()) {
                const auto& rect = r.at("rect");
                if (!rect.is_array() || rect.size() != 4)
                    throw std::runtime_error("region \"" + name + "\": rect needs four numbers");
                AtlasRegion region;
                region.name = name;
                region.page = pageIndex;
                region.rect = Rect(rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(),
                                   rect[3].get<float>());
                region.rotated = r.value("rotated", false);
                if (region.rect.size.width < 0 || region.rect.size.height < 0)
                    throw std::runtime_error("region \"" + name + "\": negative size");
                // The pages share one map, so the same name on two pages is refused too.
                if (!atlas->regions_.emplace(name, std::move(region)).second)
                    throw std::runtime_error("region \"" + name + "\" appears twice");
            }
        }
    } catch (const std::exception& e) {
        log("atlas \"", fileName, "\": ", e.what());
        return nullptr;
    }
    return atlas;
}

std::shared_ptr<const Atlas> Atlas::load(const std::string& fileName) {
    auto text = FileUtils::getInstance().getDataFromFile(fileName);
    if (!text) {
        log("atlas \"", fileName, "\": file not found");
        return nullptr;
    }
    return parse(*text, fileName);
}

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : &it->second;
}

const TexturePtr& Atlas::pageTexture(int page) const {
    // Gives the returned reference something lasting to refer to when the index is out of range.
    static const TexturePtr none;
    if (page < 0 || page >= static_cast<int>(pages_.size())) return none;
    const AtlasPage& p = pages_[static_cast<size_t>(page)];
    if (!p.textureLookedUp) {
        // Set before the result is known, so a failed lookup is not repeated, even if the texture
        // becomes available later.
        p.textureLookedUp = true;
        p.texture = findTexture(p.file);
        if (!p.texture) logOnce("atlas \"" + fileName_ + "\": page picture \"" + p.file + "\" not loaded");
    }
    return p.texture;
}

}  // namespace eng
