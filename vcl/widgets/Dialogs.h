#pragma once

#include "vcl/core/Component.h"
#include "vcl/core/StringList.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

using TCloseQueryEventDialog = TMethodPointer<void(TObject* Sender, bool& CanClose)>;

/** A system dialog run by Execute. */
class TCommonDialog : public TComponent {
    VCL_CLASS(TCommonDialog, TComponent)
public:
    explicit TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}
    virtual bool Execute() = 0;
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int Value) { helpContext_ = Value; }

    TNotifyEvent OnShow;
    TNotifyEvent OnClose;

protected:
    virtual void DoShow();
    virtual void DoClose();

private:
    int helpContext_ = 0;
};

/** What an open or save dialog asks; texts and paths are ANSI. */
struct TFileDialogRequest {
    bool save = false;
    String title;
    String initialDir;
    String fileName;
    /** "text|pattern" pairs, patterns separated by ';'. */
    std::vector<std::pair<String, String>> filters;
    int filterIndex = 1;
    bool multiSelect = false;
    bool fileMustExist = false;
};

/** The user's answer: the chosen files (ANSI paths) and filter, or nothing for Cancel. */
struct TFileDialogAnswer {
    std::vector<String> files;
    int filterIndex = 1;
};

/**
 * Answers file dialogs instead of the user (headless tests); an empty responder shows real
 * dialogs. Answers the previous responder.
 */
using TFileDialogResponder =
    std::function<std::optional<TFileDialogAnswer>(const TFileDialogRequest& Request)>;
TFileDialogResponder SetFileDialogResponder(TFileDialogResponder Responder);

/**
 * The open dialog: Title, Filter ("Pictures|*.png;*.bmp|All|*.*"), FilterIndex (1 first),
 * FileName and Files, DefaultExt (added to a name without an extension), InitialDir (the
 * current folder when empty) and Options. Execute answers whether a file was chosen.
 */
class TOpenDialog : public TCommonDialog {
    VCL_CLASS(TOpenDialog, TCommonDialog)
public:
    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;

    bool Execute() override;

    const String& FileName() const { return fileName_; }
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

    TCloseQueryEventDialog OnCanClose;

    /** The filter pairs of a filter text. */
    static std::vector<std::pair<String, String>> parseFilter(const String& Filter);

protected:
    virtual bool isSaveDialog() const { return false; }
    /** Whether the chosen name may be taken (the save dialog's overwrite question). */
    virtual bool acceptName(const String& Name);

private:
    String fileName_;
    std::unique_ptr<TStringList> files_;
    String filter_;
    int filterIndex_ = 1;
    String defaultExt_;
    String initialDir_;
    String title_;
    TOpenOptions options_{ofHideReadOnly, ofEnableSizing};
};

/** The save dialog; with ofOverwritePrompt an existing file's name is only taken after the
 *  user agrees to replace it. */
class TSaveDialog : public TOpenDialog {
    VCL_CLASS(TSaveDialog, TOpenDialog)
public:
    using TOpenDialog::TOpenDialog;

protected:
    bool isSaveDialog() const override { return true; }
    bool acceptName(const String& Name) override;
};

/** A message box with the text and the application's title, an OK button. */
void ShowMessage(const String& Msg);
