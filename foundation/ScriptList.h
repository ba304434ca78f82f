#pragma once

#include "vcl/core/StringList.h"
#include "vcl/widgets/GraphicControl.h"

#include <memory>

class TTimer;

/**
 * The background of one row of an event script list that is not shown highlighted: the
 * editor extension's row colouring once the hook bridge has bound it, else Color as it is.
 */
using TScriptListRowColorFunc = TColor (*)(Integer RowIndex, TColor Color);
TColor ScriptListRowColor(Integer RowIndex, TColor Color);
/** Installs the row colouring (nil restores the plain one); answers the previous one. */
TScriptListRowColorFunc SetScriptListRowColorHandler(TScriptListRowColorFunc Handler);

/**
 * The list of event command lines in the event editors. Its owner fills Items with the text
 * of each script line; the list reads only their prefixes: two blanks per indent level, then
 * "@>" for a command line, anything else for a continuation line. Every block ends with an
 * empty command line "@>", and the list with one at indent 0.
 *
 * Setting ItemIndex (from code, the mouse or the keys) moves the cursor line and selects the
 * whole commands between the anchor and the cursor at the shallowest indent of that range:
 * a command line selects itself with its continuation lines and everything nested in it, a
 * continuation line alone selects nothing, and the closing line of the list is selected only
 * alone. Without Shift held the anchor moves with the cursor.
 *
 * Lines scroll vertically by whole lines and horizontally by pixels (0..1500 in steps of 4);
 * while the left button is held beyond the top or bottom edge, a 50 ms timer scrolls. Each
 * line's text goes through the canvas's text output, so the platform's text-out entry (which
 * the editor extension takes over to colour command texts) draws it.
 */
class TScriptListBox : public TCustomControl {
    VCL_CLASS(TScriptListBox, TCustomControl)
public:
    explicit TScriptListBox(TComponent* AOwner);
    ~TScriptListBox() override;

    TStrings* Items() const { return items_.get(); }
    void SetItems(TStrings* Value) { items_->Assign(Value); }
    /** The first line shown: the vertical scroll bar's position. */
    int TopIndex() const;
    void SetTopIndex(int Value);
    /** The cursor line: -1 only before the first assignment. */
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int Value);
    /** The first and last selected line; both -1 without a selection. */
    int SelStart() const { return selStart_; }
    void SetSelStart(int Value);
    int SelEnd() const { return selEnd_; }
    void SetSelEnd(int Value);
    /** The line Shift selection extends from. */
    int Anchor() const { return anchor_; }
    /** The horizontal scroll offset in pixels. */
    int HorzOffset() const { return horzOffset_; }

    /** The text height of "0" in the control's font. */
    int LineHeight() const;
    /** How many whole lines the client area shows. */
    int VisibleLines() const;
    /** Indent level of a line: its leading pairs of blanks; 0 outside the list. */
    int LineIndent(int Index) const;
    /** True for a line that starts with "@>" after its indent. */
    bool IsCommandLine(int Index) const;
    /** The line's rectangle in client coordinates (empty past Count). */
    TRect LineRect(int Index) const;
    /** The line under a client point: -1 outside the client area, Count below the lines. */
    int LineAtPos(const TPoint& Pos) const;

    void NextCommand();
    void PrevCommand();
    void PageDown();
    void PageUp();

    /** The timer that scrolls while the left button is held. */
    TTimer* ScrollTimer() const { return scrollTimer_; }

    TRect BorderInsets() const override { return TRect{2, 2, 2, 2}; }
    LRESULT dialogCode() const override { return DLGC_WANTARROWS; }

protected:
    void Paint() override;
    void CreateWnd() override;
    /** Fits both scroll bars to the new size. */
    void Resize() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    void WMLButtonDblClk(TWMMouse& Message);
    void WMCancelMode(TWMCancelMode& Message);
    void WMSetFocus(TWMSetFocus& Message);
    void WMKillFocus(TWMKillFocus& Message);
    void WMVScroll(TWMScroll& Message);
    void WMHScroll(TWMScroll& Message);

private:
    struct TSelection {
        int first = -1;
        int last = -1;
    };

    void itemsChanged(TObject* Sender);
    void updateVerticalBar();
    void updateHorizontalPage();
    /** The cursor rule: moves the cursor to Value and recomputes the selection; Anew runs
     *  it even when the cursor is there already. */
    void moveCursorTo(int Value, bool Anew);
    /** The whole commands at the shallowest indent of the lines Low..High. */
    TSelection selectionBetween(int Low, int High) const;
    void invalidateLine(int Index);
    /** Repaints the lines of lo..hi whose membership differs between the two ranges. */
    void invalidateChangedLines(int OldStart, int OldEnd, int NewStart, int NewEnd);
    void invalidateSelection();
    void scrollHorizontally(int Code, int Position);
    void endTracking();
    void scrollTick(TObject* Sender);

    std::unique_ptr<TStringList> items_;
    int itemIndex_ = -1;
    int anchor_ = -1;
    TTimer* scrollTimer_ = nullptr;
    int selStart_ = -1;
    int selEnd_ = -1;
    int horzOffset_ = 0;
};
