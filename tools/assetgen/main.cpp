// Draws, synthesises and writes every generated asset of the game.
//   velmora_assetgen --out DIR --manifest FILE --font TTF [--contact-sheet DIR]
//   velmora_assetgen --web-icons DIR --font TTF     (the browser page's icons only)
//   velmora_assetgen --font TTF --screen-sheet OUT.png LIST   (screenshots, see below)
// Families run on their own threads; the output is the same on every run.

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "families/Families.h"
#include "families/Rigs.h"
#include "kit/Assets.h"
#include "kit/Canvas.h"
#include "kit/Draw.h"
#include "kit/Manifest.h"

namespace {

// One page of screenshots at a sixth of their size, seven to a row, each
// named under it. LIST has one "NAME<tab>PNG" line per screen (the screen
// check writes it for `make contact-sheet`).
int writeScreenSheet(const std::string& outPng, const std::string& listPath) {
    std::ifstream in(listPath);
    if (!in) {
        std::cerr << "velmora_assetgen: cannot read " << listPath << "\n";
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> shots;
    // Lines without a tab are skipped. The first tab splits the line, so a path may contain
    // further tabs but a name may not.
    for (std::string line; std::getline(in, line);) {
        auto tab = line.find('\t');
        if (tab != std::string::npos) shots.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    const int cols = 7, w = 120, h = 213, caption = 20, gap = 6;
    // Rounds up to whole rows: 15 shots give (15 + 6) / 7 = 3.
    int rows = static_cast<int>((shots.size() + cols - 1) / cols);
    // The gap is added once more at the far edge, so the width is 7 * 126 + 6 = 888. An empty list
    // still gets a page one row high.
    assetgen::Canvas page(cols * (w + gap) + gap, std::max(1, rows) * (h + caption + gap) + gap);
    cairo_t* cr = page.cr();
    assetgen::setColor(cr, assetgen::Rgba::hex(0x2a2a36));
    cairo_paint(cr);
    for (size_t i = 0; i < shots.size(); ++i) {
        // Shot 8 falls in column 1 of row 1, at x = 6 + 126 = 132 and y = 6 + 239 = 245.
        double x = gap + static_cast<double>(i % cols) * (w + gap), y = gap + static_cast<double>(i / cols) * (h + caption + gap);
        cairo_surface_t* img = cairo_image_surface_create_from_png(shots[i].second.c_str());
        // Cairo reports a failed load through the surface's status instead of a null pointer, and
        // the error surface is released like any other. One unreadable picture ends the run with
        // no sheet written.
        if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
            std::cerr << "velmora_assetgen: cannot read the screenshot " << shots[i].second << "\n";
            cairo_surface_destroy(img);
            return 1;
        }
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Width and height scale separately, so a screenshot of any proportions fills its 120 x
        // 213 cell exactly.
        cairo_scale(cr, static_cast<double>(w) / cairo_image_surface_get_width(img),
                    static_cast<double>(h) / cairo_image_surface_get_height(img));
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        // Undoes the shift and scaling, so the caption below is placed in page coordinates.
        cairo_restore(cr);
        cairo_surface_destroy(img);
        // Names over 26 characters are cut to 25 plus a dot, which keeps captions near the width
        // of their cell.
        std::string name = shots[i].first.size() > 26 ? shots[i].first.substr(0, 25) + "." : shots[i].first;
        assetgen::drawText(cr, name, x + w / 2.0, y + h + 14, 9, assetgen::Rgba::hex(0xffffff), assetgen::kInk, 0);
    }
    if (!page.writePng(outPng)) return 1;
    std::cout << "assetgen: " << shots.size() << " screens on " << outPng << "\n";
    return 0;
}

}  // namespace

// Runs one of three modes. Web icons and the screenshot sheet return early and need no manifest;
// the full run loads the manifest and font, lets the families fill one Assets object in parallel,
// then finishes it in a single thread. Exit code 2 covers unknown or missing options, and 1 covers
// work that failed.
int main(int argc, char** argv) {
    std::string out, manifestPath, font, contact, notes, webIcons, contrast, screenSheet, screenList;
    for (int i = 1; i < argc; ++i) {
        // Takes the following argument as the value and steps past it, so the loop does not read
        // it as an option. At the end of the line it gives an empty string, which the checks below
        // treat as not given.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (!std::strcmp(argv[i], "--out")) out = next();
        else if (!std::strcmp(argv[i], "--manifest")) manifestPath = next();
        else if (!std::strcmp(argv[i], "--font")) font = next();
        else if (!std::strcmp(argv[i], "--contact-sheet")) contact = next();
        else if (!std::strcmp(argv[i], "--notes")) notes = next();
        else if (!std::strcmp(argv[i], "--web-icons")) webIcons = next();
        else if (!std::strcmp(argv[i], "--contrast")) contrast = next();
        else if (!std::strcmp(argv[i], "--screen-sheet")) {
            // Two separate statements keep the order of the arguments: the output picture first,
            // then the list.
            screenSheet = next();
            screenList = next();
        } else {
            std::cerr << "usage: velmora_assetgen --out DIR --manifest FILE --font TTF [--contact-sheet DIR] [--notes FILE]\n"
                         "                        [--contrast FILE]\n"
                         "       velmora_assetgen --web-icons DIR --font TTF\n"
                         "       velmora_assetgen --font TTF --screen-sheet OUT.png LIST\n";
            return 2;
        }
    }
    // This mode is tested first, so it wins if --screen-sheet is given too.
    if (!webIcons.empty()) {
        if (font.empty() || !assetgen::loadFontFace(font)) {
            std::cerr << "velmora_assetgen: --web-icons needs a font that loads (--font)\n";
            return 1;
        }
        return assetgen::writeWebIcons(webIcons) ? 0 : 1;
    }
    if (!screenSheet.empty()) {
        if (font.empty() || !assetgen::loadFontFace(font)) {
            std::cerr << "velmora_assetgen: --screen-sheet needs --font TTF\n";
            return 2;
        }
        return writeScreenSheet(screenSheet, screenList);
    }
    if (out.empty() || manifestPath.empty() || font.empty()) {
        std::cerr << "velmora_assetgen: --out, --manifest and --font are required\n";
        return 2;
    }
    // The time reported at the end includes loading the manifest and the font.
    auto started = std::chrono::steady_clock::now();
    std::vector<assetgen::ManifestEntry> manifest;
    try {
        manifest = assetgen::loadManifest(manifestPath);
    } catch (const std::exception& e) {
        std::cerr << "velmora_assetgen: " << manifestPath << ": " << e.what() << "\n";
        return 1;
    }
    // The font is loaded before any thread starts, so the drawing jobs find it ready.
    if (!assetgen::loadFontFace(font)) {
        std::cerr << "velmora_assetgen: cannot load the font " << font << "\n";
        return 1;
    }
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);

    // All jobs share this object at the same time, so whatever a family calls on it has to cope
    // with concurrent use.
    assetgen::Assets assets(out);
    // The lambdas hold references to `assets` and `font`, which is sound because every thread is
    // joined before main leaves their scope. No job may rely on another having run, as they have
    // no order among themselves.
    const std::vector<std::function<void()>> jobs = {
        [&] { assetgen::drawBackgrounds(assets); },
        [&] { assetgen::drawHeroines(assets); },
        [&] { assetgen::drawPets(assets); },
        [&] { assetgen::drawEnemies(assets); },
        [&] { assetgen::drawBosses(assets); },
        [&] { assetgen::drawBullets(assets); },
        [&] { assetgen::drawEffects(assets); },
        [&] { assetgen::drawIcons(assets); },
        [&] { assetgen::drawObstacles(assets); },
        [&] { assetgen::drawUi(assets); },
        [&] { assetgen::drawFonts(assets, font); },
        [&] { assetgen::makeSounds(assets); },
        [&] { assetgen::makeMusic(assets); },
        [&] { assetgen::drawParticles(assets); },
        [&] { assetgen::writeFightLayouts(assets); },
        [&] { assetgen::writeMapLayouts(assets); },
        [&] { assetgen::writeScreenLayouts(assets); },
        [&] { assetgen::writeGalleryPieces(assets); },
        [&] { assetgen::skeletonsPrincess(assets); },
        [&] { assetgen::skeletonsPet(assets); },
        [&] { assetgen::skeletonsEnemy(assets); },
        [&] { assetgen::skeletonsBoss(assets); },
        [&] { assetgen::skeletonsEgg(assets); },
        [&] { assetgen::skeletonsCommon(assets); },
        [&] { assetgen::skeletonsScreens(assets); },
    };
    std::vector<std::thread> threads;
    threads.reserve(jobs.size());
    // An exception that escapes a job ends the whole program through std::terminate, so a family
    // has to handle its own failures.
    for (const auto& job : jobs) threads.emplace_back(job);
    // Everything below reads what the families produced, so it has to stay after these joins.
    for (auto& t : threads) t.join();

    if (!contrast.empty()) std::ofstream(contrast) << assetgen::shotContrastTable(assets);
    // `ok` settles the exit code, but the notes are still written when it is false.
    bool ok = assets.finish(manifest, contact);
    if (!notes.empty()) {
        std::ofstream n(notes);
        // The four columns match the rows that SkeletonBuilder::describe builds.
        n << "| File | Animation | Length | Events (time, name, value) |\n|---|---|---|---|\n" << assets.notes();
    }
    IMG_Quit();
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "velmora_assetgen: " << (ok ? "wrote" : "FAILED writing") << " the assets into " << out << " in "
              << seconds << " s\n";
    return ok ? 0 : 1;
}
