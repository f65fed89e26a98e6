#pragma once
// The second stage of a staged start (the browser build, where most of the
// content arrives while the home screen shows: eng::LateContent). Once that
// content is in, it loads behind the home screen what the loading screen
// left out (the other pages, the sheets, the skeletons, the sound effects),
// a piece at a time, then lets whoever waits for it go on. Where nothing
// was staged it has nothing to do and is done from the start.
//
// ContentWaitLayer is what Play shows while it waits: the loading bar over
// the dimmed home screen.

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Layer.h"

namespace eng::ui {
class LoadingBar;
class Text;
class TextBMFont;
}  // namespace eng::ui

class ContentLoader {
public:
    static ContentLoader& get();

    // Starts waiting for the late content, then loading it (once; the
    // loading screen calls it as the home screen opens).
    void start();
    bool done() const;
    // Runs `then` once everything is loaded (at once when it is).
    void whenDone(std::function<void()> then);
    // How far it is, 0..1: the download, then the loading.
    float progress() const;
    // Forgets its work (tests; the director's reset drops its frame hook).
    void reset();

private:
    enum class Stage { Idle, Waiting, Pages, Finished };
    void step();
    void finish();

    Stage stage_ = Stage::Idle;
    int hook_ = -1;
    int pages_ = 0;
    int pagesLoaded_ = 0;
    std::vector<std::function<void()>> waiting_;
};

class ContentWaitLayer : public eng::Layer {
public:
    static std::shared_ptr<ContentWaitLayer> create();

private:
    void init();
    void refresh();

    eng::ui::LoadingBar* bar_ = nullptr;
    eng::ui::TextBMFont* percent_ = nullptr;
    eng::ui::Text* note_ = nullptr;
};
