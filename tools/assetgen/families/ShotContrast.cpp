// How well each opponent shot stands out on each chapter's fight
// background, measured on the pictures just drawn. A shot is read by its
// rim (the dark ring, or the glow outside it) and by its hot core: at every
// place of the background the better of the two counts, as a contrast
// ratio of relative luminance ((L1 + 0.05) / (L2 + 0.05), 1 to 21). The
// figure is the worst 5 % of the background's places, so a shot that
// vanishes over the desert's light sand or the sea's dark water shows it.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "../kit/Assets.h"
#include "Families.h"

namespace assetgen {

namespace {

double channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(const Rgba& p) { return 0.2126 * channel(p.r) + 0.7152 * channel(p.g) + 0.0722 * channel(p.b); }
double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct ShotTone {
    double rim = 0;   // mean luminance of the opaque pixels next to transparent ones
    double core = 0;  // the brightest tenth of its opaque pixels
};

ShotTone toneOf(const Canvas& c) {
    std::vector<double> opaque;
    double rimSum = 0;
    int rimCount = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            Rgba p = c.pixel(x, y);
            if (p.a < 0.6) continue;
            double l = luminance(p);
            opaque.push_back(l);
            bool edge = false;
            for (int dy = -2; dy <= 2 && !edge; ++dy)
                for (int dx = -2; dx <= 2 && !edge; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    edge = nx < 0 || ny < 0 || nx >= c.width() || ny >= c.height() || c.pixel(nx, ny).a < 0.3;
                }
            if (edge) {
                rimSum += l;
                ++rimCount;
            }
        }
    ShotTone t;
    if (opaque.empty()) return t;
    std::sort(opaque.begin(), opaque.end());
    t.core = opaque[opaque.size() * 9 / 10];
    t.rim = rimCount ? rimSum / rimCount : opaque.front();
    return t;
}

std::vector<double> backgroundSamples(const Canvas& bg) {
    std::vector<double> out;
    for (int y = 0; y < bg.height(); y += 8)
        for (int x = 0; x < bg.width(); x += 8) out.push_back(luminance(bg.pixel(x, y)));
    return out;
}

double worstShare(const ShotTone& shot, const std::vector<double>& bg) {
    std::vector<double> r;
    r.reserve(bg.size());
    for (double l : bg) r.push_back(std::max(ratio(shot.rim, l), ratio(shot.core, l)));
    std::sort(r.begin(), r.end());
    return r[r.size() / 20];
}

}  // namespace

std::string shotContrastTable(const Assets& assets) {
    static const char* kChapters[5] = {"Meadow", "Desert", "Frozen Sea", "Ember Peaks", "Star Sea"};
    std::vector<std::vector<double>> backgrounds;
    for (int ch = 1; ch <= 5; ++ch) {
        const Canvas* bg = assets.findFrame("bg/game_bg_" + std::to_string(ch) + ".jpg");
        backgrounds.push_back(bg ? backgroundSamples(*bg) : std::vector<double>{});
    }
    std::ostringstream out;
    out << "| Shot |";
    for (const char* c : kChapters) out << " " << c << " |";
    out << " Worst |\n|---|";
    for (int i = 0; i < 6; ++i) out << "---|";
    out << "\n";
    for (const std::string& name : assets.frameNames("bullet/bullet_")) {
        // Opponent shots only (kinds 3000 and up), first frame of each.
        int kind = 0, frame = -1;
        if (std::sscanf(name.c_str(), "bullet/bullet_%d_%d.png", &kind, &frame) != 2 || kind < 3000 || frame != 0)
            continue;
        const Canvas* shot = assets.findFrame(name);
        if (!shot) continue;
        ShotTone tone = toneOf(*shot);
        out << "| " << kind << " |";
        double worst = 99;
        for (const auto& bg : backgrounds) {
            if (bg.empty()) {
                out << " - |";
                continue;
            }
            double v = worstShare(tone, bg);
            worst = std::min(worst, v);
            char cell[16];
            std::snprintf(cell, sizeof cell, " %.1f |", v);
            out << cell;
        }
        char cell[16];
        std::snprintf(cell, sizeof cell, " %.1f |\n", worst);
        out << cell;
    }
    return out.str();
}

}  // namespace assetgen
