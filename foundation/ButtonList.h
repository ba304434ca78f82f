#pragma once

#include "vcl/core/StringList.h"
#include "vcl/widgets/GraphicControl.h"

#include <memory>
#include <vector>

using TButtonClickEvent = TMethodPointer<void(TObject* Sender, int Index)>;

/** The state of one button of a button list. */
enum TButtonListState : Byte { btnNormal = 0, btnPushed = 1, btnDisabled = 2 };

/**
 * A grid of equal push buttons, one per line of Items (the line is the caption), drawn by
 * one control. Buttons fill the grid column by column: button i sits in column i div Rows,
 * row i mod Rows. A button clicks when the left button is released over it after a press on
 * it, when Space is released while it is held down by Space, or on Enter; each click fires
 * OnClick and then OnButtonClick with the button's index. Disabled buttons never click, but
 * the arrow keys can make them current.
 *
 * With AutoSize (outside form reading) the client area is exactly the whole columns and rows
 * that fit, at least one of each.
 */
class TButtonList : public TCustomControl {
    VCL_CLASS(TButtonList, TCustomControl)
public:
    explicit TButtonList(TComponent* AOwner);
    ~TButtonList() override;

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool Value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle Value);
    TStrings* Items() const { return items_.get(); }
    void SetItems(TStrings* Value);
    int ButtonWidth() const { return buttonWidth_; }
    /** Taken only when positive. */
    void SetButtonWidth(int Value);
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int Value);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    /** The focused button. */
    int Current() const { return current_; }
    /** Makes a button current (ignored for an index outside the items). */
    void SetCurrent(int Index);
    /** Enables or disables a button (a pushed one is released by either). */
    void SetButtonEnabled(int Index, bool Enabled);
    /** The state of a button; btnNormal for an index outside the items. */
    TButtonListState ButtonState(int Index) const;
    /** Where a button lies (empty while the grid has no cell). */
    TRect ButtonRect(int Index) const;
    /** The button under a client point, or -1. */
    int ButtonAtPos(int X, int Y) const;

    void Click() override;

    TRect BorderInsets() const override;
    LRESULT dialogCode() const override { return DLGC_WANTARROWS; }

    TButtonClickEvent OnButtonClick;

protected:
    void Paint() override;
    void CreateWnd() override;
    void Loaded() override;
    void Resize() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    void CNKeyDown(TWMKey& Message);
    void WMCancelMode(TWMCancelMode& Message);
    void WMSetFocus(TWMSetFocus& Message);
    void WMKillFocus(TWMKillFocus& Message);
    void CMCtl3DChanged(TMessage& Message);

private:
    void itemsChanged(TObject* Sender);
    /** Counts the columns and rows that fit and, with AutoSize, fits the size to them. */
    void layout();
    void setState(int Index, TButtonListState State);
    /** Releases a pushed button. */
    void release(int Index);
    void invalidateButton(int Index);

    bool autoSize_ = true;
    TBorderStyle borderStyle_ = bsSingle;
    std::vector<TButtonListState> states_;
    std::unique_ptr<TStringList> items_;
    int buttonWidth_ = 80;
    int buttonHeight_ = 24;
    int columns_ = 0;
    int rows_ = 0;
    int current_ = 0;
    bool spacePressed_ = false;
    bool layingOut_ = false;
};
