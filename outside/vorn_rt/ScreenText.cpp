/*
 * Draws boxes, highlights and texts on the board's canvas, and measures and wraps texts for it.
 * Measuring and drawing a text both get the canvas through one helper that sets the font first, so
 * a measured width fits what is drawn later.
 */
#include "outside/vorn_rt/ScreenText.h"

#include "media/LumeoBoard.h"
#include "vcl/core/AnsiText.h"
#include "vcl/graphics/Canvas.h"

#include <algorithm>

namespace vornrt {

namespace {

constexpr TColor boxFill = static_cast<TColor>(0x582010); // $00BBGGRR: deep blue
constexpr TColor boxFrame = static_cast<TColor>(0xE0D0C8);
constexpr TColor highlightFill = static_cast<TColor>(0xB06848);

// Sets the font on every call, so no caller depends on what was last selected on the shared
// canvas.
TCanvas* gameCanvas(TLumeoBoard& Board) {
    TCanvas* canvas = Board.GetCanvas();
    canvas->Font()->SetName(ansiFromUtf8("宋体"));
    canvas->Font()->SetHeight(-12);
    canvas->Font()->SetStyle({});
    return canvas;
}

} // namespace

void drawWindowBox(TLumeoBoard& Board, const TRect& Rect) {
    TCanvas* canvas = Board.GetCanvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(boxFill);
    canvas->FillRect(Rect);
    canvas->Brush()->SetColor(boxFrame);
    canvas->FrameRect(Rect);
}

void drawHighlight(TLumeoBoard& Board, const TRect& Rect) {
    TCanvas* canvas = Board.GetCanvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(highlightFill);
    canvas->FillRect(Rect);
}

void drawScreenText(TLumeoBoard& Board, int X, int Y, const String& Text, TColor Color) {
    TCanvas* canvas = gameCanvas(Board);
    // The box and highlight functions leave the brush solid; a clear one lets their fill show
    // behind the letters.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(Color);
    canvas->TextOut(X, Y, Text);
}

int screenTextWidth(TLumeoBoard& Board, const String& Text) {
    return gameCanvas(Board)->TextWidth(Text);
}

void wrapToWidth(TLumeoBoard& Board, const String& Text, int Width, std::vector<String>& Lines) {
    const auto characterEnd = [&](size_t Position) {
        const bool leadByte = static_cast<unsigned char>(Text[Position]) >= 0x81;
        return std::min(Text.size(), Position + (leadByte ? 2 : 1));
    };
    size_t start = 0;
    do {
        // The first character is taken unmeasured, so each round moves on even if Width is too
        // small for it. With 12-pixel characters and Width 30, a piece takes two (24) and stops
        // before the third (36).
        size_t end = characterEnd(start);
        while (end < Text.size()) {
            const size_t next = characterEnd(end);
            if (screenTextWidth(Board, Text.substr(start, next - start)) > Width) {
                break;
            }
            end = next;
        }
        Lines.push_back(Text.substr(start, std::min(end, Text.size()) - start));
        start = end;
    } while (start < Text.size());
}

} // namespace vornrt
