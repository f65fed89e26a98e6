/*
 * Turns the running game into JSON at two kinds of moment: a node tree when a requested frame
 * comes round, and one flat report after the loop. install removes the old report and registers
 * the hook that writes the trees; addToReport gathers extra fields in one process-wide object;
 * finish merges everything into the report file. When a key clashes, the file's value gives way to
 * currentReport's own field, and that gives way to an added one.
 */
#include "game/app/RunTools.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BMFontLabel.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/TTFLabel.h"
#include "engine/ui/TextBase.h"
#include "engine/ui/Widget.h"
#include "game/app/GameInfo.h"
#include "game/data/UserDataManager.h"

namespace runtools {
namespace {

// Built on first use and kept for the whole process, so fields can be added before or after
// install.
nlohmann::json& extraFields() {
    static nlohmann::json extra = nlohmann::json::object();
    return extra;
}

// A failed open leaves the stream in a failed state, so the one check after the write covers that
// too. Failure is only logged and the run goes on.
void writeJson(const std::string& path, const nlohmann::json& value) {
    std::ofstream out(path, std::ios::trunc);
    out << value.dump(2) << "\n";
    if (!out) eng::log("velmora: cannot write ", path);
}

// The text a node shows, when it is a label or a text widget.
const std::string* textOf(const eng::Node& node) {
    // The result points at the string getString refers to and is no copy, so use it before the
    // node changes or goes away.
    if (auto* t = dynamic_cast<const eng::ui::TextBase*>(&node)) return &t->getString();
    if (auto* t = dynamic_cast<const eng::TTFLabel*>(&node)) return &t->getString();
    if (auto* t = dynamic_cast<const eng::BMFontLabel*>(&node)) return &t->getString();
    if (auto* t = dynamic_cast<const eng::CharMapLabel*>(&node)) return &t->getString();
    return nullptr;
}

}  // namespace

// typeid looks at the object itself, so a node passed as a plain Node still gives its derived
// class. The name keeps its namespace, as in eng::Sprite.
std::string className(const eng::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence the std::free deleter. If it fails,
    // the raw mangled name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string out = status == 0 && name ? name.get() : mangled;
    return out;
}

// Recurses depth first, with children in getChildren order. The enabled, text and frame keys are
// left out when they do not apply, so a reader must allow for their absence.
nlohmann::json dumpNode(const eng::Node& node) {
    nlohmann::json j;
    j["class"] = className(node);
    j["tag"] = node.getTag();
    j["name"] = node.getName();
    eng::Size size = node.getContentSize();
    // The node's own box starts at its local origin; the transform carries it through all its
    // parents. The array order is min x, min y, width, height.
    eng::Rect world = node.getNodeToWorldTransform().applyRect({0, 0, size.width, size.height});
    nlohmann::json rect = nlohmann::json::array();
    for (float v : {world.getMinX(), world.getMinY(), world.size.width, world.size.height}) rect.push_back(v);
    j["rect"] = std::move(rect);
    j["visible"] = node.isVisible();
    if (auto* w = dynamic_cast<const eng::ui::Widget*>(&node)) j["enabled"] = w->isEnabled();
    if (const std::string* text = textOf(node)) j["text"] = *text;
    if (auto* s = dynamic_cast<const eng::Sprite*>(&node))
        if (s->getSpriteFrame()) j["frame"] = s->getSpriteFrame()->name;
    nlohmann::json children = nlohmann::json::array();
    for (const eng::NodePtr& child : node.getChildren()) children.push_back(dumpNode(*child));
    j["children"] = std::move(children);
    return j;
}

// Adding a key again replaces its earlier value.
void addToReport(const std::string& key, nlohmann::json value) { extraFields()[key] = std::move(value); }

nlohmann::json currentReport() {
    nlohmann::json report = nlohmann::json::object();
    eng::Director& director = eng::Director::getInstance();
    eng::Scene* scene = director.getRunningScene();
    report["scene"] = scene ? className(*scene) : "";
    report["frames"] = director.getTotalFrames();
    report["levelId"] = g_GameInfo.levelId;
    report["guideStage"] = UserDataManager::getInstance().getGuideStage();
    // Copied last, so an added field named like one above, such as levelId, replaces it.
    for (auto& [key, value] : extraFields().items()) report[key] = value;
    return report;
}

void install(const CommandLine& options) {
    if (!options.reportPath.empty()) {
        // With an error_code, remove reports trouble there instead of throwing; the result is
        // ignored, as having no old file is normal.
        std::error_code ec;
        std::filesystem::remove(options.reportPath, ec);
    }
    if (options.dumpUi.empty()) return;
    // Frame hooks run at the start of a displayed frame, after the steps of
    // the frames before it: frame F's snapshot is taken once F steps ran.
    auto pending = std::make_shared<std::vector<FrameShot>>(options.dumpUi);
    // The hook outlives this call, so it shares ownership of the list. Copies of the hook see the
    // same list, and a shot written by one is gone for all.
    eng::Director::getInstance().addFrameHook([pending] {
        uint64_t frame = eng::Director::getInstance().getTotalFrames();
        std::erase_if(*pending, [frame](const FrameShot& shot) {
            // A shot for frame 10 stays while the count is 9 and is written and erased at 10. If
            // the count jumps from 9 to 11, it is still written, at 11. Without a running scene
            // the file holds an empty object.
            if (shot.frame > frame) return false;
            eng::Scene* scene = eng::Director::getInstance().getRunningScene();
            writeJson(shot.path, scene ? dumpNode(*scene) : nlohmann::json::object());
            return true;
        });
    });
}

void finish(const CommandLine& options) {
    if (options.reportPath.empty()) return;
    // The fight may have written its numbers already; keep them.
    nlohmann::json report = nlohmann::json::object();
    if (auto text = eng::FileUtils::readFile(options.reportPath)) {
        // With exceptions turned off, broken text parses to a discarded value, which is not an
        // object, so the report then starts empty.
        nlohmann::json old = nlohmann::json::parse(*text, nullptr, false);
        if (old.is_object()) report = std::move(old);
    }
    nlohmann::json now = currentReport();
    for (auto& [key, value] : now.items()) report[key] = value;
    writeJson(options.reportPath, report);
}

}  // namespace runtools
