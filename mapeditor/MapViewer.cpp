/*
 * Draws the visible part of a map into an off-screen board and lets the paint box show that board,
 * so scrolling mostly shifts finished pixels instead of drawing cells again. OriginX and OriginY
 * hold the wanted position, DrawnOriginX and DrawnOriginY the position the front board shows;
 * ScrollView closes the gap between them at the next paint. MapOpened has to follow FormCreate and
 * the setting of Map and MapTree, since it builds the event marks, the layout and the panorama in
 * that order. Cell drawing passes through a CellRun, state gathered once and shared by the nested
 * calls of a drawing pass.
 */
#include "mapeditor/MapViewer.h"

#include "data/GR_ChipSet.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/MapEditUtils.h"
#include "data/StartPos.h"
#include "foundation/HelperUtilsForms.h"
#include "foundation/Routines.h"
#include "foundation/RuntimeData.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/WindowPaint.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

VCL_PUBLISH(TFormMapViewer, "MapViewer") {
    VCL_FIELD(MapFrame);
    VCL_FIELD(Background);
    VCL_FIELD(PaintBox);
    VCL_FIELD(DummyPaintBox);
    VCL_FIELD(AutoScrollTimer);
    VCL_FIELD(WheelMaster1);
    VCL_METHOD(FormCreate);
    VCL_METHOD(FormDestroy);
    VCL_METHOD(MapFrameResize);
    VCL_METHOD(MapFrameChange);
    VCL_METHOD(PaintBoxPaint);
    VCL_METHOD(BackgroundPaint);
    VCL_METHOD(AutoScrollTimerTimer);
    VCL_METHOD(PaintBoxMouseDown);
    VCL_METHOD(BackgroundMouseDown);
    VCL_METHOD(WheelMaster1Scrolled);
}

namespace {

/** The scale at which map-tree items keep their scroll positions. */
constexpr Integer storedScale = 32;
/** Pixels of a panorama picture per map cell. */
constexpr Integer panoramaCell = 16;

/**
 * Along one axis of Limit pixels, from [Low, High) the part a move of the view from Drawn to
 * Origin uncovered: the trailing edge when it moved forward, the leading one when it moved back.
 */
void uncoveredStrip(Integer Origin, Integer Drawn, Integer Limit, int& Low, int& High) {
    // With Limit 640 and the full range [0, 640), a move from 100 to 130 leaves [610, 640) and a
    // move from 100 to 70 leaves [0, 30). The caller has to rule out an unmoved axis: equal
    // positions would take the second branch and give an empty strip at the start.
    if (Origin > Drawn) {
        Low = High - (Origin - Drawn);
    } else {
        High = Drawn - Origin;
    }
    // A jump longer than the view gives a bound outside it, as 640 - 900 = -260; clamped, the
    // strip becomes the whole axis and everything is drawn anew.
    Low = std::clamp<Integer>(Low, 0, Limit);
    High = std::clamp<Integer>(High, 0, Limit);
}

} // namespace

// What stays the same from cell to cell during one drawing pass, looked up once. It holds pointers
// to the front board, the layers' cells and the event cells, so it must not outlive a board swap,
// a resize of the layers or a rebuild of the event map.
struct TFormMapViewer::CellRun {
    explicit CellRun(TFormMapViewer& viewer)
        : tiles(viewer.Map->ChipSetGraphic.get()),
          chips(viewer.Chips, tiles, viewer.FrontBoard, viewer.Scale, false),
          panorama(viewer.panoramaUnderCells()),
          canvasColor(static_cast<uint16_t>(viewer.FrontBoard->Bitmap()->surface().valueOf(
              ColorToRGB(viewer.FrontBoard->GetCanvas()->Brush()->Color())))) {
        // These helpers return nil when the array does not fit the map, so a non-nil pointer may
        // be indexed by column + row * map width for each cell inside the map.
        lower = viewer.layerCells(viewer.Map->LowerLayer);
        upper = viewer.layerCells(viewer.Map->UpperLayer);
        eventCells = viewer.eventCells();
    }
    // The state the graphic is left in, as drawing cell by cell through it leaves it.
    ~CellRun() { tiles->SetTransparent(true); }
    CellRun(const CellRun&) = delete;
    CellRun& operator=(const CellRun&) = delete;

    // Members are initialised in the order they are declared, and chips is built from tiles, so
    // tiles has to stay ahead of it.
    TVekChipSetGraphic* tiles;
    ChipCellCache::Painter chips;
    bool panorama;
    /** The colour the front board's canvas fills with, as a board pixel. */
    uint16_t canvasColor;
    /** The layers' cells, nil for a layer not of the map's size. */
    const Word* lower = nullptr;
    const Word* upper = nullptr;
    /** The event map's cells, nil while it is not built for this map. */
    const Word* eventCells = nullptr;
};

// Makes a CellRun for the viewer unless an outer scope already made one. Thus DrawCell can open a
// scope of its own: called alone it gets a fresh run, called from drawCells it shares the run of
// the whole pass.
class TFormMapViewer::CellRunScope {
public:
    explicit CellRunScope(TFormMapViewer& viewer) : viewer_(viewer) {
        if (viewer.run_ == nullptr) {
            run_ = std::make_unique<CellRun>(viewer);
            viewer.run_ = run_.get();
        }
    }
    ~CellRunScope() {
        // Only the scope that made the run clears the viewer's pointer. A nested scope leaves it,
        // as the outer pass still draws through it.
        if (run_) {
            viewer_.run_ = nullptr;
        }
    }
    CellRunScope(const CellRunScope&) = delete;
    CellRunScope& operator=(const CellRunScope&) = delete;

private:
    TFormMapViewer& viewer_;
    /** The run this scope made; the viewer points at it while it lives. */
    std::unique_ptr<CellRun> run_;
};

void TFormMapViewer::FormCreate(TObject* /*Sender*/) {
    // With no size the two boxes cover nothing until UpdateLayout places them over an actual map.
    PaintBox->SetBounds(PaintBox->Left(), PaintBox->Top(), 0, 0);
    DummyPaintBox->SetBounds(DummyPaintBox->Left(), DummyPaintBox->Top(), 0, 0);
    FrontBoard = new TLumeoBoard();
    BackBoard = new TLumeoBoard();
    PanoramaSheet = new TLumeoSheet();
    PanoramaSheet->AutoSize = true;
    EventMap = new TVekEventMap();
    ResetView();
}

// The form owns these four objects. ScrollView may have swapped the boards any number of times,
// which does not matter here since both are deleted.
void TFormMapViewer::FormDestroy(TObject* /*Sender*/) {
    delete FrontBoard;
    FrontBoard = nullptr;
    delete BackBoard;
    BackBoard = nullptr;
    delete PanoramaSheet;
    PanoramaSheet = nullptr;
    delete EventMap;
    EventMap = nullptr;
}

// Equal wanted and drawn origins leave ScrollView nothing to shift, and LayoutDone at 0 makes
// MapFrameChange ignore the scroll bars until UpdateLayout has run for a map.
void TFormMapViewer::ResetView() {
    Scale = storedScale;
    OriginX = 0;
    OriginY = 0;
    DrawnOriginX = 0;
    DrawnOriginY = 0;
    LayoutDone = 0;
}

void TFormMapViewer::MapOpened() {
    if (Map == nullptr || MapTree == nullptr) {
        return;
    }
    OriginX = 0;
    OriginY = 0;
    // The marks have to exist before UpdateLayout, which already draws cells; eventCells also
    // compares the event map's Map with the open one.
    EventMap->Build(MapTree, Map);
    if (MapTree->Count() > 0) {
        if (KeepScrollPosition != 0) {
            OriginX = MapFrame->HorzScrollBar()->Position();
            OriginY = MapFrame->VertScrollBar()->Position();
        } else if (const TVekMapTreeItem* item = MapTree->GetCurrentMap()) {
            const Integer h = MapFrame->ClientWidth() / 2;
            const Integer v = MapFrame->ClientHeight() / 2;
            // The stored position is for the scale 32, and it is the centre of the view that is
            // carried over to the current scale. In a frame 640 wide, ScrollX 320 at scale 64
            // gives (320 + 320) * 64 / 32 - 320 = 960. Results outside the map are clamped in
            // UpdateLayout.
            OriginX = (h + item->ScrollX) * Scale / storedScale - h;
            OriginY = (v + item->ScrollY) * Scale / storedScale - v;
        }
    }
    UpdateLayout();
    loadPanorama();
    // UpdateLayout drew the cells before this map's panorama was loaded, so they are drawn again
    // now that panoramaUnderCells can judge the new picture.
    RedrawView();
    PaintBox->Invalidate();
}

// Loads the picture whether or not the map has its panorama enabled; panoramaUnderCells decides at
// drawing time if it is used.
void TFormMapViewer::loadPanorama() {
    // A picture that is missing or unreadable leaves no panorama, unreported.
    PanoramaSheet->FreePixels();
    String fileName;
    FindMaterialFile(Map->PanoramaName, "Panorama", PictureExtensions, fileName);
    PanoramaSheet->LoadFromFile(fileName, false);
}

// The map's width in pixels, but no more than the frame shows: 20 columns at scale 32 give 640 in
// a frame of 800 and 500 in a frame of 500. UpdateLayout centres the smaller view by the rest,
// here (800 - 640) / 2 = 80.
Integer TFormMapViewer::ViewWidth() const {
    if (Map == nullptr) {
        return 0;
    }
    return std::clamp<Integer>(Map->Width * Scale, 0, MapFrame->ClientWidth());
}

Integer TFormMapViewer::ViewHeight() const {
    if (Map == nullptr) {
        return 0;
    }
    return std::clamp<Integer>(Map->Height * Scale, 0, MapFrame->ClientHeight());
}

// Fits boards, origin, scroll bars and paint boxes to the map, the scale and the frame. The boards
// must be large enough before RedrawView fills them, and the origin must be clamped before it
// decides which cells are visible.
void TFormMapViewer::UpdateLayout() {
    if (Map == nullptr) {
        return;
    }
    const Integer viewWidth = ViewWidth();
    const Integer viewHeight = ViewHeight();
    const Integer left = (MapFrame->ClientWidth() - viewWidth) / 2;
    const Integer top = (MapFrame->ClientHeight() - viewHeight) / 2;
    if (viewWidth > FrontBoard->GetWidth() || viewHeight > FrontBoard->GetHeight()) {
        // The boards only grow.
        const int width = std::max(viewWidth, FrontBoard->GetWidth());
        const int height = std::max(viewHeight, FrontBoard->GetHeight());
        FrontBoard->SetSize(width, height);
        BackBoard->SetSize(width, height);
    }
    // The view is never wider than the map in pixels, so the upper bound is at least 0; a map that
    // fits entirely gets the origin 0.
    OriginX = std::clamp<Integer>(OriginX, 0, Map->Width * Scale - viewWidth);
    OriginY = std::clamp<Integer>(OriginY, 0, Map->Height * Scale - viewHeight);
    RedrawView();

    // While this is 0, MapFrameChange returns at once. Otherwise the changes made to the bars here
    // could be taken for scrolling by the user and overwrite the origin and the map item's stored
    // position.
    LayoutDone = 0;
    MapFrame->HorzScrollBar()->SetRange(Map->Width * Scale);
    MapFrame->VertScrollBar()->SetRange(Map->Height * Scale);
    // The ranges come first because a position is limited by its bar's range.
    MapFrame->HorzScrollBar()->SetPosition(OriginX);
    MapFrame->VertScrollBar()->SetPosition(OriginY);
    LayoutDone = 1;

    PaintBox->SetBounds(left, top, viewWidth, viewHeight);
    DummyPaintBox->SetBounds(left, top, viewWidth, viewHeight);
}

// NewScale must be positive, as cell positions are found by dividing by it. The new origin comes
// from the stored position, not from the current origin, so clamping at a small scale loses
// nothing: in a frame 640 wide, ScrollX 100 gives 8 * 420 / 32 - 320 = -215 at scale 8, clamped to
// 0, yet returning to 32 gives 100 again.
void TFormMapViewer::SetScale(Integer NewScale) {
    if (NewScale == Scale) {
        return;
    }
    const Integer h = MapFrame->ClientWidth() / 2;
    const Integer v = MapFrame->ClientHeight() / 2;
    Integer storedX = 0;
    Integer storedY = 0;
    if (MapTree != nullptr) {
        if (const TVekMapTreeItem* item = MapTree->GetCurrentMap()) {
            storedX = item->ScrollX;
            storedY = item->ScrollY;
        }
    }
    OriginX = NewScale * (storedX + h) / storedScale - h;
    OriginY = NewScale * (v + storedY) / storedScale - v;
    Scale = NewScale;
    UpdateLayout();
    PaintBox->Invalidate();
    if (OnScaleChange) {
        OnScaleChange(this);
    }
}

// The page sizes are kept equal to the frame's client size; AutoScrollTimerTimer relies on them to
// find the right and bottom edges.
void TFormMapViewer::MapFrameResize(TObject* /*Sender*/) {
    MapFrame->VertScrollBar()->SetPageSize(MapFrame->ClientHeight());
    MapFrame->HorzScrollBar()->SetPageSize(MapFrame->ClientWidth());
    UpdateLayout();
}

void TFormMapViewer::MapFrameChange(TObject* /*Sender*/) {
    if (LayoutDone == 0) {
        return;
    }
    const Integer x = MapFrame->HorzScrollBar()->Position();
    const Integer y = MapFrame->VertScrollBar()->Position();
    if (MapTree != nullptr && MapTree->Count() > 0) {
        // This has to happen before OriginX and OriginY take the new position, because at other
        // scales the distance moved is measured from them.
        if (TVekMapTreeItem* item = MapTree->GetCurrentMap()) {
            if (Scale == storedScale) {
                item->ScrollX = x;
                item->ScrollY = y;
            } else {
                // Only the distance moved is converted and added: 10 pixels at scale 16 become 20
                // stored ones. Storing the converted position itself would lose the part that
                // clamping took from the view.
                item->ScrollX += (x - OriginX) * storedScale / Scale;
                item->ScrollY += (y - OriginY) * storedScale / Scale;
            }
        }
    }
    if (x != OriginX || y != OriginY) {
        OriginX = x;
        OriginY = y;
        // Nothing is drawn here. Several moves before the next paint add up to one shift in
        // ScrollView.
        PaintBox->Invalidate();
        Background->Invalidate();
    }
}

void TFormMapViewer::PaintBoxPaint(TObject* /*Sender*/) {
    // The board must catch up with the origin before it is copied to the screen.
    ScrollView();
    FrontBoard->Draw(PaintBox->Canvas(), 0, 0);
    // Painting the background at once keeps the hatch in step with the map while scrolling.
    Background->Update();
}

void TFormMapViewer::BackgroundPaint(TObject* /*Sender*/) {
    // Under a paint box that covers it all, none of the hatch would show.
    const TRect box = PaintBox->BoundsRect();
    if (box.Left <= 0 && box.Top <= 0 && box.Right >= Background->ClientWidth() &&
        box.Bottom >= Background->ClientHeight()) {
        return;
    }
    FillHatchedBackground(Background->Canvas(), OriginX, OriginY);
}

// Brings the front board from the drawn origin to the wanted one by shifting what it holds and
// drawing only the uncovered strips. It works only while the board's content matches the drawn
// origin and the scale; after other changes RedrawView is needed.
void TFormMapViewer::ScrollView() {
    if (OriginX == DrawnOriginX && OriginY == DrawnOriginY) {
        return;
    }
    if (Map != nullptr) {
        Chips.follow(Map->ChipSetGraphic.get());
    }
    // The finished picture becomes the source and the other board the target, so the copy never
    // overlaps itself. Moving from 100 to 130 places the old picture at -30. A pointer to
    // FrontBoard taken before this line names the back board afterwards.
    std::swap(FrontBoard, BackBoard);
    FrontBoard->CopyBoardRect(DrawnOriginX - OriginX, DrawnOriginY - OriginY, BackBoard,
                              Rect(0, 0, BackBoard->GetWidth(), BackBoard->GetHeight()));

    // Only the strips the shifted picture left uncovered are drawn; an axis the view did not
    // move along uncovers nothing.
    const TRect client = MapFrame->ClientRect();
    if (OriginX != DrawnOriginX) {
        TRect strip = client;
        uncoveredStrip(OriginX, DrawnOriginX, client.Right, strip.Left, strip.Right);
        DrawCellsInPixels(strip);
    }
    // After a diagonal move both strips span the full other axis and share a corner. Its cells are
    // drawn twice, which gives the same picture since each drawing starts from an opaque base.
    if (OriginY != DrawnOriginY) {
        TRect strip = client;
        uncoveredStrip(OriginY, DrawnOriginY, client.Bottom, strip.Top, strip.Bottom);
        DrawCellsInPixels(strip);
    }
    DrawnOriginX = OriginX;
    DrawnOriginY = OriginY;
}

void TFormMapViewer::RedrawView() {
    if (Map != nullptr) {
        Chips.follow(Map->ChipSetGraphic.get());
    }
    // Every cell covers itself (a chip that does not is drawn over the canvas colour), so the
    // boards need no filling first.
    DrawCellsInPixels(MapFrame->ClientRect());
    // The board now matches the wanted origin, so the next paint shifts nothing.
    DrawnOriginX = OriginX;
    DrawnOriginY = OriginY;
}

void TFormMapViewer::DrawCellsInPixels(const TRect& PixelRect) {
    if (Map == nullptr) {
        return;
    }
    // Cells touched only in part are drawn whole. The last column and row are inclusive, so an
    // edge exactly on a cell boundary also takes in the next cell if the map has one: pixel 640 at
    // scale 32 and origin 0 gives column 20.
    const Integer firstColumn = (PixelRect.Left + OriginX) / Scale;
    const Integer lastColumn =
        std::min<Integer>((PixelRect.Right + OriginX) / Scale, Map->Width - 1);
    const Integer firstRow = (PixelRect.Top + OriginY) / Scale;
    const Integer lastRow =
        std::min<Integer>((PixelRect.Bottom + OriginY) / Scale, Map->Height - 1);
    const CellRunScope run(*this);
    drawCells(*run_, firstColumn, lastColumn, firstRow, lastRow);
}

// Draws the given cells as far as they are visible, into the board only; the screen follows with
// an invalidation. Right and Bottom of CellRect are inclusive here, whereas CellRectToPixels takes
// them as exclusive.
void TFormMapViewer::DrawCellRange(const TRect& CellRect) {
    if (Map == nullptr) {
        return;
    }
    const TRect client = MapFrame->ClientRect();
    const Integer firstColumn = std::max<Integer>((client.Left + OriginX) / Scale, 0);
    const Integer lastColumn = std::min<Integer>((client.Right + OriginX) / Scale, Map->Width - 1);
    const Integer firstRow = std::max<Integer>((client.Top + OriginY) / Scale, 0);
    const Integer lastRow = std::min<Integer>((client.Bottom + OriginY) / Scale, Map->Height - 1);
    // std::clamp needs its lower bound not to exceed the upper, so a view without cells has to
    // leave before the clamping.
    if (firstColumn > lastColumn || firstRow > lastRow) {
        return;
    }
    // A range wholly outside the view shrinks to the nearest edge: with columns 5 to 24 visible,
    // 30 to 32 becomes 24 to 24, which is merely drawn again.
    const Integer left = std::clamp(CellRect.Left, firstColumn, lastColumn);
    const Integer right = std::clamp(CellRect.Right, firstColumn, lastColumn);
    const Integer top = std::clamp(CellRect.Top, firstRow, lastRow);
    const Integer bottom = std::clamp(CellRect.Bottom, firstRow, lastRow);
    const CellRunScope run(*this);
    drawCells(*run_, left, right, top, bottom);
}

// The picture lies under the cells only when it does not loop and covers the map exactly at 16
// pixels per cell, so a map of 20 by 15 needs 320 by 240. In other cases the canvas colour is the
// base.
bool TFormMapViewer::panoramaUnderCells() const {
    return Map->PanoramaEnabled != 0 && PanoramaSheet->Width() == Map->Width * panoramaCell &&
           PanoramaSheet->Height() == Map->Height * panoramaCell &&
           Map->PanoramaHorizontalLoop == 0 && Map->PanoramaVerticalLoop == 0;
}

namespace {

// Negative sizes count as 0, and the product is taken in size_t so that it is not limited to the
// range of Integer.
size_t cellCount(const TVekMap& map) {
    return size_t(std::max<Integer>(map.Width, 0)) * size_t(std::max<Integer>(map.Height, 0));
}

} // namespace

// Both the width and the number of cells are compared: an equal count with another width would put
// the rows in the wrong places. On nil, drawCellIn asks the layer's GetChip instead.
const Word* TFormMapViewer::layerCells(const TVekMapLayer& Layer) const {
    return Layer.Width == Map->Width && Layer.Chips.size() == cellCount(*Map) ? Layer.Chips.data()
                                                                              : nullptr;
}

const Word* TFormMapViewer::eventCells() const {
    return EventMap->Map == Map && EventMap->Cells.size() == cellCount(*Map)
               ? EventMap->Cells.data()
               : nullptr;
}

void TFormMapViewer::DrawCell(Integer Col, Integer Row) {
    // This is the bounds check for the slow path of drawCells too; drawCellIn indexes the arrays
    // without one.
    if (Map == nullptr || Col < 0 || Row < 0 || Col >= Map->Width || Row >= Map->Height) {
        return;
    }
    const CellRunScope run(*this);
    drawCellIn(*run_, Col, Row);
}

// Draws from the bottom up: panorama, lower chip, upper chip, mark. In a map 20 wide, column 3 of
// row 2 is cell 3 + 2 * 20 = 43; at scale 32 and OriginX 10 it starts at pixel 86.
void TFormMapViewer::drawCellIn(CellRun& Run, Integer Col, Integer Row) {
    const Integer x = Col * Scale - OriginX;
    const Integer y = Row * Scale - OriginY;
    const size_t cell = size_t(Col) + size_t(Row) * size_t(Map->Width);
    if (Run.panorama) {
        FrontBoard->StretchDrawSheet(
            Bounds(x, y, Scale, Scale), PanoramaSheet,
            Bounds(Col * panoramaCell, Row * panoramaCell, panoramaCell, panoramaCell));
    }
    // Over the panorama the lower layer is transparent; without it, what a chip leaves
    // undrawn shows the board's canvas colour.
    const Integer lower =
        Run.lower != nullptr ? Run.lower[cell] : Map->LowerLayer.GetChip(Col, Row);
    Run.chips.drawChip(x, y, lower, Run.panorama,
                       Run.panorama ? std::nullopt : std::optional<uint16_t>(Run.canvasColor));
    const Integer upper =
        Run.upper != nullptr ? Run.upper[cell] : Map->UpperLayer.GetChip(Col, Row);
    Run.chips.drawChip(x, y, upper, true);
    drawMarkIn(Run, x, y, cell);
}

inline void TFormMapViewer::drawMarkIn(CellRun& Run, Integer X, Integer Y, size_t Cell) {
    // The event map is built by MapOpened; a view drawn before it shows no marks.
    if (Run.eventCells != nullptr) {
        const Integer value = Run.eventCells[Cell];
        // The start positions are tested before the general case, so they get their own marks.
        // Their values have to run in the same order as the marks, since the distance from
        // PartyStart picks the mark; 0 and negative values draw nothing.
        if (value >= TVekEventMap::PartyStart && value <= TVekEventMap::AirshipStart) {
            Run.chips.drawDimmedMark(EventMap->Marks.get(), X, Y, value - TVekEventMap::PartyStart);
        } else if (value > 0) {
            Run.chips.drawDimmedMark(EventMap->Marks.get(), X, Y, TStartPosMark::MarkEvent);
        }
    }
}

// The caller must hold a CellRunScope, because drawRows reads run_ and DrawCell then shares it.
// Whole rows are drawn when both layers can be read directly and no panorama lies beneath;
// otherwise, or when drawRows declines, each cell goes through DrawCell.
void TFormMapViewer::drawCells(CellRun& Run, Integer FirstColumn, Integer LastColumn,
                               Integer FirstRow, Integer LastRow) {
    if (!Run.panorama && Run.lower != nullptr && Run.upper != nullptr) {
        // Cells outside the map are never drawn.
        const Integer left = std::max<Integer>(FirstColumn, 0);
        const Integer right = std::min<Integer>(LastColumn, Map->Width - 1);
        const Integer top = std::max<Integer>(FirstRow, 0);
        const Integer bottom = std::min<Integer>(LastRow, Map->Height - 1);
        if (drawRows(left, right, top, bottom)) {
            return;
        }
    }
    for (Integer row = FirstRow; row <= LastRow; ++row) {
        for (Integer column = FirstColumn; column <= LastColumn; ++column) {
            DrawCell(column, row);
        }
    }
}

bool TFormMapViewer::drawRows(Integer FirstColumn, Integer LastColumn, Integer FirstRow,
                              Integer LastRow) {
    // A derived form's DrawCell draws each cell itself. The viewer's own is the same for every
    // cell, so its rows are drawn in one loop for the cell size, without a call per cell.
    if (typeid(*this) != typeid(TFormMapViewer)) {
        return false;
    }
    // Each cell gets its lower chip, its upper chip and its mark in that order, as DrawCell
    // draws them.
    CellRun& run = *run_;
    // The callback gets a stretch of Count neighbouring cells, the first at index Cell and pixel
    // X, and walks it one Scale at a time. Cells holding 0 are skipped before the call, as they
    // have no mark.
    return drawChipRows(run.chips, run.chips, run.lower, run.upper, run.canvasColor, FirstColumn,
                        LastColumn, FirstRow, LastRow,
                        [&](Integer /*Row*/, Integer X, Integer Y, size_t Cell, int Count) {
                            if (run.eventCells == nullptr) {
                                return;
                            }
                            for (int i = 0; i < Count; ++i) {
                                if (run.eventCells[Cell + size_t(i)] != 0) {
                                    drawMarkIn(run, X + i * Scale, Y, Cell + size_t(i));
                                }
                            }
                        });
}

Integer TFormMapViewer::mapWidth() const {
    return Map->Width;
}

// Right and Bottom are exclusive: at scale 32 and origin 0, columns 2 to 4 become pixels 64 to
// 128, two cells wide. Nothing is cut to the view.
void TFormMapViewer::CellRectToPixels(const TRect& CellRect, TRect& PixelRect) const {
    PixelRect.Left = CellRect.Left * Scale - OriginX;
    PixelRect.Top = CellRect.Top * Scale - OriginY;
    PixelRect.Right = PixelRect.Left + (CellRect.Right - CellRect.Left) * Scale;
    PixelRect.Bottom = PixelRect.Top + (CellRect.Bottom - CellRect.Top) * Scale;
}

void TFormMapViewer::InvalidateCells(const TRect& CellRect, Integer DX, Integer DY) {
    TRect pixels;
    CellRectToPixels(
        Rect(CellRect.Left + DX, CellRect.Top + DY, CellRect.Right + DX, CellRect.Bottom + DY),
        pixels);
    // Only a paint is requested, and PaintBoxPaint copies the board as it is, so changed cells
    // have to be drawn into the board as well. The false leaves out erasing, which could flicker.
    InvalidateRect(PaintBox->Handle(), &pixels, false);
}

// On a looping map, a rectangle that sticks out over an edge also touches the cells at the
// opposite edge. In a map 20 wide, columns -1 to 2 are invalidated again as 19 to 22; the part
// beyond the map does no harm.
void TFormMapViewer::InvalidateCellsWrapped(const TRect& CellRect) {
    InvalidateCells(CellRect, 0, 0);
    if (Map == nullptr) {
        return;
    }
    const Integer width = Map->Width;
    const Integer height = Map->Height;
    const bool left = CellRect.Left < 0;
    const bool right = CellRect.Right > width;
    const bool top = CellRect.Top < 0;
    const bool bottom = CellRect.Bottom > height;
    const bool horizontal = Map->LoopsHorizontally();
    const bool vertical = Map->LoopsVertically();
    if (horizontal) {
        if (left) {
            InvalidateCells(CellRect, width, 0);
        }
        if (right) {
            InvalidateCells(CellRect, -width, 0);
        }
    }
    if (vertical) {
        if (top) {
            InvalidateCells(CellRect, 0, height);
        }
        if (bottom) {
            InvalidateCells(CellRect, 0, -height);
        }
    }
    // A rectangle over a corner reappears at the diagonally opposite one, which neither single
    // shift reaches. This needs both directions to loop.
    if (horizontal && vertical) {
        if (left && top) {
            InvalidateCells(CellRect, width, height);
        }
        if (left && bottom) {
            InvalidateCells(CellRect, width, -height);
        }
        if (right && top) {
            InvalidateCells(CellRect, -width, height);
        }
        if (right && bottom) {
            InvalidateCells(CellRect, -width, -height);
        }
    }
}

void TFormMapViewer::PixelToCell(Integer X, Integer Y, TPoint& Cell) const {
    // Integer division rounds toward zero, so a plain division would give cell 0 for pixels just
    // before the map. Adding one Scale and taking 1 off gives -1 there: at scale 32, position -1
    // yields 31 / 32 - 1 = -1 and position 0 yields 0.
    Cell.X = (X + OriginX + Scale) / Scale - 1;
    Cell.Y = (Y + OriginY + Scale) / Scale - 1;
}

void TFormMapViewer::PixelToCorner(Integer X, Integer Y, TPoint& Corner) const {
    // Half a cell is added to round to the nearest grid corner: at scale 32, position 15 belongs
    // to corner 0 and position 16 to corner 1.
    Corner.X = (X + OriginX + Scale / 2) / Scale;
    Corner.Y = (Y + OriginY + Scale / 2) / Scale;
}

void TFormMapViewer::AutoScrollTimerTimer(TObject* /*Sender*/) {
    RefreshCursor();
    // The cursor is read from the mouse itself, not from a move event, so the timer sees it even
    // while it rests near an edge.
    const TPoint p = PaintBox->ScreenToClient(Mouse->CursorPos());
    // The argument is positive within 16 pixels of the left edge and beyond it: 12 at p.X = 4. The
    // minus sign turns the step toward the start of the map.
    const Integer towardsX = -2 * HalveAndClamp(16 - p.X);
    const Integer towardsY = -2 * HalveAndClamp(16 - p.Y);
    if (towardsX != 0 || towardsY != 0) {
        MapFrame->ScrollBy(towardsX, towardsY);
    }
    // The same for the far edges, counted from the page size: at p.X = 630 with a page of 640 the
    // argument is 6. The position taken before the first ScrollBy is still used.
    const Integer awayX = 2 * HalveAndClamp(p.X - MapFrame->HorzScrollBar()->PageSize() + 16);
    const Integer awayY = 2 * HalveAndClamp(p.Y - MapFrame->VertScrollBar()->PageSize() + 16);
    if (awayX != 0 || awayY != 0) {
        MapFrame->ScrollBy(awayX, awayY);
    }
}

void TFormMapViewer::PaintBoxMouseDown(TObject* /*Sender*/, TMouseButton Button,
                                       TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    if (Button == mbMiddle) {
        WheelMaster1->StartScroll(MapFrame);
    }
}

// The same start as in PaintBoxMouseDown, for the part of the frame the map does not cover.
void TFormMapViewer::BackgroundMouseDown(TObject* /*Sender*/, TMouseButton Button,
                                         TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    if (Button == mbMiddle) {
        WheelMaster1->StartScroll(MapFrame);
    }
}

void TFormMapViewer::WheelMaster1Scrolled(TObject* /*Sender*/) {
    MapFrame->SetFocus();
}
