#pragma once
// Preloads what the game shows: the texture pages (asynchronously, with the
// progress bar and its percentage), then the sprite sheets, the skeleton
// data and the sound effects; then posts "loadingOver" and leaves.

#include <array>
#include <memory>

#include "engine/scene/Layer.h"

namespace eng::ui {
class LoadingBar;
class TextBMFont;
}  // namespace eng::ui

class LoadingLayer : public eng::Layer {
public:
    static std::shared_ptr<LoadingLayer> create();

    static const std::array<const char*, 24> kTextures;
    static const std::array<const char*, 12> kSheets;
    static const std::array<const char*, 19> kSoundEffects;

    void loadingCallBack();
    static void addRes();
    int getLoadedCount() const { return loaded_; }
    // The percentage shown after `loaded` of the pages (truncated).
    static int percentFor(int loaded);

private:
    void init();

    int total_ = static_cast<int>(kTextures.size());
    int loaded_ = 0;
    eng::ui::LoadingBar* bar_ = nullptr;
    eng::ui::TextBMFont* label_ = nullptr;
};
