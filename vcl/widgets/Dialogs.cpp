/*
 * Carries a file dialog from Execute to its answer. DoExecute makes a form, shows it modally, and
 * afterwards turns the outcome into the stored file name, file list, filter index and option
 * flags, or puts the earlier values back. The form exists only during that call, and form_ and the
 * base class's window pointer are set for just as long. The Do methods fire the matching event
 * when a handler is assigned, and a descendant can override them.
 */
#include "vcl/widgets/Dialogs.h"

#include "FormResources_questloom_vcl_widgets.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/FileNames.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/core/StringRoutines.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/CheckBox.h"
#include "vcl/widgets/FileDialogForm.h"
#include "vcl/widgets/FormReader.h"
#include "vcl/widgets/Panel.h"
#include "vcl/widgets/Screen.h"

#include <algorithm>

namespace {

// The class library's own resources (the file dialog's window, the picture dialog's preview)
// are registered when a dialog first needs them; registering again does nothing.
void registerDialogResources() {
    registerFormResources_questloom_vcl_widgets();
}

// Where the window opens unless DoShow moves it: centred over the dialog's owner form, else
// over the active form, else on the screen.
void centreOverOwner(TCustomForm* Window, TComponent* Owner) {
    // The cast gives nil for a missing owner as well as for one that is not a form, so both fall
    // back to the active form.
    auto* over = dynamic_cast<TCustomForm*>(Owner);
    if (over == nullptr || !over->Showing()) {
        over = Screen->ActiveCustomForm();
    }
    const TRect area = over != nullptr && over->Showing()
                           ? over->BoundsRect()
                           : Rect(0, 0, Screen->Width(), Screen->Height());
    // An area starting at 100 and 800 wide puts a window 400 wide at 100 + (800 - 400) / 2 = 300.
    // A negative result becomes 0, which keeps the top left corner of an oversized window
    // reachable.
    Window->SetBounds(std::max(0, area.Left + (area.Width() - Window->Width()) / 2),
                      std::max(0, area.Top + (area.Height() - Window->Height()) / 2),
                      Window->Width(), Window->Height());
}

} // namespace

VCL_PUBLISH(TCommonDialog, "Dialogs") {
    VCL_PROPERTY(HelpContext);
    VCL_EVENT(OnClose);
    VCL_EVENT(OnShow);
}

void TCommonDialog::AfterConstruction() {
    TComponent::AfterConstruction();
    // The resources must be registered before InitInheritedComponent looks for them. This happens
    // here and not in the constructor, where a C++ object does not yet have its descendant's type
    // or fields.
    registerDialogResources();
    // A dialog is named by its owner's resource or by code, not by the root of its own.
    const String name = Name();
    InitInheritedComponent(this, TCommonDialog::classRecord());
    if (Name() != name) {
        SetName(name);
    }
}

void TCommonDialog::BeforeDestruction() {
    TComponent::BeforeDestruction();
    // The components of its resource go while the whole dialog exists, as they clear its
    // fields on their way.
    DestroyComponents();
}

HWND TCommonDialog::Handle() const {
    return window_ != nullptr ? window_->Handle() : HWND{};
}

void TCommonDialog::DoShow() {
    if (OnShow) {
        OnShow(this);
    }
}

void TCommonDialog::DoClose() {
    if (OnClose) {
        OnClose(this);
    }
}

VCL_PUBLISH(TOpenDialog, "Dialogs") {
    VCL_PROPERTY(DefaultExt);
    VCL_PROPERTY(FileName);
    VCL_PROPERTY(Filter);
    VCL_PROPERTY(FilterIndex);
    VCL_PROPERTY(InitialDir);
    VCL_PROPERTY(Options);
    VCL_PROPERTY(Title);
    VCL_EVENT(OnCanClose);
    VCL_EVENT(OnFolderChange);
    VCL_EVENT(OnSelectionChange);
    VCL_EVENT(OnTypeChange);
}

VCL_PUBLISH(TSaveDialog, "Dialogs") {}

TOpenDialog::TOpenDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), files_(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

// While the window shows a live name the form answers, not the field; DoExecute therefore works on
// fileName_ directly.
String TOpenDialog::FileName() const {
    if (form_ != nullptr && form_->showsLiveName()) {
        return form_->shownFileName();
    }
    return fileName_;
}

void TOpenDialog::SetTemplate(TWinControl* Value) {
    // The old control's notification is dropped before the new one is asked for, so only the
    // current template reports its destruction to Notification, which then clears the pointer.
    if (template_ != nullptr) {
        template_->RemoveFreeNotification(this);
    }
    template_ = Value;
    if (template_ != nullptr) {
        template_->FreeNotification(this);
    }
}

void TOpenDialog::Notification(TComponent* AComponent, TOperation Operation) {
    TCommonDialog::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == template_) {
        template_ = nullptr;
    }
}

TRect TOpenDialog::GetStaticRect() const {
    return form_ != nullptr ? form_->StandardArea->BoundsRect() : TRect{};
}

bool TOpenDialog::Execute() {
    return DoExecute(false);
}

bool TOpenDialog::DoExecute(bool Save) {
    // form_ stays set while the event handlers run, so a handler that calls Execute on the same
    // dialog ends up here.
    if (form_ != nullptr) {
        throw EInvalidOperation("The dialog is open already");
    }
    registerDialogResources();
    const String savedFileName = fileName_;
    TStringList savedFiles;
    savedFiles.Assign(files_.get());
    const int savedFilterIndex = filterIndex_;
    const auto restore = [&] {
        fileName_ = savedFileName;
        files_->Assign(&savedFiles);
        filterIndex_ = savedFilterIndex;
    };

    TFileDialogForm* form = TFileDialogForm::Create(nullptr);
    // Both pointers are set before setup and ShowModal, so code called from there can already
    // reach the window.
    form_ = form;
    setDialogWindow(form);
    // The template leaves the window before it goes, so it lives on with the dialog.
    const auto closeWindow = [&] {
        if (template_ != nullptr && template_->Parent() == form) {
            template_->SetParent(nullptr);
        }
        // The pointers are cleared before the delete, so nothing running during the form's
        // destruction reaches it through the dialog.
        setDialogWindow(nullptr);
        form_ = nullptr;
        delete form;
    };
    int result = mrCancel;
    bool readOnly = false;
    try {
        form->setup(this, Save);
        centreOverOwner(form, Owner());
        result = form->ShowModal();
        // The check box belongs to the form, so its state is read before closeWindow deletes it.
        readOnly = form->CheckBoxReadOnly->Checked();
        // The stored values are put back before DoClose, so OnClose already runs with the
        // cancelled choice undone.
        if (result != mrOk) {
            restore();
        }
        DoClose();
    } catch (...) {
        // An exception from OnClose also lands here, so even a choice confirmed with OK is taken
        // back.
        restore();
        closeWindow();
        throw;
    }
    closeWindow();
    if (result != mrOk) {
        return false;
    }
    if (readOnly) {
        options_.Include(ofReadOnly);
    } else {
        options_.Exclude(ofReadOnly);
    }
    // One leading dot is dropped, ".txt" becoming "txt"; the test for empty comes first because it
    // guards the access to character 0.
    const String defaultExt =
        defaultExt_.empty() || defaultExt_[0] != '.' ? defaultExt_ : defaultExt_.substr(1);
    const String extension = ExtractFileExt(fileName_);
    // With DefaultExt "txt", "a.TXT" counts as equal and "a" as different, since its empty
    // extension is compared too. Without a DefaultExt the flag is cleared.
    if (!defaultExt.empty() &&
        !SameText(extension.empty() ? extension : extension.substr(1), defaultExt)) {
        options_.Include(ofExtensionDifferent);
    } else {
        options_.Exclude(ofExtensionDifferent);
    }
    if (!options_.Contains(ofNoChangeDir)) {
        SetCurrentDir(ExtractFileDir(fileName_));
    }
    return true;
}

bool TOpenDialog::DoCanClose() {
    // Starts true, so a dialog without a handler may close.
    bool canClose = true;
    if (OnCanClose) {
        OnCanClose(this, canClose);
    }
    return canClose;
}

void TOpenDialog::DoFolderChange() {
    if (OnFolderChange) {
        OnFolderChange(this);
    }
}

void TOpenDialog::DoSelectionChange() {
    if (OnSelectionChange) {
        OnSelectionChange(this);
    }
}

void TOpenDialog::DoTypeChange() {
    if (OnTypeChange) {
        OnTypeChange(this);
    }
}

void ShowMessage(const String& Msg) {
    Application->MessageBox(Msg, Application->Title(), platform::MB_OK);
}
