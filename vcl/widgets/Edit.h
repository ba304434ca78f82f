#pragma once

#include "vcl/widgets/WinControl.h"

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
VCL_ENUM_NAMES(TEditCharCase, "ecNormal", "ecUpperCase", "ecLowerCase")

/**
 * A one-line edit. OnChange fires on every change of Text, typed or set from code. MaxLength
 * counts bytes of the ANSI code page, as stored fields do (0: no limit); SelStart and
 * SelLength count bytes too. Ctrl+V, Ctrl+C and Ctrl+X (and Shift+Ins, Ctrl+Ins, Shift+Del)
 * reach the control as WM_PASTE, WM_COPY and WM_CUT, so a handler of those decides.
 */
class TCustomEdit : public TWinControl {
    VCL_CLASS(TCustomEdit, TWinControl)
public:
    explicit TCustomEdit(TComponent* AOwner);

    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int Value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool Value);
    char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char Value);
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool Value) { autoSelect_ = Value; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool Value) { autoSize_ = Value; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle Value);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase Value);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool Value) { hideSelection_ = Value; }
    bool Modified() const { return modified_; }
    void SetModified(bool Value) { modified_ = Value; }

    int SelStart() const;
    void SetSelStart(int Value);
    int SelLength() const;
    void SetSelLength(int Value);
    String SelText() const;
    void SetSelText(const String& Value);
    void SelectAll();
    void ClearSelection();
    void Clear() { SetText(String()); }
    void CopyToClipboard() { Perform(WM_COPY, 0, 0); }
    void CutToClipboard() { Perform(WM_CUT, 0, 0); }
    void PasteFromClipboard() { Perform(WM_PASTE, 0, 0); }
    void Undo();

    TRect BorderInsets() const override;
    bool paintsItself() const override { return false; }
    LRESULT dialogCode() const override;

    TNotifyEvent OnChange;

protected:
    virtual void Change();
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void InitWidget() override;
    void textToWidget() override;
    void TextChanged() override;
    void defaultWindowProc(TMessage& Message) override;
    void CMEnter(TMessage& Message);
    /** True for the multi-line kind (the memo). */
    virtual bool multiLine() const { return false; }
    /** Called with the widget's text after the user changed it. */
    void textEdited(const String& Text);
    /** The selection as byte offsets, and setting it. */
    virtual void selection(int& Start, int& Length) const;
    virtual void setSelection(int Start, int Length);
    /** Replaces the selection with text (the window's own paste). */
    virtual void replaceSelection(const String& Text);

    bool settingText_ = false;

private:
    int maxLength_ = 0;
    bool readOnly_ = false;
    char passwordChar_ = 0;
    bool autoSelect_ = true;
    bool autoSize_ = true;
    TBorderStyle borderStyle_ = bsSingle;
    TEditCharCase charCase_ = ecNormal;
    bool hideSelection_ = true;
    bool modified_ = false;
};

class TEdit : public TCustomEdit {
    VCL_CLASS(TEdit, TCustomEdit)
public:
    using TCustomEdit::TCustomEdit;
};
