/*
 * Paints and edits a column of marks in front of the lines of a list box. Mouse and keyboard both
 * end in cycleMark, which changes the entry in marks_, repaints that cell and fires the event;
 * SetMark and SetChecked repaint without firing it. Each access to a mark goes through markOf,
 * which first brings marks_ to the current line count. The drawing depends on CreateParams, which
 * makes sure the list is owner-drawn.
 */
#include "foundation/MarkListBox.h"

#include "PictureResources_questloom_foundation.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Format.h"
#include "vcl/core/RtlConsts.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/widgets/VirtualKeys.h"

#include <array>
#include <memory>

VCL_PUBLISH(TMarkListBox, "MarkListBox") {
    VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged);
    VCL_EVENT(OnClickMark);
    VCL_PROPERTY(Mode);
    VCL_PROPERTY(BorderStyle);
    VCL_PROPERTY(Columns);
    VCL_PROPERTY(IntegralHeight);
    VCL_PROPERTY(ItemHeight);
    VCL_PROPERTY(Items);
    VCL_PROPERTY(Sorted);
    VCL_EVENT(OnMeasureItem);
}

namespace {

constexpr int RankCount = 5;
// Ranks 0 to 4 serve directly as picture indexes, and the check mark follows them as picture 5.
constexpr int CheckPicture = 5;
constexpr int MarkSquare = 11;
constexpr int PictureInset = 2;

// The pictures of the five ranks and the check mark, "MARK0" to "MARK5", loaded once.
const std::array<std::unique_ptr<TBitmap>, 6>& markPictures() {
    static const std::array<std::unique_ptr<TBitmap>, 6> pictures = [] {
        // Registration has to come before the loop, which asks for the pictures by resource name.
        registerPictureResources_questloom_foundation();
        std::array<std::unique_ptr<TBitmap>, 6> loaded;
        for (size_t i = 0; i < loaded.size(); ++i) {
            loaded[i] = std::make_unique<TBitmap>();
            loaded[i]->LoadFromResourceName("MARK" + std::to_string(i));
            loaded[i]->SetTransparent(true);
        }
        return loaded;
    }();
    return pictures;
}

} // namespace

TMarkListBox::TMarkListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}

void TMarkListBox::CreateParams(TCreateParams& Params) {
    TCustomListBox::CreateParams(Params);
    // An owner-draw style that is already set stays as it is. With neither bit a list box draws
    // its own lines, and DrawItem would not be called.
    if ((Params.Style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) == 0) {
        Params.Style |= LBS_OWNERDRAWFIXED;
    }
}

void TMarkListBox::CreateWnd() {
    TCustomListBox::CreateWnd();
    fitItemHeight();
}

void TMarkListBox::CMFontChanged(TMessage& Message) {
    TCustomListBox::CMFontChanged(Message);
    fitItemHeight();
}

// Runs after the window is made and after each font change. The canvas must take the control's
// font first, because TextHeight measures with the font of the canvas.
void TMarkListBox::fitItemHeight() {
    if (Style() == lbStandard) {
        Canvas()->Font()->Assign(Font());
        SetItemHeight(Canvas()->TextHeight("A"));
    }
}

void TMarkListBox::SetMode(TMarkMode Value) {
    if (Value != mode_) {
        mode_ = Value;
        Invalidate();
    }
}

// Resizing comes before the range check: a list grown from 3 to 5 lines gets two zero marks here,
// and a shortened one loses the marks past its end. The reference points into marks_, so it must
// not be kept across a change of the line count.
Integer& TMarkListBox::markOf(int Index) {
    marks_.resize(static_cast<size_t>(Count()), 0);
    if (Index < 0 || Index >= Count()) {
        throw EListError(Format(SListIndexError, {Index}));
    }
    return marks_[static_cast<size_t>(Index)];
}

Integer TMarkListBox::GetMark(int Index) {
    return markOf(Index);
}

void TMarkListBox::SetMark(int Index, Integer Value) {
    Integer& mark = markOf(Index);
    if (mark != Value) {
        mark = Value;
        repaintMarkCell(Index);
    }
}

bool TMarkListBox::GetChecked(int Index) {
    return markOf(Index) != 0;
}

void TMarkListBox::SetChecked(int Index, bool Value) {
    // Compares truth values, not numbers: setting true on a line whose mark is 3 leaves the 3 in
    // place.
    if (GetChecked(Index) != Value) {
        markOf(Index) = Value ? 1 : 0;
        repaintMarkCell(Index);
    }
}

void TMarkListBox::cycleMark(int Index, bool Up) {
    Integer& mark = markOf(Index);
    if (mode_ == mmCheck) {
        mark = mark != 0 ? 0 : 1;
    } else {
        // SetMark stores any number, so the mark is first brought into 0 to 4. The second addition
        // is needed because C++ keeps the sign in a remainder: -1 % 5 is -1, and (-1 + 5) % 5 is
        // 4.
        const Integer rank = ((mark % RankCount) + RankCount) % RankCount;
        // One step down is written as adding 4, which avoids a negative remainder: from rank 0 it
        // gives (0 + 4) % 5 = 4.
        mark = (rank + (Up ? 1 : RankCount - 1)) % RankCount;
    }
    repaintMarkCell(Index);
    // Fired last, so a handler reads the new mark, and the reference taken above is no longer used
    // if the handler changes the lines.
    if (OnClickMark) {
        OnClickMark(this);
    }
}

void TMarkListBox::repaintMarkCell(int Index) {
    const TRect line = ItemRect(Index);
    invalidateArea(Rect(line.Left, line.Top, line.Left + MarkColumnWidth, line.Bottom));
    Update();
}

void TMarkListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    TCanvas* canvas = Canvas();
    // Index may name no line, as when an empty list box draws its focus. Then only the background
    // is filled, since markOf would throw.
    const bool exists = Index >= 0 && Index < Count();
    if (exists) {
        drawMarkCell(Index, ::Rect(Rect.Left, Rect.Top, Rect.Left + MarkColumnWidth, Rect.Bottom));
    }
    Rect.Left += MarkColumnWidth;
    if (!State.Contains(odFocused)) {
        canvas->Brush()->SetColor(Color());
        canvas->Font()->SetColor(Font()->Color());
    }
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(Rect);
    if (exists) {
        canvas->TextOut(Rect.Left + 2, Rect.Top, Items()->Get(Index));
    }
}

void TMarkListBox::drawMarkCell(int Index, const TRect& Cell) {
    TCanvas* canvas = Canvas();
    // Kept and put back at the end of the frame drawing, because DrawItem afterwards fills the
    // text part with the brush colour, which on the focused line is the one the canvas came with.
    const TColor brush = canvas->Brush()->Color();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(Cell);
    // Centres the square: in a cell 13 wide and 16 high it starts 1 pixel from the left and (16 -
    // 11) / 2 = 2 pixels from the top.
    const int left = Cell.Left + (Cell.Width() - MarkSquare) / 2;
    const int top = Cell.Top + (Cell.Height() - MarkSquare) / 2;
    canvas->Brush()->SetColor(clBtnShadow);
    canvas->FrameRect(Bounds(left, top, MarkSquare, MarkSquare));
    canvas->Brush()->SetColor(brush);

    const Integer mark = markOf(Index);
    // A value of -1 leaves the square empty: for an unchecked line, or in rank mode for a mark
    // outside 0 to 4.
    int picture = -1;
    if (mode_ == mmCheck) {
        picture = mark != 0 ? CheckPicture : -1;
    } else if (mark >= 0 && mark < RankCount) {
        picture = mark;
    }
    if (picture >= 0) {
        canvas->Draw(left + PictureInset, top + PictureInset,
                     markPictures()[static_cast<size_t>(picture)].get());
    }
}

void TMarkListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomListBox::MouseDown(Button, Shift, X, Y);
    const int index = ItemAtPos(Point(X, Y), true);
    // Empty space below the lines gives index -1 and changes nothing. The distance is taken from
    // the line's own left edge, so the test also holds when the list has several columns.
    if (index >= 0 && X - ItemRect(index).Left < MarkColumnWidth) {
        cycleMark(index, Button == mbRight);
    }
}

void TMarkListBox::KeyDown(Word& Key, TShiftState Shift) {
    TCustomListBox::KeyDown(Key, Shift);
    // Key is read after the inherited call, which takes it by reference, so a key set to 0 there
    // no longer changes the mark.
    if (Key == VK_SPACE && ItemIndex() >= 0) {
        cycleMark(ItemIndex(), false);
    }
}
