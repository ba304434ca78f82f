#include "outside/vorn_rt/ScreenText.h"

#include "media/LumeoBoard.h"
#include "vcl/core/AnsiText.h"
#include "vcl/graphics/Canvas.h"

namespace vornrt {

namespace {

constexpr TColor boxFill = static_cast<TColor>(0x582010); // $00BBGGRR: deep blue
constexpr TColor boxFrame = static_cast<TColor>(0xE0D0C8);
constexpr TColor highlightFill = static_cast<TColor>(0xB06848);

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
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(Color);
    canvas->TextOut(X, Y, Text);
}

int screenTextWidth(TLumeoBoard& Board, const String& Text) {
    return gameCanvas(Board)->TextWidth(Text);
}

} // namespace vornrt
