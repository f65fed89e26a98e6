/*
 * Loads the content that a staged start left out, driven by a frame hook, and shows a progress
 * layer to those who wait for it. The loader goes one way through its stages: start() hooks step()
 * into the frames, step() waits for the download and queues the remaining textures, and finish()
 * loads the rest and runs the waiting callbacks. ContentWaitLayer only reads the loader's progress
 * each time it refreshes and changes nothing in it.
 */
#include "game/app/ContentLoader.h"

#include <algorithm>
#include <string>

#include "engine/director/Director.h"
#include "engine/resources/LateContent.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/app/LoadingLayer.h"
#include "game/data/UserDataManager.h"
#include "game/ui/MaskLayer.h"

ContentLoader& ContentLoader::get() {
    static ContentLoader instance;
    return instance;
}

bool ContentLoader::done() const {
    return stage_ == Stage::Finished || (stage_ == Stage::Idle && !eng::LateContent::get().staged());
}

// Calls after the first do nothing, which keeps a second frame hook from being added.
void ContentLoader::start() {
    if (stage_ != Stage::Idle) return;
    stage_ = Stage::Waiting;
    // A frame hook, so it goes on whichever scene shows and while a screen pauses the game.
    hook_ = eng::Director::getInstance().addFrameHook([this] { step(); });
}

void ContentLoader::step() {
    if (stage_ == Stage::Waiting) {
        if (!eng::LateContent::get().arrived()) return;
        stage_ = Stage::Pages;
        pages_ = pagesLoaded_ = 0;
        for (const char* name : LoadingLayer::kTextures) {
            if (LoadingLayer::isHomeTexture(name)) continue;
            ++pages_;
            // Each callback counts its page whatever texture it receives, so the stage moves on
            // once every request has been answered.
            eng::TextureCache::getInstance().addImageAsync(name, [this](eng::TexturePtr) { ++pagesLoaded_; });
        }
        return;
    }
    if (stage_ == Stage::Pages && pagesLoaded_ >= pages_) finish();
}

void ContentLoader::finish() {
    // Runs before the stage becomes Finished, so done() cannot be true while these resources are
    // still being loaded.
    LoadingLayer::addRes();
    stage_ = Stage::Finished;
    eng::Director::getInstance().removeFrameHook(hook_);
    hook_ = -1;
    // The list is moved out first, so a callback that calls whenDone() again runs its function at
    // once and does not disturb this loop.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& then : waiting) then();
}

void ContentLoader::whenDone(std::function<void()> then) {
    if (done()) {
        then();
        return;
    }
    waiting_.push_back(std::move(then));
}

float ContentLoader::progress() const {
    if (done()) return 1.0f;
    // The download is the long part; the pages and the rest take the last fifth.
    float fetched = eng::LateContent::get().progress() * 0.8f;
    // With 3 of 6 pages loaded the result is 0.8 + 0.2 * 3 / 6 = 0.9. The test for zero pages
    // avoids a division by zero.
    if (stage_ != Stage::Pages || pages_ == 0) return fetched;
    return 0.8f + 0.2f * static_cast<float>(pagesLoaded_) / static_cast<float>(pages_);
}

// Callbacks still waiting are dropped without being run.
void ContentLoader::reset() {
    if (hook_ >= 0) eng::Director::getInstance().removeFrameHook(hook_);
    *this = ContentLoader();
}

std::shared_ptr<ContentWaitLayer> ContentWaitLayer::create() {
    auto layer = eng::make<ContentWaitLayer>();
    layer->init();
    return layer;
}

void ContentWaitLayer::init() {
    addChild(MaskLayer::create(150));
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("loading_layer.csb");
    addChild(ui.root());
    bar_ = &ui.require<eng::ui::LoadingBar>(100);
    percent_ = &ui.require<eng::ui::TextBMFont>(101);
    auto note = eng::ui::Text::create("", "fonts/game.ttf", 26);
    note->setTextAreaSize({640, 0});
    note->setTextHorizontalAlignment(eng::TextAlign::Center);
    note->setPosition(360, 360);
    note_ = note.get();
    addChild(note);
    refresh();
    schedule([this](float) { refresh(); }, 0.0f, "refresh");
}

void ContentWaitLayer::refresh() {
    int percent = static_cast<int>(ContentLoader::get().progress() * 100.0f);
    bar_->setPercent(static_cast<float>(percent));
    percent_->setString(std::to_string(percent));
    const std::string& failure = eng::LateContent::get().failure();
    if (failure.empty()) {
        note_->setString(std::string());
        return;
    }
    note_->setString(UserDataManager::getInstance().getStringTextByKey("content_wait_retry") + " " + failure);
}
