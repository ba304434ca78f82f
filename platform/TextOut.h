#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

// The system's text output entry. Every text a canvas draws goes through extTextOut, whose
// handler the editor extension replaces at start-up (to take colour markup off command texts
// and draw them in their colour); the replacement draws through defaultTextOut. The graphics
// layer installs the default.

/** Background modes of a device, with the system's numbers. */
enum class BackgroundMode { Transparent = 1, Opaque = 2 };

// Options of a text output.
enum : unsigned {
    TextOutOpaque = 0x0002,  // fill the rectangle with the background colour first
    TextOutClipped = 0x0004, // draw nothing outside the rectangle
};

struct TextOutRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct TextExtent {
    int cx = 0;
    int cy = 0;
};

/**
 * The text state of a device context: what text output reads and what a text-out handler may
 * change between the outputs it makes. Colours are $00BBGGRR.
 */
class TextDevice {
public:
    virtual ~TextDevice();

    virtual uint32_t textColor() const = 0;
    virtual void setTextColor(uint32_t color) = 0;
    virtual uint32_t backgroundColor() const = 0;
    virtual void setBackgroundColor(uint32_t color) = 0;
    virtual BackgroundMode backgroundMode() const = 0;
    virtual void setBackgroundMode(BackgroundMode mode) = 0;
    /** Width and height of ANSI text in the device's font. */
    virtual TextExtent textExtent(std::string_view ansi) const = 0;
};

/**
 * One text output: the text's top-left corner at (x, y) on the device, the options, an
 * optional rectangle (filled with TextOutOpaque, clipping with TextOutClipped), the text as
 * bytes in the ANSI code page, and optionally the distance from each byte's character to the
 * next one (a double-byte character advances by the sum of its two bytes' distances).
 */
struct TextOutRequest {
    TextDevice* device = nullptr;
    int x = 0;
    int y = 0;
    unsigned options = 0;
    std::optional<TextOutRect> rect;
    std::string_view text;
    std::span<const int> spacing;
};

/** Draws the text; true when it was drawn. */
using TextOutHandler = std::function<bool(const TextOutRequest& request)>;

/** The entry all text output goes through: the installed handler, else the default. */
bool extTextOut(const TextOutRequest& request);
/** Installs a handler in place of the default; an empty one restores it. Answers the previous. */
TextOutHandler setTextOutHandler(TextOutHandler handler);

/** The system's own text output, which a replacing handler calls to draw. */
bool defaultTextOut(const TextOutRequest& request);
/** Installs the default text output (the graphics layer does); answers the previous one. */
TextOutHandler setDefaultTextOutHandler(TextOutHandler handler);

} // namespace platform
