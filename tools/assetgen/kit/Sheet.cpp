/*
 * Arranges pictures on one texture page, then draws the page and writes the plist describing it.
 * packFrames() sorts the frames and has two packers try a series of page widths, keeping the
 * cheaper layout. renderPage() and sheetPlist() read positions from the same PackedPage, so both
 * must be given the same one for texture and plist to agree. Coordinates count from the page's
 * top-left corner, y down.
 */
#include "Sheet.h"

#include <algorithm>
#include <sstream>

namespace assetgen {

// Fills rows from left to right, each as high as its tallest frame. With width 128 and padding 2,
// frames of 60 x 50 and 60 x 40 share the first row; a 30 x 20 one then starts a row at y 54, and
// the used height is 76. On false some frames already have new positions, so callers pass a copy.
static bool shelfPack(std::vector<PackedFrame>& frames, int width, int maxHeight, int padding, int& usedHeight) {
    int x = padding, y = padding, shelf = 0;
    for (auto& f : frames) {
        int w = f.image->width(), h = f.image->height();
        // Too wide even for an empty row, so a new shelf would not help.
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

// Skyline packing: the page's filled outline is a row of flat steps, and
// each frame (tallest first) goes where its top ends lowest, leftmost on a
// tie. Unlike shelves, a short frame can sit below a tall one's shoulder, so
// one tall picture does not leave a page-wide band empty beside it.
static bool skylinePack(std::vector<PackedFrame>& frames, int width, int maxHeight, int padding, int& usedHeight) {
    // One flat stretch of the outline: `y` is the first free row below it. The steps are kept in
    // order of x, without gaps, from the left padding to the page's right edge.
    struct Step {
        int x, y, w;
    };
    std::vector<Step> sky{{padding, padding, width - padding}};
    usedHeight = padding;
    for (auto& f : frames) {
        // Each frame carries its padding on the right and below; the first step's offset supplies
        // the left and top margins.
        const int w = f.image->width() + padding, h = f.image->height() + padding;
        int bestTop = 0, bestX = 0, bestY = 0;
        bool found = false;
        for (size_t i = 0; i < sky.size(); ++i) {
            const int x = sky[i].x;
            // Steps further right start at a larger x, so none of them can fit either.
            if (x + w > width) break;
            int y = 0;
            // The frame has to clear the deepest of all the steps it spans.
            for (size_t j = i; j < sky.size() && sky[j].x < x + w; ++j) y = std::max(y, sky[j].y);
            // A later step may lie higher up the page, so the search goes on.
            if (y + h > maxHeight) continue;
            if (!found || y + h < bestTop) {
                found = true;
                bestTop = y + h;
                bestX = x;
                bestY = y;
            }
        }
        if (!found) return false;
        f.x = bestX;
        f.y = bestY;
        usedHeight = std::max(usedHeight, bestTop);
        // The new step replaces what it covers; a step it cuts keeps its rest.
        std::vector<Step> next;
        // Example: a frame taking 62 x 52 with its padding, on the single step {2, 2, 126}, leaves
        // {2, 54, 62} and {64, 2, 64}.
        for (const Step& s : sky) {
            const int end = s.x + s.w;
            if (end <= bestX || s.x >= bestX + w) {
                next.push_back(s);
                continue;
            }
            if (s.x < bestX) next.push_back({s.x, s.y, bestX - s.x});
            // `bestX` is the left edge of a step, so just one overlapped step passes this test and
            // the new step is added once.
            if (s.x <= bestX) next.push_back({bestX, bestTop, w});
            if (end > bestX + w) next.push_back({bestX + w, s.y, end - bestX - w});
        }
        sky.clear();
        for (const Step& s : next) {
            // Neighbours of equal height become one step, which keeps the outline short.
            if (!sky.empty() && sky.back().y == s.y) {
                sky.back().w += s.w;
            } else {
                sky.push_back(s);
            }
        }
    }
    return true;
}

using Packer = bool (*)(std::vector<PackedFrame>&, int, int, int, int&);

// The smallest page `pack` finds over the widths up to `maxSide`; its area,
// or -1 when nothing fits.
static long bestPage(const std::vector<PackedFrame>& frames, Packer pack, int maxSide, int padding, PackedPage& out) {
    long bestArea = -1;
    for (int width = 128; width <= maxSide; width *= 2) {
        // Packers write positions even when they give up, so each width starts from a fresh copy.
        std::vector<PackedFrame> trial = frames;
        int used = 0;
        if (!pack(trial, width, maxSide, padding, used)) continue;
        // Rounds the height up to a multiple of 4: 77 becomes 80, 76 stays.
        used = (used + 3) / 4 * 4;
        long area = static_cast<long>(width) * used;
        // Prefer squarer pages at equal cost: they suit every texture cache.
        if (bestArea < 0 || area < bestArea * 0.9) {
            // Widths only grow, so a wider page must be over a tenth smaller to get here. After
            // 128 x 400 (51200), 256 x 184 (47104) is turned down and 256 x 176 (45056) is taken.
            bestArea = area;
            out.width = width;
            out.height = std::max(used, 4);
            out.frames = std::move(trial);
        }
    }
    return bestArea;
}

// Returns false, leaving `out` untouched, when neither packer fits the frames on a page.
bool packFrames(const std::vector<PackedFrame>& input, int maxSide, int padding, PackedPage& out) {
    std::vector<PackedFrame> frames = input;
    // Tallest first suits both packers, since low frames then follow high ones. The name settles
    // equal heights, so with distinct names the layout does not depend on the input order.
    std::sort(frames.begin(), frames.end(), [](const PackedFrame& a, const PackedFrame& b) {
        if (a.image->height() != b.image->height()) return a.image->height() > b.image->height();
        return a.name < b.name;
    });
    PackedPage shelves, skyline;
    const long shelfArea = bestPage(frames, shelfPack, maxSide, padding, shelves);
    const long skylineArea = bestPage(frames, skylinePack, maxSide, padding, skyline);
    // Shelves stay where they waste little: a page laid out anew is quantized
    // anew, and its palette's dithering falls differently.
    if (skylineArea >= 0 && (shelfArea < 0 || skylineArea * 4 < shelfArea * 3)) {
        // Taken when shelves fail or the skyline page is under three quarters of their area:
        // against 65536 it must be below 49152.
        out = std::move(skyline);
        return true;
    }
    if (shelfArea < 0) return false;
    out = std::move(shelves);
    return true;
}

Canvas renderPage(const PackedPage& page) {
    Canvas c(page.width, page.height);
    for (const auto& f : page.frames) c.blit(*f.image, f.x, f.y);
    return c;
}

// Works in a single pass over the input, so the ampersands it inserts are not escaped again.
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

// Frames are listed by name, whatever order they were packed in. The packers neither turn nor trim
// them, hence the fixed rotation and offsets and a source size equal to the frame size.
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
