/*
 * Carries work from any thread to the one that pumps. A mailbox's post and send put a task, tied
 * to that mailbox's shared State, into one process-wide queue; pump takes the tasks out in order
 * and runs those whose mailbox is still open. A send from another thread blocks on its mailbox's
 * condition variable until pump reports through finish or the mailbox is closed. The queue and
 * each mailbox have their own mutex, and neither is held while a task runs.
 */
#include "platform/MainThreadQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {

// Held by shared pointer from the mailbox and from each queued task, so `closed` can still be read
// after the mailbox itself is destroyed.
struct MainThreadMailbox::State {
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
    std::thread::id owner = std::this_thread::get_id();
};

namespace {

// Completion of one synchronous hand-off, guarded by its mailbox's mutex.
struct SendWait {
    bool done = false;
    bool ran = false;
};

struct QueuedTask {
    std::shared_ptr<MainThreadMailbox::State> mailbox;
    MainThreadQueue::Task task;
    std::shared_ptr<SendWait> wait;
};

void finish(const QueuedTask& item, bool ran) {
    if (!item.wait) {
        return;
    }
    std::lock_guard lock(item.mailbox->mutex);
    item.wait->done = true;
    item.wait->ran = ran;
    item.mailbox->changed.notify_all();
}

} // namespace

struct MainThreadQueue::Impl {
    mutable std::mutex mutex;
    std::condition_variable queued;
    std::deque<QueuedTask> tasks;
    WakeHandler wake;

    void enqueue(QueuedTask item) {
        WakeHandler handler;
        {
            std::lock_guard lock(mutex);
            tasks.push_back(std::move(item));
            // Copied under the lock and called after it, because a handler that pumps or queues
            // more work at once would otherwise lock the same mutex twice.
            handler = wake;
        }
        queued.notify_all();
        if (handler) {
            handler();
        }
    }
};

MainThreadQueue::MainThreadQueue() : impl_(std::make_unique<Impl>()) {}

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue queue;
    return queue;
}

std::size_t MainThreadQueue::pump() {
    std::deque<QueuedTask> batch;
    {
        std::lock_guard lock(impl_->mutex);
        // Taking the whole batch lets tasks queue further work while none of the queue is locked;
        // such work waits for the next pump, so a task that requeues itself cannot keep this loop
        // going.
        batch.swap(impl_->tasks);
    }
    std::size_t ran = 0;
    for (auto& item : batch) {
        bool open;
        {
            std::lock_guard lock(item.mailbox->mutex);
            open = !item.mailbox->closed;
        }
        if (open) {
            item.task();
            ++ran;
        }
        finish(item, open);
    }
    return ran;
}

bool MainThreadQueue::pumpUntil(const std::function<bool()>& done,
                                std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Pumped before the clock is looked at, so a timeout of 0 still runs what is queued and
        // checks `done` once.
        pump();
        if (done()) {
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        // `done` may turn true without any task (another thread's work), so look again
        // at least every millisecond.
        std::unique_lock lock(impl_->mutex);
        impl_->queued.wait_until(lock, std::min(deadline, now + std::chrono::milliseconds(1)),
                                 [this] { return !impl_->tasks.empty(); });
    }
}

void MainThreadQueue::pumpFor(std::chrono::milliseconds duration) {
    pumpUntil([] { return false; }, duration);
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->tasks.size();
}

MainThreadQueue::WakeHandler MainThreadQueue::setWakeHandler(WakeHandler handler) {
    std::lock_guard lock(impl_->mutex);
    std::swap(impl_->wake, handler);
    return handler;
}

MainThreadMailbox::MainThreadMailbox() : state_(std::make_shared<State>()) {}

MainThreadMailbox::~MainThreadMailbox() {
    close();
}

bool MainThreadMailbox::post(Task task) {
    if (closed()) {
        return false;
    }
    MainThreadQueue::instance().impl_->enqueue({state_, std::move(task), nullptr});
    return true;
}

bool MainThreadMailbox::send(Task task) {
    // The owner may close and destroy the mailbox while this thread waits.
    const auto state = state_;
    if (closed()) {
        return false;
    }
    // The owner is expected to be the thread that pumps; if it queued the task and waited, the
    // pump would never come.
    if (std::this_thread::get_id() == state->owner) {
        task();
        return true;
    }
    // Shared with the queued item, because a close can release this thread before pump reaches the
    // item and writes to it.
    auto wait = std::make_shared<SendWait>();
    MainThreadQueue::instance().impl_->enqueue({state, std::move(task), wait});
    std::unique_lock lock(state->mutex);
    state->changed.wait(lock, [&] { return wait->done || state->closed; });
    return wait->ran;
}

void MainThreadMailbox::close() {
    std::lock_guard lock(state_->mutex);
    state_->closed = true;
    state_->changed.notify_all();
}

bool MainThreadMailbox::closed() const {
    std::lock_guard lock(state_->mutex);
    return state_->closed;
}

} // namespace platform
