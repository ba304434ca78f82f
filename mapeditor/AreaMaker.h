#pragma once

#include "mapeditor/MapViewer.h"

/**
 * The map view of the area picker: a left-button drag between two grid corners draws the
 * area's rectangle of cells, framed with the cursor frame; another button during the drag
 * cancels it. OnChange fires whenever the rectangle changed and when a drag ended.
 */
class TFormAreaMaker : public TFormMapViewer {
    VCL_CLASS(TFormAreaMaker, TFormMapViewer)
public:
    using TFormMapViewer::TFormMapViewer;

    TNotifyEvent OnChange;
    /** Cells, right and bottom exclusive; (0, 0, 0, 0) for none. */
    TRect AreaRect{0, 0, 0, 0};
    /** The grid corner where the drag began. */
    TPoint DragCorner;

    void FormCreate(TObject* Sender);
    void PaintBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PaintBoxPaint(TObject* Sender);
    void DummyPaintBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                int Y);
    void DummyPaintBoxMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void DummyPaintBoxMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                              int Y);

    bool HasArea() const;
    /** Repaints the old and the new rectangle; fires nothing. */
    void SetAreaRect(const TRect& Rect);

private:
    void change();
    /** A paint-box pixel of the twin's coordinates. */
    TPoint paintBoxPoint(int X, int Y) const;
};
