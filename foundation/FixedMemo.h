#pragma once

#include "vcl/widgets/Memo.h"

/**
 * A memo that holds only as many lines as fit in its height (MaxLines): typing beyond them is
 * refused and long lines wrap. Ctrl+Enter fires OnCtrlReturn (the dialogs press OK) and Escape
 * OnCancel, in place of the usual key handling. A paste goes in whole or not at all: text that
 * would need more than MaxLines lines pastes nothing, and a paste that fills exactly MaxLines
 * lines loses a line end at its very end, since the caret could not stand on a line beyond.
 * With a vertical scroll bar it holds and pastes as many lines as any memo.
 */
class TFixedMemo : public TMemo {
    VCL_CLASS(TFixedMemo, TMemo)
public:
    explicit TFixedMemo(TComponent* AOwner);

    /** (Height - 6) div the height of "A" in the memo's font. */
    int MaxLines() const;

    TNotifyEvent OnCancel;
    TNotifyEvent OnCtrlReturn;

protected:
    /** The window is made without automatic scrolling, so it refuses text beyond its lines
     *  and wraps long lines. */
    void CreateParams(TCreateParams& Params) override;
    /** MaxLines, none while a vertical scroll bar lets the memo show more. */
    int lineLimit() const override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;

    void WMPaste(TWMPaste& Message);

private:
    // The character the key handled in KeyDown types is not typed.
    bool swallowChar_ = false;
};
