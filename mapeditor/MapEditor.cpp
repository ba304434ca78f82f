// The map editor's state, modes and tools, its drawing of cells and frames, the mouse on
// the canvas and undo.

#include "mapeditor/MapEditor.h"

#include "data/BusyCursor.h"
#include "data/EditorMode.h"
#include "data/GR_ChipSet.h"
#include "data/LD_MapTree.h"
#include "data/StartPos.h"
#include "eventeditor/EventManager.h"
#include "foundation/HelperUtilsForms.h"
#include "foundation/Routines.h"
#include "media/HighColorDIB.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/widgets/Messages.h"
#include "vcl/widgets/MouseCapture.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/VirtualKeys.h"
#include "vcl/widgets/WindowPaint.h"

#include <algorithm>
#include <cstring>
#include <optional>

VCL_PUBLISH(TFormMapEditor, "MapEditor") {
    VCL_FIELD(PopupMenu1);
    VCL_FIELD(Menu_MapChips_Cut);
    VCL_FIELD(Menu_MapChips_Copy);
    VCL_FIELD(Menu_MapChips_Paste);
    VCL_FIELD(Menu_MapChips_Clear);
    VCL_FIELD(Menu_MapChips_SelectAll);
    VCL_FIELD(PopupMenu2);
    VCL_FIELD(Menu_Event_New);
    VCL_FIELD(Menu_Event_Edit);
    VCL_FIELD(Menu_Event_Cut);
    VCL_FIELD(Menu_Event_Copy);
    VCL_FIELD(Menu_Event_Paste);
    VCL_FIELD(Menu_Event_Delete);
    VCL_FIELD(Menu_Event_MoveEvent);
    VCL_FIELD(Menu_SetPartyPosition);
    VCL_FIELD(Menu_SetShipPosition);
    VCL_FIELD(SelectArea);
    VCL_FIELD(TriggerTimer);
    VCL_FIELD(AnimateSelectionTimer);
    VCL_METHOD(FormCreate);
    VCL_METHOD(FormDestroy);
    VCL_METHOD(PaintBoxMouseDown);
    VCL_METHOD(PaintBoxMouseMove);
    VCL_METHOD(PaintBoxDblClick);
    VCL_METHOD(PaintBoxRightDblClick);
    VCL_METHOD(PaintBoxPaint);
    VCL_METHOD(DummyPaintBoxMouseDown);
    VCL_METHOD(DummyPaintBoxMouseMove);
    VCL_METHOD(DummyPaintBoxMouseUp);
    VCL_METHOD(TriggerTimerTimer);
    VCL_METHOD(AnimateSelectionTimerTimer);
    VCL_METHOD(SelectAreaMouseDown);
    VCL_METHOD(SelectAreaMouseMove);
    VCL_METHOD(SelectAreaMouseUp);
    VCL_METHOD(PopupMenu1Popup);
    VCL_METHOD(PopupMenu2Popup);
    VCL_METHOD(Menu_MapChips_CutClick);
    VCL_METHOD(Menu_MapChips_CopyClick);
    VCL_METHOD(Menu_MapChips_PasteClick);
    VCL_METHOD(Menu_MapChips_ClearClick);
    VCL_METHOD(Menu_MapChips_SelectAllClick);
    VCL_METHOD(Menu_Event_EditClick);
    VCL_METHOD(Menu_Event_CutClick);
    VCL_METHOD(Menu_Event_CopyClick);
    VCL_METHOD(Menu_Event_PasteClick);
    VCL_METHOD(Menu_Event_DeleteClick);
    VCL_METHOD(Menu_Event_MoveEventClick);
    VCL_METHOD(Menu_SetPartyPositionClick);
    VCL_METHOD(Menu_SetShipPositionClick);
    // Both handlers also pass their message to the record of TFormMapViewer, CMMouseLeave before
    // its own work and CMChildKey after it.
    VCL_MESSAGE(CM_CHILDKEY, CMChildKey);
    VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave);
}

namespace {

/** Pixels of a panorama picture per map cell. */
constexpr Integer panoramaCell = 16;
/** The opacity of the dimmed picture for the lower and for the upper layer. */
constexpr int dimmedLowerOpacity = 255;
// Below full opacity, so that the lower chips being edited show through the upper ones.
constexpr int dimmedUpperOpacity = 160;
/** The main window's custom cursors of the tools, by tool number. */
constexpr TCursor toolCursors[] = {1, 2, 4, 8, 9, 3};
/** The cursor of a pick. */
constexpr TCursor pickCursor = 6;

// The colour of the cursor frame; a mode without a case of its own gets black.
TColor modeColor(Byte Mode) {
    switch (Mode) {
    case 0:
        return TColor(RGB(128, 255, 128));
    case 1:
        return TColor(RGB(128, 192, 255));
    case 2:
        return TColor(RGB(255, 255, 128));
    default:
        return TColor(RGB(0, 0, 0));
    }
}

// A range test, so the tools that draw must stay numbered without a gap from ToolPen to ToolFill.
// The answer decides on dimming, on the cursor frame in the chip modes and on the undo step after
// a stroke.
bool isDrawingTool(Byte Tool) {
    return Tool >= TFormMapEditor::ToolPen && Tool <= TFormMapEditor::ToolFill;
}

// Rect(-1, -1, -1, -1), the mark of a hidden cursor, counts as empty here.
bool isEmptyRect(const TRect& R) {
    return R.Right <= R.Left || R.Bottom <= R.Top;
}

} // namespace

/**
 * The painters of one run of cells: the lower and upper chips dimmed as the mode and tool ask,
 * on the board the run began on, at the scale it began at.
 */
struct TFormMapEditor::EditorRun {
    // The initialisers run in the order in which the members are declared, and they depend on it:
    // the dim flags come first, then the opacity chosen from them, and only then the painter that
    // is built on the tiles.
    explicit EditorRun(TFormMapEditor& editor)
        : tiles(editor.Map->ChipSetGraphic.get()), board(editor.FrontBoard), scale(editor.Scale),
          dimLower(editor.EditMode == ModeUpper && isDrawingTool(editor.Tool)),
          dimUpper(editor.EditMode == ModeLower && isDrawingTool(editor.Tool)),
          savedOpacity(dimmedOpacity(tiles, dimUpper ? dimmedUpperOpacity : dimmedLowerOpacity)),
          lower(editor.Chips, tiles, board, scale, dimLower),
          panorama(editor.panoramaUnderCells()),
          canvasColor(static_cast<uint16_t>(board->Bitmap()->surface().valueOf(
              ColorToRGB(board->GetCanvas()->Brush()->Color())))) {
        // Two painters of one variant would each keep its arrays while the other grows them:
        // the layers share one unless their chips come from different pictures.
        const bool canDim = InEditorMode() && tiles->DimmedPicture() != nullptr;
        // EditMode cannot be both layers, so at most one flag is true; they differ just when a
        // drawing tool is used on one of the two layers.
        if (canDim && dimUpper != dimLower) {
            upperOwn.emplace(editor.Chips, tiles, board, scale, dimUpper);
        }
    }
    // Leaves the tiles transparent and gives the dimmed picture back the opacity the constructor
    // took from it. The picture belongs to the chip set and outlives the run, so it would
    // otherwise keep 255 or 160.
    ~EditorRun() {
        tiles->SetTransparent(true);
        if (TLumeoSheet* dimmed = tiles->DimmedPicture()) {
            dimmed->Opacity = savedOpacity;
        }
    }
    // A copy would write the saved opacity back a second time, perhaps in the middle of a later
    // run.
    EditorRun(const EditorRun&) = delete;
    EditorRun& operator=(const EditorRun&) = delete;

    /** Gives the dimmed picture the opacity; answers the one it had. */
    static int dimmedOpacity(TVekChipSetGraphic* tiles, int opacity) {
        TLumeoSheet* dimmed = tiles->DimmedPicture();
        // With no dimmed picture nothing is changed; the 255 is used only if the destructor finds
        // one after all.
        if (dimmed == nullptr) {
            return 255;
        }
        return std::exchange(dimmed->Opacity, opacity);
    }

    TVekChipSetGraphic* tiles;
    TLumeoBoard* board;
    Integer scale;
    bool dimLower;
    bool dimUpper;
    int savedOpacity;
    ChipCellCache::Painter lower;
    /** The upper layer's painter when it dims otherwise than the lower layer's. */
    std::optional<ChipCellCache::Painter> upperOwn;
    // Whether each cell first gets its piece of the panorama picture, decided once at the start of
    // the run.
    bool panorama;

    ChipCellCache::Painter& upper() { return upperOwn ? *upperOwn : lower; }
    uint16_t canvasColor;
    /** The layers' and the event map's cells as rows are drawn, nil where not of the map's
     *  size. */
    const Word* lowerCells = nullptr;
    const Word* upperCells = nullptr;
    const Word* eventCells = nullptr;
};

// Scopes nest. Only the one that found inRun_ unset ends the run, so a DrawCell called inside
// RedrawView or eraseCursorFrame shares the painters of the outer scope. The scope makes no run
// itself; currentRun does so at the first need.
TFormMapEditor::EditorRunScope::EditorRunScope(TFormMapEditor& editor)
    : editor_(editor), outermost_(!editor.inRun_) {
    editor.inRun_ = true;
}

TFormMapEditor::EditorRunScope::~EditorRunScope() {
    if (outermost_) {
        // run_ is still null if nothing was drawn within the scope, and deleting null does
        // nothing.
        delete editor_.run_;
        editor_.run_ = nullptr;
        editor_.inRun_ = false;
    }
}

void TFormMapEditor::FormCreate(TObject* Sender) {
    TFormMapViewer::FormCreate(Sender);
    Mask = new THighColorDIB();
    BackupLower = new TVekMapLayer();
    BackupUpper = new TVekMapLayer();
    FloatingLower = new TVekMapLayer();
    FloatingUpper = new TVekMapLayer();
    // An alias of one of the two backups, moved by SetEditMode. It owns nothing, so FormDestroy
    // only clears it.
    BackupOfMode = BackupLower;
    UndoManager = new TVekMapEditUndoManager();
    MapEventManager = new TVekEventManager(Owner());
    EventCommands = std::make_unique<TEventLayerCommands>(*MapEventManager, *this);
    ResetView();
}

void TFormMapEditor::FormDestroy(TObject* Sender) {
    delete Mask;
    Mask = nullptr;
    delete BackupLower;
    BackupLower = nullptr;
    delete BackupUpper;
    BackupUpper = nullptr;
    BackupOfMode = nullptr;
    delete FloatingLower;
    FloatingLower = nullptr;
    delete FloatingUpper;
    FloatingUpper = nullptr;
    delete UndoManager;
    UndoManager = nullptr;
    // EventCommands was built on a reference to the manager, so it goes before the manager does.
    EventCommands.reset();
    delete MapEventManager;
    MapEventManager = nullptr;
    TFormMapViewer::FormDestroy(Sender);
}

// Sets EditMode directly, without the redraw and the OnCursorMove of SetEditMode. A later
// SetEditMode to a real mode then differs from ModeNone and does the whole switch.
void TFormMapEditor::ResetView() {
    TFormMapViewer::ResetView();
    EditMode = ModeNone;
}

void TFormMapEditor::SetEditMode(Byte Mode) {
    if (Mode == EditMode) {
        return;
    }
    EditMode = Mode;
    // Every mode but ModeLower gets the upper backup.
    BackupOfMode = Mode == ModeLower ? BackupLower : BackupUpper;
    // The event mode starts without a cursor cell and without a chip selection, so nothing left
    // from the chip modes is framed on the event layer.
    if (Mode == ModeEvents) {
        CursorRect = Rect(-1, -1, -1, -1);
        CursorCell = Point(-1, -1);
        ClearSelection();
    } else {
        RefreshCursor();
    }
    if (OnCursorMove) {
        OnCursorMove(this);
    }
    RefreshView();
}

// Needs the full redraw because the tool takes part in the choice of the dimmed layer: going from
// ToolSelect to ToolPen in the lower mode dims the upper chips.
void TFormMapEditor::SetTool(Byte ATool) {
    ClearSelection();
    Tool = ATool;
    RefreshView();
}

TVekCurrentChip& TFormMapEditor::GetCurrentChip() {
    // A mode past the end of the array gets the last block instead of an index out of range.
    return CurrentChips[std::min<size_t>(EditMode, CurrentChips.size() - 1)];
}

void TFormMapEditor::CurrentChipChanged() {
    // The old hot spot may lie outside the new block, so the block hangs from the mouse by its top
    // left cell.
    HotSpot = Point(0, 0);
    if (SelectionLifted != 0) {
        LiftSelection();
    }
}

// Redraws the board at once but only marks the paint box as invalid; the screen follows at the
// next paint, or right away through UpdateCanvas.
void TFormMapEditor::RefreshView() {
    RedrawView();
    PaintBox->Invalidate();
}

void TFormMapEditor::UpdateCanvas() {
    PaintBox->Update();
}

void TFormMapEditor::RepaintNow() {
    Repaint();
}

bool TFormMapEditor::IsChipMode() const {
    return EditMode == ModeLower || EditMode == ModeUpper;
}

HWND TFormMapEditor::GetCanvasHandle() {
    return PaintBox->Handle();
}

void TFormMapEditor::markModified() {
    if (Map != nullptr) {
        Map->Modified = 1;
    }
}

void TFormMapEditor::fireChange() {
    if (OnChange) {
        OnChange(this);
    }
}

void TFormMapEditor::MapOpened() {
    ClearSelection();
    if (EventCommands) {
        // Told before the null check, so that the event commands also learn that there is no map
        // any more.
        EventCommands->MapOpened(MapTree, Map);
    }
    if (Map != nullptr) {
        // The backups, the undo manager and the mask must have the size of the map before a stroke
        // uses them. Without a map they keep their last size.
        BackupLower->Resize(Map->Width, Map->Height);
        BackupUpper->Resize(Map->Width, Map->Height);
        UndoManager->Resize(Map->Width, Map->Height);
        Mask->SetSize(Map->Width, Map->Height);
    }
    // Cleared before the base class opens the map, so that no frame from the previous map is drawn
    // on the new one.
    CursorRect = Rect(-1, -1, -1, -1);
    CursorCell = Point(-1, -1);
    TFormMapViewer::MapOpened();
    // Steps recorded for the previous map must not be undone on this one.
    UndoManager->Count = 0;
    fireChange();
    if (OnCursorMove) {
        OnCursorMove(this);
    }
}

// Drawing of cells and frames.

TFormMapEditor::EditorRun& TFormMapEditor::currentRun() {
    // A run is bound to the board and the scale it began with. If either changes while a scope is
    // open, its painters no longer fit and a new run is made.
    if (run_ == nullptr || run_->board != FrontBoard || run_->scale != Scale) {
        // The old run goes before the new one is made. Its destructor writes back the opacity it
        // had saved, which would otherwise overwrite the opacity the new run has just set.
        delete run_;
        run_ = nullptr;
        run_ = new EditorRun(*this);
    }
    return *run_;
}

void TFormMapEditor::DrawCell(Integer Col, Integer Row) {
    // Callers may pass cells beyond the map: a block 4 cells wide at column 18 of a map 20 wide
    // covers columns 18 to 21, and the last two are skipped here.
    if (Map == nullptr || Col < 0 || Row < 0 || Col >= Map->Width || Row >= Map->Height) {
        return;
    }
    const EditorRunScope scope(*this);
    drawCellIn(currentRun(), Col, Row);
}

// Paints from the bottom up: panorama, lower chip, upper chip, grid, mark. At Scale 32 and OriginX
// 40, column 5 lands at x = 5 * 32 - 40 = 120. drawRows has to give the same picture, so a change
// of the order here belongs there too.
void TFormMapEditor::drawCellIn(EditorRun& Run, Integer Col, Integer Row) {
    const Integer x = Col * Scale - OriginX;
    const Integer y = Row * Scale - OriginY;
    if (Run.panorama) {
        FrontBoard->StretchDrawSheet(
            Bounds(x, y, Scale, Scale), PanoramaSheet,
            Bounds(Col * panoramaCell, Row * panoramaCell, panoramaCell, panoramaCell));
    }
    // The canvas colour is handed over only when there is no panorama, as it would hide the
    // panorama just drawn under the chip.
    Run.lower.drawChip(x, y, Map->LowerLayer.GetChip(Col, Row), Run.panorama,
                       Run.panorama ? std::nullopt : std::optional<uint16_t>(Run.canvasColor));
    Run.upper().drawChip(x, y, Map->UpperLayer.GetChip(Col, Row), true);
    if (EditMode == ModeEvents) {
        drawGridIn(x, y, 1);
    }
    // While the event map still holds another map its cells do not belong here, so the value is 0
    // and no mark is drawn.
    drawEventMarkIn(Run, x, y, EventMap->Map == Map ? EventMap->GetCell(Col, Row) : 0);
}

void TFormMapEditor::drawGridIn(Integer X, Integer Y, Integer Count) {
    // The bottom row and rightmost column of each of Count cells from (X, Y) rightwards.
    const int width = FrontBoard->GetWidth();
    const int height = FrontBoard->GetHeight();
    // The lines are written straight into the board's memory, so they are clipped here by hand.
    // With X = -10, Scale 32 and Count 3 the bottom line runs from pixel 0 up to 86, and the right
    // edges fall on columns 21, 53 and 85.
    const int right = std::min(X + Count * Scale, width);
    const int bottom = Y + Scale - 1;
    const int left = std::max(X, 0);
    if (bottom >= 0 && bottom < height && left < right) {
        // Two bytes a pixel, and 0 is black.
        std::memset(FrontBoard->ScanLine(bottom) + size_t(left) * 2, 0, size_t(right - left) * 2);
    }
    for (int row = std::max(Y, 0); row < std::min(Y + Scale, height); ++row) {
        auto* pixels = reinterpret_cast<uint16_t*>(FrontBoard->ScanLine(row));
        for (Integer cell = 0; cell < Count; ++cell) {
            const int column = X + cell * Scale + Scale - 1;
            if (column >= 0 && column < width) {
                pixels[column] = 0;
            }
        }
    }
}

inline void TFormMapEditor::drawEventMarkIn(EditorRun& Run, Integer X, Integer Y, Integer Value) {
    // A cell of 0 or less has no event and gets no mark. The event mode draws the event map's own
    // cell; the other modes draw a dimmed mark. Values from PartyStart to AirshipStart choose
    // theirs by their distance from PartyStart, so those marks must keep the order of the values.
    // Other values share MarkEvent.
    if (Value <= 0) {
        return;
    }
    if (EditMode == ModeEvents) {
        EventMap->DrawCell(FrontBoard, X, Y, Scale, Value, false);
    } else if (Value >= TVekEventMap::PartyStart && Value <= TVekEventMap::AirshipStart) {
        Run.lower.drawDimmedMark(EventMap->Marks.get(), X, Y, Value - TVekEventMap::PartyStart);
    } else {
        Run.lower.drawDimmedMark(EventMap->Marks.get(), X, Y, TStartPosMark::MarkEvent);
    }
}

bool TFormMapEditor::drawRows(Integer FirstColumn, Integer LastColumn, Integer FirstRow,
                              Integer LastRow) {
    // Draws a block of whole rows in one go, where drawCellIn takes one cell. The answer is false,
    // with nothing drawn, when either layer's cells are not of the map's size.
    const EditorRunScope scope(*this);
    EditorRun& run = currentRun();
    // Taken now: the map or its events may have changed since the run began.
    run.lowerCells = layerCells(Map->LowerLayer);
    run.upperCells = layerCells(Map->UpperLayer);
    run.eventCells = eventCells();
    if (run.lowerCells == nullptr || run.upperCells == nullptr) {
        return false;
    }
    // Each cell gets what drawCellIn gives it, in its order: the lower chip, the upper chip,
    // the grid, the mark.
    return drawChipRows(run.lower, run.upper(), run.lowerCells, run.upperCells, run.canvasColor,
                        FirstColumn, LastColumn, FirstRow, LastRow,
                        [&](Integer Row, Integer X, Integer Y, size_t Cell, int Count) {
                            // The grid comes before the marks, so that a mark lies over the lines.
                            if (EditMode == ModeEvents) {
                                drawGridIn(X, Y, Count);
                            }
                            for (int i = 0; i < Count; ++i) {
                                // Without an event map of this map's size, as drawCellIn asks it.
                                const Integer value =
                                    run.eventCells != nullptr
                                        ? Integer(run.eventCells[Cell + size_t(i)])
                                    : EventMap->Map == Map ? EventMap->GetCell(FirstColumn + i, Row)
                                                           : 0;
                                drawEventMarkIn(run, X + i * Scale, Y, value);
                            }
                        });
}

void TFormMapEditor::RedrawView() {
    {
        // The inner block closes the scope before the frames are drawn. Unless an outer scope is
        // open, the run has then ended and the dimmed picture has its own opacity again.
        const EditorRunScope scope(*this);
        TFormMapViewer::RedrawView();
    }
    DrawMarchingSelection();
    drawAreaFrame();
    // In the chip modes the frame is left to the mouse handlers and ScrollView.
    if (EditMode == ModeEvents) {
        drawCursorFrame();
    }
}

void TFormMapEditor::ScrollView() {
    // The board already shows this origin, so there is nothing to move.
    if (OriginX == DrawnOriginX && OriginY == DrawnOriginY) {
        return;
    }
    {
        const EditorRunScope scope(*this);
        TFormMapViewer::ScrollView();
    }
    DrawMarchingSelection();
    drawAreaFrame();
    // Drawn after the base class has scrolled, because drawCursorFrame does nothing while the
    // drawn origin differs from the current one.
    drawCursorFrame();
}

// Frames the area of the tree's current item. An item with an empty AreaRect gets no frame, and an
// empty tree is turned away before it is asked for its current map.
void TFormMapEditor::drawAreaFrame() {
    if (MapTree == nullptr || Map == nullptr || MapTree->Count() == 0) {
        return;
    }
    const TVekMapTreeItem* item = MapTree->GetCurrentMap();
    if (item == nullptr || isEmptyRect(item->AreaRect)) {
        return;
    }
    TRect pixels;
    CellRectToPixels(item->AreaRect, pixels);
    DrawCursorFrame(FrontBoard->GetCanvas(), pixels);
    InvalidateCellsWrapped(item->AreaRect);
}

void TFormMapEditor::drawCursorFrame() {
    // While the board still shows an older origin, the frame would land on the wrong cells.
    if (Map == nullptr || isEmptyRect(CursorRect) || OriginX != DrawnOriginX ||
        OriginY != DrawnOriginY) {
        return;
    }
    // In the chip modes only the drawing tools have a cursor frame, and none is shown during wheel
    // scrolling.
    if (IsChipMode() && (WheelMaster1->IsScrolling() || !isDrawingTool(Tool))) {
        return;
    }
    TRect pixels;
    CellRectToPixels(CursorRect, pixels);
    // The grid lines at the left and top of a cell belong to its neighbours: a cell starting at x
    // = 64 has its left line at 63. One pixel more on these sides lets the frame cover them.
    if (EditMode == ModeEvents) {
        pixels.Left -= 1;
        pixels.Top -= 1;
    }
    DrawSelectionFrame(FrontBoard, modeColor(EditMode), pixels);
    InvalidateCellsWrapped(CursorRect);
    // The cursor frame may have painted over the area's frame, so that one is drawn again on top.
    drawAreaFrame();
}

// Takes the frame away by drawing the cells of CursorRect anew. It must be called before
// CursorRect moves, and its guards match those of drawCursorFrame, so that a frame which was not
// drawn costs no redraw.
void TFormMapEditor::eraseCursorFrame() {
    if (Map == nullptr || isEmptyRect(CursorRect) || OriginX != DrawnOriginX ||
        OriginY != DrawnOriginY) {
        return;
    }
    if (IsChipMode() && (WheelMaster1->IsScrolling() || !isDrawingTool(Tool))) {
        return;
    }
    {
        // One scope around both loops lets the DrawCell calls share a run; otherwise each cell
        // would build its own painters.
        const EditorRunScope scope(*this);
        for (Integer row = CursorRect.Top; row < CursorRect.Bottom; ++row) {
            for (Integer column = CursorRect.Left; column < CursorRect.Right; ++column) {
                DrawCell(column, row);
            }
        }
    }
    InvalidateCellsWrapped(CursorRect);
    drawAreaFrame();
}

// The cursor has the size of the current block, and at least one cell if the block is empty.
void TFormMapEditor::placeCursorAt(const TPoint& Cell) {
    const TVekCurrentChip& block = GetCurrentChip();
    CursorRect = Bounds(Cell.X, Cell.Y, std::max<Integer>(block.Width, 1),
                        std::max<Integer>(block.Height, 1));
}

void TFormMapEditor::HideCursorFrame() {
    // During a pick CursorRect is the picked area, which CommitMouseAction still has to read, and
    // in the event mode it marks the chosen cell. Neither may be lost when the mouse leaves.
    if (EditMode == ModeEvents || Picking != 0) {
        return;
    }
    eraseCursorFrame();
    CursorRect = Rect(-1, -1, -1, -1);
    CursorCell = Point(-1, -1);
    if (OnCursorMove) {
        OnCursorMove(this);
    }
}

void TFormMapEditor::CMMouseLeave(TCMControlNotice& Message) {
    dispatchFrom(TFormMapViewer::classRecord(), &Message);
    // Every child's leave reaches the form: the frame goes when the mouse has left the canvas,
    // not when it moves between the canvas's own boxes or while the canvas holds it.
    const TPoint mouse = PaintBox->ScreenToClient(Mouse->CursorPos());
    const bool overCanvas = mouse.X >= 0 && mouse.Y >= 0 && mouse.X < PaintBox->Width() &&
                            mouse.Y < PaintBox->Height();
    if (GetCapture() == nullptr && !overCanvas) {
        HideCursorFrame();
    }
}

void TFormMapEditor::PaintBoxPaint(TObject* Sender) {
    TFormMapViewer::PaintBoxPaint(Sender);
    DrawMarchingSelection();
    // The counterpart of the early return in DummyPaintBoxMouseMove, which drops a move while a
    // paint is pending.
    if (Stroking != 0) {
        RefreshCursor();
    }
}

// The mouse on the canvas.

void TFormMapEditor::PaintBoxMouseMove(TObject* /*Sender*/, TShiftState Shift, int X, int Y) {
    ShiftDown = Shift.Contains(ssShift) ? 1 : 0;
    CtrlDown = Shift.Contains(ssCtrl) ? 1 : 0;
    if (EditMode == ModeEvents) {
        PaintBox->SetCursor(crDefault);
        return;
    }
    PaintBox->SetCursor(toolCursors[std::min<size_t>(Tool, std::size(toolCursors) - 1)]);
    // The old frame is erased while CursorRect still holds its place; only then is the cursor
    // moved and drawn again.
    eraseCursorFrame();
    TPoint cell;
    PixelToCell(X, Y, cell);
    // The hot spot is the cell of the block that the mouse holds: with the mouse on cell (5, 5)
    // and a hot spot of (1, 0) the block starts at (4, 5).
    placeCursorAt(Point(cell.X - HotSpot.X, cell.Y - HotSpot.Y));
    CursorCell = cell;
    drawCursorFrame();
    if (OnCursorMove) {
        OnCursorMove(this);
    }
}

// Taken when a stroke starts. CommitMouseAction hands this state to the undo manager, and
// CancelMouseAction puts it back.
void TFormMapEditor::copyLayersToBackups() {
    BackupLower->Assign(&Map->LowerLayer);
    BackupUpper->Assign(&Map->UpperLayer);
}

void TFormMapEditor::restoreBackups() {
    Map->LowerLayer.Assign(BackupLower);
    Map->UpperLayer.Assign(BackupUpper);
}

// The left button steps through the scales 4, 8, 16 and 32 and the right button steps back. At
// either end the scale stays and nothing moves.
void TFormMapEditor::zoomAt(TMouseButton Button, Integer X, Integer Y) {
    Integer scale = Scale;
    if (Button == mbLeft) {
        scale = Scale == 4 ? 8 : Scale == 8 ? 16 : 32;
    } else if (Button == mbRight) {
        scale = Scale == 32 ? 16 : Scale == 16 ? 8 : 4;
    }
    if (scale == Scale) {
        return;
    }
    // The point under the mouse, in pixels at Scale 32. From 16 to 32 with X = 100 and the scroll
    // bar at 60, p is 160 * 32 / 16 = 320, and the new position is 320 - 100 = 220, plus any shift
    // of the paint box, so the point stays under the mouse.
    const Integer p = (X + MapFrame->HorzScrollBar()->Position()) * 32 / Scale;
    const Integer q = (Y + MapFrame->VertScrollBar()->Position()) * 32 / Scale;
    const Integer oldLeft = PaintBox->Left();
    const Integer oldTop = PaintBox->Top();
    SetScale(scale);
    MapFrame->HorzScrollBar()->SetPosition(p * Scale / 32 + (PaintBox->Left() - oldLeft) - X);
    MapFrame->VertScrollBar()->SetPosition(q * Scale / 32 + (PaintBox->Top() - oldTop) - Y);
}

void TFormMapEditor::PaintBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       int X, int Y) {
    if (Button == mbMiddle) {
        // Erased before the scrolling starts, since eraseCursorFrame does nothing in the chip
        // modes while the wheel scrolls.
        if (IsChipMode()) {
            eraseCursorFrame();
        }
        WheelMaster1->StartScroll(MapFrame);
        return;
    }
    TFormMapViewer::PaintBoxMouseDown(Sender, Button, Shift, X, Y);
    ShiftDown = Shift.Contains(ssShift) ? 1 : 0;
    CtrlDown = Shift.Contains(ssCtrl) ? 1 : 0;
    // Set by PaintBoxDblClick: the next press is swallowed, so that a double click does not begin
    // a second action.
    if (IgnoreNextClick != 0) {
        IgnoreNextClick = 0;
        CancelMouseAction();
        return;
    }
    // Another button is already held for an action in progress, so this press starts nothing.
    if (GetCaptureControl() != nullptr) {
        return;
    }
    MapFrame->SetFocus();
    if (Map == nullptr || EditMode == ModeNone) {
        return;
    }
    TPoint cell;
    PixelToCell(X, Y, cell);
    if (EditMode == ModeEvents) {
        eventMouseDown(Button, cell, Point(X, Y));
        return;
    }
    if (Tool == ToolZoom) {
        zoomAt(Button, X, Y);
        return;
    }
    // Brings CursorRect, CursorCell and the key flags to the place of the press, in case no move
    // came before it. StrokeStart and the first stamp are taken from them.
    PaintBoxMouseMove(Sender, Shift, X, Y);
    // From here on the moves and the release go to the DummyPaintBox handlers, also when the mouse
    // leaves the canvas.
    DummyPaintBox->SetMouseCapture(true);
    StrokeStart = Point(CursorRect.Left, CursorRect.Top);
    if (Button == mbLeft) {
        eraseCursorFrame();
        // Must come before the tool changes its first cell, or the undo step would already contain
        // part of the stroke.
        copyLayersToBackups();
        PenAnchor = Point(cell.X - HotSpot.X, cell.Y - HotSpot.Y);
        switch (Tool) {
        case ToolSelect:
            ClearSelection();
            PixelToCorner(X, Y, SelectionCorner);
            ShowSelectionFrame();
            drawAreaFrame();
            AutoScrollTimer->SetEnabled(true);
            break;
        case ToolPen:
            Stamp(CursorRect.Left, CursorRect.Top);
            break;
        case ToolRectangle:
        case ToolEllipse:
            // The shapes and the fill start from the cell under the mouse, not from the corner of
            // the block as the pen does.
            StrokeStart = cell;
            PenAt(cell.X, cell.Y);
            break;
        case ToolFill:
            StrokeStart = cell;
            FloodFillAt(cell);
            break;
        default:
            break;
        }
        Stroking = 1;
        drawCursorFrame();
    } else if (Button == mbRight) {
        if (Tool == ToolSelect) {
            ClearSelection();
            // The menu takes the mouse while it is open.
            DummyPaintBox->SetMouseCapture(false);
            const TPoint at = PaintBox->ClientToScreen(Point(X, Y));
            PopupMenu1->Popup(at.X, at.Y);
            return;
        }
        Picking = 1;
        // Kept for CancelMouseAction, because the pick gives the hot spot new values as it grows.
        SavedHotSpot = HotSpot;
        Screen->SetCursor(pickCursor);
        eraseCursorFrame();
        CursorRect = Bounds(cell.X, cell.Y, 1, 1);
        StrokeStart = cell;
        HotSpot = Point(0, 0);
        drawCursorFrame();
        // Until the timer has fired, moves do not widen the pick, so a short click takes a single
        // cell even if the hand trembles.
        TriggerTimer->SetEnabled(true);
    }
}

void TFormMapEditor::TriggerTimerTimer(TObject* /*Sender*/) {
    TriggerTimer->SetEnabled(false);
    RefreshCursor();
}

void TFormMapEditor::DummyPaintBoxMouseDown(TObject* /*Sender*/, TMouseButton Button,
                                            TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    // DummyPaintBox gets a press while it holds the mouse, so pressing a second button during an
    // action cancels it. The middle button is left out.
    if (Button != mbMiddle) {
        CancelMouseAction();
    }
}

void TFormMapEditor::DummyPaintBoxMouseMove(TObject* /*Sender*/, TShiftState Shift, int X, int Y) {
    ShiftDown = Shift.Contains(ssShift) ? 1 : 0;
    CtrlDown = Shift.Contains(ssCtrl) ? 1 : 0;
    if (Map == nullptr) {
        return;
    }
    TPoint cell;
    PixelToCell(X, Y, cell);
    if (EditMode == ModeEvents) {
        if (EventDragging != 0) {
            eventMouseMove(cell);
        }
        return;
    }
    if (Stroking != 0) {
        // The canvas repaints first; its paint refreshes the cursor, so the next move comes.
        if (GetUpdateRect(PaintBox->Handle(), nullptr, false)) {
            return;
        }
        eraseCursorFrame();
        // The cell the mouse was on at the last move, regained from the cursor: placeCursorAt had
        // been given that cell less the hot spot.
        TPoint p = Point(CursorRect.Left + HotSpot.X, CursorRect.Top + HotSpot.Y);
        TPoint q = cell;
        switch (Tool) {
        case ToolPen:
            // The pen works with the corner of the block, so the hot spot is taken off both ends.
            // Line gets the way from the last corner to the new one, since a fast mouse skips
            // cells between two moves.
            p = Point(p.X - HotSpot.X, p.Y - HotSpot.Y);
            q = Point(q.X - HotSpot.X, q.Y - HotSpot.Y);
            Line(p, q);
            drawAreaFrame();
            break;
        case ToolRectangle:
        case ToolEllipse: {
            TRect now;
            TRect before;
            RectFromPoints(StrokeStart, q, now);
            // The shape as it was at the last move, handed over with the new one because a shape
            // is drawn anew at every move.
            RectFromPoints(StrokeStart, p, before);
            if (Tool == ToolRectangle) {
                Rectangle(now, before);
            } else {
                Ellipse(now, before);
            }
            drawAreaFrame();
            // Keeps the rule that the cursor lies at the cell less the hot spot, on which p relies
            // at the next move.
            q = Point(q.X - HotSpot.X, q.Y - HotSpot.Y);
            break;
        }
        case ToolSelect:
            selectionDragMove(X, Y);
            break;
        default:
            break;
        }
        placeCursorAt(q);
        CursorCell = cell;
        if (Tool == ToolPen) {
            drawCursorFrame();
        }
    } else if (Picking != 0 && !TriggerTimer->Enabled() && IsChipMode()) {
        eraseCursorFrame();
        TPoint q = Point(std::clamp<Integer>(cell.X, 0, Map->Width - 1),
                         std::clamp<Integer>(cell.Y, 0, Map->Height - 1));
        q.X = std::clamp<Integer>(q.X, StrokeStart.X - 5, StrokeStart.X + 5);
        q.Y = std::clamp<Integer>(q.Y, StrokeStart.Y - 5, StrokeStart.Y + 5);
        RectFromPoints(StrokeStart, q, CursorRect);
        CursorCell = q;
        // The mouse keeps holding the cell it ended on: from (10, 10) to (12, 9) the hot spot is
        // (2, 0), the third column of the top row. Dragging left or up gives 0.
        HotSpot = Point(std::max<Integer>(0, q.X - StrokeStart.X),
                        std::max<Integer>(0, q.Y - StrokeStart.Y));
        drawCursorFrame();
    }
    if (OnCursorMove) {
        OnCursorMove(this);
    }
}

void TFormMapEditor::DummyPaintBoxMouseUp(TObject* /*Sender*/, TMouseButton /*Button*/,
                                          TShiftState Shift, int /*X*/, int /*Y*/) {
    // Read before the commit, because a pick from the lower layer depends on Shift.
    ShiftDown = Shift.Contains(ssShift) ? 1 : 0;
    CommitMouseAction();
}

void TFormMapEditor::EndMouseAction() {
    CommitMouseAction();
}

void TFormMapEditor::CommitMouseAction() {
    // The mouse and the cursor are given back first, so that they are free even if there is no
    // map.
    DummyPaintBox->SetMouseCapture(false);
    Screen->SetCursor(crDefault);
    if (Map == nullptr) {
        return;
    }
    if (EditMode == ModeEvents) {
        if (EventDragging != 0) {
            commitEventDrag();
        }
        return;
    }
    if (Stroking != 0) {
        Stroking = 0;
        if (isDrawingTool(Tool)) {
            // The backups hold both layers as they were before the stroke, which makes the whole
            // stroke one undo step.
            UndoManager->PushLayers(Map, BackupLower, BackupUpper);
            markModified();
        } else if (Tool == ToolSelect) {
            AutoScrollTimer->SetEnabled(false);
            LiftSelection();
        }
        fireChange();
    }
    if (Picking != 0) {
        Picking = 0;
        TVekCurrentChip& block = GetCurrentChip();
        block.Width = std::min<Integer>(CursorRect.Right - CursorRect.Left, TVekCurrentChip::MaxSide);
        block.Height =
            std::min<Integer>(CursorRect.Bottom - CursorRect.Top, TVekCurrentChip::MaxSide);
        for (Integer x = 0; x < block.Width; ++x) {
            for (Integer y = 0; y < block.Height; ++y) {
                const Integer column = CursorRect.Left + x;
                const Integer row = CursorRect.Top + y;
                Integer id = 0;
                if (EditMode == ModeLower) {
                    id = Map->LowerLayer.GetChip(column, row);
                    // Without Shift an ID below 5000 is replaced by the last one of its group, in
                    // groups of 1000 below 3000 and of 50 above: 2013 becomes 2049 and 3075
                    // becomes 3099. With Shift, the exact chip is taken.
                    if (ShiftDown == 0) {
                        if (id >= 0 && id < 3000) {
                            id = id / 1000 * 1000 + 49;
                        } else if (id >= 3000 && id < 5000) {
                            id = id / 50 * 50 + 49;
                        }
                    }
                } else {
                    id = Map->UpperLayer.GetChip(column, row);
                }
                // A negative ID is stored in the block as 0.
                block.SetChip(x, y, std::max<Integer>(id, 0));
            }
        }
        if (OnChipPicked) {
            OnChipPicked(this);
        }
    }
}

void TFormMapEditor::CancelMouseAction() {
    DummyPaintBox->SetMouseCapture(false);
    Screen->SetCursor(crDefault);
    if (Map == nullptr) {
        return;
    }
    if (EditMode == ModeEvents) {
        if (EventDragging != 0) {
            cancelEventDrag();
        }
        return;
    }
    if (Stroking != 0) {
        Stroking = 0;
        // The frame is erased before the layers are restored; RefreshView then shows the cells as
        // they were before the stroke.
        eraseCursorFrame();
        restoreBackups();
        RefreshView();
        if (Tool == ToolSelect) {
            ClearSelection();
            drawAreaFrame();
            AutoScrollTimer->SetEnabled(false);
        }
    }
    if (Picking != 0) {
        Picking = 0;
        // The picked area is erased before the cursor shrinks back to the current block, which a
        // cancelled pick has not changed. The hot spot returns with it.
        eraseCursorFrame();
        placeCursorAt(Point(CursorRect.Left, CursorRect.Top));
        HotSpot = SavedHotSpot;
    }
}

void TFormMapEditor::PaintBoxRightDblClick(TObject* /*Sender*/) {
    // With the zoom tool the right button zooms out, so two quick clicks must not switch the layer
    // as well.
    if (Tool == ToolZoom) {
        return;
    }
    if (EditMode == ModeLower) {
        SetEditMode(ModeUpper);
    } else if (EditMode == ModeUpper) {
        SetEditMode(ModeLower);
    }
    if (OnModeToggle) {
        OnModeToggle(this);
    }
}

void TFormMapEditor::PaintBoxDblClick(TObject* /*Sender*/) {
    // The zoom tool in the chip modes is left out, so that the second click of a quick pair zooms
    // once more.
    if (EditMode == ModeEvents || Tool != ToolZoom) {
        IgnoreNextClick = 1;
    }
    if (EditMode == ModeEvents) {
        // The menu's popup handler runs first, as it would if the menu were opened, so that the
        // item is clicked in the state it would have there.
        PopupMenu2Popup(PopupMenu2);
        Menu_Event_Edit->Click();
    }
}

void TFormMapEditor::Undo() {
    if (UndoManager->Count <= 0 || Map == nullptr) {
        return;
    }
    TEditorHourglass hourglass;
    UndoManager->Undo(Map);
    // The selection was made on the layers as they were before the step was undone, so it is
    // dropped before the redraw.
    ClearSelection();
    RefreshView();
    fireChange();
}

void TFormMapEditor::CMChildKey(TCMChildKey& Message) {
    const Word key = Message.CharCode;
    const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    // Undo comes before the split by mode, so Ctrl+Z works in every mode.
    if (ctrl && key == 'Z') {
        Undo();
    } else if (IsChipMode()) {
        handleChipKey(key, ctrl);
    } else if (EditMode == ModeEvents) {
        TPoint cell;
        // The event keys need a cursor cell to act on; without one they do nothing here.
        if (EventCursorCell(cell)) {
            // The four arrow keys have consecutive codes: left, up, right, down. Other keys go to
            // the event commands.
            if (key >= VK_LEFT && key <= VK_DOWN) {
                moveEventCursor(key);
            } else {
                EventCommands->HandleKey(key, ctrl ? TShiftState{ssCtrl} : TShiftState{},
                                         eventMenuItems());
            }
        }
    }
    // The base class gets the key in any case, also after it was used here.
    dispatchFrom(TFormMapViewer::classRecord(), &Message);
}
