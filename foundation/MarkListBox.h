#pragma once

#include "vcl/widgets/ListBox.h"

#include <vector>

enum TMarkMode { mmRank, mmCheck };
VCL_ENUM_NAMES(TMarkMode, "mmRank", "mmCheck")

/**
 * A list box with a mark column in front of every line: in rank mode one of five ranks (0 to
 * 4), in check mode a check mark. A press on the mark column, or Space, changes the line's
 * mark and fires OnClickMark: a check toggles; a rank goes one up (wrapping) with the right
 * button and one down with any other button or Space. Marks belong to positions, not lines:
 * inserting or deleting lines leaves them where they are, and lines beyond the marks held
 * read 0. Only the focused line shows highlighted.
 */
class TMarkListBox : public TCustomListBox {
    VCL_CLASS(TMarkListBox, TCustomListBox)
public:
    explicit TMarkListBox(TComponent* AOwner);

    TMarkMode Mode() const { return mode_; }
    void SetMode(TMarkMode Value);

    /** The mark of a line; EListError for a line that does not exist. */
    Integer GetMark(int Index);
    void SetMark(int Index, Integer Value);
    /** True when the line's mark is not 0. */
    bool GetChecked(int Index);
    void SetChecked(int Index, bool Value);

    /** The column of marks in front of every line, in pixels. */
    static constexpr int MarkColumnWidth = 13;

    TNotifyEvent OnClickMark;

protected:
    /** Made owner-draw fixed unless Style is owner-draw already. */
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void CMFontChanged(TMessage& Message);
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;

private:
    /** Brings the marks to the line count and checks the index. */
    Integer& markOf(int Index);
    /** Changes a mark as a click does; Up for the right button. */
    void cycleMark(int Index, bool Up);
    void drawMarkCell(int Index, const TRect& Cell);
    void repaintMarkCell(int Index);
    /** A standard-style list takes the height of "A" in its font as its item height. */
    void fitItemHeight();

    TMarkMode mode_ = mmRank;
    std::vector<Integer> marks_;
};
