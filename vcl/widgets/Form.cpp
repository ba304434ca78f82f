/*
 * Runs the life of a form: it loads the form from its resource, shows and hides it, runs the modal
 * loop, moves activation and focus, and maps bounds and border styles onto a Qt widget. Most state
 * changes travel as messages, so a change of Visible ends in CMShowingChanged, which fires OnShow
 * or OnHide and then shows or hides the widget. SetActive decides which top-level form is active,
 * and SetFocusedControl sends the enter, exit and activation messages that follow a focus move.
 * Sizes are kept as outer bounds, and the insets convert them to the widget's area, which also
 * holds the menu bar. Data modules at the end share the resource loading and the create and
 * destroy events but have no window.
 */
#include "vcl/widgets/Form.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/FormReader.h"
#include "vcl/widgets/GuiText.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/MenuWidgets.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/SystemMetrics.h"
#include "vcl/widgets/VirtualKeys.h"

#include <QApplication>
#include <QMenuBar>
#include <QWidget>

namespace {

constexpr const char* SCannotShowModal = "Cannot make a visible window modal";
constexpr const char* SCannotFocus = "Cannot focus a disabled or invisible window";
constexpr const char* SVisibleChanged = "Cannot change Visible in OnShow or OnHide";
constexpr const char* SResNotFound = "Resource %s not found";

// A form with a parent is treated as an embedded control, so window matters such as modality, size
// limits, title and the active window are skipped for it.
bool isTopLevel(const TCustomForm* form) {
    return form->Parent() == nullptr;
}

// The top-level form the window system has active: one at a time.
TCustomForm* activeWindowForm = nullptr;

// Gives a control the focus as the system does: its window takes the keyboard and it hears
// WM_SETFOCUS at once.
void focusWindow(TWinControl* target) {
    // Taken before setFocus, which can run focus handlers at once, so the control that loses the
    // focus is still known here.
    TWinControl* previous = Screen->ActiveControl();
    if (target->widget() != nullptr) {
        target->widget()->setFocus();
    }
    // Focusing the same control again sends it no WM_KILLFOCUS, but it still hears WM_SETFOCUS.
    if (previous != nullptr && previous != target) {
        previous->Perform(WM_KILLFOCUS, reinterpret_cast<WPARAM>(target->widget()), 0);
    }
    target->Perform(WM_SETFOCUS, 0, 0);
}

} // namespace

VCL_PUBLISH(TCustomForm, "Forms") {
    VCL_PROPERTY(ActiveControl);
    VCL_PROPERTY(AutoScroll);
    VCL_PROPERTY(BorderIcons);
    VCL_PROPERTY(BorderStyle);
    // The four sizes go through setters of their own, which note while reading whether the
    // resource gave the inside or the outer size. SetMenu depends on that note.
    c.property<&TCustomForm::ClientWidth, &TCustomForm::setClientWidthProperty>("ClientWidth");
    c.property<&TCustomForm::ClientHeight, &TCustomForm::setClientHeightProperty>("ClientHeight");
    c.property<&TCustomForm::Width, &TCustomForm::setWidthProperty>("Width");
    c.property<&TCustomForm::Height, &TCustomForm::setHeightProperty>("Height");
    VCL_PROPERTY(FormStyle);
    VCL_PROPERTY(HelpFile);
    VCL_PROPERTY(HelpContext);
    VCL_PROPERTY(KeyPreview);
    VCL_PROPERTY(Menu);
    c.property<&TCustomForm::ModalResult, &TCustomForm::SetModalResult>("ModalResult",
                                                                        &IdentToModalResult);
    VCL_PROPERTY(Position);
    VCL_PROPERTY(Scaled);
    VCL_PROPERTY(WindowState);
    VCL_EVENT(OnActivate);
    VCL_EVENT(OnClose);
    VCL_EVENT(OnCloseQuery);
    VCL_EVENT(OnCreate);
    VCL_EVENT(OnDeactivate);
    VCL_EVENT(OnDestroy);
    VCL_EVENT(OnHide);
    VCL_EVENT(OnPaint);
    VCL_EVENT(OnShortCut);
    VCL_EVENT(OnShow);
    VCL_MESSAGE(WM_CLOSE, WMClose);
    VCL_MESSAGE(WM_ACTIVATE, WMActivate);
    VCL_MESSAGE(CM_ACTIVATE, CMActivate);
    VCL_MESSAGE(CM_DEACTIVATE, CMDeactivate);
    VCL_MESSAGE(CM_DIALOGKEY, CMDialogKey);
    VCL_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged);
    VCL_MESSAGE(CM_RELEASE, CMRelease);
    VCL_MESSAGE(CM_MENUCHANGED, CMMenuChanged);
    VCL_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged);
}

VCL_PUBLISH(TForm, "Forms") {}

TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner), canvas_(std::make_unique<TControlCanvas>(this)) {
    controlStyle_ = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                     csDoubleClicks};
    // A new form starts hidden, so nothing appears while it is being built.
    defaultVisible(false);
    defaultColor(clBtnFace, false);
    defaultParentFont(false);
    defaultBounds(0, 0, 320, 240);
    Screen->addForm(this);
}

// The delegated constructor runs in full before the flag is set. That is early enough, because the
// flag is first read in AfterConstruction.
TCustomForm::TCustomForm(TComponent* AOwner, TCreateNew) : TCustomForm(AOwner) {
    createNew_ = true;
}

// Clears what still points at the form. The exists checks cover a form that is destroyed after the
// Screen or Application object has gone.
TCustomForm::~TCustomForm() {
    if (activeWindowForm == this) {
        activeWindowForm = nullptr;
    }
    if (Screen.exists()) {
        Screen->removeForm(this);
    }
    if (Application.exists() && Application->MainForm() == this) {
        Application->SetMainForm(nullptr);
    }
    // A menu still set here outlives the form, so its pointer back to the form must go.
    if (menu_ != nullptr) {
        menu_->setForm(nullptr);
    }
}

// Loading waits until the whole object is built, because the resource is found by the actual
// class. TForm and TCustomForm themselves, and forms built with TCreateNew, load nothing. If a
// class has no resource, EResNotFound leaves created_ false, so BeforeDestruction does not fire
// OnDestroy for a form whose OnCreate did not run.
void TCustomForm::AfterConstruction() {
    TWinControl::AfterConstruction();
    if (!createNew_ && ClassType() != TForm::classRecord() &&
        ClassType() != TCustomForm::classRecord()) {
        // While fsCreating is set, CMVisibleChanged ignores changes, so a Visible value read from
        // the resource cannot show a half-loaded form before OnCreate.
        formState_.Include(fsCreating);
        try {
            if (!InitInheritedComponent(this, TForm::classRecord())) {
                throw EResNotFound(Format(SResNotFound, {ClassName()}));
            }
        } catch (...) {
            formState_.Exclude(fsCreating);
            throw;
        }
        formState_.Exclude(fsCreating);
    }
    created_ = true;
    DoCreate();
    // Catches up on a Visible value that was held back while loading, now that OnCreate has run.
    if (Visible()) {
        UpdateControlState();
    }
}

void TCustomForm::BeforeDestruction() {
    TWinControl::BeforeDestruction();
    if (Screen.exists()) {
        Screen->removeForm(this);
    }
    if (created_) {
        DoDestroy();
    }
    // The components go while the whole form still exists, so their last notices and the
    // handlers of the form they call find it intact.
    DestroyComponents();
}

// An exception in the handler is reported and goes no further, so the form still counts as created
// and will get its OnDestroy.
void TCustomForm::DoCreate() {
    if (OnCreate) {
        try {
            OnCreate(this);
        } catch (...) {
            Application->HandleException(this);
        }
    }
}

void TCustomForm::DoDestroy() {
    if (OnDestroy) {
        try {
            OnDestroy(this);
        } catch (...) {
            Application->HandleException(this);
        }
    }
}

// The noted sizes serve SetMenu during loading. Clearing them keeps a later load from applying
// stale values.
void TCustomForm::Loaded() {
    TWinControl::Loaded();
    readClientWidth_ = 0;
    readClientHeight_ = 0;
}

// A resource gives either the inside (ClientWidth, ClientHeight) or the outer bounds; the
// inside it gives stays what it is when the menu, read later, takes its room.

void TCustomForm::setClientWidthProperty(int Value) {
    if (ComponentState().Contains(csReading)) {
        readClientWidth_ = Value;
    }
    SetClientWidth(Value);
}

// If ClientHeight 300 is read before the menu, SetMenu calls SetClientHeight(300) again once the
// menu counts in the insets, so the outer height grows and the inside stays at 300.
void TCustomForm::setClientHeightProperty(int Value) {
    if (ComponentState().Contains(csReading)) {
        readClientHeight_ = Value;
    }
    SetClientHeight(Value);
}

// An outer width read after a client width cancels it, so the last one read wins. Zero stands for
// not given, which is why SetMenu tests for values above zero.
void TCustomForm::setWidthProperty(int Value) {
    if (ComponentState().Contains(csReading)) {
        readClientWidth_ = 0;
    }
    SetWidth(Value);
}

void TCustomForm::setHeightProperty(int Value) {
    if (ComponentState().Contains(csReading)) {
        readClientHeight_ = 0;
    }
    SetHeight(Value);
}

// Showing and closing.

void TCustomForm::Show() {
    SetVisible(true);
    // Visible can already be true while the window is not yet shown, and the control state is then
    // brought up to date here.
    if (!Showing()) {
        UpdateControlState();
    }
    BringToFront();
    if (widget_ != nullptr && isTopLevel(this)) {
        vcl::detail::raiseWindow(widget_);
    }
}

void TCustomForm::Hide() {
    SetVisible(false);
}

// Turns a change of Visible into showing or hiding a top-level window. An embedded form leaves
// this to the inherited handler, and hiding a form that has no window needs no work.
void TCustomForm::CMVisibleChanged(TMessage& Message) {
    if (formState_.Contains(fsCreating)) {
        return;
    }
    if (!isTopLevel(this)) {
        dispatchFrom(inherited::classRecord(), &Message);
        return;
    }
    if (Visible()) {
        UpdateControlState();
    } else if (widget_ != nullptr) {
        UpdateShowing();
    }
}

void TCustomForm::DoShow() {
    if (OnShow) {
        OnShow(this);
    }
}

void TCustomForm::DoHide() {
    if (OnHide) {
        OnHide(this);
    }
}

// Fires OnShow before the window appears and OnHide after it has gone. A handler that changes
// Visible comes back in here while fsShowing is set and gets EInvalidOperation, which stops
// showing and hiding from nesting.
void TCustomForm::CMShowingChanged(TMessage&) {
    if (formState_.Contains(fsShowing)) {
        throw EInvalidOperation(SVisibleChanged);
    }
    formState_.Include(fsShowing);
    // The destructor clears fsShowing on the early return and on exceptions too. A flag left
    // behind would make the form refuse every later show or hide.
    struct Done {
        TFormState& state;
        ~Done() { state.Exclude(fsShowing); }
    } done{formState_};
    if (Showing()) {
        try {
            if (controlHooks().doShow != nullptr) {
                controlHooks().doShow(this);
            } else {
                DoShow();
            }
        } catch (...) {
            Application->HandleException(this);
        }
        if (widget_ == nullptr) {
            return;
        }
        if (isTopLevel(this)) {
            // Placement follows OnShow, so a size set by the handler counts in the centring. The
            // style is brought up to date before geometry and limits, because both are worked out
            // from it.
            placeAtFirstShow();
            UpdateWindowStyle();
            applyWidgetGeometry();
            applySizeLimits();
            // Qt applies a change of modality when a window is shown, so it has to be set before
            // setVisible.
            widget_->setWindowModality(formState_.Contains(fsModal) ? Qt::ApplicationModal
                                                                    : Qt::NonModal);
            widget_->setVisible(true);
            vcl::detail::raiseWindow(widget_);
            widget_->activateWindow();
            SetActive(true);
        } else {
            widget_->setVisible(true);
        }
    } else {
        if (widget_ != nullptr) {
            widget_->setVisible(false);
        }
        // Kept because SetActive(false) clears active_, and the search for the next form to
        // activate below still needs the old value.
        const bool wasActive = active_;
        if (isTopLevel(this) && wasActive) {
            SetActive(false);
        }
        try {
            DoHide();
        } catch (...) {
            Application->HandleException(this);
        }
        if (isTopLevel(this) && wasActive && Screen.exists()) {
            // The window system activates the next window; the newest shown form here.
            for (int i = 0; i < Screen->CustomFormCount(); ++i) {
                TCustomForm* other = Screen->CustomForms(i);
                if (other != this && other->Parent() == nullptr && other->Showing()) {
                    other->SetActive(true);
                    break;
                }
            }
        }
    }
}

// Without a handler the form may close. A handler refuses by setting its second argument to false.
bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) {
        OnCloseQuery(this, canClose);
    }
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& Action) {
    if (OnClose) {
        OnClose(this, Action);
    }
}

// ShowModal looks at the result after HandleMessage returns, so the loop is woken here. Without
// that, a result set while no message is waiting would go unnoticed until the next one arrives.
void TCustomForm::SetModalResult(TModalResult Value) {
    modalResult_ = Value;
    if (Value != mrNone && formState_.Contains(fsModal) && Application.exists()) {
        Application->WakeMessageLoop();
    }
}

// A modal form just gets mrCancel, and the loop in ShowModal then asks the close questions through
// CloseModal. Otherwise OnCloseQuery can refuse first, and OnClose then picks the action, with
// caHide as the default.
void TCustomForm::Close() {
    if (formState_.Contains(fsModal)) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) {
        return;
    }
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) {
        return;
    }
    // For the main form any action other than caNone ends the application, so even caHide or
    // caMinimize leads to Terminate.
    if (Application.exists() && Application->MainForm() == this) {
        Application->Terminate();
    } else if (action == caHide) {
        Hide();
    } else if (action == caMinimize) {
        SetWindowState(wsMinimized);
    } else {
        Release();
    }
}

// Decides whether a modal result stands. If a button sets mrOk but OnCloseQuery refuses, the
// action stays caNone, the result goes back to mrNone and the loop in ShowModal carries on. With
// caHide or caMinimize the result stands and ShowModal hides the form itself.
void TCustomForm::CloseModal() {
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    switch (action) {
    case caNone:
        modalResult_ = mrNone;
        break;
    case caFree:
        Release();
        break;
    default:
        break;
    }
}

// Runs a nested message loop until a result stands, then returns it. The form must be hidden,
// enabled, not already modal and not an MDI child. It has to start hidden because CMShowingChanged
// applies the modality on the way to being shown.
int TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || formState_.Contains(fsModal) || formStyle_ == fsMDIChild) {
        throw EInvalidOperation(SCannotShowModal);
    }
    // A mouse action in progress elsewhere is cancelled first, since the control that holds the
    // capture is about to be cut off from input.
    if (TControl* capture = GetCaptureControl()) {
        capture->Perform(WM_CANCELMODE, 0, 0);
    }
    SetCaptureControl(nullptr);
    formState_.Include(fsModal);
    TCustomForm* savedFocusedForm = Screen->focusedForm();
    // With this form already noted as the focused one, SetFocusedControl sends no CM_DEACTIVATE or
    // CM_ACTIVATE of its own while the form is shown. That is why CM_ACTIVATE is sent explicitly
    // after Show.
    Screen->setFocusedForm(this);
    const TCursor savedCursor = Screen->Cursor();
    Screen->SetCursor(crDefault);
    Application->enterModal();
    // Undoes the modal setup on both the normal and the failing path. It runs after Hide, so the
    // form still counts as modal while its OnHide handler runs.
    const auto restore = [&] {
        Application->leaveModal();
        Screen->SetCursor(savedCursor);
        Screen->setFocusedForm(savedFocusedForm);
        formState_.Exclude(fsModal);
        if (widget_ != nullptr) {
            widget_->setWindowModality(Qt::NonModal);
        }
    };
    int result = mrNone;
    try {
        Show();
        try {
            Perform(CM_ACTIVATE, 0, 0);
            // Drops a result left from an earlier run. One set during OnShow or OnActivate is
            // dropped as well, so it does not end the loop.
            modalResult_ = mrNone;
            do {
                // A failing handler is reported for its own message, and the dialog stays open.
                try {
                    Application->HandleMessage();
                } catch (...) {
                    Application->HandleException(this);
                }
                // When the application is ending, the result is set without CloseModal, so
                // OnCloseQuery cannot hold the loop open.
                if (Application->Terminated()) {
                    modalResult_ = mrCancel;
                } else if (modalResult_ != mrNone) {
                    CloseModal();
                }
            } while (modalResult_ == mrNone);
            // Copied before the deactivation and hiding, whose handlers could still change
            // modalResult_.
            result = modalResult_;
            Perform(CM_DEACTIVATE, 0, 0);
        } catch (...) {
            Hide();
            throw;
        }
        Hide();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    if (savedFocusedForm != nullptr && savedFocusedForm->Showing()) {
        savedFocusedForm->SetActive(true);
    }
    return result;
}

// Deletion waits for a posted message, so a handler of this form can call Release, or Close with
// caFree, and still return into a living object.
void TCustomForm::Release() {
    PostMessage(Handle(), CM_RELEASE, 0, 0);
}

// The object is gone after this line, so nothing may use its members afterwards.
void TCustomForm::CMRelease(TMessage&) {
    delete this;
}

void TCustomForm::WMClose(TWMClose&) {
    Close();
}

// Activation and focus.

void TCustomForm::WMActivate(TWMActivate& Message) {
    if (!isTopLevel(this) || widget_ == nullptr) {
        return;
    }
    const bool active = Message.Active != WA_INACTIVE;
    // Activation events can arrive after the window system moved on; only the current state
    // counts.
    if (active != widget_->isActiveWindow() || (active && !Showing())) {
        return;
    }
    SetActive(active);
}

// Keeps at most one top-level form active by first switching off the one before. active_ is set
// ahead of focusWindow, so a nested call with the same value returns at once instead of repeating
// the work.
void TCustomForm::SetActive(bool Value) {
    if (Value == active_) {
        return;
    }
    if (Value && isTopLevel(this) && activeWindowForm != nullptr && activeWindowForm != this) {
        activeWindowForm->SetActive(false);
    }
    active_ = Value;
    if (isTopLevel(this)) {
        if (Value) {
            activeWindowForm = this;
        } else if (activeWindowForm == this) {
            activeWindowForm = nullptr;
        }
    }
    if (Value) {
        // A form activated without an active control takes the first one in tab order. If there is
        // none, or the form is being designed, the form itself gets the focus.
        if (activeControl_ == nullptr && !ComponentState().Contains(csDesigning)) {
            activeControl_ = FindNextControl(nullptr, true, true, false);
        }
        focusWindow(activeControl_ != nullptr ? activeControl_ : this);
    }
}

void TCustomForm::CMActivate(TMessage&) {
    if (!ComponentState().Contains(csReading)) {
        Activate();
    }
}

void TCustomForm::CMDeactivate(TMessage&) {
    if (!ComponentState().Contains(csReading)) {
        Deactivate();
    }
}

void TCustomForm::Activate() {
    if (OnActivate) {
        OnActivate(this);
    }
}

void TCustomForm::Deactivate() {
    if (OnDeactivate) {
        OnDeactivate(this);
    }
}

// Accepts null or a control inside this form that can take the focus; the form itself is refused.
// While loading, CanFocus is not asked, because the form is not shown yet and the check would
// reject valid resource values.
void TCustomForm::SetActiveControl(TWinControl* Control) {
    if (Control == activeControl_) {
        return;
    }
    const bool loading = ComponentState().Contains(csLoading);
    if (Control != nullptr &&
        (Control == this || GetParentForm(Control) != this || (!loading && !Control->CanFocus()))) {
        throw EInvalidOperation(SCannotFocus);
    }
    activeControl_ = Control;
    // On an inactive form the choice is just remembered, and SetActive focuses it later.
    if (!loading && active_) {
        focusWindow(activeControl_ != nullptr ? activeControl_ : this);
    }
}

// On an active form SetActiveControl has already moved the focus. Otherwise a form that is showing
// is activated here, which focuses the control just chosen.
void TCustomForm::FocusControl(TWinControl* Control) {
    const bool wasActive = active_;
    SetActiveControl(Control);
    if (!wasActive && Showing()) {
        SetFocus();
    }
}

void TCustomForm::SetFocus() {
    if (!CanFocus()) {
        throw EInvalidOperation(SCannotFocus);
    }
    if (widget_ != nullptr && isTopLevel(this)) {
        widget_->activateWindow();
    }
    // SetActive would return at once on an active form, so there the focus is given directly.
    if (!active_) {
        SetActive(true);
    } else {
        focusWindow(activeControl_ != nullptr ? activeControl_ : this);
    }
}

bool TCustomForm::CanFocus() const {
    if (Parent() != nullptr) {
        return TWinControl::CanFocus();
    }
    return Visible() && Enabled();
}

// Records Control as focused and sends the messages for the move: form deactivation and
// activation, then exits, enters and CM_FOCUSCHANGED. Returns false when a handler moved the focus
// elsewhere or when Control is already being focused. Passing the form itself means that no
// control is active.
bool TCustomForm::SetFocusedControl(TWinControl* Control) {
    activeControl_ = Control != this ? Control : nullptr;
    Screen->setFocus(this, Control);
    // A handler that focuses the same control again ends here, and the outer call goes on sending
    // the messages.
    if (Control->ControlState().Contains(csFocusing)) {
        return false;
    }
    Control->SetControlState(Control->ControlState() + TControlState{csFocusing});
    struct Done {
        TWinControl* control;
        ~Done() { control->SetControlState(control->ControlState() - TControlState{csFocusing}); }
    } done{Control};
    // Tested after each message, because a handler can move the focus through a nested call that
    // sends its own messages. Going on would then report a move that no longer holds.
    const auto focusMoved = [&] { return Screen->ActiveControl() != Control; };
    if (Screen->focusedForm() != this) {
        if (TCustomForm* old = Screen->focusedForm()) {
            // Cleared before the message, so a nested focus change in the handler does not
            // deactivate the old form a second time.
            Screen->setFocusedForm(nullptr);
            old->Perform(CM_DEACTIVATE, 0, 0);
            if (focusMoved()) {
                return false;
            }
        }
        Screen->setFocusedForm(this);
        Perform(CM_ACTIVATE, 0, 0);
        if (focusMoved()) {
            return false;
        }
    }
    if (focusedControl_ == nullptr) {
        focusedControl_ = this;
    }
    if (focusedControl_ != Control) {
        // Climbs from the old control to the nearest container it shares with the new one. If the
        // focus goes from A in panel P to B in panel Q, A and P get CM_EXIT, then Q and B get
        // CM_ENTER. focusedControl_ moves before each message, so handlers see the new position.
        while (focusedControl_ != nullptr && !focusedControl_->ContainsControl(Control)) {
            TWinControl* leaving = focusedControl_;
            focusedControl_ = focusedControl_->Parent();
            leaving->Perform(CM_EXIT, 0, 0);
            if (focusMoved()) {
                return false;
            }
        }
        while (focusedControl_ != Control) {
            TWinControl* entering = Control;
            // Finds the direct child of focusedControl_ on the way to Control, so containers are
            // entered from the outside in.
            while (entering->Parent() != focusedControl_) {
                entering = entering->Parent();
            }
            focusedControl_ = entering;
            entering->Perform(CM_ENTER, 0, 0);
            if (focusMoved()) {
                return false;
            }
        }
        // The pointer travels as a TControl*, so a receiver must cast LParam back to that type.
        Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(static_cast<TControl*>(Control)));
    }
    return true;
}

// When Control is being removed, the focus path moves to its parent without CM_EXIT messages. When
// it is merely disabled, the path stays, so the next focus change still sends the exits. In both
// cases an active control inside it is forgotten, and the form takes the focus if Screen's active
// control was in there.
void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
    if (Removing && focusedControl_ != nullptr && Control->ContainsControl(focusedControl_)) {
        focusedControl_ = Control->Parent();
    }
    if (activeControl_ != nullptr && Control->ContainsControl(activeControl_)) {
        activeControl_ = nullptr;
        if (Screen.exists() && Screen->ActiveControl() != nullptr &&
            Control->ContainsControl(Screen->ActiveControl())) {
            Screen->setFocus(this, this);
        }
    }
}

void TCustomForm::controlRemoved(TWinControl* Control) {
    if (Control != this) {
        DefocusControl(Control, true);
    }
}

void TCustomForm::controlDisabled(TWinControl* Control) {
    if (Control != this) {
        DefocusControl(Control, false);
    }
}

// Keys.

void TCustomForm::CMDialogKey(TWMKey& Message) {
    // GetKeyState is negative while a key is down, so this test means that Alt is up.
    if (GetKeyState(VK_MENU) >= 0) {
        switch (Message.CharCode) {
        case VK_TAB:
            // Tab moves forward and Shift+Tab backward through the tab stops. Ctrl+Tab leaves the
            // switch and goes to the inherited handler.
            if (GetKeyState(VK_CONTROL) >= 0) {
                SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0, true);
                Message.Result = 1;
                return;
            }
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            // Arrow keys move among the controls of the same parent whether or not they are tab
            // stops; Right and Down go forward. Without an active control the key ends here with
            // no result set.
            if (activeControl_ != nullptr && activeControl_->Parent() != nullptr) {
                activeControl_->Parent()->SelectNext(
                    activeControl_, Message.CharCode == VK_RIGHT || Message.CharCode == VK_DOWN,
                    false);
                Message.Result = 1;
            }
            return;
        default:
            break;
        }
    }
    dispatchFrom(inherited::classRecord(), &Message);
}

// Offers the key to OnShortCut first, then to the main menu, then to the action lists among the
// form's own components. The first taker ends the search.
bool TCustomForm::IsShortCut(TWMKey& Message) {
    bool handled = false;
    if (OnShortCut) {
        OnShortCut(Message, handled);
    }
    if (handled) {
        return true;
    }
    if (menu_ != nullptr && menu_->IsShortCut(Message)) {
        return true;
    }
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* list = dynamic_cast<TCustomActionList*>(Components(i))) {
            if (list->IsShortCut(Message)) {
                return true;
            }
        }
    }
    return false;
}

void TCustomForm::MouseWheelHandler(TMessage& Message) {
    // The wheel goes to the control with the focus rather than to the form. When the form itself
    // has it, the inherited handling applies.
    if (focusedControl_ != nullptr && focusedControl_ != this) {
        Message.Result = focusedControl_->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
    } else {
        TWinControl::MouseWheelHandler(Message);
    }
}

void TCustomForm::UpdateActions() {
    if (ComponentState().Contains(csDesigning) || !Showing()) {
        return;
    }
    InitiateAction();
    if (menu_ != nullptr) {
        TMenuItem* root = menu_->Items();
        // Covers the top level of the menu; items inside submenus are not refreshed here.
        for (int i = 0; i < root->Count(); ++i) {
            if (root->Items(i)->Visible()) {
                root->Items(i)->InitiateAction();
            }
        }
    }
    // A std::function gives the lambda a name by which it can call itself. It also descends into
    // hidden containers, because Visible is tested for each control on its own.
    const std::function<void(TWinControl*)> traverse = [&](TWinControl* container) {
        for (int i = 0; i < container->ControlCount(); ++i) {
            TControl* control = container->Controls(i);
            if (control->ControlStyle().Contains(csActionClient) && control->Visible()) {
                control->InitiateAction();
            }
            if (auto* win = dynamic_cast<TWinControl*>(control)) {
                traverse(win);
            }
        }
    };
    traverse(this);
}

// Properties.

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
    if (Value != borderStyle_) {
        borderStyle_ = Value;
        // The old frame's limits must not hold the new client size back.
        releaseSizeLimits();
        // The insets depend on the new style, so limits and alignment are worked out again after
        // it.
        UpdateWindowStyle();
        applySizeLimits();
        Realign();
    }
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
    if (!(Value == borderIcons_)) {
        borderIcons_ = Value;
        UpdateWindowStyle();
    }
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
    if (Value != formStyle_) {
        formStyle_ = Value;
        UpdateWindowStyle();
    }
}

// There is no test for an unchanged value, so setting the same state again still reaches the
// window. Without a window the value is just stored, and CreateParams reads it later.
void TCustomForm::SetWindowState(TWindowState Value) {
    windowState_ = Value;
    if (widget_ != nullptr && isTopLevel(this)) {
        switch (Value) {
        case wsMinimized:
            widget_->setWindowState(Qt::WindowMinimized);
            break;
        case wsMaximized:
            widget_->setWindowState(Qt::WindowMaximized);
            break;
        default:
            widget_->setWindowState(Qt::WindowNoState);
            break;
        }
    }
}

void TCustomForm::SetMenu(TMainMenu* Value) {
    if (Value == menu_) {
        return;
    }
    if (menu_ != nullptr) {
        menu_->setForm(nullptr);
        menu_->RemoveFreeNotification(this);
    }
    // The inside keeps its size; the window grows by the menu bar.
    const int clientWidth = ClientWidth();
    const int clientHeight = ClientHeight();
    // From here on menuHeight and BorderInsets count the new menu, which is why the inside was
    // measured first.
    menu_ = Value;
    if (menu_ != nullptr) {
        menu_->setForm(this);
        menu_->FreeNotification(this);
    }
    if (!ComponentState().Contains(csLoading)) {
        SetClientWidth(clientWidth);
        SetClientHeight(clientHeight);
    } else {
        // While loading, just the client sizes that the resource gave are applied again. An outer
        // size it gave stays as it is, and the menu takes its room from the inside.
        if (readClientWidth_ > 0) {
            SetClientWidth(readClientWidth_);
        }
        if (readClientHeight_ > 0) {
            SetClientHeight(readClientHeight_);
        }
    }
    Perform(CM_MENUCHANGED, 0, 0);
}

// Makes the menu bar match menu_: it is created on first need, refilled on later changes and
// deleted when the menu goes. Without a window it does nothing, and InitWidget sends the message
// again once there is one.
void TCustomForm::CMMenuChanged(TMessage&) {
    if (widget_ == nullptr || !isTopLevel(this)) {
        return;
    }
    if (menu_ == nullptr) {
        delete menuBar_;
        menuBar_ = nullptr;
    } else {
        if (menuBar_ == nullptr) {
            menuBar_ = vcl::detail::createMenuBar(widget_);
        }
        vcl::detail::fillMenuBar(menuBar_, menu_);
        menuBar_->setGeometry(0, 0, ClientWidth(), menuHeight());
        menuBar_->show();
    }
    applyWidgetGeometry();
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == menu_) {
        // Cleared before the message, so CMMenuChanged removes the bar and menuHeight already
        // gives zero.
        menu_ = nullptr;
        Perform(CM_MENUCHANGED, 0, 0);
    }
}

int TCustomForm::menuHeight() const {
    return menu_ != nullptr ? GetSystemMetrics(SM_CYMENU) : 0;
}

// Grows an empty rectangle by the frame, which makes left and top negative. A result of -8, -50,
// 8, 8 gives insets of 8, 50, 8 and 8. The top includes the menu, so code that places the widget
// takes the menu height off again.
TRect TCustomForm::BorderInsets() const {
    const TCreateParams& params = windowParams();
    TRect frame{};
    AdjustWindowRectEx(frame, params.Style, menu_ != nullptr, params.ExStyle);
    return TRect{-frame.Left, -frame.Top, frame.Right, frame.Bottom};
}

// The widget of a top-level form also holds the menu bar, so the client area starts below it.
TPoint TCustomForm::widgetClientOffset() const {
    if (isTopLevel(this)) {
        return {0, menuHeight()};
    }
    return TWinControl::widgetClientOffset();
}

TPoint TCustomForm::ClientOrigin() const {
    if (widget_ == nullptr && isTopLevel(this)) {
        const TRect insets = ClientInsets();
        return {Left() + insets.Left, Top() + insets.Top};
    }
    return TWinControl::ClientOrigin();
}

// The window.

void TCustomForm::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    const bool topLevel = isTopLevel(this);
    if (topLevel) {
        // The inherited parameters describe a child control, and these bits have no place on a
        // top-level window.
        Params.Style &= ~(WS_CHILD | WS_GROUP | WS_TABSTOP);
        Params.WndParent = nullptr;
    }
    Params.WindowClass.style = CS_DBLCLKS;
    // Works on a copy, so the border style can narrow the icons without changing the property.
    TBorderIcons icons = borderIcons_;
    switch (borderStyle_) {
    case bsNone:
        if (topLevel) {
            Params.Style |= WS_POPUP;
        }
        icons = {};
        break;
    case bsSingle:
    case bsToolWindow:
        Params.Style |= WS_CAPTION | WS_BORDER;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        Params.Style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case bsDialog:
        if (topLevel) {
            Params.Style |= WS_POPUP;
        }
        Params.Style |= WS_CAPTION;
        Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        Params.WindowClass.style |= CS_SAVEBITS | CS_BYTEALIGNWINDOW;
        // The product of two sets keeps what is in both. A dialog with system menu, minimise and
        // maximise icons keeps the system menu alone, so it gets WS_SYSMENU and neither box.
        icons = icons * TBorderIcons{biSystemMenu, biHelp};
        break;
    }
    if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) {
        Params.ExStyle |= WS_EX_TOOLWINDOW;
        icons = icons * TBorderIcons{biSystemMenu};
    }
    if (borderStyle_ == bsSingle || borderStyle_ == bsSizeable || borderStyle_ == bsNone) {
        if (icons.Contains(biMinimize)) {
            Params.Style |= WS_MINIMIZEBOX;
        }
        if (icons.Contains(biMaximize)) {
            Params.Style |= WS_MAXIMIZEBOX;
        }
        if (windowState_ == wsMinimized) {
            Params.Style |= WS_MINIMIZE;
        } else if (windowState_ == wsMaximized) {
            Params.Style |= WS_MAXIMIZE;
        }
    }
    if (icons.Contains(biSystemMenu)) {
        Params.Style |= WS_SYSMENU;
    }
    // The help button shows only where no minimise or maximise button takes its place.
    if (icons.Contains(biHelp) &&
        (borderStyle_ == bsDialog || !(icons.Contains(biMinimize) || icons.Contains(biMaximize)))) {
        Params.ExStyle |= WS_EX_CONTEXTHELP;
    }
    if (formStyle_ == fsStayOnTop && topLevel) {
        Params.ExStyle |= WS_EX_TOPMOST;
    }
}

QWidget* TCustomForm::CreateWidget(QWidget* ParentWidget) {
    QWidget* widget = TWinControl::CreateWidget(ParentWidget);
    if (ParentWidget == nullptr) {
        // Qt would otherwise quit when the last such window closes. Here Close ends the
        // application through Terminate.
        widget->setAttribute(Qt::WA_QuitOnClose, false);
    }
    return widget;
}

void TCustomForm::InitWidget() {
    TWinControl::InitWidget();
    if (isTopLevel(this)) {
        // The window stays hidden until CMShowingChanged shows it. The message after this builds
        // the bar for a menu that was set before the window existed.
        widget_->setVisible(false);
        Perform(CM_MENUCHANGED, 0, 0);
    }
}

void TCustomForm::applyWidgetGeometry() {
    if (!isTopLevel(this)) {
        TWinControl::applyWidgetGeometry();
        return;
    }
    if (adapter() == nullptr) {
        return;
    }
    const TRect insets = ClientInsets();
    const int menu = menuHeight();
    if ((windowParams().Style & WS_THICKFRAME) == 0) {
        // A window without a sizing frame is held at its size; code that sizes it moves the
        // hold along.
        adapter()->setFixedSizeQuietly(QSize(ClientWidth(), ClientHeight() + menu));
    }
    // With Left and Top 100, insets 8, 50, 8, 8 that include a menu of 20, and a client area of
    // 300 by 200, the widget goes to 108, 130 and measures 300 by 220.
    adapter()->setGeometryQuietly(QRect(Left() + insets.Left, Top() + insets.Top - menu,
                                        ClientWidth(), ClientHeight() + menu));
    if (menuBar_ != nullptr) {
        menuBar_->setGeometry(0, 0, ClientWidth(), menu);
    }
}

// The reverse of applyWidgetGeometry, for changes that come from the window. A widget at 108, 130
// of 300 by 220, with insets 8, 50, 8, 8 and a menu of 20, gives bounds at 100, 100 of 316 by 258.
void TCustomForm::widgetGeometryChanged() {
    if (widget_ == nullptr || !isTopLevel(this)) {
        return;
    }
    const TRect insets = ClientInsets();
    const QRect geometry = widget_->geometry();
    const int menu = menuHeight();
    boundsFromWindow(geometry.x() - insets.Left, geometry.y() - insets.Top + menu,
                     geometry.width() + insets.Left + insets.Right,
                     geometry.height() - menu + insets.Top + insets.Bottom);
    if (menuBar_ != nullptr) {
        menuBar_->setGeometry(0, 0, ClientWidth(), menu);
    }
}

void TCustomForm::applySizeLimits() {
    if (widget_ == nullptr || !isTopLevel(this)) {
        return;
    }
    const int menu = menuHeight();
    const bool sizeable = (windowParams().Style & WS_THICKFRAME) != 0;
    if (!sizeable) {
        widget_->setFixedSize(ClientWidth(), ClientHeight() + menu);
        return;
    }
    const TRect insets = ClientInsets();
    TMinMaxInfo info;
    info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
    info.ptMaxSize = info.ptMaxTrackSize;
    // A constraint above zero replaces the system value, and zero leaves it in force. Both are
    // outer sizes, like the rest of the structure.
    if (Constraints()->MinWidth() > 0) {
        info.ptMinTrackSize.X = Constraints()->MinWidth();
    }
    if (Constraints()->MinHeight() > 0) {
        info.ptMinTrackSize.Y = Constraints()->MinHeight();
    }
    if (Constraints()->MaxWidth() > 0) {
        info.ptMaxTrackSize.X = Constraints()->MaxWidth();
    }
    if (Constraints()->MaxHeight() > 0) {
        info.ptMaxTrackSize.Y = Constraints()->MaxHeight();
    }
    // Message handlers can change the limits in place, so they are read after this call.
    Perform(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    const int horizontal = insets.Left + insets.Right;
    // The menu stays in because the widget contains it. With insets of 50 and 8 and a menu of 20
    // this is 38, so a minimum outer height of 200 becomes 162 for the widget.
    const int vertical = insets.Top + insets.Bottom - menu;
    widget_->setMinimumSize(std::max(0, info.ptMinTrackSize.X - horizontal),
                            std::max(0, info.ptMinTrackSize.Y - vertical));
    widget_->setMaximumSize(std::max(1, info.ptMaxTrackSize.X - horizontal),
                            std::max(1, info.ptMaxTrackSize.Y - vertical));
}

// setFixedSize sets both minimum and maximum, so both are opened again; QWIDGETSIZE_MAX is Qt's
// value for no limit.
void TCustomForm::releaseSizeLimits() {
    if (widget_ != nullptr && isTopLevel(this)) {
        widget_->setMinimumSize(0, 0);
        widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

// Centres the form according to position_, and other positions leave the bounds alone.
// CMShowingChanged calls it at each showing of a top-level form, so a centred form is centred anew
// each time.
void TCustomForm::placeAtFirstShow() {
    TRect area;
    switch (position_) {
    case poScreenCenter:
    case poDesktopCenter:
        area = Rect(0, 0, Screen->Width(), Screen->Height());
        break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        TCustomForm* other = position_ == poMainFormCenter ? Application->MainForm()
                                                           : dynamic_cast<TCustomForm*>(Owner());
        // With no such form, or when it is this form itself, the screen is used instead.
        if (other != nullptr && other != this) {
            area = other->BoundsRect();
        } else {
            area = Rect(0, 0, Screen->Width(), Screen->Height());
        }
        break;
    }
    default:
        return;
    }
    // On a screen of 1920 by 1080, a form of 320 by 240 lands at 800, 420.
    SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2,
              Width(), Height());
}

void TCustomForm::textToWidget() {
    if (widget_ != nullptr && isTopLevel(this)) {
        widget_->setWindowTitle(vcl::qtText(Caption()));
    }
}

void TCustomForm::PaintWindow() {
    Paint();
}

void TCustomForm::Paint() {
    if (OnPaint) {
        OnPaint(this);
    }
}

// TDataModule

VCL_PUBLISH(TDataModule, "Forms") {
    VCL_EVENT(OnCreate);
    VCL_EVENT(OnDestroy);
}

TDataModule::TDataModule(TComponent* AOwner) : TComponent(AOwner) {
    Screen->addDataModule(this);
}

TDataModule::TDataModule(TComponent* AOwner, TCreateNew) : TDataModule(AOwner) {
    createNew_ = true;
}

TDataModule::~TDataModule() {
    if (Screen.exists()) {
        Screen->removeDataModule(this);
    }
}

// Loads the resource as a form does, but needs no creating state because nothing can be shown. A
// failed load leaves created_ false, so OnDestroy will not fire.
void TDataModule::AfterConstruction() {
    TComponent::AfterConstruction();
    if (!createNew_ && ClassType() != TDataModule::classRecord()) {
        if (!InitInheritedComponent(this, TDataModule::classRecord())) {
            throw EResNotFound(Format(SResNotFound, {ClassName()}));
        }
    }
    created_ = true;
    if (OnCreate) {
        try {
            OnCreate(this);
        } catch (...) {
            Application->HandleException(this);
        }
    }
}

// OnDestroy runs first, while the module's components still exist. Screen forgets the module
// before those components are destroyed.
void TDataModule::BeforeDestruction() {
    TComponent::BeforeDestruction();
    if (created_ && OnDestroy) {
        try {
            OnDestroy(this);
        } catch (...) {
            Application->HandleException(this);
        }
    }
    if (Screen.exists()) {
        Screen->removeDataModule(this);
    }
    DestroyComponents();
}
