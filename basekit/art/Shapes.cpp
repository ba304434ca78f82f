/*
 * Paints shaded shapes by turning a position inside the shape into a ramp level. The rounded
 * shapes dither fractional levels between neighbouring shades, while the box uses whole levels for
 * its faces and edges. Clipping is left to the image and limiting the level to the shade function.
 */
#include "basekit/art/Shapes.h"

#include "basekit/art/Noise.h"

#include <cmath>

namespace basekit {

void shadedEllipse(IndexedImage& image, double cx, double cy, double rx, double ry, Ramp ramp,
                   int level, double contrast) {
    const int x0 = int(std::floor(cx - rx));
    const int x1 = int(std::ceil(cx + rx));
    const int y0 = int(std::floor(cy - ry));
    const int y1 = int(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double nx = (x + 0.5 - cx) / rx;
            const double ny = (y + 0.5 - cy) / ry;
            if (nx * nx + ny * ny > 1.0) {
                continue;
            }
            // Light falls along the diagonal: nx + ny runs from about -1.41 at the upper left rim
            // to 1.41 at the lower right. With level 4 and contrast 2 the shades run from about
            // 5.4 down to 2.6.
            const double light = -(nx + ny) * 0.5 * contrast;
            image.set(x, y, shade(ramp, dithered(level + light, x, y)));
        }
    }
}

void shadedBox(IndexedImage& image, int x, int y, int w, int h, int top, Ramp ramp, int level) {
    // The order matters, as later strokes cover earlier ones: the lit top face goes over the
    // front, then come the bright upper edge and the dark right, bottom and fold lines.
    image.fillRect(x, y, w, h, shade(ramp, level));
    image.fillRect(x, y, w, top, shade(ramp, level + 1));
    image.hLine(x, x + w - 1, y, shade(ramp, level + 2));
    image.vLine(x + w - 1, y + top, y + h - 1, shade(ramp, level - 1));
    image.hLine(x, x + w - 1, y + h - 1, shade(ramp, level - 1));
    image.hLine(x, x + w - 1, y + top, shade(ramp, level - 1));
}

void shadedColumn(IndexedImage& image, int x, int y, int w, int h, Ramp ramp, int level) {
    for (int col = 0; col < w; ++col) {
        // The light below peaks at 1.6 shades above level where t is 0.3 and falls to about 0.3
        // above at the left edge and 1.3 below at the right.
        const double t = (col + 0.5) / w;
        // Brightest a third of the way in from the left.
        const double light = 1.6 - std::fabs(t - 0.3) * 4.2;
        for (int row = 0; row < h; ++row) {
            image.set(x + col, y + row, shade(ramp, dithered(level + light, x + col, y + row)));
        }
    }
}

void groundShadow(IndexedImage& image, double cx, double cy, double rx, double ry, uint8_t colour) {
    for (int y = int(cy - ry); y <= int(cy + ry); ++y) {
        for (int x = int(cx - rx); x <= int(cx + rx); ++x) {
            const double nx = (x + 0.5 - cx) / rx;
            const double ny = (y + 0.5 - cy) / ry;
            // Every second pixel is painted, chosen by picture coordinates, so overlapping shadows
            // share one checker pattern and do not fill each other's gaps.
            if (nx * nx + ny * ny <= 1.0 && ((x + y) & 1) == 0) {
                image.set(x, y, colour);
            }
        }
    }
}

} // namespace basekit
