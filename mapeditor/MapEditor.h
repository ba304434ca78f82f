#pragma once

#include "data/LD_Map.h"
#include "data/MapEditUtils.h"
#include "eventeditor/EventLayerCommands.h"
#include "mapeditor/MapViewer.h"
#include "vcl/widgets/Menu.h"

#include <array>
#include <memory>

class THighColorDIB;
class TVekEventManager;
struct TCMChildKey;
struct TCMControlNotice;

/**
 * The map canvas of the main window: the map viewer that edits the open map. Four edit modes
 * (0 lower layer, 1 upper layer, 2 events, 3 none) and six tools (0 select, 1 zoom, 2 pen,
 * 3 rectangle, 4 ellipse, 5 fill). Tiles go in through the autotile rule; rectangles,
 * ellipses and fills are rasterised on Mask, one pixel per cell, by the class library's
 * canvas. Every stroke is one undo step. The select tool lifts a block of cells that moves
 * with the mouse and goes to and from the clipboard (format 562); the event layer works
 * through the map-event manager, for which the editor is the event view.
 *
 * Cells are map cells unless said otherwise; rectangles have exclusive right and bottom.
 */
class TFormMapEditor : public TFormMapViewer, public TMapEventView {
    VCL_CLASS(TFormMapEditor, TFormMapViewer)
public:
    using TFormMapViewer::TFormMapViewer;

    enum : Byte { ModeLower = 0, ModeUpper = 1, ModeEvents = 2, ModeNone = 3 };
    enum : Byte { ToolSelect = 0, ToolZoom = 1, ToolPen = 2, ToolRectangle = 3, ToolEllipse = 4,
                  ToolFill = 5 };

    // Components of the form resource.
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Menu_MapChips_Cut = nullptr;
    TMenuItem* Menu_MapChips_Copy = nullptr;
    TMenuItem* Menu_MapChips_Paste = nullptr;
    TMenuItem* Menu_MapChips_Clear = nullptr;
    TMenuItem* Menu_MapChips_SelectAll = nullptr;
    TPopupMenu* PopupMenu2 = nullptr;
    TMenuItem* Menu_Event_New = nullptr;
    TMenuItem* Menu_Event_Edit = nullptr;
    TMenuItem* Menu_Event_Cut = nullptr;
    TMenuItem* Menu_Event_Copy = nullptr;
    TMenuItem* Menu_Event_Paste = nullptr;
    TMenuItem* Menu_Event_Delete = nullptr;
    TMenuItem* Menu_Event_MoveEvent = nullptr;
    TMenuItem* Menu_SetPartyPosition = nullptr;
    TMenuItem* Menu_SetShipPosition = nullptr;
    TPaintBox* SelectArea = nullptr;
    TTimer* TriggerTimer = nullptr;
    TTimer* AnimateSelectionTimer = nullptr;

    /** After a committed edit, an undo, a reopened map and event changes. */
    TNotifyEvent OnChange;
    /** The cursor cell (or what lies there) changed. */
    TNotifyEvent OnCursorMove;
    /** A block was picked from the map with the right button. */
    TNotifyEvent OnChipPicked;
    /** A right double click switched between the two layers. */
    TNotifyEvent OnModeToggle;
    Byte EditMode = ModeNone;
    Byte Tool = ToolSelect;
    /** The pen footprint under the mouse (in event mode the event cursor); all -1 for none. */
    TRect CursorRect{-1, -1, -1, -1};
    /** The mouse cell inside the current block. */
    TPoint HotSpot;
    TPoint SavedHotSpot;
    /** The cell the status bar shows; (-1, -1) for none. */
    TPoint CursorCell{-1, -1};
    Byte EventDragging = 0;
    TPoint DragCell;
    /** (0, 0, 0, 0) when there is none. */
    TRect Selection;
    /** The anchor cell of a rectangle, ellipse, fill or pick. */
    TPoint StrokeStart;
    /** Where the block's pattern starts repeating for this stroke. */
    TPoint PenAnchor;
    TPoint SelectionCorner;
    Byte Stroking = 0;
    Byte Picking = 0;
    Byte IgnoreNextClick = 0;
    Byte MovingSelection = 0;
    /** Screen pixels. */
    TPoint MoveMousePos;
    Byte SelectionLifted = 0;
    Byte ShiftDown = 0;
    Byte CtrlDown = 0;
    /** The pen block of each edit mode; the palette fills the current mode's. */
    std::array<TVekCurrentChip, 4> CurrentChips;
    TVekMapEditUndoManager* UndoManager = nullptr;
    TVekEventManager* MapEventManager = nullptr;
    /** One pixel per map cell: the work area of the shape tools. */
    THighColorDIB* Mask = nullptr;
    /** The layers from before the running stroke; under a lifted selection what lies under it. */
    TVekMapLayer* BackupLower = nullptr;
    TVekMapLayer* BackupUpper = nullptr;
    /** BackupLower in mode 0, BackupUpper otherwise; not owned. */
    TVekMapLayer* BackupOfMode = nullptr;
    /** The selection's cells. */
    TVekMapLayer* FloatingLower = nullptr;
    TVekMapLayer* FloatingUpper = nullptr;

    // Handlers of the form resource.
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PaintBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PaintBoxMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void PaintBoxDblClick(TObject* Sender);
    void PaintBoxRightDblClick(TObject* Sender);
    void PaintBoxPaint(TObject* Sender);
    void DummyPaintBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                int Y);
    void DummyPaintBoxMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void DummyPaintBoxMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                              int Y);
    void TriggerTimerTimer(TObject* Sender);
    void AnimateSelectionTimerTimer(TObject* Sender);
    void SelectAreaMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void SelectAreaMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void SelectAreaMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PopupMenu1Popup(TObject* Sender);
    void PopupMenu2Popup(TObject* Sender);
    void Menu_MapChips_CutClick(TObject* Sender);
    void Menu_MapChips_CopyClick(TObject* Sender);
    void Menu_MapChips_PasteClick(TObject* Sender);
    void Menu_MapChips_ClearClick(TObject* Sender);
    void Menu_MapChips_SelectAllClick(TObject* Sender);
    void Menu_Event_EditClick(TObject* Sender);
    void Menu_Event_CutClick(TObject* Sender);
    void Menu_Event_CopyClick(TObject* Sender);
    void Menu_Event_PasteClick(TObject* Sender);
    void Menu_Event_DeleteClick(TObject* Sender);
    void Menu_Event_MoveEventClick(TObject* Sender);
    void Menu_SetPartyPositionClick(TObject* Sender);
    void Menu_SetShipPositionClick(TObject* Sender);

    // Operations of the host.
    /** The viewer's, then no edit mode. */
    void ResetView();
    void SetEditMode(Byte Mode);
    void SetTool(Byte ATool);
    /** The pen block of the current mode. */
    TVekCurrentChip& GetCurrentChip();
    /** The palette changed the current block. */
    void CurrentChipChanged();
    /** Redraws the whole view and repaints it. */
    void RefreshView();
    /** Paints the canvas's pending invalid parts now. */
    void UpdateCanvas();
    /** Modes 0 and 1. */
    bool IsChipMode() const;
    HWND GetCanvasHandle();
    /** Undoes the last stroke; nothing without a step. */
    void Undo();
    /** Commits the running mouse action (the application was deactivated). */
    void EndMouseAction();
    /** Takes the cursor frame away (the mouse left the canvas). */
    void HideCursorFrame();
    /** Rebuilds the event map, redraws, marks the map modified, fires OnChange. */
    void EventsChanged() override;
    void MapOpened() override;
    void DrawCell(Integer Col, Integer Row) override;
    void ScrollView() override;
    void RedrawView() override;

    // The selection and the tile clipboard.
    bool HasSelection() const;
    void ClearSelection();
    void ShowSelectionFrame();
    void DrawMarchingSelection();
    /** The selected cells become the floating block; the palette's lower base tile and an
     *  empty upper cell lie under it. */
    void LiftSelection();
    /** Puts the floating block on the clipboard (format 562). */
    void CopySelection();
    /** A block of the clipboard, centred in the view, becomes the selection. */
    void PasteSelection();
    /** The selected cells get what lies under the selection; the selection ends. */
    void ClearSelectionCells();

    // Drawing tiles.
    /** The chip of the current block that repeats onto cell (X, Y) from PenAnchor. */
    Integer GetPenChip(Integer X, Integer Y);
    void PutChip(Integer X, Integer Y, bool Redraw, bool Autotile, Integer SelectMask, Integer ID);
    void PutChipWrapped(Integer X, Integer Y, bool Redraw, bool Autotile, Integer SelectMask,
                        Integer ID);
    void PenAt(Integer X, Integer Y);
    void Stamp(Integer X, Integer Y);
    void Line(const TPoint& P, const TPoint& Q);
    /** The rectangle tool's shape New, restoring what Old covered and New does not. */
    void Rectangle(const TRect& New, const TRect& Old);
    void Ellipse(const TRect& New, const TRect& Old);
    void FloodFillAt(const TPoint& C);
    /** Draws the mask's cells of R with the pen; with Restore, cells off the mask get back
     *  their chips from before the stroke. */
    void MaskFill(const TRect& R, bool Restore);

    /** Ends the running mouse action, committing it. */
    void CommitMouseAction();
    /** Ends the running mouse action without committing it. */
    void CancelMouseAction() override;

    // TMapEventView.
    Integer EventCellValue(Integer X, Integer Y) override;
    bool EventCursorCell(TPoint& Cell) override;
    Integer EventPenTile() override;
    void RepaintNow() override;
    void CursorMoved() override;

    /** The event layer's commands through MapEventManager; owned. */
    std::unique_ptr<TEventLayerCommands> EventCommands;

protected:
    bool drawRows(Integer FirstColumn, Integer LastColumn, Integer FirstRow,
                  Integer LastRow) override;
    void CMChildKey(TCMChildKey& Message);
    void CMMouseLeave(TCMControlNotice& Message);

private:
    /** What drawing a run of cells needs. */
    struct EditorRun;
    /** Keeps the run of the outermost scope; the first cell drawn makes the run. */
    class EditorRunScope {
    public:
        explicit EditorRunScope(TFormMapEditor& editor);
        ~EditorRunScope();
        EditorRunScope(const EditorRunScope&) = delete;
        EditorRunScope& operator=(const EditorRunScope&) = delete;

    private:
        TFormMapEditor& editor_;
        bool outermost_;
    };

    TEventMenuItems eventMenuItems() const;
    void drawCursorFrame();
    void eraseCursorFrame();
    void drawAreaFrame();
    void drawDragMark(bool Draw);
    /** CursorRect := the current block placed at Cell - HotSpot. */
    void placeCursorAt(const TPoint& Cell);
    void refreshMouseCursor();
    void eventMouseDown(TMouseButton Button, const TPoint& Cell, const TPoint& Mouse);
    void eventMouseMove(const TPoint& Cell);
    void commitEventDrag();
    void cancelEventDrag();
    void moveEventCursor(Word Key);
    void handleChipKey(Word Key, bool Ctrl);
    void selectionDragMove(Integer X, Integer Y);
    void copyLayersToBackups();
    void restoreBackups();
    void zoomAt(TMouseButton Button, Integer X, Integer Y);
    void shapeThroughMask(const TRect& New, const TRect& Old, bool AsEllipse);
    void markModified();
    void fireChange();
    /** The run of the cells drawn now, made for the board and scale they are drawn at. */
    EditorRun& currentRun();
    void drawCellIn(EditorRun& Run, Integer Col, Integer Row);
    /** The event layer's grid in Count cells from the cell at (X, Y) rightwards. */
    void drawGridIn(Integer X, Integer Y, Integer Count);
    /** What a cell of the event map with Value shows in the cell at (X, Y). */
    void drawEventMarkIn(EditorRun& Run, Integer X, Integer Y, Integer Value);

    EditorRun* run_ = nullptr;
    /** Whether a scope of runs is open. */
    bool inRun_ = false;
};
