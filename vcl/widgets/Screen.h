#pragma once

#include "vcl/core/Component.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/ControlTypes.h"

#include <map>
#include <memory>
#include <vector>

class QCursor;
class TCustomForm;
class TForm;
class TDataModule;
class TWinControl;
class TIcon;

/** A cursor shape the program loaded (owned by the screen once stored in Cursors). */
struct TCursorHandle;
using HCURSOR = TCursorHandle*;

/** A cursor from a cursor (or icon) picture, with its hot spot; caller owns it until it is
 *  stored in Screen->Cursors. */
HCURSOR CreateCursorFromIcon(const TIcon& Icon);
/** A cursor from a picture compiled into the program; EResNotFound when there is none. */
HCURSOR LoadCursor(const String& ResName);

/**
 * The screen: its size and work area, the forms and data modules that exist (the focused
 * one first), the active form and control, the cursor slots and the one global Cursor.
 *
 * Cursor is one value, not a stack: setting crHourGlass shows the hourglass over every
 * window until Cursor is set back to crDefault, however often it was set in between, so the
 * usual save-and-restore use (old = Cursor; Cursor = crHourGlass; ...; Cursor = old)
 * works.
 */
class TScreen : public TComponent {
    VCL_CLASS(TScreen, TComponent)
public:
    explicit TScreen(TComponent* AOwner);
    ~TScreen() override;

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor Value);
    HCURSOR Cursors(int Index) const;
    /** Stores a cursor in a slot (positive slots are the program's own). */
    void SetCursors(int Index, HCURSOR Handle);

    int Width() const;
    int Height() const;
    TRect WorkAreaRect() const;
    int WorkAreaLeft() const { return WorkAreaRect().Left; }
    int WorkAreaTop() const { return WorkAreaRect().Top; }
    int WorkAreaWidth() const { return WorkAreaRect().Width(); }
    int WorkAreaHeight() const { return WorkAreaRect().Height(); }
    int PixelsPerInch() const { return 96; }

    TCustomForm* ActiveCustomForm() const { return activeCustomForm_; }
    TForm* ActiveForm() const;
    TWinControl* ActiveControl() const { return activeControl_; }
    int CustomFormCount() const { return static_cast<int>(customForms_.size()); }
    TCustomForm* CustomForms(int Index) const;
    int FormCount() const;
    TForm* Forms(int Index) const;
    int DataModuleCount() const { return static_cast<int>(dataModules_.size()); }
    TDataModule* DataModules(int Index) const;

    TNotifyEvent OnActiveFormChange;
    TNotifyEvent OnActiveControlChange;

    // Used by the widget layer.
    void addForm(TCustomForm* Form);
    void removeForm(TCustomForm* Form);
    void addDataModule(TDataModule* Module);
    void removeDataModule(TDataModule* Module);
    /** Records the focused form and control (the focused form moves to the front). */
    void setFocus(TCustomForm* Form, TWinControl* Control);
    TCustomForm* focusedForm() const { return focusedForm_; }
    void setFocusedForm(TCustomForm* Form) { focusedForm_ = Form; }
    const QCursor* customCursor(TCursor Index) const;
    /** The form or data module of that name (global references in form resources). */
    TComponent* findGlobalComponent(std::string_view Name) const;

private:
    TCursor cursor_ = crDefault;
    bool overriding_ = false;
    std::map<int, std::unique_ptr<TCursorHandle>> cursors_;
    std::vector<TCustomForm*> customForms_;
    std::vector<TDataModule*> dataModules_;
    TCustomForm* activeCustomForm_ = nullptr;
    TCustomForm* focusedForm_ = nullptr;
    TWinControl* activeControl_ = nullptr;
};

/** The screen object. */
extern const TGlobalRef<TScreen> Screen;

/** The mouse: where its cursor is, on the screen. */
class TMouse {
public:
    TPoint CursorPos() const;
    void SetCursorPos(const TPoint& Value);
    bool WheelPresent() const { return true; }
    int WheelScrollLines() const { return 3; }
    /** The window holding the mouse capture, or nil. */
    HWND Capture() const;
};

extern TMouse* const Mouse;
