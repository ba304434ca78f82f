/*
 * Turns a dialog template into a modal Qt dialog and lets a message-driven procedure run it.
 * showModalDialog builds a ModalDialog on its stack, sends WM_INITDIALOG and then runs Qt's modal
 * loop until the procedure calls endDialog. Qt events travel through dispatch() to the procedure
 * as numbered messages, and the functions at the end of the file carry requests the other way,
 * from a handle to the widget. A handle is the address of a WindowRecord, and it is looked up in
 * the shared set of live records before use, so it stops working once its dialog is destroyed.
 */
#include "platform/widgets/DialogBox.h"

#include "platform/widgets/DialogTemplate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace platform {
namespace {

class ModalDialog;

/** What a DialogWindow handle points at: the dialog itself (id 0) or one of its controls. */
struct WindowRecord {
    // For the dialog's own record Dialog and Widget are the same object; comparing the two is how
    // the text functions and sendMessage tell the dialog from a control.
    ModalDialog* Dialog = nullptr;
    QWidget* Widget = nullptr;
    int Id = 0;
    // Stays Label for the dialog's own record, where it is not consulted because sendMessage
    // handles the dialog before it looks at the kind.
    DialogControlKind Kind = DialogControlKind::Label;
};

/** Handles of open dialogs; a handle not in here is answered as no window. */
std::set<const WindowRecord*>& liveRecords() {
    static std::set<const WindowRecord*> records;
    return records;
}

// The cast alone reads nothing through the pointer; the record may be used only after the set
// confirms it. Null is not inserted anywhere, so a null handle is answered like a closed one.
WindowRecord* recordOf(DialogWindow Window) {
    auto* record = reinterpret_cast<WindowRecord*>(Window);
    return liveRecords().contains(record) ? record : nullptr;
}

// A null record becomes a null handle, which dialogItem relies on for an id the dialog does not
// have.
DialogWindow handleOf(WindowRecord* Record) {
    return reinterpret_cast<DialogWindow>(Record);
}

// Takes an int because actionTriggered delivers its action as one. A dragged thumb arrives as
// SliderMove and falls to the default, TB_THUMBTRACK.
uint16_t scrollCodeOf(int Action) {
    switch (Action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return TB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
        return TB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return TB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return TB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
        return TB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return TB_BOTTOM;
    default:
        return TB_THUMBTRACK;
    }
}

/**
 * A track bar: its keys move it as the system's track bar does (Left and Up decrease, Right,
 * Down and Page Down increase, Page Up decreases), and its page is a fifth of its range.
 */
class TrackBar : public QSlider {
public:
    explicit TrackBar(QWidget* Parent) : QSlider(Qt::Horizontal, Parent) {}

    // The page is computed from the range read back after setRange, since Qt raises a maximum that
    // lies below the minimum. A range of 0 to 100 gives a page of 20; 0 to 3 gives 3 / 5 = 0,
    // raised to 1. Each call replaces a page size set earlier.
    void setTrackRange(int Minimum, int Maximum) {
        setRange(Minimum, Maximum);
        setPageStep(std::max(1, (maximum() - minimum()) / 5));
    }

protected:
    void keyPressEvent(QKeyEvent* Event) override {
        SliderAction action = SliderNoAction;
        switch (Event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            action = SliderSingleStepSub;
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            action = SliderSingleStepAdd;
            break;
        case Qt::Key_PageUp:
            action = SliderPageStepSub;
            break;
        case Qt::Key_PageDown:
            action = SliderPageStepAdd;
            break;
        case Qt::Key_Home:
            action = SliderToMinimum;
            break;
        case Qt::Key_End:
            action = SliderToMaximum;
            break;
        default:
            // Other keys keep Qt's handling, so Enter and Escape can still travel on to the
            // dialog.
            QSlider::keyPressEvent(Event);
            return;
        }
        // triggerAction emits actionTriggered, so a key press reaches the procedure as WM_HSCROLL
        // by the same path as a mouse action.
        triggerAction(action);
        Event->accept();
    }
};

/** The dialog's base units: the font's average character width and its height. */
QSize baseUnitsOf(const QFont& Font) {
    const QFontMetrics metrics(Font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Rounds the average over 52 letters to the nearest pixel: a width of 390 gives 390 / 26 = 15,
    // then (15 + 1) / 2 = 8 for an average of 7.5. The lower bound of 1 keeps later sizes from
    // collapsing to zero.
    return {std::max(1, (width / 26 + 1) / 2), std::max(1, metrics.height())};
}

// Owns the widgets' records and translates between Qt and the procedure. It closes only through
// end(): Escape and the close button merely send messages, and the procedure decides.
class ModalDialog : public QDialog {
public:
    ModalDialog(const DialogTemplate& Template, CodePage Page, DialogProcedure Procedure)
        : page_(Page), procedure_(Procedure) {
        self_.Dialog = this;
        self_.Widget = this;
        liveRecords().insert(&self_);
        setWindowTitle(QString::fromStdString(Template.Caption));
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
        QFont font = Template.FontFace.empty() ? QApplication::font()
                                               : QFont(QString::fromStdString(Template.FontFace));
        // Qt accepts only point sizes above zero, so a template's 0 or negative size becomes 1.
        font.setPointSize(std::max(1, Template.FontPoints));
        setFont(font);
        // Must precede every pixelsX and pixelsY call, including those in addControl, because they
        // scale by these units.
        units_ = baseUnitsOf(font);
        setFixedSize(pixelsX(Template.Width), pixelsY(Template.Height));
        QButtonGroup* group = nullptr;
        for (const DialogControlTemplate& control : Template.Controls) {
            // Radio buttons that follow one another share a group; a control of another kind or a
            // GROUP flag ends it. Radio, radio, label, radio therefore makes two groups, the first
            // with two buttons.
            if (control.StartsGroup || control.Kind != DialogControlKind::RadioButton) {
                group = nullptr;
            }
            addControl(control, group);
        }
    }

    ~ModalDialog() override {
        // The handles leave the live set while their records still exist; items_ frees the records
        // only after this body has run.
        liveRecords().erase(&self_);
        for (const auto& record : items_) {
            liveRecords().erase(record.get());
        }
    }

    DialogWindow handle() { return handleOf(&self_); }

    // Calls the procedure directly, so it may end the dialog or change controls before this
    // returns. Callers that go on afterwards have to check ended_ again.
    intptr_t dispatch(uint32_t Message, uintptr_t WParam, intptr_t LParam) {
        return procedure_(handle(), Message, WParam, LParam);
    }

    // Result and flag are stored before done() hides the dialog, so whatever runs during hiding
    // already finds it ended. Qt's own result code stays 0 and is not used, since it is an int and
    // Result may be wider.
    void end(intptr_t Result) {
        result_ = Result;
        ended_ = true;
        QDialog::done(0);
    }
    bool ended() const { return ended_; }
    intptr_t result() const { return result_; }

    // Searches in template order and answers the first match. Id 0 may occur several times, and
    // here it finds the first such control, not the dialog.
    WindowRecord* item(int Id) {
        for (const auto& record : items_) {
            if (record->Id == Id) {
                return record.get();
            }
        }
        return nullptr;
    }

    CodePage page() const { return page_; }

    /** Sets a button's check without notifying, as the control message does. */
    static void setChecked(QAbstractButton* Button, bool On) {
        // An exclusive group refuses to uncheck its checked button and unchecks the others when
        // one is checked. Lifting exclusivity for the call changes this one button alone, so a
        // group can be left with none checked. The click handler is not run, as setChecked does
        // not emit clicked.
        QButtonGroup* group = Button->group();
        const bool exclusive = group != nullptr && group->exclusive();
        if (exclusive) {
            group->setExclusive(false);
        }
        Button->setChecked(On);
        if (exclusive) {
            group->setExclusive(true);
        }
    }

    // QDialog calls this for Escape. Nothing closes here: the procedure gets IDCANCEL and must
    // call endDialog itself. Without a control of that id, lParam is 0.
    void reject() override { command(IDCANCEL, item(IDCANCEL)); }

protected:
    void closeEvent(QCloseEvent* Event) override {
        // ended_ is tested again after the dispatch because the procedure may call endDialog on
        // WM_CLOSE and still answer 0; a second message to an ended dialog would follow otherwise.
        if (!ended_ && dispatch(WM_CLOSE, 0, 0) == 0 && !ended_) {
            command(IDCANCEL, item(IDCANCEL));
        }
        if (ended_) {
            Event->accept();
        } else {
            // Refusing the event keeps the dialog open when the procedure has not ended it.
            Event->ignore();
        }
    }

private:
    // A horizontal unit is a quarter of the character width and a vertical one an eighth of the
    // height, rounded down. With base units of 7 by 16, a control of 50 by 14 becomes 50 * 7 / 4 =
    // 87 by 14 * 16 / 8 = 28 pixels.
    int pixelsX(int Units) const { return Units * units_.width() / 4; }
    int pixelsY(int Units) const { return Units * units_.height() / 8; }

    void command(int Id, WindowRecord* Control) {
        // Only the low 16 bits of the id fit into wParam, so an id of -1 arrives as 65535. The
        // record's address in lParam is the same value as the control's handle.
        dispatch(WM_COMMAND, makeWParam(uint16_t(Id), BN_CLICKED),
                 reinterpret_cast<intptr_t>(Control));
    }

    void addControl(const DialogControlTemplate& Control, QButtonGroup*& Group) {
        // Each record is allocated by itself so that its address, which serves as the handle and
        // is captured by the signal handlers, stays the same while items_ grows.
        auto record = std::make_unique<WindowRecord>();
        record->Dialog = this;
        record->Id = Control.Id;
        record->Kind = Control.Kind;
        WindowRecord* self = record.get();
        const QString text = QString::fromStdString(Control.Text);
        QWidget* widget = nullptr;
        switch (Control.Kind) {
        case DialogControlKind::GroupBox:
            widget = new QGroupBox(text, this);
            break;
        case DialogControlKind::Label: {
            auto* label = new QLabel(text, this);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // Keeps Qt from interpreting label text that looks like rich text.
            label->setTextFormat(Qt::PlainText);
            widget = label;
            break;
        }
        case DialogControlKind::Separator: {
            auto* line = new QFrame(this);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            widget = line;
            break;
        }
        case DialogControlKind::RadioButton: {
            auto* radio = new QRadioButton(text, this);
            // All radio buttons have the dialog as parent, so Qt's automatic exclusion would treat
            // them as one set. Exclusion is left to the button groups instead.
            radio->setAutoExclusive(false);
            if (Group == nullptr) {
                // Created for the first radio button of a run and handed back through the
                // reference, so the following ones join it. The dialog owns the group as its Qt
                // parent.
                Group = new QButtonGroup(this);
            }
            Group->addButton(radio);
            widget = radio;
            break;
        }
        case DialogControlKind::CheckBox:
            widget = new QCheckBox(text, this);
            break;
        case DialogControlKind::PushButton:
        case DialogControlKind::DefaultPushButton: {
            auto* button = new QPushButton(text, this);
            // Push buttons in a QDialog are auto-default unless told otherwise, and the focused
            // one would take over Enter. Switched off, Enter stays with the DEFPUSHBUTTON.
            button->setAutoDefault(false);
            button->setDefault(Control.Kind == DialogControlKind::DefaultPushButton);
            widget = button;
            break;
        }
        case DialogControlKind::TrackBar: {
            auto* slider = new TrackBar(this);
            slider->setTickPosition(Control.Ticks ? QSlider::TicksBelow : QSlider::NoTicks);
            slider->setTrackRange(0, 100);
            slider->setSingleStep(1);
            // Qt emits this signal after moving the slider position but before updating the value,
            // which is why TBM_GETPOS reads the position.
            connect(slider, &QAbstractSlider::actionTriggered, this, [this, self](int Action) {
                dispatch(WM_HSCROLL, makeWParam(scrollCodeOf(Action), 0),
                         reinterpret_cast<intptr_t>(self));
            });
            // Letting go of the thumb sends two messages in order: the final position in the high
            // word, then TB_ENDTRACK. The position is cut to 16 bits, so -5 travels as 65531.
            connect(slider, &QAbstractSlider::sliderReleased, this, [this, self, slider] {
                dispatch(WM_HSCROLL,
                         makeWParam(TB_THUMBPOSITION, uint16_t(slider->sliderPosition())),
                         reinterpret_cast<intptr_t>(self));
                dispatch(WM_HSCROLL, makeWParam(TB_ENDTRACK, 0), reinterpret_cast<intptr_t>(self));
            });
            widget = slider;
            break;
        }
        }
        // Picks out push buttons, check boxes and radio buttons; the cast gives null for the other
        // kinds, which send no WM_COMMAND.
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            connect(button, &QAbstractButton::clicked, this,
                    [this, self] { command(self->Id, self); });
        }
        widget->setObjectName(QString::number(Control.Id));
        widget->setGeometry(pixelsX(Control.X), pixelsY(Control.Y), pixelsX(Control.Width),
                            pixelsY(Control.Height));
        widget->setEnabled(!Control.Disabled);
        // The widget is filled in before the record goes live, since every function that accepts a
        // handle uses it unchecked. Moving the pointer into items_ leaves the record's address as
        // it was.
        record->Widget = widget;
        liveRecords().insert(self);
        items_.push_back(std::move(record));
    }

    CodePage page_;
    DialogProcedure procedure_;
    WindowRecord self_;
    std::vector<std::unique_ptr<WindowRecord>> items_;
    QSize units_;
    // Meaningful only once ended_ is true; showModalDialog answers 0 otherwise.
    intptr_t result_ = 0;
    bool ended_ = false;
};

void placeDialog(QDialog& Dialog, const DialogOwner& Owner) {
    QRect area;
    if (Owner.Bounds) {
        const auto& b = *Owner.Bounds;
        // Bounds exclude their right and bottom edges while QRect's corners are inclusive, hence
        // the - 1. Bounds of 100, 100, 500, 400 have their centre at 299, 249, so a dialog of 200
        // by 100 moves to 199, 199.
        area = QRect(QPoint(b[0], b[1]), QPoint(b[2] - 1, b[3] - 1));
    } else if (const QScreen* screen = QApplication::primaryScreen()) {
        area = screen->geometry();
    }
    const QSize size = Dialog.size();
    Dialog.move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
}

// The dialog is tested first, then the widget classes that carry a text. Separators and track bars
// match none and give an empty string.
std::string textOf(const WindowRecord& Record) {
    QString text;
    if (Record.Widget == Record.Dialog) {
        text = Record.Dialog->windowTitle();
    } else if (auto* button = qobject_cast<QAbstractButton*>(Record.Widget)) {
        text = button->text();
    } else if (auto* label = qobject_cast<QLabel*>(Record.Widget)) {
        text = label->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(Record.Widget)) {
        text = group->title();
    }
    return encodeFromUtf8(text.toStdString(), Record.Dialog->page());
}

// Mirrors textOf with the conversion reversed. A separator or track bar is left unchanged.
void setTextOf(WindowRecord& Record, std::string_view Text) {
    const QString text = QString::fromStdString(decodeToUtf8(Text, Record.Dialog->page()));
    if (Record.Widget == Record.Dialog) {
        Record.Dialog->setWindowTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(Record.Widget)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(Record.Widget)) {
        label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(Record.Widget)) {
        group->setTitle(text);
    }
}

// A push button is not checkable: it reports BST_UNCHECKED and ignores BM_SETCHECK. For the others
// only BST_CHECKED checks; a value such as 2 unchecks.
intptr_t buttonMessage(QAbstractButton& Button, uint32_t Message, uintptr_t WParam) {
    if (Message == BM_GETCHECK) {
        return Button.isCheckable() && Button.isChecked() ? BST_CHECKED : BST_UNCHECKED;
    }
    if (Message == BM_SETCHECK && Button.isCheckable()) {
        ModalDialog::setChecked(&Button, WParam == BST_CHECKED);
    }
    return 0;
}

intptr_t trackBarMessage(TrackBar& Slider, uint32_t Message, uintptr_t WParam, intptr_t LParam) {
    switch (Message) {
    case TBM_GETPOS:
        return Slider.sliderPosition();
    case TBM_GETRANGEMIN:
        return Slider.minimum();
    case TBM_GETRANGEMAX:
        return Slider.maximum();
    case TBM_SETPOS:
        // Qt limits the value to the range. The procedure gets no WM_HSCROLL for it, because only
        // user actions and thumb release are connected.
        Slider.setValue(int(LParam));
        return 0;
    case TBM_SETRANGE:
        // Both words are read as signed: a low word of 0xFFF6 and a high word of 10 give the range
        // -10 to 10, with a page of 20 / 5 = 4.
        Slider.setTrackRange(int16_t(lowWord(uintptr_t(LParam))),
                             int16_t(highWord(uintptr_t(LParam))));
        return 0;
    case TBM_SETRANGEMIN:
        // Like the other range messages this recomputes the page, so a TBM_SETPAGESIZE has to come
        // after them to last.
        Slider.setTrackRange(int(LParam), Slider.maximum());
        return 0;
    case TBM_SETRANGEMAX:
        Slider.setTrackRange(Slider.minimum(), int(LParam));
        return 0;
    case TBM_SETTICFREQ:
        Slider.setTickInterval(int(WParam));
        return 0;
    case TBM_SETPAGESIZE: {
        const int previous = Slider.pageStep();
        Slider.setPageStep(int(LParam));
        return previous;
    }
    case TBM_SETLINESIZE: {
        const int previous = Slider.singleStep();
        Slider.setSingleStep(int(LParam));
        return previous;
    }
    case TBM_GETLINESIZE:
        return Slider.singleStep();
    default:
        return 0;
    }
}

} // namespace

intptr_t showModalDialog(std::string_view TemplateText, CodePage Page, const DialogOwner& Owner,
                         DialogProcedure Procedure, intptr_t Param) {
    DialogTemplate dialog;
    // Only a template error turns into -1; other exceptions pass to the caller. Page is used here
    // for the template's bytes and again later for every text exchanged with the procedure.
    try {
        dialog = DialogTemplate::parse(decodeToUtf8(TemplateText, Page));
    } catch (const DialogTemplateError&) {
        return -1;
    }
    return showModalDialog(dialog, Page, Owner, Procedure, Param);
}

intptr_t showModalDialog(const DialogTemplate& Template, CodePage Page, const DialogOwner& Owner,
                         DialogProcedure Procedure, intptr_t Param) {
    // Widgets need a QApplication, so a plain QCoreApplication is refused too. The test comes
    // before Owner.Enable is called, so a refusal leaves the owner as it was.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr ||
        Procedure == nullptr) {
        return -1;
    }
    // Lives on this stack frame: the dialog outlasts an endDialog call made inside its procedure,
    // and all its handles end when this function returns.
    ModalDialog dialog(Template, Page, Procedure);
    if (Owner.Enable) {
        Owner.Enable(false);
    }
    // The procedure's answer is not used. It may already call endDialog here, in which case the
    // dialog is never shown.
    dialog.dispatch(WM_INITDIALOG, 0, Param);
    if (!dialog.ended()) {
        placeDialog(dialog, Owner);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.exec();
    }
    if (Owner.Enable) {
        Owner.Enable(true);
    }
    // The modal loop can also finish without endDialog, for instance when the application quits;
    // the answer is then 0.
    return dialog.ended() ? dialog.result() : 0;
}

bool endDialog(DialogWindow Dialog, intptr_t Result) {
    WindowRecord* record = recordOf(Dialog);
    if (record == nullptr) {
        return false;
    }
    // A control's handle works as well, since each record names its dialog.
    record->Dialog->end(Result);
    return true;
}

DialogWindow dialogItem(DialogWindow Dialog, int Id) {
    WindowRecord* record = recordOf(Dialog);
    return record != nullptr ? handleOf(record->Dialog->item(Id)) : nullptr;
}

int dialogItemId(DialogWindow Window) {
    const WindowRecord* record = recordOf(Window);
    return record != nullptr ? record->Id : 0;
}

// Text messages are answered here for every window and do not reach the procedure. Anything else
// goes to the procedure if sent to the dialog, or to the button or track bar code for a control;
// remaining kinds answer 0.
intptr_t sendMessage(DialogWindow Window, uint32_t Message, uintptr_t WParam, intptr_t LParam) {
    WindowRecord* record = recordOf(Window);
    if (record == nullptr) {
        return 0;
    }
    switch (Message) {
    case WM_SETTEXT:
        setTextOf(*record, LParam != 0 ? reinterpret_cast<const char*>(LParam) : "");
        return 1;
    case WM_GETTEXTLENGTH:
        return intptr_t(textOf(*record).size());
    case WM_GETTEXT: {
        // A size of 0 must be caught here, as WParam - 1 below would wrap to a huge count.
        if (WParam == 0 || LParam == 0) {
            return 0;
        }
        const std::string text = textOf(*record);
        // One byte is kept for the terminator: a buffer of 5 receives "Canc" from "Cancel" and the
        // answer is 4.
        const size_t count = std::min<size_t>(text.size(), WParam - 1);
        auto* buffer = reinterpret_cast<char*>(LParam);
        std::memcpy(buffer, text.data(), count);
        buffer[count] = '\0';
        return intptr_t(count);
    }
    default:
        break;
    }
    if (record->Widget == record->Dialog) {
        return record->Dialog->dispatch(Message, WParam, LParam);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(record->Widget)) {
        return buttonMessage(*button, Message, WParam);
    }
    if (record->Kind == DialogControlKind::TrackBar) {
        // The cast relies on Kind, which addControl sets together with the widget; TrackBar has no
        // Q_OBJECT of its own for qobject_cast to test.
        return trackBarMessage(static_cast<TrackBar&>(*record->Widget), Message, WParam, LParam);
    }
    return 0;
}

intptr_t sendDialogItemMessage(DialogWindow Dialog, int Id, uint32_t Message, uintptr_t WParam,
                               intptr_t LParam) {
    // An id the dialog lacks gives a null handle, so the answer is 0, the same as a real answer of
    // 0.
    return sendMessage(dialogItem(Dialog, Id), Message, WParam, LParam);
}

bool enableWindow(DialogWindow Window, bool Enable) {
    WindowRecord* record = recordOf(Window);
    if (record == nullptr) {
        return false;
    }
    const bool wasDisabled = !record->Widget->isEnabled();
    record->Widget->setEnabled(Enable);
    return wasDisabled;
}

std::optional<std::array<int, 4>> windowBounds(DialogWindow Window) {
    const WindowRecord* record = recordOf(Window);
    if (record == nullptr) {
        return std::nullopt;
    }
    QRect frame = record->Widget->frameGeometry();
    if (!record->Widget->isWindow()) {
        // A control's frame is relative to its parent, so its corner is moved to screen
        // coordinates; the dialog's frame already has them.
        frame.moveTopLeft(record->Widget->mapToGlobal(QPoint(0, 0)));
    }
    // Adds back what placeDialog subtracts: a control from 10 with width 100 has right() 109 and
    // answers 110.
    return std::array<int, 4>{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1};
}

bool isWindowEnabled(DialogWindow Window) {
    const WindowRecord* record = recordOf(Window);
    // Qt disables children along with their parent, so a control also counts as disabled while its
    // dialog is.
    return record != nullptr && record->Widget->isEnabled();
}

bool checkDialogButton(DialogWindow Dialog, int Id, uintptr_t Check) {
    DialogWindow button = dialogItem(Dialog, Id);
    if (button == nullptr) {
        return false;
    }
    // The result says that the control exists, not that it could be checked.
    sendMessage(button, BM_SETCHECK, Check, 0);
    return true;
}

uintptr_t isDialogButtonChecked(DialogWindow Dialog, int Id) {
    return uintptr_t(sendDialogItemMessage(Dialog, Id, BM_GETCHECK, 0, 0));
}

bool checkRadioButton(DialogWindow Dialog, int First, int Last, int Check) {
    if (recordOf(Dialog) == nullptr) {
        return false;
    }
    // Ids without a control are passed over. With First 10, Last 12 and Check 11, the buttons get
    // 0, 1, 0; a Check outside the range leaves them all unchecked.
    for (int id = First; id <= Last; ++id) {
        sendDialogItemMessage(Dialog, id, BM_SETCHECK, id == Check ? BST_CHECKED : BST_UNCHECKED,
                              0);
    }
    return true;
}

bool setWindowText(DialogWindow Window, std::string_view Text) {
    WindowRecord* record = recordOf(Window);
    if (record == nullptr) {
        return false;
    }
    setTextOf(*record, Text);
    return true;
}

std::string windowText(DialogWindow Window) {
    const WindowRecord* record = recordOf(Window);
    // An empty string stands for no window as well as for an empty text.
    return record != nullptr ? textOf(*record) : std::string();
}

bool setDialogItemText(DialogWindow Dialog, int Id, std::string_view Text) {
    return setWindowText(dialogItem(Dialog, Id), Text);
}

std::string dialogItemText(DialogWindow Dialog, int Id) {
    return windowText(dialogItem(Dialog, Id));
}

} // namespace platform
