/*
 * Draws shapes and copies boxes on a grid of palette indexes kept row by row in one vector. Most
 * drawing goes through set, which drops pixels outside the picture, so those shapes may run over
 * the edges freely. The code that writes the vector directly has to bound its own coordinates
 * first. Curved and polygon shapes test pixel centres, which lie at half coordinates, while boxes
 * and lines work on whole pixels. Cropping is built on the box copy, and outlining and index
 * replacement on the clipped box walk.
 */
#include "basekit/art/IndexedImage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace basekit {

// Negative sizes become 0, so the pixel count cannot turn into a huge unsigned number. pixels_ is
// sized from width_ and height_, which works because the class declares them before it; keep that
// order.
IndexedImage::IndexedImage(int width, int height, uint8_t fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(size_t(width_) * size_t(height_), fill) {}

void IndexedImage::fill(uint8_t colour) {
    std::fill(pixels_.begin(), pixels_.end(), colour);
}

// The box is clipped before the loops because the pixels are written without a bounds check. With
// x = -3 and w = 5 only columns 0 and 1 are filled; a box wholly outside, or with no size, leaves
// the loops empty.
void IndexedImage::fillRect(int x, int y, int w, int h, uint8_t colour) {
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_);
    const int y1 = std::min(y + h, height_);
    for (int row = y0; row < y1; ++row) {
        for (int col = x0; col < x1; ++col) {
            pixels_[index(col, row)] = colour;
        }
    }
}

void IndexedImage::frameRect(int x, int y, int w, int h, uint8_t colour) {
    // hLine and vLine swap reversed ends, so without this test a width of 0 would still draw the
    // two columns x - 1 and x.
    if (w <= 0 || h <= 0) {
        return;
    }
    // Both ends of a line are drawn, hence the - 1 on the far sides. The corners are set twice
    // with the same colour.
    hLine(x, x + w - 1, y, colour);
    hLine(x, x + w - 1, y + h - 1, colour);
    vLine(x, y, y + h - 1, colour);
    vLine(x + w - 1, y, y + h - 1, colour);
}

void IndexedImage::hLine(int x0, int x1, int y, uint8_t colour) {
    if (x0 > x1) {
        std::swap(x0, x1);
    }
    for (int x = x0; x <= x1; ++x) {
        set(x, y, colour);
    }
}

void IndexedImage::vLine(int x, int y0, int y1, uint8_t colour) {
    if (y0 > y1) {
        std::swap(y0, y1);
    }
    for (int y = y0; y <= y1; ++y) {
        set(x, y, colour);
    }
}

// Bresenham's line in whole numbers, both ends included: err tracks the distance from the true
// line and decides whether x, y or both step. From (0, 0) to (3, 1), dx = 3, dy = -1 and err
// starts at 2, which gives (0, 0), (1, 0), (2, 1), (3, 1).
void IndexedImage::line(int x0, int y0, int x1, int y1, uint8_t colour) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) {
            return;
        }
        // Taken once for both tests, because the first step changes err before the second test is
        // made.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void IndexedImage::fillEllipse(int x, int y, int w, int h, uint8_t colour) {
    if (w <= 0 || h <= 0) {
        return;
    }
    // Pixel centres are scaled so that the ellipse becomes a circle of radius 1. In a 4 x 4 box
    // the corner pixel has nx = ny = -0.75, and 1.125 is over 1, so it stays empty; its neighbour
    // in the row gives 0.625 and is filled.
    const double rx = w / 2.0;
    const double ry = h / 2.0;
    const double cx = x + rx;
    const double cy = y + ry;
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            const double nx = (col + 0.5 - cx) / rx;
            const double ny = (row + 0.5 - cy) / ry;
            if (nx * nx + ny * ny <= 1.0) {
                set(col, row, colour);
            }
        }
    }
}

void IndexedImage::fillCircle(double cx, double cy, double radius, uint8_t colour) {
    // The box is rounded outwards so that a fractional centre or radius loses no pixel at the rim;
    // the distance test below decides what is painted.
    const int x0 = int(std::floor(cx - radius));
    const int x1 = int(std::ceil(cx + radius));
    const int y0 = int(std::floor(cy - radius));
    const int y1 = int(std::ceil(cy + radius));
    for (int row = y0; row <= y1; ++row) {
        for (int col = x0; col <= x1; ++col) {
            const double dx = col + 0.5 - cx;
            const double dy = row + 0.5 - cy;
            if (dx * dx + dy * dy <= radius * radius) {
                set(col, row, colour);
            }
        }
    }
}

void IndexedImage::fillPolygon(const std::vector<std::pair<double, double>>& points,
                               uint8_t colour) {
    if (points.size() < 3) {
        return;
    }
    double top = points[0].second;
    double bottom = top;
    for (const auto& point : points) {
        top = std::min(top, point.second);
        bottom = std::max(bottom, point.second);
    }
    for (int row = int(std::floor(top)); row <= int(std::ceil(bottom)); ++row) {
        const double y = row + 0.5;
        std::vector<double> crossings;
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& a = points[i];
            const auto& b = points[(i + 1) % points.size()];
            // An edge includes its upper end but not its lower one, so a corner exactly on the
            // scan line is not counted twice where one edge passes into the next. Level edges
            // never match, which also keeps the division below from dividing by zero.
            if ((a.second <= y && b.second > y) || (b.second <= y && a.second > y)) {
                crossings.push_back(a.first +
                                    (y - a.second) / (b.second - a.second) * (b.first - a.first));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings pair up as entry and exit. A pixel is filled when its centre is at or
        // after the entry and before the exit: crossings 1.2 and 4.5 fill columns 1 to 3, since
        // the centre of column 4 is exactly 4.5.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            for (int col = int(std::ceil(crossings[i] - 0.5)); col + 0.5 < crossings[i + 1];
                 ++col) {
                set(col, row, colour);
            }
        }
    }
}

void IndexedImage::forEach(int x, int y, int w, int h, const std::function<void(int, int)>& paint) {
    for (int row = std::max(y, 0); row < std::min(y + h, height_); ++row) {
        for (int col = std::max(x, 0); col < std::min(x + w, width_); ++col) {
            paint(col, row);
        }
    }
}

void IndexedImage::blit(const IndexedImage& source, int sx, int sy, int w, int h, int x, int y,
                        bool transparent) {
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            // Skipped rather than read as index 0, which an opaque copy would otherwise write over
            // the target.
            if (!source.contains(sx + col, sy + row)) {
                continue;
            }
            const uint8_t colour = source.at(sx + col, sy + row);
            if (colour != 0 || !transparent) {
                set(x + col, y + row, colour);
            }
        }
    }
}

void IndexedImage::blitMirrored(const IndexedImage& source, int sx, int sy, int w, int h, int x,
                                int y) {
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            // Target column 0 takes the last column of the source box. Places outside the source
            // read as 0 and so count as transparent, which is why no bounds test is needed here.
            const uint8_t colour = source.at(sx + w - 1 - col, sy + row);
            if (colour != 0) {
                set(x + col, y + row, colour);
            }
        }
    }
}

IndexedImage IndexedImage::crop(int x, int y, int w, int h) const {
    IndexedImage result(w, h);
    // Where the box reaches past this picture, the result keeps the index 0 it was created with.
    result.blit(*this, x, y, w, h, 0, 0, false);
    return result;
}

IndexedImage IndexedImage::scaled(int factor) const {
    IndexedImage result(width_ * factor, height_ * factor);
    for (int row = 0; row < result.height_; ++row) {
        for (int col = 0; col < result.width_; ++col) {
            // Whole division maps each block back to one source pixel: with factor 3, columns 3 to
            // 5 read column 1. A factor of 0 or less gives an empty result, so the division is
            // never reached.
            result.pixels_[result.index(col, row)] = pixels_[index(col / factor, row / factor)];
        }
    }
    return result;
}

void IndexedImage::outline(int x, int y, int w, int h, uint8_t colour) {
    // The edge is gathered first and drawn afterwards, so the scan reads the picture as it was.
    std::vector<std::pair<int, int>> edge;
    forEach(x, y, w, h, [&](int col, int row) {
        if (at(col, row) != 0) {
            return;
        }
        // Neighbours outside the box do not count, so a sprite in the next cell of a sheet causes
        // no outline here. Pixels already in the outline colour do not count either, so a second
        // call with that colour does not thicken the edge.
        const auto inside = [&](int cx, int cy) {
            return cx >= x && cy >= y && cx < x + w && cy < y + h && at(cx, cy) != 0 &&
                   at(cx, cy) != colour;
        };
        if (inside(col - 1, row) || inside(col + 1, row) || inside(col, row - 1) ||
            inside(col, row + 1)) {
            edge.emplace_back(col, row);
        }
    });
    for (const auto& [col, row] : edge) {
        set(col, row, colour);
    }
}

void IndexedImage::replace(int x, int y, int w, int h, uint8_t from, uint8_t to) {
    forEach(x, y, w, h, [&](int col, int row) {
        if (at(col, row) == from) {
            set(col, row, to);
        }
    });
}

} // namespace basekit
