// Pictures only the galleries use: the row of page dots and the bright dot
// that marks the page in view.

#include "../kit/Draw.h"
#include "Families.h"
#include "Look.h"

namespace assetgen {

void writeGalleryPieces(Assets& out) {
    out.frame("common/page_dot.png", [] {
        Canvas img(12, 12);
        circlePath(img.cr(), 6, 6, 4.5);
        fillFlat(img.cr(), Rgba::hex(0xb9a3d6));
        return img;
    }());
    out.frame("common/page_dot_on.png", [] {
        Canvas img(16, 16);
        circlePath(img.cr(), 8, 8, 6);
        fillOutlined(img.cr(), Rgba::hex(0xfff6a0), look::goldDeep, 1.5);
        return img;
    }());
}

}  // namespace assetgen
