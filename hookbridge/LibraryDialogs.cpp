/*
 * Runs the extension library's dialogs as forms of the class library while the library keeps its
 * own dialog procedure. showDialog creates the form for a number and Execute connects the
 * procedure, sends it the init message and enters the modal loop. Button clicks, close requests
 * and the procedure's own messages reach it through send(), until EndDialog stores the result and
 * ends the loop. The other operations find their form or control from a window handle and do
 * nothing, or report failure, when it is not one of theirs.
 */
#include "hookbridge/LibraryDialogs.h"

#include "FormResources_questloom_hookbridge.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"
#include "vcl/widgets/CheckBox.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/Screen.h"

#include <memory>

VCL_PUBLISH(TFormLibraryDialog, "LibraryDialogs") {
    // Published so that the form resources can attach these handlers by name; the three derived
    // forms inherit them.
    VCL_METHOD(ButtonClick);
    VCL_METHOD(FormShow);
}
VCL_PUBLISH(TFormWhatsNew, "LibraryDialogs") {}
VCL_PUBLISH(TFormEngineUpgrade, "LibraryDialogs") {}
VCL_PUBLISH(TFormExpertSettings, "LibraryDialogs") {}

namespace {

HWND windowOf(ostrel::WindowHandle Window) {
    return reinterpret_cast<HWND>(Window);
}

ostrel::WindowHandle handleOf(TWinControl* Control) {
    // Asks for the handle only if the control already has one; a control without a window gives 0.
    return Control != nullptr && Control->HandleAllocated()
               ? reinterpret_cast<ostrel::WindowHandle>(Control->Handle())
               : 0;
}

TFormLibraryDialog* dialogOf(ostrel::WindowHandle Window) {
    // Null both for a handle without a control and for a control that is no library dialog, which
    // the callers rely on as their test.
    return dynamic_cast<TFormLibraryDialog*>(FindControl(windowOf(Window)));
}

} // namespace

void TFormLibraryDialog::ButtonClick(TObject* Sender) {
    // The button's Tag is the item number the procedure receives, with the button's window as the
    // last parameter.
    send(ostrel::DialogCommand, static_cast<uintptr_t>(as<TComponent>(Sender)->Tag()),
         reinterpret_cast<intptr_t>(as<TWinControl>(Sender)->Handle()));
}

intptr_t TFormLibraryDialog::Execute(ostrel::DialogProcedure Procedure, intptr_t Param) {
    procedure_ = Procedure;
    // Has to be cleared before the init message, because send() drops everything once a dialog has
    // ended.
    ended_ = false;
    result_ = 0;
    // The procedure works on the windows of the dialog and its items from the start.
    HandleNeeded();
    send(ostrel::DialogInit, 0, Param);
    // The procedure may call EndDialog while it handles the init message; the form is then never
    // shown and its result is returned at once.
    if (!ended_) {
        ShowModal();
    }
    // From here on send() returns 0, so messages that come after the loop no longer reach the
    // procedure.
    procedure_ = nullptr;
    return result_;
}

void TFormLibraryDialog::EndDialog(intptr_t Result) {
    // An EndDialog(0) therefore makes Execute return 0, although the modal result is mrOk.
    result_ = Result;
    ended_ = true;
    // The modal loop ends on any result; the library's own result is kept apart, as 0 is one.
    SetModalResult(mrOk);
}

intptr_t TFormLibraryDialog::send(uint32_t Message, uintptr_t WParam, intptr_t LParam) {
    if (procedure_ == nullptr || ended_) {
        return 0;
    }
    return procedure_(handleOf(this), Message, WParam, LParam);
}

// A hidden form cannot take a focused control; the procedure's choice waits for the show.
void TFormLibraryDialog::FormShow(TObject*) {
    if (initialFocus_ != nullptr && initialFocus_->CanFocus()) {
        SetActiveControl(initialFocus_);
    }
    // The choice counts for one show only.
    initialFocus_ = nullptr;
}

void TFormLibraryDialog::WndProc(TMessage& Message) {
    if (Message.Msg == WM_CLOSE) {
        // A close request never reaches the inherited handling, so the form stays open until the
        // procedure answers with EndDialog. With closing disabled the request is dropped.
        if (closeEnabled_) {
            send(ostrel::DialogClose, 0, 0);
        }
        return;
    }
    // The procedure's own messages; the class library's notifications lie above them.
    if (Message.Msg >= ostrel::DialogApp && Message.Msg < CM_BASE) {
        Message.Result = send(Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    inherited::WndProc(Message);
}

namespace {

std::unique_ptr<TFormLibraryDialog, void (*)(TFormLibraryDialog*)> createDialog(int32_t Number,
                                                                                TComponent* Owner) {
    TFormLibraryDialog* form = nullptr;
    switch (Number) {
    case 1000:
        form = TFormWhatsNew::Create(Owner);
        break;
    case 1100:
        form = TFormEngineUpgrade::Create(Owner);
        break;
    case 1300:
        form = TFormExpertSettings::Create(Owner);
        break;
    default:
        break;
    }
    // An unknown number leaves the pointer null; otherwise the form is deleted when the caller's
    // pointer goes out of scope, even if it has an owner.
    return {form, [](TFormLibraryDialog* f) { delete f; }};
}

intptr_t showDialog(int32_t Dialog, ostrel::EditorObject Owner, ostrel::DialogProcedure Procedure,
                    intptr_t Param) {
    // The library may show a dialog before the editor's units have started.
    registerFormResources_questloom_hookbridge();
    auto* ownerControl = static_cast<TWinControl*>(Owner);
    TCustomForm* ownerForm = ownerControl != nullptr ? GetParentForm(ownerControl) : nullptr;
    auto form = createDialog(Dialog, ownerForm);
    // -1 tells the library that no dialog was shown: the number is unknown or there is no
    // procedure.
    if (!form || Procedure == nullptr) {
        return -1;
    }
    form->SetPosition(ownerForm != nullptr ? poOwnerFormCenter : poScreenCenter);
    return form->Execute(Procedure, Param);
}

bool endDialog(ostrel::WindowHandle Dialog, intptr_t Result) {
    TFormLibraryDialog* form = dialogOf(Dialog);
    if (form == nullptr) {
        return false;
    }
    form->EndDialog(Result);
    return true;
}

bool postDialogMessage(ostrel::WindowHandle Dialog, uint32_t Message, uintptr_t WParam,
                       intptr_t LParam) {
    // Accepts just the range that WndProc passes on to the procedure, so the library cannot post
    // system or class library messages this way. The procedure runs later, and its result is not
    // returned here.
    return Message >= ostrel::DialogApp && Message < CM_BASE && dialogOf(Dialog) != nullptr &&
           PostMessage(windowOf(Dialog), Message, WParam, LParam);
}

bool isButtonChecked(ostrel::WindowHandle Button) {
    const auto* box = dynamic_cast<TCustomCheckBox*>(FindControl(windowOf(Button)));
    // A window that is not a check box counts as unchecked.
    return box != nullptr && box->Checked();
}

ostrel::WindowHandle focusedWindow() {
    return Screen.exists() ? handleOf(Screen->ActiveControl()) : 0;
}

// A dialog that is not shown yet keeps the control as the one to focus when it shows.
void focusWindow(ostrel::WindowHandle Window) {
    TWinControl* control = FindControl(windowOf(Window));
    TCustomForm* form = control != nullptr ? GetParentForm(control) : nullptr;
    if (form == nullptr) {
        return;
    }
    // During the init message the form is not showing yet, so the control is remembered and
    // FormShow focuses it.
    if (form->Showing() && control->CanFocus()) {
        control->SetFocus();
    } else if (auto* dialog = dynamic_cast<TFormLibraryDialog*>(form)) {
        dialog->SetInitialFocus(control);
    }
}

void setWindowFont(ostrel::WindowHandle Window, uintptr_t Font) {
    // Font is the address of a TFont made by the host's CreateFont; 0 leaves the control's font as
    // it is.
    if (TWinControl* control = FindControl(windowOf(Window)); control != nullptr && Font != 0) {
        control->SetFont(reinterpret_cast<TFont*>(Font));
    }
}

void enableCloseCommand(ostrel::WindowHandle Dialog, bool Enable) {
    TFormLibraryDialog* form = dialogOf(Dialog);
    if (form == nullptr) {
        return;
    }
    // This flag is what makes WndProc drop WM_CLOSE; the border icons below only show the state.
    form->SetCloseEnabled(Enable);
    // The close box goes with the close command, as the system menu's greyed command does.
    TBorderIcons icons = form->BorderIcons();
    Enable ? icons.Include(biSystemMenu) : icons.Exclude(biSystemMenu);
    form->SetBorderIcons(icons);
}

bool setDialogPicture(ostrel::WindowHandle Dialog, int32_t Id, const uint8_t* Data, size_t Size) {
    TFormLibraryDialog* form = dialogOf(Dialog);
    if (form == nullptr || Data == nullptr) {
        return false;
    }
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* image = dynamic_cast<TImage*>(form->Components(i));
        // Images are matched by Tag, as buttons are, and the first match decides the result.
        if (image == nullptr || image->Tag() != Id) {
            continue;
        }
        TMemoryStream stream;
        stream.WriteBuffer(Data, static_cast<Int64>(Size));
        // Writing leaves the position at the end, where the bitmap would find nothing to read.
        stream.SetPosition(0);
        try {
            image->Picture()->Bitmap()->LoadFromStream(&stream);
        } catch (const Exception&) {
            return false;
        }
        return true;
    }
    return false;
}

} // namespace

// Fills only the dialog entries of a table that makeHost() has already begun, and leaves the
// others as they are.
void AddLibraryDialogOperations(ostrel::EditorHost& Host) {
    Host.ShowDialog = &showDialog;
    Host.EndDialog = &endDialog;
    Host.PostDialogMessage = &postDialogMessage;
    Host.IsButtonChecked = &isButtonChecked;
    Host.FocusedWindow = &focusedWindow;
    Host.FocusWindow = &focusWindow;
    Host.SetWindowFont = &setWindowFont;
    Host.EnableCloseCommand = &enableCloseCommand;
    Host.SetDialogPicture = &setDialogPicture;
}
