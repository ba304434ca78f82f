/*
 * Holds a pen block of chip IDs, a three-step undo ring over two tile layers, and an index from
 * map cells to events and start positions with the drawing of their markers. Build turns a map
 * into a flat array of cell values, GetCell reads one back, and DrawCell turns such a value into a
 * picture from the marker strips or the event's own page. Build has to run before GetCell or an
 * event's graphic, since both use the map pointer it stores. The undo layers need Resize before
 * Push, because copies are clipped to what both layers hold.
 */
#include "data/MapEditUtils.h"

#include "data/GR_CharSet.h"
#include "data/GR_ChipSet.h"
#include "data/LD_MapTree.h"
#include "data/StartPos.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "vcl/core/Assert.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Colors.h"

#include <algorithm>
#include <cstdint>

// ---- TVekCurrentChip ----

VCL_PUBLISH(TVekCurrentChip, "MapEditUtils") {}

namespace {

// The limit is MaxSide, not the pen's Width and Height, so cells outside the used part can be read
// and written too.
void assertPenCell(Integer X, Integer Y) {
    Assert(X >= 0 && X < TVekCurrentChip::MaxSide && Y >= 0 && Y < TVekCurrentChip::MaxSide);
}

} // namespace

Word TVekCurrentChip::GetChip(Integer X, Integer Y) const {
    assertPenCell(X, Y);
    return Chips[size_t(X)][size_t(Y)];
}

void TVekCurrentChip::SetChip(Integer X, Integer Y, Integer ID) {
    assertPenCell(X, Y);
    // Only the low 16 bits of ID are kept.
    Chips[size_t(X)][size_t(Y)] = Word(ID);
}

// ---- TVekMapEditUndoManager ----

VCL_PUBLISH(TVekMapEditUndoManager, "MapEditUtils") {}

namespace {

/** Copies the cells of a Width x Height area that both layers hold. */
void copyCells(TVekMapLayer& target, const TVekMapLayer& source, Integer width, Integer height) {
    // Rows are copied one by one because the layers may differ in width: with 20 and 25 columns,
    // row 2 starts at 40 in one and at 50 in the other.
    const Integer columns = std::min({width, source.Width, target.Width});
    const Integer rows = std::min({height, source.Height, target.Height});
    for (Integer y = 0; y < rows && columns > 0; ++y) {
        std::copy_n(source.Chips.begin() + std::ptrdiff_t(y) * source.Width, columns,
                    target.Chips.begin() + std::ptrdiff_t(y) * target.Width);
    }
}

} // namespace

void TVekMapEditUndoManager::Resize(Integer Width, Integer Height) {
    for (TVekMapLayer& layer : Layers) {
        layer.Resize(Width, Height);
    }
}

void TVekMapEditUndoManager::Push(TVekMap* Map) {
    PushLayers(Map, &Map->LowerLayer, &Map->UpperLayer);
}

void TVekMapEditUndoManager::PushLayers(TVekMap* Map, const TVekMapLayer* Lower,
                                        const TVekMapLayer* Upper) {
    // At Position 2 the lower layer goes to slot 2 and the upper one to slot 5.
    copyCells(Layers[size_t(Position)], *Lower, Map->Width, Map->Height);
    copyCells(Layers[size_t(Position + StepCount)], *Upper, Map->Width, Map->Height);
    // Four pushes from an empty ring leave Position at 1 and Count at 3; the fourth has
    // overwritten the first step.
    Position = (Position + 1) % StepCount;
    Count = std::min(Count + 1, StepCount);
}

void TVekMapEditUndoManager::Undo(TVekMap* Map) {
    if (Count <= 0) {
        return;
    }
    // StepCount is added first so that the remainder never goes negative: from 0 this gives (0 + 3
    // - 1) % 3 = 2.
    Position = (Position + StepCount - 1) % StepCount;
    --Count;
    copyCells(Map->LowerLayer, Layers[size_t(Position)], Map->Width, Map->Height);
    copyCells(Map->UpperLayer, Layers[size_t(Position + StepCount)], Map->Width, Map->Height);
}

// ---- TVekEventMap ----

VCL_PUBLISH(TVekEventMap, "MapEditUtils") {}

TVekEventMap::TVekEventMap()
    : Marks(std::make_unique<TStartPosMark>()), Scratch(std::make_unique<TLumeoBoard>()) {
    Scratch->SetSize(16, 16);
}

// Defined here because the unique_ptr members need the complete types of the marks and the board
// to delete them.
TVekEventMap::~TVekEventMap() = default;

void TVekEventMap::Build(TVekMapTree* MapTree, TVekMap* Map) {
    this->MapTree = MapTree;
    this->Map = Map;
    // A negative size counts as 0; cast to size_t it would ask for an enormous array. The size is
    // kept beside Cells, so the bounds checks fit the array even if the map is resized before the
    // next Build.
    width_ = std::max<Integer>(Map->Width, 0);
    height_ = std::max<Integer>(Map->Height, 0);
    Cells.assign(size_t(width_) * size_t(height_), 0);
    for (Integer i = 0; i < Map->Events.Count(); ++i) {
        const TVekEventItem* event = static_cast<TVekEventItem*>(Map->Events.TCatalog::GetItem(i));
        // A cell holds 16 bits and the markers own 60001 and up: an ID of a damaged file that
        // cannot be told apart (0, negative, 60001 or more) would be drawn as the wrong thing.
        const bool nameable = event->ID >= 1 && event->ID < PartyStart;
        if (nameable && event->X >= 0 && event->X < width_ && event->Y >= 0 && event->Y < height_) {
            Cells[size_t(event->X + event->Y * width_)] = Word(event->ID);
        }
    }
    const TVekMapStartPosition* starts = &MapTree->StartPositions;
    for (Integer kind = 0; kind < 4; ++kind) {
        const Integer x = starts->GetX(kind);
        const Integer y = starts->GetY(kind);
        if (starts->GetMapID(kind) == MapTree->CurrentMapID && x >= 0 && x < width_ && y >= 0 &&
            y < height_) {
            Cells[size_t(x + y * width_)] = Word(PartyStart + kind);
        }
    }
}

Integer TVekEventMap::GetCell(Integer X, Integer Y) const {
    Assert(Map != nullptr);
    // Without this test X = -1 in row 1 would read the last cell of row 0.
    if (X < 0 || X >= width_ || Y < 0 || Y >= height_) {
        return -1;
    }
    return Cells[size_t(X + Y * width_)];
}

// Callers have to leave out 0 and -1 themselves: neither is filtered here, so they would draw an
// event marker at small sizes and fail the assertion in drawEventGraphic at larger ones.
void TVekEventMap::DrawCell(TLumeoBoard* Board, Integer X, Integer Y, Integer Size, Integer Value,
                            bool Dimmed) {
    if (Value >= PartyStart && Value <= AirshipStart) {
        // The start values run in the order of the strip's columns, so the difference is the
        // column: 60003 gives 2, the big ship.
        Marks->Draw(Board, X, Y, Value - PartyStart, Size, Dimmed);
    } else if (Size < 16 || Dimmed) {
        // Dimmed events use the strip because drawEventGraphic has no dimmed form.
        Marks->Draw(Board, X, Y, TStartPosMark::MarkEvent, Size, Dimmed);
    } else {
        drawEventGraphic(Board, X, Y, Size, Value);
    }
}

namespace {

void fillBox(TLumeoBoard* board, const TRect& rect, TColor color) {
    TCanvas* canvas = board->GetCanvas();
    canvas->Brush()->SetColor(color);
    canvas->FillRect(rect);
}

/** The page an event is drawn with: page 1, or the first page of an event without one. */
const TVekEventPageItem* markerPage(const TVekEventItem& event) {
    if (TCatalogItem* page = event.Pages.FindID(1)) {
        return static_cast<TVekEventPageItem*>(page);
    }
    // An event without any page yields null, and its box stays white.
    if (event.Pages.Count() > 0) {
        return static_cast<TVekEventPageItem*>(event.Pages.TCatalog::GetItem(0));
    }
    return nullptr;
}

} // namespace

// The white box is filled first, so each early return after it leaves a blank marker. The event is
// looked up again by ID, so one removed from the map since Build fails the assertion.
void TVekEventMap::drawEventGraphic(TLumeoBoard* Board, Integer X, Integer Y, Integer Size,
                                    Integer EventID) {
    TCatalogItem* found = Map->Events.FindID(EventID);
    Assert(found != nullptr);
    const TVekEventItem& event = *static_cast<TVekEventItem*>(found);
    const bool large = Size >= 32;
    // The box is two pixels wider and higher than the picture put in it (23 against 21, 13 against
    // 11), which leaves a white border of one pixel.
    fillBox(Board, large ? Bounds(X + 4, Y + 4, 23, 23) : Bounds(X + 1, Y + 1, 13, 13), clWhite);
    const TVekEventPageItem* page = markerPage(event);
    if (page == nullptr) {
        return;
    }

    if (page->CharSetName.empty()) {
        // A tile of the upper layer on the colour of palette entry 0 of the tile set.
        TVekChipSetGraphic* tiles = Map->ChipSetGraphic.get();
        // The graphic is the map's own, so both settings are made here instead of relying on what
        // an earlier drawing left in it.
        tiles->SetTransparent(true);
        tiles->SetDimLevel(0);
        const TPaletteEntry& entry = tiles->Picture()->Palette[0];
        const TColor background = RGB(entry.peRed, entry.peGreen, entry.peBlue);
        // An index from a damaged file may name no tile; the box then stays empty.
        const bool hasTile = page->CharSetIndex >= 0 && page->CharSetIndex < 10000;
        const Integer tile = hasTile ? 10000 + page->CharSetIndex : 0;
        if (large) {
            fillBox(Board, Bounds(X + 5, Y + 5, 21, 21), background);
            if (hasTile) {
                tiles->DrawChip(Board, X + 8, Y + 8, 16, false, tile, 0);
            }
        } else {
            // A whole tile is too big for the 11 x 11 picture, so it is drawn on the scratch board
            // and only its middle is copied. The fill also wipes the tile of the previous call.
            fillBox(Scratch.get(), Bounds(0, 0, 16, 16), background);
            if (hasTile) {
                tiles->DrawChip(Scratch.get(), 0, 0, 16, false, tile, 0);
            }
            Board->CopyBoardRect(X + 2, Y + 2, Scratch.get(), Bounds(2, 2, 11, 11));
        }
        return;
    }

    TVekCharSetGraphic* characters = Map->CharSetGraphic.get();
    const int index = characters->IndexOf(page->CharSetName);
    if (index < 0) {
        return;
    }
    const Integer direction = page->Direction <= 3 ? page->Direction : 0;
    // Indexes and patterns come from files: a frame off the sheet shows nothing of it.
    const int64_t left = int64_t(page->CharSetIndex % 4) * 72 + int64_t(page->Pattern) * 24;
    // A character takes 72 x 128 pixels, four to a row, with patterns 24 wide and directions 32
    // high: index 5, pattern 1, direction 2 gives left 72 + 24 = 96 and top 128 + 64 = 192. 64
    // bits keep a huge index from overflowing before the test below.
    const int64_t top = int64_t(page->CharSetIndex / 4) * 128 + direction * 32;
    TLumeoSheet* sheet = characters->GetSheet(index);
    // Only a frame wholly off the sheet is dropped. Past this test left and top are small enough
    // for the casts to int.
    if (left <= -24 || top <= -32 || left >= sheet->Width() || top >= sheet->Height()) {
        return;
    }
    if (large) {
        Board->DrawSheet(X + 5, Y + 5, sheet, Bounds(int(left) + 1, int(top) + 6, 21, 21));
    } else {
        Board->DrawSheet(X + 2, Y + 2, sheet, Bounds(int(left) + 6, int(top) + 9, 11, 11));
    }
}

// ---- Frames ----

namespace {

struct Frame {
    Integer inset;
    TColor color;
};

// FrameRect draws a border one pixel thick in the brush colour, so every ring needs its own entry
// and inset.
void drawFrames(TCanvas* canvas, const TRect& rect, std::initializer_list<Frame> frames) {
    for (const Frame& frame : frames) {
        canvas->Brush()->SetColor(frame.color);
        canvas->FrameRect(Rect(rect.Left + frame.inset, rect.Top + frame.inset,
                               rect.Right - frame.inset, rect.Bottom - frame.inset));
    }
}

constexpr TColor lightYellow = RGB(255, 255, 128);
constexpr TColor darkGrey = RGB(32, 32, 32);

} // namespace

void DrawCursorFrame(TCanvas* Canvas, const TRect& Rect) {
    // Insets 2 and 3 are not drawn, so the map shows through between the two pairs.
    drawFrames(Canvas, Rect, {{0, lightYellow}, {1, darkGrey}, {4, lightYellow}, {5, darkGrey}});
}

void DrawMarkerFrame(TCanvas* Canvas, const TRect& Rect) {
    drawFrames(Canvas, Rect, {{0, darkGrey}, {1, clWhite}, {2, clWhite}, {3, darkGrey}});
}
