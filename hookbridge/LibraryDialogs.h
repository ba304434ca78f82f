#pragma once

#include "ostrel/ExtensionInterface.h"
#include "vcl/widgets/Form.h"

/**
 * The forms the editor shows for the extension library's dialogs, driven by the library's
 * dialog procedures: a push button's click reaches the procedure as DialogCommand with the
 * button's Tag (the item number), closing the window as DialogClose, and messages posted to
 * the form from DialogApp on as they are. The form ends only through EndDialog, with any
 * result (0 included).
 *
 * The items carry their dialog numbers as Tag, so the library's window routines find them as
 * dialog items; texts the library rewrites are windowed controls (TStaticText).
 */
class TFormLibraryDialog : public TForm {
    VCL_CLASS(TFormLibraryDialog, TForm)
public:
    using TForm::TForm;

    /** The click of every push button. */
    void ButtonClick(TObject* Sender);
    /** The focus the procedure chose while the form was hidden goes to its control. */
    void FormShow(TObject* Sender);

    /**
     * Runs the dialog: DialogInit with Param, then, unless the procedure ended the dialog
     * there, the form modally until it ends; answers the result of EndDialog.
     */
    intptr_t Execute(ostrel::DialogProcedure Procedure, intptr_t Param);
    void EndDialog(intptr_t Result);
    /** Whether closing the window through its frame reaches the procedure. */
    void SetCloseEnabled(bool Value) { closeEnabled_ = Value; }
    /** The control that takes the focus when the dialog shows (set while it is hidden). */
    void SetInitialFocus(TWinControl* Control) { initialFocus_ = Control; }

protected:
    void WndProc(TMessage& Message) override;

private:
    intptr_t send(uint32_t Message, uintptr_t WParam, intptr_t LParam);

    ostrel::DialogProcedure procedure_ = nullptr;
    intptr_t result_ = 0;
    bool ended_ = false;
    bool closeEnabled_ = true;
    TWinControl* initialFocus_ = nullptr;
};

/** Dialog 1000: what's new in the editor. */
class TFormWhatsNew : public TFormLibraryDialog {
    VCL_CLASS(TFormWhatsNew, TFormLibraryDialog)
public:
    using TFormLibraryDialog::TFormLibraryDialog;
};

/** Dialog 1100: the offer to upgrade a project's runtime engine. */
class TFormEngineUpgrade : public TFormLibraryDialog {
    VCL_CLASS(TFormEngineUpgrade, TFormLibraryDialog)
public:
    using TFormLibraryDialog::TFormLibraryDialog;
};

/** Dialog 1300: the confirmation before the expert settings. */
class TFormExpertSettings : public TFormLibraryDialog {
    VCL_CLASS(TFormExpertSettings, TFormLibraryDialog)
public:
    using TFormLibraryDialog::TFormLibraryDialog;
};

/** Puts the dialog operations into the table the library calls back. */
void AddLibraryDialogOperations(ostrel::EditorHost& Host);
