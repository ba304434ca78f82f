/*
 * Shows script lines in a scrolling list and selects whole commands by mouse and keyboard. Cursor
 * moves from mouse, keys and timer pass through SetItemIndex to moveCursorTo, which scrolls the
 * line into view and lets selectionBetween widen the range from the anchor to full blocks. Paint
 * only reads this state, so a change must also invalidate the rows it affects. The window's scroll
 * bar holds the vertical position and horzOffset_ the horizontal one. Edits of the items arrive
 * through itemsChanged, which brings bar, cursor and selection up to date.
 */
#include "foundation/ScriptList.h"

#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/Timer.h"
#include "vcl/widgets/VirtualKeys.h"

#include <algorithm>

VCL_PUBLISH(TScriptListBox, "ScriptList") {
    VCL_PROPERTY(Items);
    VCL_PROPERTY(TopIndex);
    VCL_PROPERTY(ItemIndex);
    VCL_PROPERTY(SelStart);
    VCL_PROPERTY(SelEnd);
    VCL_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk);
    VCL_MESSAGE(WM_CANCELMODE, WMCancelMode);
    VCL_MESSAGE(WM_SETFOCUS, WMSetFocus);
    VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus);
    VCL_MESSAGE(WM_VSCROLL, WMVScroll);
    VCL_MESSAGE(WM_HSCROLL, WMHScroll);
}

namespace {

// In milliseconds, so dragging past an edge scrolls about twenty times a second.
constexpr Cardinal ScrollInterval = 50;
constexpr int MaxHorzOffset = 1500;
constexpr int HorzLineStep = 20;
constexpr int HorzPageStep = 300;
// The focus rectangle reaches past both sides, so only its top and bottom edges show.
constexpr int FocusLeft = -5;
constexpr int FocusRight = 1505;

TColor plainRowColor(Integer /*RowIndex*/, TColor Color) {
    return Color;
}

// Shared by all script lists and never null: the setter puts plainRowColor in place of a null
// handler, so the call needs no test.
TScriptListRowColorFunc rowColorHandler = &plainRowColor;

// The text the converter gives every comment command.
const String& commentMarker() {
    static const String marker = ansiFromUtf8("@> 注释:    ");
    return marker;
}

// A negative first stands for no selection, so no line is inside it.
bool inRange(int index, int first, int last) {
    return first >= 0 && index >= first && index <= last;
}

} // namespace

TColor ScriptListRowColor(Integer RowIndex, TColor Color) {
    return rowColorHandler(RowIndex, Color);
}

// Returns the handler replaced, so that a caller can put it back later.
TScriptListRowColorFunc SetScriptListRowColorHandler(TScriptListRowColorFunc Handler) {
    const TScriptListRowColorFunc previous = rowColorHandler;
    rowColorHandler = Handler != nullptr ? Handler : &plainRowColor;
    return previous;
}

TScriptListBox::TScriptListBox(TComponent* AOwner)
    : TCustomControl(AOwner), items_(std::make_unique<TStringList>()) {
    controlStyle_ = {csClickEvents, csDoubleClicks};
    defaultBounds(0, 0, 121, 97);
    defaultColor(clWindow, false);
    SetTabStop(true);
    SetWindowScrollBars(true, true);
    // From here on a change of the items calls itemsChanged.
    items_->OnChange = MethodOf<&TScriptListBox::itemsChanged>(this);
    scrollTimer_ = TTimer::Create(this);
    // The timer stays off until a left press in MouseDown starts it.
    scrollTimer_->SetEnabled(false);
    scrollTimer_->SetInterval(ScrollInterval);
    scrollTimer_->OnTimer = MethodOf<&TScriptListBox::scrollTick>(this);
}

TScriptListBox::~TScriptListBox() {
    // Detached first, so that destroying the items cannot call back into a control already being
    // taken apart.
    items_->OnChange = nullptr;
}

// Lines.

int TScriptListBox::LineHeight() const {
    // The canvas may hold another font, so the control's own is assigned before measuring.
    Canvas()->Font()->Assign(Font());
    // At least 1, because VisibleLines and LineAtPos divide by this height.
    return std::max(1, Canvas()->TextHeight("0"));
}

// Counts whole rows only: a client height of 100 with rows of 16 gives 6, and the 4 pixels left
// over show part of a seventh.
int TScriptListBox::VisibleLines() const {
    return ClientHeight() / LineHeight();
}

int TScriptListBox::LineIndent(int Index) const {
    if (Index < 0 || Index >= items_->Count()) {
        return 0;
    }
    const String& text = items_->Get(Index);
    int pairs = 0;
    // One level is two spaces, and a single space left over does not count: four spaces give 2,
    // three give 1. The length is tested before the two characters are read.
    while (text.size() >= size_t(pairs) * 2 + 2 && text[size_t(pairs) * 2] == ' ' &&
           text[size_t(pairs) * 2 + 1] == ' ') {
        ++pairs;
    }
    return pairs;
}

bool TScriptListBox::IsCommandLine(int Index) const {
    if (Index < 0 || Index >= items_->Count()) {
        return false;
    }
    const String& text = items_->Get(Index);
    // The indent never reaches past the end of the text, so compare gets a valid position and a
    // line of spaces only is simply no command.
    const size_t at = size_t(LineIndent(Index)) * 2;
    return text.compare(at, 2, "@>") == 0;
}

TRect TScriptListBox::LineRect(int Index) const {
    // Index equal to the count is allowed and gives the row just below the last line. Other
    // indexes outside the list give an empty rectangle, which invalidateLine ignores.
    if (Index < 0 || Index > items_->Count()) {
        return TRect{};
    }
    const int height = LineHeight();
    const int top = (Index - TopIndex()) * height;
    return Rect(0, top, ClientWidth(), top + height);
}

int TScriptListBox::LineAtPos(const TPoint& Pos) const {
    if (Pos.X < 0 || Pos.Y < 0 || Pos.X >= ClientWidth() || Pos.Y >= ClientHeight()) {
        return -1;
    }
    const int line = TopIndex() + Pos.Y / LineHeight();
    // A point below the last line gives the count, one past the last index; moveCursorTo then
    // limits it to the last line.
    return std::min(line, items_->Count());
}

// Scrolling.

int TScriptListBox::TopIndex() const {
    // The scroll bar is the only place that stores this position, so there is no second copy to
    // keep in step.
    return GetScrollPos(SB_VERT);
}

void TScriptListBox::SetTopIndex(int Value) {
    const int old = TopIndex();
    // The lower limit is applied last, so a list shorter than the window gives 0. With 30 lines
    // and 10 visible the largest top is 20.
    Value = std::max(std::min(Value, items_->Count() - VisibleLines()), 0);
    SetScrollPos(SB_VERT, Value, true);
    // The bar keeps the position, so the pixels follow where it really went.
    ScrollWindow(0, (old - TopIndex()) * LineHeight());
}

void TScriptListBox::updateVerticalBar() {
    const int count = items_->Count();
    const int visible = VisibleLines();
    // When everything fits, the bar is disabled and the list goes back to its first line, so none
    // stays hidden above the window.
    if (count <= visible) {
        EnableScrollBar(SB_VERT, false);
        SetTopIndex(0);
        return;
    }
    EnableScrollBar(SB_VERT, true);
    TScrollInfo info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    // Windows lets the position reach nMax - nPage + 1. For 30 lines and 10 visible that is 29 -
    // 10 + 1 = 20, the same limit as in SetTopIndex.
    info.nMax = count - 1;
    info.nPage = static_cast<Cardinal>(visible);
    SetScrollInfo(SB_VERT, info, true);
}

// A newly made window has fresh scroll bars, so range, page and position are set here each time,
// and horzOffset_ returns to 0 together with the bar.
void TScriptListBox::CreateWnd() {
    TCustomControl::CreateWnd();
    TScrollInfo info;
    // SIF_DISABLENOSCROLL greys out a bar that is not needed instead of removing it, which would
    // change the client area.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = MaxHorzOffset;
    info.nPage = static_cast<Cardinal>(ClientWidth());
    info.nPos = 0;
    horzOffset_ = 0;
    SetScrollInfo(SB_HORZ, info, true);
    updateVerticalBar();
}

void TScriptListBox::Resize() {
    TCustomControl::Resize();
    // A resize can come before the window exists, and the scroll bars belong to the window;
    // CreateWnd sets them up later.
    if (HandleAllocated()) {
        updateVerticalBar();
        updateHorizontalPage();
    }
}

void TScriptListBox::updateHorizontalPage() {
    TScrollInfo info;
    info.fMask = SIF_PAGE | SIF_DISABLENOSCROLL;
    info.nPage = static_cast<Cardinal>(ClientWidth());
    SetScrollInfo(SB_HORZ, info, true);
}

void TScriptListBox::WMVScroll(TWMScroll& Message) {
    const int top = TopIndex();
    int target = top;
    switch (Message.ScrollCode) {
    case SB_LINEUP:
        target = top - 1;
        break;
    case SB_LINEDOWN:
        target = top + 1;
        break;
    case SB_PAGEUP:
        target = top - VisibleLines();
        break;
    case SB_PAGEDOWN:
        target = top + VisibleLines();
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // Read as an unsigned 16-bit value, so positions from 32768 on do not turn negative.
        target = static_cast<Word>(Message.Pos);
        break;
    default:
        return;
    }
    // Targets before the first or beyond the last page need no test above, since SetTopIndex
    // limits them.
    SetTopIndex(target);
}

void TScriptListBox::WMHScroll(TWMScroll& Message) {
    scrollHorizontally(Message.ScrollCode, static_cast<Word>(Message.Pos));
}

void TScriptListBox::scrollHorizontally(int Code, int Position) {
    int offset = horzOffset_;
    switch (Code) {
    case SB_LINELEFT:
        offset -= HorzLineStep;
        break;
    case SB_LINERIGHT:
        offset += HorzLineStep;
        break;
    case SB_PAGELEFT:
        offset -= HorzPageStep;
        break;
    case SB_PAGERIGHT:
        offset += HorzPageStep;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        offset = Position;
        break;
    default:
        return;
    }
    offset = std::clamp(offset, 0, MaxHorzOffset);
    // Rounds down to a multiple of 4, so a thumb at 1023 gives 1020. The limit 1500 is such a
    // multiple and stays reachable.
    offset -= offset % 4;
    // Moves the pixels by the difference, so it must run before horzOffset_ takes the new value.
    ScrollWindow(horzOffset_ - offset, 0);
    horzOffset_ = offset;
    SetScrollPos(SB_HORZ, offset, true);
    // While the thumb is dragged only the moved pixels and the uncovered strip are updated; the
    // other codes repaint the whole list.
    if (Code != SB_THUMBTRACK) {
        Invalidate();
    }
}

// The cursor and the selection.

void TScriptListBox::SetItemIndex(int Value) {
    moveCursorTo(Value, false);
}

// Anew forces the selection to be worked out again although the index is the same, which
// itemsChanged needs because the lines themselves may differ.
void TScriptListBox::moveCursorTo(int Value, bool Anew) {
    // GetKeyState is negative while the key is down. Without Shift the anchor follows the cursor;
    // with Shift it stays, and the range stretches between the two. The anchor takes Value before
    // it is limited, so selectionBetween has to cope with ends outside the list.
    if (GetKeyState(VK_SHIFT) >= 0 || anchor_ < 0) {
        anchor_ = Value;
    }
    const int count = items_->Count();
    Value = std::max(std::min(Value, count - 1), -1);
    // An unchanged cursor ends the work here, except on the last line, where the selection is
    // computed each time.
    if (!Anew && Value == itemIndex_ && itemIndex_ != count - 1) {
        return;
    }
    invalidateLine(itemIndex_);
    // Negative targets and an empty list both arrive as -1 and give 0, so itemIndex_ can be 0 with
    // no line there.
    itemIndex_ = Value == -1 ? 0 : Value;

    const int top = TopIndex();
    if (itemIndex_ < top) {
        SetTopIndex(itemIndex_);
    } else if (itemIndex_ > top + VisibleLines() - 1) {
        SetTopIndex(itemIndex_ - VisibleLines() + 1);
    }

    // Runs after itemIndex_ is set, because selectionBetween reads it for its rule about the
    // closing line.
    const TSelection selection =
        selectionBetween(std::min(itemIndex_, anchor_), std::max(itemIndex_, anchor_));
    invalidateLine(itemIndex_);
    // Compares the old range with the new one, so it must come before the two assignments below.
    invalidateChangedLines(selStart_, selEnd_, selection.first, selection.last);
    selStart_ = selection.first;
    selEnd_ = selection.last;
}

TScriptListBox::TSelection TScriptListBox::selectionBetween(int Low, int High) const {
    const int count = items_->Count();
    // Lines outside the list count as indent 0 but are never command lines.
    const int first = std::max(Low, 0);
    const int last = std::min(High, count - 1);
    int shallowest = Low < 0 || High >= count ? 0 : LineIndent(Low);
    for (int i = first; i <= last; ++i) {
        shallowest = std::min(shallowest, LineIndent(i));
    }
    const auto opensBlock = [&](int i) { return IsCommandLine(i) && LineIndent(i) == shallowest; };

    TSelection selection;
    if (LineIndent(Low) > shallowest) {
        // A range that starts inside a deeper block takes in that whole block: the command
        // at the shallowest indent that opens it.
        for (int i = Low - 1; i >= 0 && LineIndent(i) >= shallowest; --i) {
            if (opensBlock(i)) {
                selection.first = i;
                break;
            }
        }
    }
    // Reached when Low already lies at the shallowest indent, or when the search upwards met no
    // opening command.
    if (selection.first < 0) {
        for (int i = first; i <= last; ++i) {
            if (opensBlock(i)) {
                selection.first = i;
                break;
            }
        }
    }

    // The last block at that indent, no further up than the first (which may lie above Low).
    int lastBlock = -1;
    for (int i = last; i >= (selection.first >= 0 ? selection.first : first); --i) {
        if (opensBlock(i)) {
            lastBlock = i;
            break;
        }
    }
    // A first that was found is itself such a command and would have ended the loop above. So none
    // exists here, and both ends stay negative: nothing is selected.
    if (lastBlock < 0) {
        selection.last = selection.first;
    } else {
        // The last block takes in its continuation lines and everything nested deeper.
        selection.last = lastBlock;
        for (int i = lastBlock + 1; i < count && LineIndent(i) >= shallowest; ++i) {
            if (opensBlock(i)) {
                selection.last = i - 1;
                break;
            }
        }
    }
    // The closing line of the list is selected only alone.
    if (selection.last == count - 1 &&
        (itemIndex_ < selection.last || selection.first < selection.last)) {
        selection.last = count - 2;
    }
    return selection;
}

// Takes the value as it is, without widening it to a block, and moves the anchor too, so a later
// move with Shift extends from here.
void TScriptListBox::SetSelStart(int Value) {
    invalidateChangedLines(selStart_, selEnd_, Value, selEnd_);
    anchor_ = Value;
    selStart_ = Value;
}

// Leaves the anchor alone, unlike SetSelStart.
void TScriptListBox::SetSelEnd(int Value) {
    invalidateChangedLines(selStart_, selEnd_, selStart_, Value);
    selEnd_ = Value;
}

// Steps over lines that open no command, and leaves the cursor in place when no later command
// exists.
void TScriptListBox::NextCommand() {
    for (int i = itemIndex_ + 1; i < items_->Count(); ++i) {
        if (IsCommandLine(i)) {
            SetItemIndex(i);
            return;
        }
    }
}

void TScriptListBox::PrevCommand() {
    // Limits the start to the list, in case the cursor index lies beyond its end.
    for (int i = std::min(itemIndex_, items_->Count()) - 1; i >= 0; --i) {
        if (IsCommandLine(i)) {
            SetItemIndex(i);
            return;
        }
    }
}

void TScriptListBox::PageDown() {
    SetItemIndex(itemIndex_ + VisibleLines() / 2);
    NextCommand();
}

void TScriptListBox::PageUp() {
    SetItemIndex(itemIndex_ - VisibleLines() / 2);
    PrevCommand();
}

void TScriptListBox::itemsChanged(TObject* /*Sender*/) {
    // The bar comes first, since moveCursorTo scrolls within the range that the new count allows.
    updateVerticalBar();
    moveCursorTo(std::max(itemIndex_, 0), true);
    Invalidate();
}

// Painting.

void TScriptListBox::invalidateLine(int Index) {
    const TRect rect = LineRect(Index);
    if (rect.Right > rect.Left && rect.Bottom > rect.Top) {
        invalidateArea(rect);
    }
}

// Repaints only the rows that enter or leave the selection: going from 2..5 to 4..7 touches 2, 3,
// 6 and 7. With both ranges empty, low stays above high and the loop does not run.
void TScriptListBox::invalidateChangedLines(int OldStart, int OldEnd, int NewStart, int NewEnd) {
    const int count = items_->Count();
    int low = count;
    int high = -1;
    for (const auto& [first, last] : {std::pair{OldStart, OldEnd}, std::pair{NewStart, NewEnd}}) {
        if (first >= 0 && last >= first) {
            low = std::min(low, first);
            high = std::max(high, last);
        }
    }
    for (int i = std::max(low, 0); i <= std::min(high, count - 1); ++i) {
        if (inRange(i, OldStart, OldEnd) != inRange(i, NewStart, NewEnd)) {
            invalidateLine(i);
        }
    }
}

// Highlight and focus rectangle appear only while the control has the focus, so both focus
// handlers call this to draw or remove them.
void TScriptListBox::invalidateSelection() {
    invalidateLine(itemIndex_);
    if (selStart_ >= 0) {
        for (int i = selStart_; i <= std::min(selEnd_, items_->Count() - 1); ++i) {
            invalidateLine(i);
        }
    }
}

void TScriptListBox::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    const int count = items_->Count();
    const int top = TopIndex();
    const int width = ClientWidth();
    const bool focused = Focused();
    // Goes beyond the whole rows that VisibleLines counts, so a row cut off by the lower edge is
    // painted too.
    for (int i = top; i <= top + VisibleLines() + 1 && i < count; ++i) {
        const TRect line = LineRect(i);
        const String& text = items_->Get(i);
        canvas->Brush()->SetStyle(bsSolid);
        if (focused && inRange(i, selStart_, selEnd_)) {
            canvas->Brush()->SetColor(clHighlight);
            canvas->Font()->SetColor(clHighlightText);
        } else {
            canvas->Brush()->SetColor(ScriptListRowColor(i, Color()));
            canvas->Font()->SetColor(text.find(commentMarker()) != String::npos ? clGreen
                                                                                : clBlack);
        }
        // The row is filled across the whole width, wherever the text is scrolled to, so a
        // highlighted row shows at every horizontal offset.
        canvas->FillRect(Rect(0, line.Top, width, line.Bottom));
        // The text starts 2 pixels from the left edge and is shifted by the horizontal offset,
        // while the row's background stays put.
        canvas->TextOut(line.Left - horzOffset_ + 2, line.Top, text);
        if (focused && i == itemIndex_) {
            canvas->Brush()->SetColor(Color());
            canvas->DrawFocusRect(Rect(FocusLeft, line.Top, FocusRight, line.Bottom));
        }
    }
}

void TScriptListBox::WMSetFocus(TWMSetFocus& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    invalidateSelection();
}

void TScriptListBox::WMKillFocus(TWMKillFocus& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    invalidateSelection();
}

// Mouse and keys.

void TScriptListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // While a drag holds the capture, a press of another button neither moves the cursor nor
    // starts a second drag.
    if (!MouseCapture() && (Button == mbLeft || Button == mbRight)) {
        if (CanFocus()) {
            SetFocus();
        }
        const int line = LineAtPos(Point(X, Y));
        // A right click inside the selection keeps it for the popup menu.
        if (line >= 0 && !(Button == mbRight && inRange(line, selStart_, selEnd_))) {
            SetItemIndex(line);
        }
        if (Button == mbLeft) {
            // The capture keeps mouse moves coming when the pointer leaves the window, and the
            // timer scrolls while it rests outside.
            SetMouseCapture(true);
            scrollTimer_->SetEnabled(true);
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TScriptListBox::MouseMove(TShiftState Shift, int X, int Y) {
    if (MouseCapture()) {
        // X is passed as 0, so the cursor keeps following the rows when the pointer drifts out
        // sideways. Above or below the window the result is -1, and scrollTick does the work.
        const int line = LineAtPos(Point(0, Y));
        if (line >= 0) {
            SetItemIndex(line);
        }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TScriptListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    endTracking();
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

// Windows sends this when a capture has to be given up, so a drag ends here without a button
// release.
void TScriptListBox::WMCancelMode(TWMCancelMode& Message) {
    endTracking();
    dispatchFrom(inherited::classRecord(), &Message);
}

void TScriptListBox::WMLButtonDblClk(TWMMouse& /*Message*/) {
    // The second click of a double click only reports the double click.
    Perform(WM_CANCELMODE, 0, 0);
    // The cancel message above has already released the capture and stopped the timer, so the
    // handler runs with no drag in progress.
    DblClick();
}

// May be called with no drag running: the capture is tested first, and stopping a stopped timer
// changes nothing.
void TScriptListBox::endTracking() {
    if (MouseCapture()) {
        SetMouseCapture(false);
    }
    scrollTimer_->SetEnabled(false);
}

// The distance from the edge sets the speed. With 10 rows of 16 pixels, y = -5 scrolls up one line
// and -20 two; y = 165 scrolls down one and 180 two.
void TScriptListBox::scrollTick(TObject* /*Sender*/) {
    const int y = ScreenToClient(Mouse->CursorPos()).Y;
    const int height = LineHeight();
    const int visible = VisibleLines();
    if (y < 0) {
        SetTopIndex(TopIndex() - (y < -height ? 2 : 1));
        invalidateLine(itemIndex_);
        // Read again after scrolling, so the cursor lands on the row now at the top.
        SetItemIndex(TopIndex());
    } else if (y >= visible * height) {
        SetTopIndex(TopIndex() + (y >= (visible + 1) * height ? 2 : 1));
        invalidateLine(itemIndex_);
        // The last whole row now in view; moveCursorTo limits it when the list ends earlier.
        SetItemIndex(TopIndex() + visible - 1);
    }
}

void TScriptListBox::KeyDown(Word& Key, TShiftState Shift) {
    // Keys move nothing during a mouse drag, but the inherited handler below still receives them.
    if (!MouseCapture()) {
        switch (Key) {
        case VK_PRIOR:
            PageUp();
            break;
        case VK_NEXT:
            PageDown();
            break;
        case VK_HOME:
            SetItemIndex(0);
            break;
        case VK_END:
            SetItemIndex(items_->Count() - 1);
            break;
        case VK_UP:
            PrevCommand();
            break;
        case VK_DOWN:
            NextCommand();
            break;
        case VK_LEFT:
            scrollHorizontally(SB_LINELEFT, 0);
            break;
        case VK_RIGHT:
            scrollHorizontally(SB_LINERIGHT, 0);
            break;
        default:
            break;
        }
    }
    TCustomControl::KeyDown(Key, Shift);
}
