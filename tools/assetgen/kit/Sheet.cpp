#include "Sheet.h"

#include <algorithm>
#include <sstream>

namespace assetgen {

static bool shelfPack(std::vector<PackedFrame>& frames, int width, int maxHeight, int padding, int& usedHeight) {
    int x = padding, y = padding, shelf = 0;
    for (auto& f : frames) {
        int w = f.image->width(), h = f.image->height();
        if (w + 2 * padding > width) return false;
        if (x + w + padding > width) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        f.x = x;
        f.y = y;
        x += w + padding;
        shelf = std::max(shelf, h);
        if (y + h + padding > maxHeight) return false;
    }
    usedHeight = y + shelf + padding;
    return true;
}

bool packFrames(const std::vector<PackedFrame>& input, int maxSide, int padding, PackedPage& out) {
    std::vector<PackedFrame> frames = input;
    std::sort(frames.begin(), frames.end(), [](const PackedFrame& a, const PackedFrame& b) {
        if (a.image->height() != b.image->height()) return a.image->height() > b.image->height();
        return a.name < b.name;
    });
    long bestArea = -1;
    for (int width = 128; width <= maxSide; width *= 2) {
        std::vector<PackedFrame> trial = frames;
        int used = 0;
        if (!shelfPack(trial, width, maxSide, padding, used)) continue;
        used = (used + 3) / 4 * 4;
        long area = static_cast<long>(width) * used;
        // Prefer squarer pages at equal cost: they suit every texture cache.
        if (bestArea < 0 || area < bestArea * 0.9) {
            bestArea = area;
            out.width = width;
            out.height = std::max(used, 4);
            out.frames = std::move(trial);
        }
    }
    return bestArea >= 0;
}

Canvas renderPage(const PackedPage& page) {
    Canvas c(page.width, page.height);
    for (const auto& f : page.frames) c.blit(*f.image, f.x, f.y);
    return c;
}

std::string xmlEscape(const std::string& s) {
    std::string o;
    for (char ch : s) {
        switch (ch) {
            case '&': o += "&amp;"; break;
            case '<': o += "&lt;"; break;
            case '>': o += "&gt;"; break;
            case '"': o += "&quot;"; break;
            default: o += ch;
        }
    }
    return o;
}

std::string sheetPlist(const PackedPage& page, const std::string& textureFileName) {
    std::vector<const PackedFrame*> sorted;
    for (const auto& f : page.frames) sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->name < b->name; });
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      << "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const auto* f : sorted) {
        int w = f->image->width(), h = f->image->height();
        o << "    <key>" << xmlEscape(f->name) << "</key>\n    <dict>\n"
          << "      <key>x</key><integer>" << f->x << "</integer>\n"
          << "      <key>y</key><integer>" << f->y << "</integer>\n"
          << "      <key>w</key><integer>" << w << "</integer>\n"
          << "      <key>h</key><integer>" << h << "</integer>\n"
          << "      <key>rotated</key><false/>\n"
          << "      <key>offsetX</key><real>0</real>\n"
          << "      <key>offsetY</key><real>0</real>\n"
          << "      <key>sourceW</key><integer>" << w << "</integer>\n"
          << "      <key>sourceH</key><integer>" << h << "</integer>\n"
          << "    </dict>\n";
    }
    o << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
      << "    <key>textureFileName</key><string>" << xmlEscape(textureFileName) << "</string>\n"
      << "    <key>width</key><integer>" << page.width << "</integer>\n"
      << "    <key>height</key><integer>" << page.height << "</integer>\n"
      << "  </dict>\n</dict>\n</plist>\n";
    return o.str();
}

}  // namespace assetgen
