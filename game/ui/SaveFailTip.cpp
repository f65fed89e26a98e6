#include "game/ui/SaveFailTip.h"

#include <algorithm>
#include <cstdint>

#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/data/UserDataManager.h"

namespace {

// The tip lives across scene changes (a failure during start-up would
// otherwise vanish with the logo scene): a frame hook keeps it on whatever
// scene runs, counts its time and fades it, paused game or not.
struct Showing {
    std::shared_ptr<SaveFailTip> tip;
    int frames = 0;
    int hook = -1;
    std::string key = "tip_str_[11]";
};
Showing g_showing;
bool g_shown = false;

void tick() {
    eng::Director& director = eng::Director::getInstance();
    eng::Scene* scene = director.getRunningScene();
    if (!scene) return;  // a first start whose defaults could not be written: wait for the scene
    if (!g_showing.tip) g_showing.tip = SaveFailTip::create(g_showing.key);
    SaveFailTip& tip = *g_showing.tip;
    if (tip.getParent() != scene) {
        tip.removeFromParent();
        scene->addChild(g_showing.tip, SaveFailTip::kZOrder, SaveFailTip::kTag);
    }
    const int show = static_cast<int>(SaveFailTip::kShowSeconds * 60), fade = static_cast<int>(SaveFailTip::kFadeSeconds * 60);
    const int f = g_showing.frames++;
    if (f > show) tip.setOpacity(static_cast<uint8_t>(255 * std::max(0, show + fade - f) / fade));
    if (f >= show + fade) {
        tip.removeFromParent();
        director.removeFrameHook(g_showing.hook);
        g_showing = Showing{};
    }
}

}  // namespace

std::shared_ptr<SaveFailTip> SaveFailTip::create(const std::string& key) {
    auto tip = eng::make<SaveFailTip>();
    tip->init(key);
    return tip;
}

bool SaveFailTip::init(const std::string& key) {
    // The look of the game's other tips: light text on a dimmed band, here
    // near the top, clear of the HUD's buttons and the heroine.
    constexpr float kHeight = 96.0f;
    setPosition(0.0f, 1040.0f);
    auto band = eng::LayerColor::create(eng::Color4B{0, 0, 0, 170}, 720.0f, kHeight);
    addChild(band);
    std::string text = UserDataManager::getInstance().getStringTextByKey(key);
    if (text.empty()) text = key == "tip_str_[11]" ? "Progress could not be saved." : key;
    auto line = eng::ui::Text::create(text, "fonts/game.ttf", 28.0f);
    line->setTextAreaSize({660.0f, 0.0f});
    line->setTextHorizontalAlignment(eng::TextAlign::Center);
    line->setPosition(360.0f, kHeight / 2);
    addChild(line);
    return true;
}

void SaveFailTip::show(const std::string& key) {
    if (g_showing.hook >= 0) eng::Director::getInstance().removeFrameHook(g_showing.hook);
    if (g_showing.tip) g_showing.tip->removeFromParent();
    g_showing = Showing{};
    g_showing.key = key;
    g_showing.hook = eng::Director::getInstance().addFrameHook(tick);
    tick();  // on screen at once where a scene runs
}

void SaveFailTip::install() {
    UserDataManager::setSaveFailedHandler([] {
        if (g_shown) return;
        g_shown = true;
        show("tip_str_[11]");
    });
}

void SaveFailTip::rearm() {
    if (g_showing.hook >= 0) eng::Director::getInstance().removeFrameHook(g_showing.hook);
    if (g_showing.tip) g_showing.tip->removeFromParent();
    g_showing = Showing{};
    g_shown = false;
}
