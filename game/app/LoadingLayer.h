#pragma once
// Preloads what the game shows: the texture pages (asynchronously, with the
// progress bar and its percentage), then the sprite sheets, the skeleton
// data and the sound effects; then posts "loadingOver" and leaves. When
// part of the content comes after the start (the browser build,
// eng::LateContent), it loads only what the home screen draws and leaves
// the rest to ContentLoader, behind the home screen.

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

    static const std::array<const char*, 22> kTextures;
    static const std::array<const char*, 12> kSheets;
    static const std::array<const char*, 19> kSoundEffects;
    // The pages of kTextures the home screen and its quit dialog draw.
    static const std::array<const char*, 3> kHomeTextures;
    static bool isHomeTexture(const char* name);

    void loadingCallBack();
    static void addRes();
    // Gives the loading its head start while the logo shows on `logo`: the
    // pages start decoding, then addRes's sheets, skeletons and sounds load
    // one a step, so the loading screen finds them done. Nothing where the
    // pages would decode on the main thread or the content comes later.
    static void loadBehindLogo(eng::Node& logo);
    int getLoadedCount() const { return loaded_; }
    // The percentage shown after `loaded` of the pages (truncated), of all
    // of kTextures or of `total`.
    static int percentFor(int loaded);
    static int percentFor(int loaded, int total);

private:
    void init();

    bool staged_ = false;  // the home screen's pages only; the rest comes later
    int total_ = static_cast<int>(kTextures.size());
    int loaded_ = 0;
    eng::ui::LoadingBar* bar_ = nullptr;
    eng::ui::TextBMFont* label_ = nullptr;
};
