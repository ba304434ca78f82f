// The map editor's selection: the drag of the select tool, the floating block and its move,
// the tile clipboard and the tile-selection menu.

#include "mapeditor/MapEditor.h"

#include "foundation/HelperUtilsForms.h"
#include "foundation/Routines.h"
#include "mapeditor/MapChipClipboard.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/GlobalMemory.h"
#include "vcl/core/RtlConsts.h"
#include "vcl/widgets/Clipboard.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/VirtualKeys.h"
#include "vcl/widgets/WindowPaint.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

/** The milliseconds of a clock that only runs forward: the phase of the walking dashes. */
Integer systemMilliseconds() {
    using namespace std::chrono;
    return Integer(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Right and Bottom are exclusive: a rectangle from 2 to 4 holds 2 and 3 but not 4.
bool contains(const TRect& R, Integer X, Integer Y) {
    return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

// Ties the open clipboard to a scope, so the early returns in PasteSelection close it as well.
// Copying is barred because each copy would close it once more.
class OpenClipboard {
public:
    OpenClipboard() { Clipboard()->Open(); }
    ~OpenClipboard() { Clipboard()->Close(); }
    OpenClipboard(const OpenClipboard&) = delete;
    OpenClipboard& operator=(const OpenClipboard&) = delete;
};

/** Steps of one cell the mouse made along an axis since Mark, which follows it by whole cells
 *  (a step needs half a cell). */
Integer cellSteps(Integer& Mark, Integer Mouse, Integer Scale) {
    // With Scale 32, Mark 100 and Mouse 150, Mark goes to 132 and then 164, which gives 2 steps.
    // Scale must be positive, or the loops might not end.
    Integer steps = 0;
    while (Mark - Scale / 2 >= Mouse) {
        Mark -= Scale;
        --steps;
    }
    while (Mouse >= Mark + Scale / 2) {
        Mark += Scale;
        ++steps;
    }
    return steps;
}

} // namespace

// The all-zero rectangle alone means no selection; an empty rectangle elsewhere would count as
// one.
bool TFormMapEditor::HasSelection() const {
    return Selection != Rect(0, 0, 0, 0);
}

void TFormMapEditor::ClearSelection() {
    if (HasSelection()) {
        // The walking dashes lie on the canvas only: the cells under them show again.
        InvalidateCellsWrapped(Selection);
    }
    Selection = Rect(0, 0, 0, 0);
    ShowSelectionFrame();
}

// Lays the SelectArea control exactly over the selected cells, so that presses there reach the
// SelectArea mouse handlers. It has to be called after each change of Selection or Tool to keep
// the control in step.
void TFormMapEditor::ShowSelectionFrame() {
    if (Tool == ToolSelect && HasSelection()) {
        DrawMarchingSelection();
        TRect pixels;
        CellRectToPixels(Selection, pixels);
        SelectArea->SetBounds(pixels.Left, pixels.Top, pixels.Width(), pixels.Height());
        SelectArea->SetVisible(true);
    } else {
        SelectArea->SetVisible(false);
    }
}

// The timer calls this directly, so the conditions are tested here again. The phase comes from the
// clock, not from a counter, so late or extra calls don't upset the pace of the dashes.
void TFormMapEditor::DrawMarchingSelection() {
    if (Tool != ToolSelect || !HasSelection() || PaintBox == nullptr) {
        return;
    }
    TRect pixels;
    CellRectToPixels(Selection, pixels);
    DrawMarchingRect(PaintBox->Canvas(), systemMilliseconds(), 16, pixels, psDot, clWhite,
                     clBlack);
}

void TFormMapEditor::AnimateSelectionTimerTimer(TObject* /*Sender*/) {
    DrawMarchingSelection();
}

void TFormMapEditor::selectionDragMove(Integer X, Integer Y) {
    TPoint corner;
    PixelToCorner(X, Y, corner);
    // A corner may equal Width or Height, one past the last cell index, so that the last column
    // and row can be selected.
    corner.X = std::clamp<Integer>(corner.X, 0, Map->Width);
    corner.Y = std::clamp<Integer>(corner.Y, 0, Map->Height);
    TRect cells;
    RectFromPoints(SelectionCorner, corner, cells);
    cells.Right -= 1;
    cells.Bottom -= 1;
    // A drag without extent on either axis, such as Left 3 and Right 3, is turned into the one
    // value HasSelection takes as none.
    if (cells.Left >= cells.Right || cells.Top >= cells.Bottom) {
        cells = Rect(0, 0, 0, 0);
    }
    if (cells != Selection) {
        // Must run before the assignment, since it invalidates the cells of the old Selection.
        ClearSelection();
        Selection = cells;
        ShowSelectionFrame();
        drawAreaFrame();
    }
}

// Copies the selected chips into the floating layers, indexed from the block's own corner, and
// writes into the backups what is to remain once the block leaves. The map itself is not changed
// here; that happens when the block is moved or cleared.
void TFormMapEditor::LiftSelection() {
    const Integer width = Selection.Right - Selection.Left;
    const Integer height = Selection.Bottom - Selection.Top;
    FloatingLower->Resize(width, height);
    FloatingUpper->Resize(width, height);
    if (width < 1 || height < 1 || Map == nullptr) {
        return;
    }
    // Tells the next left press on the block to store an undo state before the first move.
    SelectionLifted = 1;
    Integer base = CurrentChips[ModeLower].GetChip(0, 0);
    if (base < 5000) {
        // Rounds down to a multiple of 50: 4037 becomes 4000. Values from 5000 up are used as they
        // are.
        base -= base % 50;
    }
    for (Integer y = Selection.Top; y < Selection.Bottom; ++y) {
        for (Integer x = Selection.Left; x < Selection.Right; ++x) {
            FloatingLower->SetChip(x - Selection.Left, y - Selection.Top,
                                   Map->LowerLayer.GetChip(x, y));
            FloatingUpper->SetChip(x - Selection.Left, y - Selection.Top,
                                   Map->UpperLayer.GetChip(x, y));
            BackupLower->SetChip(x, y, base);
            BackupUpper->SetChip(x, y, Map->UpperLayer.DefaultChip);
        }
    }
}

// Encodes the floating layers, not the map, so chips of a block pushed over the map's edge are
// copied too.
void TFormMapEditor::CopySelection() {
    if (!HasSelection()) {
        return;
    }
    const std::string bytes = encodeMapChipBlock(*FloatingLower, *FloatingUpper);
    // The clipboard requires movable global memory.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    void* at = block != nullptr ? GlobalLock(block) : nullptr;
    if (at == nullptr) {
        if (block != nullptr) {
            GlobalFree(block);
        }
        throw EOutOfMemory(SOutOfMemory);
    }
    std::memcpy(at, bytes.data(), bytes.size());
    GlobalUnlock(block);
    // From here on the clipboard owns the block, so it must not be freed here.
    Clipboard()->SetAsHandle(cfMapChips, block);
}

void TFormMapEditor::PasteSelection() {
    if (Map == nullptr) {
        return;
    }
    std::string bytes;
    {
        OpenClipboard open;
        HGLOBAL handle = Clipboard()->GetAsHandle(cfMapChips);
        if (handle == nullptr) {
            return;
        }
        const void* at = GlobalLock(handle);
        if (at == nullptr) {
            return;
        }
        const std::string_view block(static_cast<const char*>(at), GlobalSize(handle));
        // GlobalSize can report more than was asked for at allocation, so the decoded width and
        // height decide how many bytes are kept. They are copied now because the pointer is not
        // valid after the unlock.
        if (const auto whole = decodeMapChipBlock(block)) {
            bytes.assign(block.substr(0, mapChipBlockSize(size_t(whole->Width),
                                                          size_t(whole->Height))));
        }
        GlobalUnlock(handle);
    }
    const auto block = decodeMapChipBlock(bytes);
    if (!block) {
        return;
    }
    const Integer width = block->Width;
    const Integer height = block->Height;
    ClearSelection();
    FloatingLower->Resize(width, height);
    FloatingUpper->Resize(width, height);
    // Centres the block in the view: with a view width of 640, OriginX 0, Scale 32 and a block 5
    // wide, left is 320 / 32 - 2 = 8.
    const Integer left = (ViewWidth() / 2 + OriginX) / Scale - width / 2;
    const Integer top = (ViewHeight() / 2 + OriginY) / Scale - height / 2;
    Selection = Rect(left, top, left + width, top + height);
    // Backups and undo state are taken before the first chip is written, so moving the block away
    // later brings back the chips it covered.
    copyLayersToBackups();
    UndoManager->Push(Map);
    markModified();
    for (Integer x = 0; x < width; ++x) {
        for (Integer y = 0; y < height; ++y) {
            FloatingLower->SetChip(x, y, block->lower(x, y));
            Map->LowerLayer.SetChip(left + x, top + y, block->lower(x, y));
            FloatingUpper->SetChip(x, y, block->upper(x, y));
            Map->UpperLayer.SetChip(left + x, top + y, block->upper(x, y));
        }
    }
    DrawCellRange(Selection);
    InvalidateCellsWrapped(Selection);
    ShowSelectionFrame();
}

// Puts the backup chips in place of the block: the base chips after a lift, the former map chips
// after a paste. Selection is dropped last because the loop and the redraw still need it.
void TFormMapEditor::ClearSelectionCells() {
    if (!HasSelection() || Map == nullptr) {
        return;
    }
    UndoManager->Push(Map);
    markModified();
    for (Integer y = Selection.Top; y < Selection.Bottom; ++y) {
        for (Integer x = Selection.Left; x < Selection.Right; ++x) {
            // A moved block may hang over the map's edge; its outside cells have nothing to
            // restore.
            if (Map->LowerLayer.contains(x, y)) {
                Map->LowerLayer.SetChip(x, y, BackupLower->GetChip(x, y));
                Map->UpperLayer.SetChip(x, y, BackupUpper->GetChip(x, y));
            }
        }
    }
    DrawCellRange(Selection);
    ClearSelection();
}

void TFormMapEditor::PopupMenu1Popup(TObject* /*Sender*/) {
    const bool selected = HasSelection();
    Menu_MapChips_Cut->SetEnabled(selected);
    Menu_MapChips_Copy->SetEnabled(selected);
    // Pasting depends on the clipboard's content only and works without a selection.
    Menu_MapChips_Paste->SetEnabled(Clipboard()->HasFormat(cfMapChips));
    Menu_MapChips_Clear->SetEnabled(selected);
    Menu_MapChips_SelectAll->SetEnabled(true);
}

void TFormMapEditor::Menu_MapChips_CutClick(TObject* /*Sender*/) {
    // Copying comes first, since clearing ends the selection. If the copy throws, the map is still
    // untouched.
    CopySelection();
    ClearSelectionCells();
}

void TFormMapEditor::Menu_MapChips_CopyClick(TObject* /*Sender*/) {
    CopySelection();
    ClearSelection();
}

void TFormMapEditor::Menu_MapChips_PasteClick(TObject* /*Sender*/) {
    PasteSelection();
}

void TFormMapEditor::Menu_MapChips_ClearClick(TObject* /*Sender*/) {
    ClearSelectionCells();
}

void TFormMapEditor::Menu_MapChips_SelectAllClick(TObject* /*Sender*/) {
    if (Map == nullptr) {
        return;
    }
    ClearSelection();
    Selection = Rect(0, 0, Map->Width, Map->Height);
    // Reads Selection, so it has to follow the assignment.
    LiftSelection();
    ShowSelectionFrame();
    RefreshCursor();
}

void TFormMapEditor::handleChipKey(Word Key, bool Ctrl) {
    if (Tool != ToolSelect) {
        return;
    }
    // Updates the enabled states as if the menu were opening, so a key does only what the menu
    // would allow at that moment.
    PopupMenu1Popup(PopupMenu1);
    TMenuItem* item = nullptr;
    if (Ctrl) {
        switch (Key) {
        case 'A':
            item = Menu_MapChips_SelectAll;
            break;
        case 'C':
            item = Menu_MapChips_Copy;
            break;
        case 'V':
            item = Menu_MapChips_Paste;
            break;
        case 'X':
            item = Menu_MapChips_Cut;
            break;
        default:
            break;
        }
    } else if (Key == VK_DELETE) {
        item = Menu_MapChips_Clear;
    }
    if (item != nullptr && item->Enabled()) {
        item->Click();
    }
}

// Moving the selection.

void TFormMapEditor::SelectAreaMouseDown(TObject* /*Sender*/, TMouseButton Button,
                                         TShiftState /*Shift*/, int X, int Y) {
    if (Button == mbMiddle) {
        if (IsChipMode()) {
            eraseCursorFrame();
        }
        WheelMaster1->StartScroll(MapFrame);
        return;
    }
    MapFrame->SetFocus();
    if (Button == mbLeft) {
        // Only the first grab after a lift stores an undo state. Later grabs of the same block add
        // none, so undo takes back the whole series of moves.
        if (SelectionLifted != 0) {
            SelectionLifted = 0;
            UndoManager->Push(Map);
            markModified();
        }
        MovingSelection = 1;
        // Kept in screen coordinates because SelectArea moves along with the block, which would
        // shift its client coordinates under a resting mouse.
        MoveMousePos = SelectArea->ClientToScreen(Point(X, Y));
    } else if (Button == mbRight) {
        // A right press during a drag cancels it. The restored map is pushed again because
        // SelectionLifted is already 0, so the next grab would not store a state itself.
        if (MovingSelection != 0) {
            MovingSelection = 0;
            Undo();
            UndoManager->Push(Map);
        } else {
            const TPoint at = SelectArea->ClientToScreen(Point(X, Y));
            PopupMenu1->Popup(at.X, at.Y);
        }
    }
}

void TFormMapEditor::SelectAreaMouseMove(TObject* /*Sender*/, TShiftState /*Shift*/, int X,
                                         int Y) {
    // While the paint box still has an area to repaint, the move is skipped. Nothing is lost:
    // MoveMousePos stays put, and the next move makes up the steps.
    if (MovingSelection == 0 || Map == nullptr || GetUpdateRect(PaintBox->Handle(), nullptr, false)) {
        return;
    }
    const TPoint mouse = SelectArea->ClientToScreen(Point(X, Y));
    const Integer n = cellSteps(MoveMousePos.X, mouse.X, Scale);
    const Integer m = cellSteps(MoveMousePos.Y, mouse.Y, Scale);
    if (n == 0 && m == 0) {
        return;
    }
    const TRect old = Selection;
    const TRect moved = Rect(old.Left + n, old.Top + m, old.Right + n, old.Bottom + m);
    const EditorRunScope scope(*this);
    // Restores only the cells the block leaves. A block on columns 2 to 4 moved right by 1
    // uncovers column 2; columns 3 to 5 are written by the second loop.
    for (Integer y = old.Top; y < old.Bottom; ++y) {
        for (Integer x = old.Left; x < old.Right; ++x) {
            if (!contains(moved, x, y) && Map->LowerLayer.contains(x, y)) {
                Map->LowerLayer.SetChip(x, y, BackupLower->GetChip(x, y));
                Map->UpperLayer.SetChip(x, y, BackupUpper->GetChip(x, y));
                DrawCell(x, y);
            }
        }
    }
    Selection = moved;
    for (Integer y = moved.Top; y < moved.Bottom; ++y) {
        for (Integer x = moved.Left; x < moved.Right; ++x) {
            // Cells outside the map are skipped but stay in the floating layers, so a block pushed
            // over the edge comes back complete.
            if (Map->LowerLayer.contains(x, y)) {
                Map->LowerLayer.SetChip(x, y, FloatingLower->GetChip(x - moved.Left, y - moved.Top));
                Map->UpperLayer.SetChip(x, y, FloatingUpper->GetChip(x - moved.Left, y - moved.Top));
                DrawCell(x, y);
            }
        }
    }
    InvalidateCellsWrapped(old);
    InvalidateCellsWrapped(moved);
    ShowSelectionFrame();
    drawAreaFrame();
}

void TFormMapEditor::SelectAreaMouseUp(TObject* /*Sender*/, TMouseButton /*Button*/,
                                       TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    // Reports the change once per drag, not per step. After a cancel the flag is already 0, and
    // the release does nothing.
    if (MovingSelection != 0) {
        MovingSelection = 0;
        markModified();
        fireChange();
    }
}
