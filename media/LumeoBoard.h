#pragma once

#include "vcl/core/Object.h"
#include "vcl/core/PointsAndRects.h"

#include <memory>

class TBitmap;
class TCanvas;
class TLumeoSheet;

/**
 * A 16-bit (5-6-5) off-screen surface that sheets are drawn on and that is finally copied to a
 * window. Drawing a sheet pushes the board's Brightness into it (rebuilding its colours when it
 * changes) and looks every pixel up in the sheet's colour table, leaving out index 0 of a
 * transparent sheet and mixing with the board by the sheet's Opacity. All drawing is clipped to
 * the board and to the sheet; pixels outside either are never read or written.
 */
class TLumeoBoard : public TObject {
    VCL_CLASS(TLumeoBoard, TObject)
public:
    /** An empty pf16bit bitmap, brightness 100. */
    TLumeoBoard();
    ~TLumeoBoard() override;

    TBitmap* Bitmap() const { return bitmap_.get(); }
    /** Bytes from the start of row 0 to the start of row 1; 0 when the height is below 2. */
    int Stride() const { return stride_; }

    int GetWidth() const;
    int GetHeight() const;
    void SetWidth(int W);
    void SetHeight(int H);
    /** The same size only clears; another size makes a new, black board. */
    void SetSize(int W, int H);
    /** Every pixel black. */
    void Clear();
    /** The first byte of a row (not range-checked; the words are 5-6-5 pixels). */
    Byte* ScanLine(int Row);
    /** The bitmap's canvas, for text and lines on the board. */
    TCanvas* GetCanvas();

    /** Copies (Width - X) x (Height - Y) pixels from the board's top-left corner to (X, Y) of
     *  the canvas with its copy mode. */
    void Draw(TCanvas* Canvas, int X, int Y);
    /** The whole board stretched into Rect of the canvas with its copy mode. */
    void StretchDraw(TCanvas* Canvas, const TRect& Rect);
    /** Pixels of another board (or this one), clipped against both. */
    void CopyBoardRect(int X, int Y, TLumeoBoard* Source, const TRect& SrcRect);

    /** The sheet's pixels of SrcRect to (X, Y), unscaled. */
    void DrawSheet(int X, int Y, TLumeoSheet* Sheet, const TRect& SrcRect);
    /** The sheet's pixels of SrcRect stretched into DestRect by nearest neighbour. */
    void StretchDrawSheet(const TRect& DestRect, TLumeoSheet* Sheet, const TRect& SrcRect);
    /** SrcRect drawn Zoom times 2 * HalfWidth by 2 * HalfHeight, centred on (CX, CY). */
    void DrawSheetZoomed(int CX, int CY, TLumeoSheet* Sheet, const TRect& SrcRect, int HalfWidth,
                         int HalfHeight, double Zoom);

    /** Percentage, 100 neutral, given to every sheet drawn here. */
    int Brightness = 100;

private:
    void updateStride();
    void takeBrightness(TLumeoSheet* sheet) const;

    std::unique_ptr<TBitmap> bitmap_;
    int stride_ = 0;
};
