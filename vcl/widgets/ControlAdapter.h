#pragma once

// The widget side of a windowed control (widget layer only; includes Qt). Every widget a
// TWinControl makes is an AdaptedWidget<QtClass>: its events become the control's messages
// here, in one place, and exceptions stop here on their way to the application's handler.

#include "vcl/graphics/PixelSurface.h"
#include "vcl/widgets/Messages.h"

#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QWheelEvent;
class TWinControl;
class TControl;

namespace vcl::detail {

/** The event type of a message posted to a control's window. */
QEvent::Type postedMessageEventType();

class ControlAdapter {
public:
    explicit ControlAdapter(QWidget* self);
    virtual ~ControlAdapter();
    ControlAdapter(const ControlAdapter&) = delete;
    ControlAdapter& operator=(const ControlAdapter&) = delete;

    QWidget* widget() const { return self_; }
    TWinControl* control() const { return control_; }
    void attach(TWinControl* control);
    /** Cuts the widget from its control (the control or its window is going away). */
    void detach();
    /** True while an event of this widget is being handled (the widget must outlive it). */
    bool busy() const { return busy_ > 0; }

    // Events.
    bool handleEvent(QEvent* event);
    void handlePaint(QPaintEvent* event);
    /** Runs the widget's own handling of the Qt event behind the message now being handled,
     *  when Message is that message; false when it is not. */
    bool runDefault(TMessage& Message);
    /** Runs the widget's own handling of a message sent from code (keys, mouse, clipboard). */
    void synthesizeDefault(TMessage& Message);

    // Painting.
    /** The widget's pixels, kept between paints (null before the widget has a size). */
    vcl::PixelSurface* surface();
    void invalidate(const QRect& widgetArea, bool erase);
    void validate(const QRect& widgetArea);
    QRect pendingArea() const { return pending_.boundingRect(); }
    /** Paints the pending area into the pixels through WM_PAINT; the widget shows it later. */
    void paintPending();
    /** Shows pixels drawn outside a paint. */
    void pixelsChanged(const QRect& widgetArea);
    /** The area drawing may reach while a paint runs (widget coordinates), or none. */
    const std::optional<QRect>& paintClip() const { return paintClip_; }
    bool eraseNeeded(const QRect& area) const { return erase_.intersects(area); }
    /** Moves part of the pixels by (dx, dy) and invalidates what was uncovered. */
    void scrollPixels(int dx, int dy, const QRect& area);

    /** Where client coordinates (0, 0) lie in the widget. */
    QPoint clientOffset() const;
    /** Takes the mouse input of a part of the widget (a scroll area's viewport) as the
     *  widget's own; the part's own handling runs when the handlers pass the message on. */
    void forwardInputFrom(QWidget* part);
    /** Handles a mouse event of a part; true when the part must not handle it itself. */
    bool partMouseEvent(QWidget* part, QEvent* event);
    /** Holds the widget at the size without reporting the resize back to the control. */
    void setFixedSizeQuietly(const QSize& size);
    /** Sets the widget's geometry without reporting it back as a move by the user. */
    void setGeometryQuietly(const QRect& rect);

    virtual bool baseEvent(QEvent* event) = 0;
    virtual void basePaint(QPaintEvent* event) = 0;

private:
    struct DefaultRequest {
        TMessage* message = nullptr;
        QEvent* event = nullptr;
        bool done = false;
        bool defer = false;
        bool requested = false;
    };
    bool mouseEvent(QMouseEvent* event, QWidget* source = nullptr, bool* passOn = nullptr);
    bool wheelEvent(QWheelEvent* event);
    bool keyEvent(QKeyEvent* event);
    bool keyPress(QKeyEvent* event);
    bool keyRelease(QKeyEvent* event);
    bool dispatchFromEvent(TWinControl* target, TMessage& message, QEvent* event,
                           bool defer = false, bool* defaultRequested = nullptr);
    bool topLevelGeometry(QEvent* event);
    void ensureSurface();
    void deliverPosted(QEvent* event);
    template <class F>
    bool guarded(F&& f);

    QWidget* self_;
    TWinControl* control_ = nullptr;
    int busy_ = 0;
    bool deleteWhenIdle_ = false;
    DefaultRequest* request_ = nullptr;
    QImage buffer_;
    vcl::PixelSurface surface_;
    QRegion pending_;
    QRegion erase_;
    std::optional<QRect> paintClip_;
    bool settingGeometry_ = false;

    friend void destroyWidget(QWidget* widget);
};

template <class Base>
class AdaptedWidget : public Base, public ControlAdapter {
public:
    template <class... Args>
    explicit AdaptedWidget(Args&&... args)
        : Base(std::forward<Args>(args)...), ControlAdapter(this) {}

    bool baseEvent(QEvent* event) override { return Base::event(event); }
    void basePaint(QPaintEvent* event) override { Base::paintEvent(event); }

protected:
    bool event(QEvent* event) override { return handleEvent(event); }
    void paintEvent(QPaintEvent* event) override { handlePaint(event); }
};

/** The adapter of a widget that belongs to a control, or null. */
ControlAdapter* adapterOf(QWidget* widget);
/** Deletes the widget now, or once its running events are done. */
void destroyWidget(QWidget* widget);

/** Qt's key to the virtual key code (0 when it has none). */
Word virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
/** The modifiers and buttons of the newest input event, as GetKeyState answers them. */
void setInputState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
/** The screen position of the newest mouse event: the cursor position on headless platforms,
 *  where Qt does not follow the pointer. */
void setInputPosition(const QPoint& global);
QPoint cursorPosition();

/** False on Qt's headless platforms, which keep no window stack and no mouse grab. */
bool windowSystemStacksWindows();
/** Brings a top-level window to the front where the window system can. */
void raiseWindow(QWidget* widget);

/** How many events the controls' windows have handled so far. */
unsigned long handledEventCount();

/** Runs f, sending any exception to Application->HandleException(sender). */
void runGuarded(TObject* sender, const std::function<void()>& f);

} // namespace vcl::detail
