/*
 * Implements the font, pen and brush objects, whose setters store a value and then report it
 * through Changed, which fires OnChange. Setting a value that is already there reports nothing,
 * apart from a brush colour set while the brush is clear. Assign copies the fields directly
 * instead of through the setters, so listeners get one notification after the whole object is
 * consistent. The publish blocks name the properties that can be reached by name, with colour and
 * charset constants resolved by lookup functions.
 */
#include "vcl/graphics/GraphicsObjects.h"

#include "vcl/core/Arithmetic.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/StringRoutines.h"

VCL_PUBLISH(TGraphicsObject, "Graphics") {}

void TGraphicsObject::Changed() {
    if (OnChange) {
        OnChange(this);
    }
}

// Looks the name up without regard to case. An unknown name returns false and leaves Charset as it
// was.
bool IdentToCharset(std::string_view Ident, Int64& Charset) {
    struct Entry {
        const char* name;
        TFontCharset value;
    };
    static constexpr Entry entries[] = {
        {"ANSI_CHARSET", ANSI_CHARSET},
        {"DEFAULT_CHARSET", DEFAULT_CHARSET},
        {"SYMBOL_CHARSET", SYMBOL_CHARSET},
        {"SHIFTJIS_CHARSET", SHIFTJIS_CHARSET},
        {"HANGEUL_CHARSET", HANGEUL_CHARSET},
        {"GB2312_CHARSET", GB2312_CHARSET},
        {"CHINESEBIG5_CHARSET", CHINESEBIG5_CHARSET},
        {"OEM_CHARSET", OEM_CHARSET},
    };
    for (const Entry& entry : entries) {
        if (SameText(entry.name, Ident)) {
            Charset = entry.value;
            return true;
        }
    }
    return false;
}

VCL_PUBLISH(TFont, "Graphics") {
    c.property<&TFont::Charset, &TFont::SetCharset>("Charset", &IdentToCharset);
    c.property<&TFont::Color, &TFont::SetColor>("Color", &IdentToColor);
    VCL_PROPERTY(Height);
    VCL_PROPERTY(Name);
    VCL_PROPERTY(Pitch);
    VCL_PROPERTY(Size);
    VCL_PROPERTY(Style);
}

TFont::TFont() = default;

// Reports a change even when both fonts were equal. OnChange is not copied, so this font keeps its
// own listener. A null source or one of another class goes to the base class.
void TFont::Assign(TPersistent* Source) {
    if (auto* font = dynamic_cast<TFont*>(Source)) {
        name_ = font->name_;
        height_ = font->height_;
        style_ = font->style_;
        color_ = font->color_;
        charset_ = font->charset_;
        pitch_ = font->pitch_;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

// An empty name is ignored and the font keeps the one it has.
void TFont::SetName(const String& Value) {
    if (!Value.empty() && Value != name_) {
        name_ = Value;
        Changed();
    }
}

void TFont::SetHeight(int Value) {
    if (Value != height_) {
        height_ = Value;
        Changed();
    }
}

// The size in points is computed from height_, the only one stored: -16 gives 16 * 72 / 96 = 12.
// The sign is turned, so a positive cell height reads as a negative size.
int TFont::Size() const {
    return -MulDiv(height_, 72, ScreenPixelsPerInch);
}

// Stores a negative height, meaning character height: 12 points become -16. Size and Height write
// the same field, so the later of the two wins.
void TFont::SetSize(int Value) {
    SetHeight(-MulDiv(Value, ScreenPixelsPerInch, 72));
}

void TFont::SetStyle(TFontStyles Value) {
    if (!(Value == style_)) {
        style_ = Value;
        Changed();
    }
}

void TFont::SetColor(TColor Value) {
    if (Value != color_) {
        color_ = Value;
        Changed();
    }
}

void TFont::SetCharset(TFontCharset Value) {
    if (Value != charset_) {
        charset_ = Value;
        Changed();
    }
}

void TFont::SetPitch(TFontPitch Value) {
    if (Value != pitch_) {
        pitch_ = Value;
        Changed();
    }
}

VCL_PUBLISH(TPen, "Graphics") {
    c.property<&TPen::Color, &TPen::SetColor>("Color", &IdentToColor);
    VCL_PROPERTY(Mode);
    VCL_PROPERTY(Style);
    VCL_PROPERTY(Width);
}

void TPen::Assign(TPersistent* Source) {
    if (auto* pen = dynamic_cast<TPen*>(Source)) {
        color_ = pen->color_;
        width_ = pen->width_;
        style_ = pen->style_;
        mode_ = pen->mode_;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TPen::SetColor(TColor Value) {
    if (Value != color_) {
        color_ = Value;
        Changed();
    }
}

void TPen::SetWidth(int Value) {
    if (Value != width_) {
        width_ = Value;
        Changed();
    }
}

void TPen::SetStyle(TPenStyle Value) {
    if (Value != style_) {
        style_ = Value;
        Changed();
    }
}

void TPen::SetMode(TPenMode Value) {
    if (Value != mode_) {
        mode_ = Value;
        Changed();
    }
}

// Only colour and style are published; bitmap and origin are set from code.
VCL_PUBLISH(TBrush, "Graphics") {
    c.property<&TBrush::Color, &TBrush::SetColor>("Color", &IdentToColor);
    VCL_PROPERTY(Style);
}

void TBrush::Assign(TPersistent* Source) {
    if (auto* brush = dynamic_cast<TBrush*>(Source)) {
        color_ = brush->color_;
        style_ = brush->style_;
        bitmap_ = brush->bitmap_;
        origin_ = brush->origin_;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

// Giving a clear brush a colour makes it solid, even if the colour is the one it already has. To
// get a clear brush of a certain colour, set the colour first and the style bsClear after it.
void TBrush::SetColor(TColor Value) {
    if (Value != color_ || style_ == bsClear) {
        color_ = Value;
        if (style_ == bsClear) {
            style_ = bsSolid;
        }
        Changed();
    }
}

void TBrush::SetStyle(TBrushStyle Value) {
    if (Value != style_) {
        style_ = Value;
        Changed();
    }
}

void TBrush::SetBitmap(TBitmap* Value) {
    // Compares which bitmap it is, not its pixels, so setting the same bitmap again after drawing
    // on it reports no change.
    if (Value != bitmap_) {
        bitmap_ = Value;
        Changed();
    }
}

void TBrush::SetOrigin(TPoint Value) {
    if (!(Value == origin_)) {
        origin_ = Value;
        Changed();
    }
}
