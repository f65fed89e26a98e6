#pragma once
// The characters of the game as figures made of parts (wings, body, head),
// so the same art serves the portraits, the icons and the skeleton pages,
// where each part hangs on its own bone.

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "../kit/Canvas.h"

namespace assetgen {

struct FigurePart {
    std::string name;                       // attachment / region name
    int w = 0, h = 0;                       // picture size in pixels
    double pivotX = 0, pivotY = 0;          // joint inside the picture (pixels, y down)
    double x = 0, y = 0;                    // joint inside the figure (pixels from its centre, y down)
    std::function<void(cairo_t*)> draw;     // draws the part in picture coordinates
};

struct Figure {
    std::string name;
    int w = 0, h = 0;                  // bounds of the whole figure
    std::vector<FigurePart> parts;     // back to front
    // Named points of the figure (bones the game looks up), y down from the centre.
    std::vector<std::pair<std::string, std::pair<double, double>>> points;
};

Figure heroineFigure(int id);   // 1001..1003
Figure petFigure(int id);       // 2001..2005
Figure enemyFigure(int id);     // 3001..3019, little bosses 3101..3108
Figure bossFigure(int id);      // 4001..4005

Canvas renderPart(const FigurePart& part);
// The whole figure scaled into a canvas of the given size, centred.
Canvas renderFigure(const Figure& figure, int width, int height, double scale);
void drawFigure(cairo_t* cr, const Figure& figure, double cx, double cy, double scale);

}  // namespace assetgen

namespace assetgen {
// The part drawn at a scale (its pivot scales with it).
Canvas renderPartScaled(const FigurePart& part, double scale);
}  // namespace assetgen
