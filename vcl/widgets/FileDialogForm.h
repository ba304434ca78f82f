#pragma once

#include "vcl/widgets/FileFilters.h"
#include "vcl/widgets/Form.h"

#include <vector>

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TListItem;
class TListView;
class TOpenDialog;
class TPanel;

/**
 * The window of TOpenDialog and TSaveDialog (resource TFileDialogForm.form). The standard
 * controls lie on StandardArea; TemplateArea on its right keeps the room of the dialog's
 * template. Tests and descendants reach the controls by these names.
 */
class TFileDialogForm : public TForm {
    VCL_CLASS(TFileDialogForm, TForm)
public:
    using TForm::TForm;

    TPanel* StandardArea = nullptr;
    TPanel* TemplateArea = nullptr;
    TLabel* LabelLookIn = nullptr;
    TComboBox* ComboBoxLookIn = nullptr;
    TButton* ButtonUp = nullptr;
    TListView* ListViewFiles = nullptr;
    TLabel* LabelFileName = nullptr;
    TEdit* EditFileName = nullptr;
    TLabel* LabelFileType = nullptr;
    TComboBox* ComboBoxFileType = nullptr;
    TCheckBox* CheckBoxReadOnly = nullptr;
    TButton* ButtonOpen = nullptr;
    TButton* ButtonCancel = nullptr;
    TButton* ButtonHelp = nullptr;

    void FormShow(TObject* Sender);
    void ComboBoxLookInChange(TObject* Sender);
    void ButtonUpClick(TObject* Sender);
    void ListViewFilesSelectItem(TObject* Sender, TListItem* Item, bool Selected);
    void ListViewFilesDblClick(TObject* Sender);
    void ListViewFilesKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void ComboBoxFileTypeChange(TObject* Sender);
    void ButtonOpenClick(TObject* Sender);
    void ButtonHelpClick(TObject* Sender);

    /** Fills the window for the dialog's properties: texts, options, filter, folder, name. */
    void setup(TOpenDialog* Dialog, bool Save);
    /** The folder listed, with its trailing separator. */
    const String& folder() const { return folder_; }
    /** Lists another folder (DoFolderChange); false when it cannot be read. */
    bool openFolder(const String& Folder);
    /** The path the dialog shows: its folder and the (first) name in the edit. */
    String shownFileName() const;
    /** True while the window shows a choice not yet made: FileName is then shownFileName. */
    bool showsLiveName() const { return Showing() && ModalResult() == mrNone && !choosing_; }
    /** True for a list item that is a folder. */
    static bool isFolderItem(const TListItem* Item);
    /** The form the dialog belongs to (its owner, when that is a form), which the system
     *  counts as the dialog window's parent; nil when the dialog has none. */
    TCustomForm* ownerForm() const;

protected:
    /** The window is one of the platform's common dialogs (window class DialogWindowClass). */
    void CreateParams(TCreateParams& Params) override;
    void WMSelectionCheck(TMessage& Message);

private:
    void fillFolderBox();
    /** Lists the folder's subfolders and the files the filter lets through (nothing
     *  selected, which is no change of selection to report). */
    void fillList();
    void placeTemplate();
    /** The folder and the selected names, to tell a change of selection. */
    String selectionText() const;
    /** The names in the edit: the quoted ones of a multiple choice, else the whole text. */
    std::vector<String> typedNames() const;
    /** The full path of a typed name (relative to the folder listed). */
    String pathOf(const String& Name) const;
    /** The chosen file with the default extension and the case found on disk. */
    String completedPath(const String& Path) const;
    /** Checks a chosen file against the options, asking or telling the user; false when the
     *  dialog stays open. */
    bool acceptable(const String& Path);
    int ask(const String& Text, unsigned Flags);
    const TFileFilterEntry* currentEntry() const;

    TOpenDialog* dialog_ = nullptr;
    bool save_ = false;
    String folder_;
    std::vector<TFileFilterEntry> entries_;
    /** A pattern typed in the edit, listed until the type box changes. */
    std::vector<String> typedPatterns_;
    String lastSelection_;
    bool selectionCheckPosted_ = false;
    bool filling_ = false;
    bool choosing_ = false;
};
