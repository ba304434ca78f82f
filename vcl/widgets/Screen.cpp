/*
 * Holds the application's screen-wide state: the overriding cursor, custom cursors by index, the
 * registered forms and data modules, and the active form and control. setFocus moves a registered
 * form to the front of customForms_, so lookups by index or name follow the order of focus rather
 * than of creation. Change events are raised after the state is updated. makeScreen creates the
 * one screen object when first asked and freeScreen deletes it, while the mouse object is static
 * and passes its calls on.
 */
#include "vcl/widgets/Screen.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/core/StringRoutines.h"
#include "vcl/graphics/Icon.h"
#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/MouseCapture.h"
#include "vcl/widgets/WidgetStyle.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

// Gives a QCursor an address of its own, so that HCURSOR can be a plain pointer with null for no
// cursor.
struct TCursorHandle {
    QCursor cursor;
};

// The handle is allocated here and belongs to the caller until it is given to SetCursors.
HCURSOR CreateCursorFromIcon(const TIcon& Icon) {
    auto* handle = new TCursorHandle;
    handle->cursor = QCursor(QPixmap::fromImage(vcl::detail::qtIconImage(Icon)), Icon.HotSpot().X,
                             Icon.HotSpot().Y);
    return handle;
}

HCURSOR LoadCursor(const String& ResName) {
    TIcon icon;
    icon.LoadFromResourceName(ResName);
    return CreateCursorFromIcon(icon);
}

VCL_PUBLISH(TScreen, "Forms") {}

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

TScreen::~TScreen() {
    // Takes back the one override this object may have pushed, unless the application object is
    // already gone.
    if (overriding_ && QGuiApplication::instance() != nullptr) {
        QGuiApplication::restoreOverrideCursor();
    }
}

void TScreen::SetCursor(TCursor Value) {
    if (Value == cursor_) {
        return;
    }
    cursor_ = Value;
    // Before the application object exists, only the value is recorded.
    if (QGuiApplication::instance() == nullptr) {
        return;
    }
    // Qt keeps override cursors on a stack, and this code holds at most one entry there. The first
    // cursor other than crDefault pushes it, further ones replace it, and crDefault pops it. Two
    // busy cursors in a row therefore need only one return to crDefault.
    if (Value == crDefault) {
        if (overriding_) {
            QGuiApplication::restoreOverrideCursor();
            overriding_ = false;
        }
    } else if (overriding_) {
        QGuiApplication::changeOverrideCursor(vcl::detail::qtCursor(Value));
    } else {
        QGuiApplication::setOverrideCursor(vcl::detail::qtCursor(Value));
        overriding_ = true;
    }
}

HCURSOR TScreen::Cursors(int Index) const {
    const auto at = cursors_.find(Index);
    return at == cursors_.end() ? nullptr : at->second.get();
}

void TScreen::SetCursors(int Index, HCURSOR Handle) {
    if (Handle == nullptr) {
        cursors_.erase(Index);
    } else {
        // The table takes ownership of the handle and lets go of the one it held at this index, so
        // the caller must not delete it.
        cursors_[Index].reset(Handle);
    }
}

// The pointer leads into the table's own entry and is good only until that index is replaced or
// erased.
const QCursor* TScreen::customCursor(TCursor Index) const {
    const auto at = cursors_.find(Index);
    return at == cursors_.end() ? nullptr : &at->second->cursor;
}

int TScreen::Width() const {
    // With no screen attached there is no primary screen, and the size is 0.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().width() : 0;
}

int TScreen::Height() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() : 0;
}

TRect TScreen::WorkAreaRect() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return TRect{};
    }
    const QRect area = screen->availableGeometry();
    return Bounds(area.x(), area.y(), area.width(), area.height());
}

TForm* TScreen::ActiveForm() const {
    // Also nil when the active form is a custom form that is not a TForm.
    return dynamic_cast<TForm*>(activeCustomForm_);
}

TCustomForm* TScreen::CustomForms(int Index) const {
    if (Index < 0 || Index >= CustomFormCount()) {
        throw EListError(Format(SListIndexError, {Index}));
    }
    return customForms_[static_cast<size_t>(Index)];
}

int TScreen::FormCount() const {
    return static_cast<int>(std::count_if(customForms_.begin(), customForms_.end(),
                                          [](TCustomForm* f) { return is<TForm>(f); }));
}

TForm* TScreen::Forms(int Index) const {
    // Counts only the TForm entries: in a list of TForm A, custom form B and TForm C, Forms(1) is
    // C while CustomForms(1) is B. An index that is negative or too large matches nothing and ends
    // in the exception.
    int n = 0;
    for (TCustomForm* form : customForms_) {
        if (auto* f = dynamic_cast<TForm*>(form)) {
            if (n++ == Index) {
                return f;
            }
        }
    }
    throw EListError(Format(SListIndexError, {Index}));
}

TDataModule* TScreen::DataModules(int Index) const {
    if (Index < 0 || Index >= DataModuleCount()) {
        throw EListError(Format(SListIndexError, {Index}));
    }
    return dataModules_[static_cast<size_t>(Index)];
}

void TScreen::addForm(TCustomForm* Form) {
    // A form that registers twice is listed once.
    if (std::find(customForms_.begin(), customForms_.end(), Form) == customForms_.end()) {
        customForms_.push_back(Form);
    }
}

void TScreen::removeForm(TCustomForm* Form) {
    customForms_.erase(std::remove(customForms_.begin(), customForms_.end(), Form),
                       customForms_.end());
    // Noted before the pointer is cleared, because the event is raised only at the end, when the
    // screen no longer refers to the form.
    const bool wasActive = activeCustomForm_ == Form;
    if (wasActive) {
        activeCustomForm_ = nullptr;
        activeControl_ = nullptr;
    } else if (activeControl_ != nullptr && Form->ContainsControl(activeControl_)) {
        // The active control can lie in a form that is not the active one; it must be dropped too,
        // or the pointer would outlive the control.
        activeControl_ = nullptr;
    }
    if (focusedForm_ == Form) {
        focusedForm_ = nullptr;
    }
    if (wasActive && OnActiveFormChange) {
        OnActiveFormChange(this);
    }
}

void TScreen::addDataModule(TDataModule* Module) {
    dataModules_.push_back(Module);
}

void TScreen::removeDataModule(TDataModule* Module) {
    dataModules_.erase(std::remove(dataModules_.begin(), dataModules_.end(), Module),
                       dataModules_.end());
}

void TScreen::setFocus(TCustomForm* Form, TWinControl* Control) {
    // Both comparisons must come before the assignments. The events wait until form, control and
    // list are all updated, so each handler sees the new state.
    const bool formChanged = Form != activeCustomForm_;
    const bool controlChanged = Control != activeControl_;
    activeControl_ = Control;
    activeCustomForm_ = Form;
    if (Form != nullptr) {
        const auto at = std::find(customForms_.begin(), customForms_.end(), Form);
        // Focusing C in the list A, B, C gives C, A, B. A form that is not registered becomes
        // active without being added.
        if (at != customForms_.end()) {
            customForms_.erase(at);
            customForms_.insert(customForms_.begin(), Form);
        }
    }
    if (formChanged && OnActiveFormChange) {
        OnActiveFormChange(this);
    }
    if (controlChanged && OnActiveControlChange) {
        OnActiveControlChange(this);
    }
}

// Ignores case and looks through the forms first, so a form hides a data module of the same name;
// among forms of equal name the one nearest the front wins.
TComponent* TScreen::findGlobalComponent(std::string_view Name) const {
    for (TCustomForm* form : customForms_) {
        if (SameText(form->Name(), Name)) {
            return form;
        }
    }
    for (TDataModule* module : dataModules_) {
        if (SameText(module->Name(), Name)) {
            return module;
        }
    }
    return nullptr;
}

namespace {

TScreen* screenObject = nullptr;

TScreen* makeScreen() {
    if (screenObject == nullptr) {
        screenObject = new TScreen(nullptr);
    }
    return screenObject;
}

// Answers nil instead of creating the screen, for callers that must not bring it to life.
TScreen* peekScreen() {
    return screenObject;
}

TMouse mouseObject;

} // namespace

// constinit guarantees initialisation at compile time, so static initialisers elsewhere can use
// the reference in any order.
constinit const TGlobalRef<TScreen> Screen{&makeScreen, &peekScreen};
TMouse* const Mouse = &mouseObject;

namespace vcl::detail {

void freeScreen() {
    delete screenObject;
    // Cleared so that a later makeScreen builds a new object instead of returning the deleted one.
    screenObject = nullptr;
}

} // namespace vcl::detail

TPoint TMouse::CursorPos() const {
    const QPoint p = vcl::detail::cursorPosition();
    return {p.x(), p.y()};
}

void TMouse::SetCursorPos(const TPoint& Value) {
    vcl::detail::setInputPosition(QPoint(Value.X, Value.Y));
    QCursor::setPos(Value.X, Value.Y);
}

HWND TMouse::Capture() const {
    return GetCapture();
}
