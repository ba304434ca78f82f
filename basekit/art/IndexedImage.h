#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace basekit {

/**
 * A picture of palette indexes (see Palette.h), the canvas every Basekit painter draws on.
 * Row 0 is the top row. Drawing outside the picture is clipped; index 0 is transparent when
 * one picture is copied onto another.
 */
class IndexedImage {
public:
    IndexedImage() = default;
    /** Every pixel starts as Fill. */
    IndexedImage(int width, int height, uint8_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    /** Index 0 outside the picture. */
    uint8_t at(int x, int y) const { return contains(x, y) ? pixels_[index(x, y)] : 0; }
    void set(int x, int y, uint8_t colour) {
        if (contains(x, y)) {
            pixels_[index(x, y)] = colour;
        }
    }
    /** Sets the pixel only where it holds index 0. */
    void setUnder(int x, int y, uint8_t colour) {
        if (contains(x, y) && pixels_[index(x, y)] == 0) {
            pixels_[index(x, y)] = colour;
        }
    }

    void fill(uint8_t colour);
    void fillRect(int x, int y, int w, int h, uint8_t colour);
    void frameRect(int x, int y, int w, int h, uint8_t colour);
    void hLine(int x0, int x1, int y, uint8_t colour);
    void vLine(int x, int y0, int y1, uint8_t colour);
    void line(int x0, int y0, int x1, int y1, uint8_t colour);
    /** A filled ellipse inside the box (x, y, w, h). */
    void fillEllipse(int x, int y, int w, int h, uint8_t colour);
    /** A filled circle around the centre, radius in pixels (may be fractional). */
    void fillCircle(double cx, double cy, double radius, uint8_t colour);
    /** A filled polygon (even-odd rule, pixel centres). */
    void fillPolygon(const std::vector<std::pair<double, double>>& points, uint8_t colour);

    /** Calls Paint(x, y) for every pixel of the box that lies in the picture. */
    void forEach(int x, int y, int w, int h, const std::function<void(int, int)>& paint);

    /** Copies a box of Source to (X, Y), leaving out index 0 when Transparent. */
    void blit(const IndexedImage& source, int sx, int sy, int w, int h, int x, int y,
              bool transparent = true);
    void blit(const IndexedImage& source, int x, int y, bool transparent = true) {
        blit(source, 0, 0, source.width(), source.height(), x, y, transparent);
    }
    /** As blit, mirrored left to right. */
    void blitMirrored(const IndexedImage& source, int sx, int sy, int w, int h, int x, int y);
    /** The box as a picture of its own. */
    IndexedImage crop(int x, int y, int w, int h) const;
    /** The picture enlarged by a whole factor, pixel by pixel. */
    IndexedImage scaled(int factor) const;

    /**
     * Draws Outline on every transparent pixel of the box that touches a non-transparent one
     * (four neighbours), giving sprites their dark edge.
     */
    void outline(int x, int y, int w, int h, uint8_t colour);
    /** Replaces one index by another inside the box. */
    void replace(int x, int y, int w, int h, uint8_t from, uint8_t to);

private:
    size_t index(int x, int y) const { return size_t(y) * size_t(width_) + size_t(x); }

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace basekit
