/*
 * Runs the window of a file dialog: it lists a folder, tracks the selection and turns the text of
 * the edit into checked paths. setup must come before the window is shown, since the handlers use
 * dialog_ without a test. Navigation goes through openFolder, which changes folder_ and refills
 * both the folder box and the list. Selecting files writes their names into the edit, and
 * ButtonOpenClick reads only the edit for the files it returns. The choice is stored in the
 * dialog's own fields before DoCanClose decides whether the window closes. The flags filling_ and
 * choosing_ mark the times when list events or the live name must be ignored.
 */
#include "vcl/widgets/FileDialogForm.h"

#include "platform/FileSystem.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FileNames.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/core/FindFiles.h"
#include "vcl/core/Format.h"
#include "vcl/core/StringRoutines.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/CheckBox.h"
#include "vcl/widgets/ComboBox.h"
#include "vcl/widgets/Dialogs.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/Label.h"
#include "vcl/widgets/ListView.h"
#include "vcl/widgets/Panel.h"
#include "vcl/widgets/VirtualKeys.h"
#include "vcl/widgets/WindowFunctions.h"

#include <algorithm>
#include <string>

namespace {

// Posted when the list's selection changed: one choice of the user (the old item off, the
// new one on) is reported once, when both have happened.
constexpr Cardinal WM_SELECTIONCHECK = WM_USER + 0x71;

// The data of a folder's list item.
char folderMark;

String sizeText(Int64 bytes) {
    // Adding 1023 rounds up to whole kilobytes: 1 byte shows as 1 KB, 1025 bytes as 2 KB, and an
    // empty file as 0 KB.
    return String(std::to_string((bytes + 1023) / 1024)) + " KB";
}

// "PNG File" for a.png, "File" for a name without extension.
String typeText(const String& name) {
    const String extension = ExtractFileExt(name);
    // The extension includes its dot, so a name ending in a bare dot has size 1 here and also
    // counts as having none.
    return extension.size() > 1 ? AnsiUpperCase(extension.substr(1)) + " File" : String("File");
}

} // namespace

VCL_PUBLISH(TFileDialogForm, "Dialogs") {
    VCL_FIELD(StandardArea);
    VCL_FIELD(TemplateArea);
    VCL_FIELD(LabelLookIn);
    VCL_FIELD(ComboBoxLookIn);
    VCL_FIELD(ButtonUp);
    VCL_FIELD(ListViewFiles);
    VCL_FIELD(LabelFileName);
    VCL_FIELD(EditFileName);
    VCL_FIELD(LabelFileType);
    VCL_FIELD(ComboBoxFileType);
    VCL_FIELD(CheckBoxReadOnly);
    VCL_FIELD(ButtonOpen);
    VCL_FIELD(ButtonCancel);
    VCL_FIELD(ButtonHelp);
    VCL_METHOD(FormShow);
    VCL_METHOD(ComboBoxLookInChange);
    VCL_METHOD(ButtonUpClick);
    VCL_METHOD(ListViewFilesSelectItem);
    VCL_METHOD(ListViewFilesDblClick);
    VCL_METHOD(ListViewFilesKeyDown);
    VCL_METHOD(ComboBoxFileTypeChange);
    VCL_METHOD(ButtonOpenClick);
    VCL_METHOD(ButtonHelpClick);
    VCL_MESSAGE(WM_SELECTIONCHECK, WMSelectionCheck);
}

bool TFileDialogForm::isFolderItem(const TListItem* Item) {
    // Only the address of folderMark matters, its value is never read. fillList sets it on folder
    // items and leaves the data of file items unset.
    return Item != nullptr && Item->Data() == &folderMark;
}

void TFileDialogForm::CreateParams(TCreateParams& Params) {
    TForm::CreateParams(Params);
    Params.WinClassName = DialogWindowClass;
}

TCustomForm* TFileDialogForm::ownerForm() const {
    return dialog_ != nullptr ? dynamic_cast<TCustomForm*>(dialog_->Owner()) : nullptr;
}

void TFileDialogForm::setup(TOpenDialog* Dialog, bool Save) {
    dialog_ = Dialog;
    save_ = Save;
    const TOpenOptions options = Dialog->Options();
    SetCaption(!Dialog->Title().empty() ? Dialog->Title() : String(Save ? "Save As" : "Open"));
    if (Save) {
        ButtonOpen->SetCaption("&Save");
        LabelFileType->SetCaption("Save as &type:");
    }
    // The frame changes; the inside keeps the size the controls were laid out for.
    const int clientWidth = ClientWidth();
    const int clientHeight = ClientHeight();
    SetBorderStyle(options.Contains(ofEnableSizing) ? bsSizeable : bsDialog);
    SetClientWidth(clientWidth);
    SetClientHeight(clientHeight);
    CheckBoxReadOnly->SetVisible(!options.Contains(ofHideReadOnly));
    CheckBoxReadOnly->SetChecked(options.Contains(ofReadOnly));
    ButtonHelp->SetVisible(options.Contains(ofShowHelp));
    // This also steers typedNames, which accepts several quoted names only while the list allows
    // multiple selection.
    ListViewFiles->SetMultiSelect(options.Contains(ofAllowMultiSelect));

    // The type box must be filled and its index set before fillList below, which takes its
    // patterns from currentEntry.
    entries_ = parseFileFilter(Dialog->Filter());
    for (const TFileFilterEntry& entry : entries_) {
        ComboBoxFileType->Items()->Add(entry.Text);
    }
    if (entries_.empty()) {
        ComboBoxFileType->SetEnabled(false);
    } else {
        const int last = static_cast<int>(entries_.size()) - 1;
        // FilterIndex counts from 1 and the box from 0. With three entries, 0 becomes -1 and is
        // clamped to 0, while 9 becomes 8 and is clamped to 2.
        ComboBoxFileType->SetItemIndex(std::clamp(Dialog->FilterIndex() - 1, 0, last));
    }

    // A file name with an existing folder opens there; else InitialDir, else the current
    // folder.
    const String fileName = Dialog->fileName_;
    String name = fileName;
    String start;
    if (!ExtractFilePath(fileName).empty()) {
        // The folder part is cut off even when that folder does not exist; the bare name is then
        // offered in the fallback folder.
        name = ExtractFileName(fileName);
        const String folder = ExpandFileName(ExtractFilePath(fileName));
        if (DirectoryExists(folder)) {
            start = folder;
        }
    }
    if (start.empty() && !Dialog->InitialDir().empty() &&
        DirectoryExists(ExpandFileName(Dialog->InitialDir()))) {
        start = ExpandFileName(Dialog->InitialDir());
    }
    if (start.empty()) {
        start = GetCurrentDir();
    }
    // The current folder may itself have been removed, so the root is the last resort.
    if (start.empty() || !DirectoryExists(start)) {
        start = "/";
    }
    // folder_ keeps its trailing delimiter throughout, because names and the "*" mask are appended
    // to it directly.
    folder_ = IncludeTrailingPathDelimiter(start);
    EditFileName->SetText(name);
    fillFolderBox();
    fillList();
    // Selecting the preset file must neither rewrite the edit nor post a selection check. fillList
    // has just reset the flag, so it is raised again here; FormShow reports this selection
    // instead.
    filling_ = true;
    if (!name.empty()) {
        for (int i = 0; i < ListViewFiles->Items()->Count(); ++i) {
            TListItem* item = ListViewFiles->Items()->Item(i);
            if (!isFolderItem(item) && SameFileName(item->Caption(), name)) {
                ListViewFiles->SetSelected(item);
                ListViewFiles->SetItemFocused(item);
                item->MakeVisible(false);
                break;
            }
        }
    }
    filling_ = false;
    lastSelection_ = selectionText();
    // Has to precede the minimum size below, so that the minimum includes the room taken by the
    // template.
    placeTemplate();
    if (options.Contains(ofEnableSizing)) {
        Constraints()->SetMinWidth(Width());
        Constraints()->SetMinHeight(Height());
    }
    SetActiveControl(EditFileName);
}

void TFileDialogForm::placeTemplate() {
    TWinControl* area = dialog_->Template();
    if (area == nullptr) {
        return;
    }
    // Read before the window is widened, as it becomes the template's left edge: a 500 pixel
    // client area and a 200 pixel template give a width of 700 with the template at 500.
    const int standardWidth = ClientWidth();
    const int height = std::max(ClientHeight(), area->Height());
    SetClientWidth(standardWidth + area->Width());
    SetClientHeight(height);
    TemplateArea->SetWidth(area->Width());
    TemplateArea->SetVisible(true);
    area->SetParent(this);
    // Anchored to the right edge only, the template keeps its width and moves along when the user
    // resizes the window.
    area->SetAnchors({akTop, akRight});
    area->SetBounds(standardWidth, 0, area->Width(), area->Height());
    area->BringToFront();
}

void TFileDialogForm::FormShow(TObject*) {
    // DoShow goes first because a descendant may reset its extras there, as the picture dialog
    // empties its preview; a selection reported earlier would be wiped out again.
    dialog_->DoShow();
    dialog_->DoFolderChange();
    if (ListViewFiles->SelCount() > 0) {
        dialog_->DoSelectionChange();
    }
}

// The folder list and the files.

void TFileDialogForm::fillFolderBox() {
    TStrings* items = ComboBoxLookIn->Items();
    items->BeginUpdate();
    items->Clear();
    items->Add("/");
    // For "/usr/share/" the items are "/", "/usr" and "/usr/share", so the last one is the folder
    // listed. The byte type test skips a delimiter value that is the second half of a double-byte
    // character. The root itself adds nothing beyond "/".
    for (size_t i = 1; i < folder_.size(); ++i) {
        if (folder_[i] == PathDelim && StrByteType(folder_, i) == mbSingleByte) {
            items->Add(folder_.substr(0, i));
        }
    }
    items->EndUpdate();
    ComboBoxLookIn->SetItemIndex(items->Count() - 1);
}

void TFileDialogForm::fillList() {
    const TFileFilterEntry* entry = currentEntry();
    // Patterns typed in the edit outrank the type box. With neither, the pointer stays null and
    // every file passes.
    const std::vector<String>* patterns = !typedPatterns_.empty() ? &typedPatterns_
                                          : entry != nullptr      ? &entry->Patterns
                                                                  : nullptr;
    std::vector<TSearchRec> folders;
    std::vector<TSearchRec> files;
    TSearchRec rec;
    for (Integer r = FindFirst(folder_ + "*", faDirectory, rec); r == 0; r = FindNext(rec)) {
        // faDirectory adds folders to the ordinary files the search returns, so each record is
        // sorted by its attribute. Patterns apply to files only; subfolders stay reachable under
        // any filter.
        if ((rec.Attr & faDirectory) != 0) {
            if (rec.Name != "." && rec.Name != "..") {
                folders.push_back(rec);
            }
        } else if (patterns == nullptr || fileMatchesPatterns(rec.Name, *patterns)) {
            files.push_back(rec);
        }
    }
    FindClose(rec);
    TListItems* items = ListViewFiles->Items();
    // Clearing the list can deselect items, and those events would otherwise be taken for choices
    // of the user.
    filling_ = true;
    items->BeginUpdate();
    items->Clear();
    for (const TSearchRec& folder : folders) {
        TListItem* item = items->Add();
        item->SetCaption(folder.Name);
        item->SetData(&folderMark);
        // An empty size keeps "Folder" in the type column.
        item->SubItems()->Add(String());
        item->SubItems()->Add("Folder");
    }
    for (const TSearchRec& file : files) {
        TListItem* item = items->Add();
        item->SetCaption(file.Name);
        item->SubItems()->Add(sizeText(file.Size));
        item->SubItems()->Add(typeText(file.Name));
    }
    items->EndUpdate();
    filling_ = false;
    lastSelection_ = selectionText();
}

bool TFileDialogForm::openFolder(const String& Folder) {
    const String folder = IncludeTrailingPathDelimiter(ExpandFileName(Folder));
    TSearchRec probe;
    // The folder is probed before any member changes, so a refusal leaves the old folder and its
    // list intact. Only ERROR_PATH_NOT_FOUND refuses; any other result lets the folder open.
    const Integer found = FindFirst(folder + "*", faDirectory, probe);
    FindClose(probe);
    if (found == ERROR_PATH_NOT_FOUND) {
        ask(Format("%s\nThe folder cannot be opened.", {folder}),
            platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    folder_ = folder;
    fillFolderBox();
    fillList();
    dialog_->DoFolderChange();
    return true;
}

void TFileDialogForm::ComboBoxLookInChange(TObject*) {
    const int index = ComboBoxLookIn->ItemIndex();
    if (index < 0 || !openFolder(ComboBoxLookIn->Items()->Strings(index))) {
        // After a refusal the box still shows the rejected item; refilling it from folder_ brings
        // back the folder really listed.
        fillFolderBox();
    }
}

void TFileDialogForm::ButtonUpClick(TObject*) {
    // The root "/" is the only folder text of length 1 and has no parent.
    if (folder_.size() > 1) {
        // The trailing delimiter has to go first: "/usr/share" yields "/usr/", whereas
        // "/usr/share/" would yield itself.
        openFolder(ExtractFilePath(ExcludeTrailingPathDelimiter(folder_)));
    }
}

void TFileDialogForm::ComboBoxFileTypeChange(TObject*) {
    const int index = ComboBoxFileType->ItemIndex();
    if (index < 0) {
        return;
    }
    // Must happen before fillList, where a typed pattern would still win over the newly chosen
    // type.
    typedPatterns_.clear();
    dialog_->filterIndex_ = index + 1;
    fillList();
    dialog_->DoTypeChange();
}

// The selection.

String TFileDialogForm::selectionText() const {
    // Starting with the folder makes equal names in two folders count as different selections.
    String text = folder_;
    for (int i = 0; i < ListViewFiles->Items()->Count(); ++i) {
        const TListItem* item = ListViewFiles->Items()->Item(i);
        if (item->Selected()) {
            text += '\n' + item->Caption();
        }
    }
    return text;
}

// The names are gathered afresh from the whole list, since one event tells of a single item only.
// When nothing but folders is selected, the edit keeps its text.
void TFileDialogForm::ListViewFilesSelectItem(TObject*, TListItem*, bool) {
    if (filling_) {
        return;
    }
    std::vector<String> names;
    for (int i = 0; i < ListViewFiles->Items()->Count(); ++i) {
        const TListItem* item = ListViewFiles->Items()->Item(i);
        if (item->Selected() && !isFolderItem(item)) {
            names.push_back(item->Caption());
        }
    }
    if (names.size() == 1) {
        EditFileName->SetText(names.front());
    } else if (names.size() > 1) {
        String text;
        for (const String& name : names) {
            // Two files give "a.png" "b.png", each in quotes with a blank between, which
            // typedNames takes apart again.
            text += (text.empty() ? "\"" : " \"") + name + "\"";
        }
        EditFileName->SetText(text);
    }
    // At most one check is pending at a time. If posting fails the flag stays false, so the next
    // event tries again.
    if (!selectionCheckPosted_) {
        selectionCheckPosted_ = PostMessage(Handle(), WM_SELECTIONCHECK, 0, 0);
    }
}

void TFileDialogForm::WMSelectionCheck(TMessage&) {
    // Cleared before anything else, so a selection changed inside DoSelectionChange can post a
    // check of its own.
    selectionCheckPosted_ = false;
    // The message may arrive after the choice was made or the window hidden, when there is nothing
    // left to report.
    if (ModalResult() != mrNone || !Showing()) {
        return;
    }
    const String text = selectionText();
    if (text != lastSelection_) {
        // Stored before the call, so the same selection is not reported twice even if the handler
        // throws.
        lastSelection_ = text;
        dialog_->DoSelectionChange();
    }
}

void TFileDialogForm::ListViewFilesDblClick(TObject*) {
    TListItem* item = ListViewFiles->Selected();
    if (item == nullptr) {
        return;
    }
    if (isFolderItem(item)) {
        openFolder(folder_ + item->Caption());
    } else {
        ButtonOpenClick(ButtonOpen);
    }
}

void TFileDialogForm::ListViewFilesKeyDown(TObject*, Word& Key, TShiftState) {
    if (Key == VK_BACK) {
        // Zeroing the key marks it as handled, so the list does not process it as well.
        Key = 0;
        ButtonUpClick(ButtonUp);
    }
}

// Choosing.

std::vector<String> TFileDialogForm::typedNames() const {
    const String text = Trim(EditFileName->Text());
    if (text.empty()) {
        return {};
    }
    if (text.find('"') == String::npos) {
        return {text};
    }
    // Quoted names: several with ofAllowMultiSelect, else the one name inside the quotes.
    std::vector<String> names;
    size_t open = text.find('"');
    while (open != String::npos) {
        const size_t close = text.find('"', open + 1);
        // Without a closing quote the name runs to the end of the text. Anything between two
        // quoted names is ignored, and an empty pair of quotes adds no name.
        const String name =
            text.substr(open + 1, close == String::npos ? String::npos : close - open - 1);
        if (!name.empty()) {
            names.push_back(name);
        }
        open = close == String::npos ? String::npos : text.find('"', close + 1);
    }
    if (!ListViewFiles->MultiSelect() && names.size() > 1) {
        // When only one file may be chosen, several quoted names are returned as one name, quotes
        // included.
        return {text};
    }
    return names;
}

String TFileDialogForm::pathOf(const String& Name) const {
    // A name that starts with the delimiter is taken as a full path; any other is appended to the
    // folder listed.
    return ExpandFileName(!Name.empty() && Name[0] == PathDelim ? Name : folder_ + Name);
}

String TFileDialogForm::shownFileName() const {
    const std::vector<String> names = typedNames();
    if (names.empty()) {
        // The root keeps its delimiter, as stripping it would leave no path at all.
        return folder_.size() > 1 ? ExcludeTrailingPathDelimiter(folder_) : folder_;
    }
    return pathOf(names.front());
}

const TFileFilterEntry* TFileDialogForm::currentEntry() const {
    const int index = ComboBoxFileType->ItemIndex();
    if (index < 0 || index >= static_cast<int>(entries_.size())) {
        return nullptr;
    }
    // Points into entries_, so it holds only until setup fills that vector again.
    return &entries_[index];
}

String TFileDialogForm::completedPath(const String& Path) const {
    String path = Path;
    const String extension = defaultExtensionFor(currentEntry(), dialog_->DefaultExt());
    // With the extension "txt", "report" becomes "report.txt" when saving. When opening, an
    // existing file named "report" is taken as it is.
    if (!extension.empty() && ExtractFileExt(path).empty() && (save_ || !FileExists(path))) {
        path += "." + extension;
    }
    // A name typed in another case means the file that is there, as on a case-blind disk.
    if (!FileExists(path) && !DirectoryExists(path) && path.size() > 1) {
        // The lookup runs after the extension was added, so "PHOTO" completed to "PHOTO.png" can
        // still find "photo.png". The platform call works in UTF-8, hence the conversion both
        // ways.
        if (const auto found = platform::findPathCaseInsensitive("/", utf8FromAnsi(path))) {
            path = ansiFromUtf8(*found);
        }
    }
    return path;
}

int TFileDialogForm::ask(const String& Text, unsigned Flags) {
    return Application->MessageBox(Text, Caption(), Flags);
}

// The checks run from the folder to the file and stop at the first refusal, so the user sees one
// message at a time for a path.
bool TFileDialogForm::acceptable(const String& Path) {
    const TOpenOptions options = dialog_->Options();
    const bool exists = FileExists(Path);
    const String name = ExtractFileName(Path);
    // ofFileMustExist implies this check too, so a wrong folder is reported as such and not as a
    // missing file.
    if ((options.Contains(ofPathMustExist) || options.Contains(ofFileMustExist)) &&
        !DirectoryExists(ExtractFileDir(Path))) {
        ask(Format("%s\nThe folder does not exist.\nCheck the path and try again.", {Path}),
            platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    if (!exists && options.Contains(ofFileMustExist)) {
        ask(Format("%s\nFile not found.\nCheck the file name and try again.", {name}),
            platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    if (!exists && options.Contains(ofCreatePrompt)) {
        // The answer is final, since the checks below concern existing files only.
        return ask(Format("%s does not exist.\nDo you want to create it?", {name}),
                   platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
    }
    if (exists && options.Contains(ofNoReadOnlyReturn) && (FileGetAttr(Path) & faReadOnly) != 0) {
        ask(Format("%s is read-only.\nChoose another name.", {name}),
            platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    if (exists && save_ && options.Contains(ofOverwritePrompt)) {
        // The second button is the default, so pressing Enter by reflex does not replace the file.
        return ask(Format("%s already exists.\nDo you want to replace it?", {name}),
                   platform::MB_YESNO | platform::MB_ICONWARNING | platform::MB_DEFBUTTON2) ==
               platform::IDYES;
    }
    return true;
}

void TFileDialogForm::ButtonOpenClick(TObject*) {
    // Enter on a folder of the list opens it.
    TListItem* selected = ListViewFiles->Selected();
    // With several items selected no single folder is meant, so the names in the edit decide.
    const bool folderChosen = isFolderItem(selected) && ListViewFiles->SelCount() == 1;
    if (folderChosen && ActiveControl() == ListViewFiles) {
        openFolder(folder_ + selected->Caption());
        return;
    }
    const std::vector<String> names = typedNames();
    if (names.empty()) {
        // With nothing typed, a selected folder opens even when the focus is outside the list.
        if (folderChosen) {
            openFolder(folder_ + selected->Caption());
        }
        return;
    }
    if (names.size() == 1 && hasWildcards(names.front())) {
        // A typed pattern such as "*.txt;*.log" only filters the list and leaves the window open.
        // The patterns stay in force when the folder changes.
        typedPatterns_ = splitFilePatterns(names.front());
        fillList();
        return;
    }
    if (names.size() == 1 && DirectoryExists(pathOf(names.front()))) {
        if (openFolder(pathOf(names.front()))) {
            // Cleared only on success; after a refusal the typed text remains for correction.
            EditFileName->Clear();
        }
        return;
    }
    std::vector<String> chosen;
    // Every path has to pass before the dialog's fields are touched, so one refused name among
    // several leaves the earlier choice unchanged.
    for (const String& name : names) {
        const String path = completedPath(pathOf(name));
        if (!acceptable(path)) {
            return;
        }
        chosen.push_back(path);
    }
    // The dialog holds the choice while its owner decides whether it may close.
    if (currentEntry() != nullptr) {
        dialog_->filterIndex_ = ComboBoxFileType->ItemIndex() + 1;
    }
    dialog_->fileName_ = chosen.front();
    dialog_->files_->Clear();
    for (const String& path : chosen) {
        dialog_->files_->Add(path);
    }
    // While this is set showsLiveName is false, so the stored choice counts and not the edit. It
    // must be reset on an exception too, or the live name would stay off while the window remains
    // open.
    choosing_ = true;
    bool canClose = false;
    try {
        canClose = dialog_->DoCanClose();
    } catch (...) {
        choosing_ = false;
        throw;
    }
    choosing_ = false;
    if (canClose) {
        SetModalResult(mrOk);
    }
}

void TFileDialogForm::ButtonHelpClick(TObject*) {
    Application->HelpContext(dialog_->HelpContext());
}
