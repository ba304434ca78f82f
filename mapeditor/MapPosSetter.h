#pragma once

#include "mapeditor/MapViewer.h"

/**
 * The map view of the map position picker: a left click chooses a cell, which is framed with
 * the marker frame; a double click confirms (the picker takes the form's OnDblClick as OK).
 * Position (-1, -1) means that no cell is chosen.
 */
class TFormMapPosSetter : public TFormMapViewer {
    VCL_CLASS(TFormMapPosSetter, TFormMapViewer)
public:
    using TFormMapViewer::TFormMapViewer;

    /** Fired after the position was set. */
    TNotifyEvent OnPositionChange;
    Integer PositionX = -1;
    Integer PositionY = -1;

    void FormCreate(TObject* Sender);
    void PaintBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PaintBoxPaint(TObject* Sender);
    void PaintBoxDblClick(TObject* Sender);

    /** Both coordinates are 0 or more. */
    bool HasPosition() const;
    /** Repaints the old and the new cell and fires OnPositionChange. */
    void SetPosition(const TPoint& Position);
    /** The viewer's, then no position. */
    void MapOpened() override;
};
