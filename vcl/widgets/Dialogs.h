#pragma once

#include "vcl/core/Component.h"
#include "vcl/core/StringList.h"
#include "vcl/widgets/Form.h"

#include <memory>

enum TOpenOption {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing
};
VCL_ENUM_NAMES(TOpenOption, "ofReadOnly", "ofOverwritePrompt", "ofHideReadOnly", "ofNoChangeDir",
               "ofShowHelp", "ofNoValidate", "ofAllowMultiSelect", "ofExtensionDifferent",
               "ofPathMustExist", "ofFileMustExist", "ofCreatePrompt", "ofShareAware",
               "ofNoReadOnlyReturn", "ofNoTestFileCreate", "ofNoNetworkButton", "ofNoLongNames",
               "ofOldStyleDialog", "ofNoDereferenceLinks", "ofEnableIncludeNotify",
               "ofEnableSizing")
using TOpenOptions = TSet<TOpenOption>;

class TFileDialogForm;

/**
 * A dialog run by Execute in a window of its own. DoShow (OnShow) runs when the window is
 * laid out and about to appear, so a descendant can move it (centre it over its owner) or
 * put controls on it; DoClose (OnClose) runs when it has closed, while the window still
 * exists. DialogWindow and Handle reach the window while Execute runs.
 *
 * A descendant class with a form resource of its own (object OpenPictureDialog1:
 * TOpenPictureDialog ... end) gets the components of that resource at construction, bound to
 * its published fields and methods as a form's are; its controls have no parent until the
 * descendant gives them one (see TOpenDialog::Template).
 */
class TCommonDialog : public TComponent {
    VCL_CLASS(TCommonDialog, TComponent)
public:
    explicit TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}
    void AfterConstruction() override;
    void BeforeDestruction() override;
    virtual bool Execute() = 0;
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int Value) { helpContext_ = Value; }

    /** The dialog's window while Execute runs, else nil. */
    TCustomForm* DialogWindow() const { return window_; }
    /** The handle of that window, else 0. */
    HWND Handle() const;

    TNotifyEvent OnShow;
    TNotifyEvent OnClose;

protected:
    virtual void DoShow();
    virtual void DoClose();
    void setDialogWindow(TCustomForm* Window) { window_ = Window; }

private:
    int helpContext_ = 0;
    TCustomForm* window_ = nullptr;
};

/**
 * The open dialog, a window of the class library (the same on every desktop): a folder box
 * with an Up button, the list of the folder's subfolders and of the files that the chosen
 * filter lets through (matched ignoring case), the file-name edit, the type box, a read-only
 * box, and Open, Cancel and Help. Typing a folder's name (or choosing it) opens the folder;
 * typing a pattern ("*.png") lists what it matches.
 *
 * Properties: Title ("Open" when empty), Filter ("Pictures|*.png;*.bmp|All|*.*"),
 * FilterIndex (1 is the first entry), FileName and Files (every chosen file; the first is
 * FileName), DefaultExt (added to a name typed without extension: the chosen filter's own
 * extension when its first pattern names one plainly, else DefaultExt; a leading dot is
 * ignored), InitialDir (where the dialog opens when FileName has no existing folder; empty:
 * the process's current folder) and Options:
 * - ofAllowMultiSelect: several files can be chosen; ofHideReadOnly hides the read-only box,
 *   whose state comes from and goes back to ofReadOnly; ofShowHelp shows Help (the
 *   application's help for HelpContext); ofEnableSizing lets the user resize the window.
 * - ofPathMustExist, ofFileMustExist: a name whose folder, or whose file, does not exist is
 *   refused with a message; ofCreatePrompt asks before taking a file that does not exist;
 *   ofNoReadOnlyReturn refuses a read-only file; ofOverwritePrompt (save) asks before taking
 *   an existing file.
 * - Unless ofNoChangeDir, the process's current folder becomes the chosen file's folder.
 * - After Execute, ofExtensionDifferent tells whether the file's extension differs from
 *   DefaultExt.
 * A typed name that exists under another case is taken in the case it has on disk.
 *
 * Execute answers true when a file was chosen. While it runs, FileName answers the path the
 * dialog shows (its folder and the name in the edit), and FilterIndex follows the type box;
 * Cancel leaves FileName, Files and FilterIndex as they were.
 *
 * The hooks, each a virtual method firing its event: DoShow (the window is about to appear),
 * then DoFolderChange (the folder listed, again after every change of folder), then, when
 * FileName named a file of the folder, DoSelectionChange; DoSelectionChange whenever the
 * selection in the file list changes; DoTypeChange after the type box changed (FilterIndex is
 * the new one); DoCanClose when a name was accepted (FileName and Files hold it), whose
 * refusal keeps the dialog open; DoClose when the window has closed.
 */
class TOpenDialog : public TCommonDialog {
    VCL_CLASS(TOpenDialog, TCommonDialog)
public:
    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;

    bool Execute() override;

    String FileName() const;
    void SetFileName(const String& Value) { fileName_ = Value; }
    TStrings* Files() const { return files_.get(); }
    const String& Filter() const { return filter_; }
    void SetFilter(const String& Value) { filter_ = Value; }
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int Value) { filterIndex_ = Value; }
    const String& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const String& Value) { defaultExt_ = Value; }
    const String& InitialDir() const { return initialDir_; }
    void SetInitialDir(const String& Value) { initialDir_ = Value; }
    const String& Title() const { return title_; }
    void SetTitle(const String& Value) { title_ = Value; }
    TOpenOptions Options() const { return options_; }
    void SetOptions(TOpenOptions Value) { options_ = Value; }

    /**
     * Controls shown beside the standard ones (the dialog template): while Execute runs, the
     * window is widened by the control's width (and made at least as high), the control is
     * made its child at the right of GetStaticRect, anchored to the top right, before DoShow;
     * after DoClose it is taken off the window again. Nil: none.
     */
    TWinControl* Template() const { return template_; }
    void SetTemplate(TWinControl* Value);
    /** The area of the standard controls in the window's client coordinates while Execute
     *  runs (what lies right of it is the template's); empty otherwise. */
    TRect GetStaticRect() const;

    TCloseQueryEvent OnCanClose;
    TNotifyEvent OnFolderChange;
    TNotifyEvent OnSelectionChange;
    TNotifyEvent OnTypeChange;

protected:
    /** Runs the dialog as an open dialog, or as a save dialog ("Save As", Save button). */
    bool DoExecute(bool Save);
    virtual bool DoCanClose();
    virtual void DoFolderChange();
    virtual void DoSelectionChange();
    virtual void DoTypeChange();
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TFileDialogForm;

    String fileName_;
    std::unique_ptr<TStringList> files_;
    String filter_;
    int filterIndex_ = 1;
    String defaultExt_;
    String initialDir_;
    String title_;
    TOpenOptions options_{ofHideReadOnly, ofEnableSizing};
    TWinControl* template_ = nullptr;
    TFileDialogForm* form_ = nullptr;
};

/** The save dialog: the open dialog with the title "Save As" and a Save button. */
class TSaveDialog : public TOpenDialog {
    VCL_CLASS(TSaveDialog, TOpenDialog)
public:
    using TOpenDialog::TOpenDialog;
    bool Execute() override { return DoExecute(true); }
};

/** A message box with the text and the application's title, an OK button. */
void ShowMessage(const String& Msg);
