// Draws, synthesises and writes every generated asset of the game.
//   velmora_assetgen --out DIR --manifest FILE --font TTF [--contact-sheet DIR]
//   velmora_assetgen --web-icons DIR --font TTF     (the browser page's icons only)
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
#include "kit/Draw.h"
#include "kit/Manifest.h"

int main(int argc, char** argv) {
    std::string out, manifestPath, font, contact, notes, webIcons, contrast;
    for (int i = 1; i < argc; ++i) {
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (!std::strcmp(argv[i], "--out")) out = next();
        else if (!std::strcmp(argv[i], "--manifest")) manifestPath = next();
        else if (!std::strcmp(argv[i], "--font")) font = next();
        else if (!std::strcmp(argv[i], "--contact-sheet")) contact = next();
        else if (!std::strcmp(argv[i], "--notes")) notes = next();
        else if (!std::strcmp(argv[i], "--web-icons")) webIcons = next();
        else if (!std::strcmp(argv[i], "--contrast")) contrast = next();
        else {
            std::cerr << "usage: velmora_assetgen --out DIR --manifest FILE --font TTF [--contact-sheet DIR] [--notes FILE]\n"
                         "                        [--contrast FILE]\n"
                         "       velmora_assetgen --web-icons DIR --font TTF\n";
            return 2;
        }
    }
    if (!webIcons.empty()) {
        if (font.empty() || !assetgen::loadFontFace(font)) {
            std::cerr << "velmora_assetgen: --web-icons needs a font that loads (--font)\n";
            return 1;
        }
        return assetgen::writeWebIcons(webIcons) ? 0 : 1;
    }
    if (out.empty() || manifestPath.empty() || font.empty()) {
        std::cerr << "velmora_assetgen: --out, --manifest and --font are required\n";
        return 2;
    }
    auto started = std::chrono::steady_clock::now();
    std::vector<assetgen::ManifestEntry> manifest;
    try {
        manifest = assetgen::loadManifest(manifestPath);
    } catch (const std::exception& e) {
        std::cerr << "velmora_assetgen: " << manifestPath << ": " << e.what() << "\n";
        return 1;
    }
    if (!assetgen::loadFontFace(font)) {
        std::cerr << "velmora_assetgen: cannot load the font " << font << "\n";
        return 1;
    }
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);

    assetgen::Assets assets(out);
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
    for (const auto& job : jobs) threads.emplace_back(job);
    for (auto& t : threads) t.join();

    if (!contrast.empty()) std::ofstream(contrast) << assetgen::shotContrastTable(assets);
    bool ok = assets.finish(manifest, contact);
    if (!notes.empty()) {
        std::ofstream n(notes);
        n << "| File | Animation | Length | Events (time, name, value) |\n|---|---|---|---|\n" << assets.notes();
    }
    IMG_Quit();
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "velmora_assetgen: " << (ok ? "wrote" : "FAILED writing") << " the assets into " << out << " in "
              << seconds << " s\n";
    return ok ? 0 : 1;
}
