/*
 * Runs the main-thread queue's tasks from Qt's event loop: the wake handler given to the queue
 * posts a call to the application object, and that call pumps the queue.
 */
#include "platform/gui/QtMainThreadPump.h"

#include "platform/MainThreadQueue.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>

namespace platform {

namespace {

// One pump runs everything queued before it, so a pump already scheduled covers new tasks.
std::atomic<bool> pumpScheduled{false};

void schedulePump() {
    if (pumpScheduled.exchange(true)) {
        return;
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        pumpScheduled = false;
        return;
    }
    QMetaObject::invokeMethod(
        application,
        [] {
            // Cleared before pumping, so a task queued during the pump can schedule another.
            pumpScheduled = false;
            MainThreadQueue::instance().pump();
        },
        Qt::QueuedConnection);
}

} // namespace

void installQtMainThreadPump() {
    MainThreadQueue::instance().setWakeHandler(schedulePump);
    // Tasks queued before the handler was set get their pump here.
    if (MainThreadQueue::instance().pending() > 0) {
        schedulePump();
    }
}

void removeQtMainThreadPump() {
    MainThreadQueue::instance().setWakeHandler({});
}

} // namespace platform
