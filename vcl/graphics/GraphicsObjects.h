#pragma once

#include "vcl/core/MethodPointer.h"
#include "vcl/core/Persistent.h"
#include "vcl/core/PointsAndRects.h"
#include "vcl/graphics/Colors.h"
#include "vcl/graphics/DrawingStyles.h"
#include "vcl/graphics/FontTypes.h"
#include "vcl/graphics/TextRenderer.h"

class TBitmap;

/** The value of a character set constant's name ("GB2312_CHARSET", any case). */
bool IdentToCharset(std::string_view Ident, Int64& Charset);

/** A pen, brush or font: fires OnChange whenever a property changes. */
class TGraphicsObject : public TPersistent {
    VCL_CLASS(TGraphicsObject, TPersistent)
public:
    TNotifyEvent OnChange;

protected:
    virtual void Changed();
};

/**
 * A font: name, height in pixels (negative: the character height, positive: the cell
 * height), size in points (at 96 pixels per inch: Size = -Height * 72 / 96, rounded), style,
 * colour, character set and pitch. A new font is "MS Sans Serif", height -11, clWindowText.
 */
class TFont : public TGraphicsObject {
    VCL_CLASS(TFont, TGraphicsObject)
public:
    TFont();
    void Assign(TPersistent* Source) override;

    const String& Name() const { return name_; }
    void SetName(const String& Value);
    int Height() const { return height_; }
    void SetHeight(int Value);
    int Size() const;
    void SetSize(int Value);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles Value);
    TColor Color() const { return color_; }
    void SetColor(TColor Value);
    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset Value);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch Value);
    int PixelsPerInch() const { return ScreenPixelsPerInch; }

    /** The font as a device context selects it. */
    vcl::FontSpec spec() const { return {name_, height_, style_, charset_}; }

private:
    String name_ = "MS Sans Serif";
    int height_ = -11;
    TFontStyles style_;
    TColor color_ = clWindowText;
    TFontCharset charset_ = DEFAULT_CHARSET;
    TFontPitch pitch_ = fpDefault;
};

/** A pen: colour (clBlack), width (1), style (psSolid) and mode (pmCopy). */
class TPen : public TGraphicsObject {
    VCL_CLASS(TPen, TGraphicsObject)
public:
    void Assign(TPersistent* Source) override;

    TColor Color() const { return color_; }
    void SetColor(TColor Value);
    int Width() const { return width_; }
    void SetWidth(int Value);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle Value);
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode Value);

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
    TPenMode mode_ = pmCopy;
};

/**
 * A brush: colour (clWhite), style (bsSolid), a pattern bitmap (not owned; while set it
 * takes the place of the style) and the brush origin, the point where patterns and hatches
 * start. Setting a colour on a clear brush makes it solid, as callers expect.
 */
class TBrush : public TGraphicsObject {
    VCL_CLASS(TBrush, TGraphicsObject)
public:
    void Assign(TPersistent* Source) override;

    TColor Color() const { return color_; }
    void SetColor(TColor Value);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle Value);
    TBitmap* Bitmap() const { return bitmap_; }
    void SetBitmap(TBitmap* Value);
    TPoint Origin() const { return origin_; }
    void SetOrigin(TPoint Value);

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
    TBitmap* bitmap_ = nullptr;
    TPoint origin_;
};
