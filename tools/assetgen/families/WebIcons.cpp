// The browser build's home-screen icons: the logo's wings and a gold V on
// the night-violet sky of the page's theme colour, square and full-bleed so
// a phone may cut any mask out of it (everything that matters sits inside
// the middle 80 %).

#include <filesystem>
#include <iostream>

#include "../kit/Canvas.h"
#include "../kit/Draw.h"
#include "Families.h"

namespace assetgen {

namespace {

Canvas icon(int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    cairo_scale(cr, size / 512.0, size / 512.0);
    cairo_rectangle(cr, 0, 0, 512, 512);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 512);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0x3a / 255.0, 0x1f / 255.0, 0x6e / 255.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0x1b / 255.0, 0x12 / 255.0, 0x38 / 255.0);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    glow(cr, 256, 250, 230, Rgba::hex(0xfff0ff, 0.45));
    for (int s : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, 256 + s * 26, 230);
        cairo_scale(cr, s * 0.75, 0.75);
        for (int i = 0; i < 3; ++i) {
            double len = 200 - i * 40;
            blobPath(cr, {{0, 0}, {len * 0.5, -70 + i * 22.0}, {len, -40 + i * 30.0}, {len * 0.7, 10 + i * 18.0}, {len * 0.2, 20}});
            fillOutlined(cr, Rgba::hex(0xffffff), Rgba::hex(0xcfe4ff), 5);
        }
        cairo_restore(cr);
    }
    drawText(cr, "V", 256, 350, 230, Rgba::hex(0xffc94d), kInk, 12);
    for (Pt p : {Pt{120, 130}, Pt{392, 120}, Pt{400, 390}}) {
        starPath(cr, p.x, p.y, 20, 7, 4);
        fillFlat(cr, Rgba::hex(0xfff6a0));
    }
    return c;
}

}  // namespace

bool writeWebIcons(const std::string& dir) {
    std::filesystem::create_directories(dir);
    bool ok = true;
    for (int size : {32, 180, 192, 512}) {
        std::string path = dir + "/icon-" + std::to_string(size) + ".png";
        if (!icon(size).writePng(path)) {
            std::cerr << "assetgen: cannot write " << path << "\n";
            ok = false;
        }
    }
    return ok;
}

}  // namespace assetgen
