#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace platform {

/**
 * Work handed to the program's main thread. Tasks queued from any thread run in the order
 * they were queued when the main thread pumps the queue. A GUI program lets its event loop
 * pump it (the wake handler schedules a pump); programs without an event loop and tests
 * pump it themselves.
 */
class MainThreadQueue {
public:
    using Task = std::function<void()>;
    using WakeHandler = std::function<void()>;

    static MainThreadQueue& instance();

    /** Runs every task queued so far on the calling thread; answers how many ran. */
    std::size_t pump();
    /**
     * Pumps until `done` holds or `timeout` has passed, sleeping while nothing is queued.
     * Answers whether `done` held.
     */
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    /** Pumps for `duration`. */
    void pumpFor(std::chrono::milliseconds duration);
    /** Tasks waiting to run. */
    std::size_t pending() const;

    /**
     * Installs the handler called (on the queuing thread) after each task is queued, so an
     * event loop can schedule a pump; answers the previous handler.
     */
    WakeHandler setWakeHandler(WakeHandler handler);

    struct Impl;

private:
    MainThreadQueue();
    std::unique_ptr<Impl> impl_;
    friend class MainThreadMailbox;
};

/**
 * A receiver of main-thread work with a lifetime, like a hidden window: work for a closed
 * mailbox is dropped and a thread waiting on a synchronous hand-off is released, so no task
 * runs for an owner that is gone and no sender waits for ever.
 */
class MainThreadMailbox {
public:
    using Task = MainThreadQueue::Task;

    /** The calling thread becomes the owner: sends from it run at once. */
    MainThreadMailbox();
    /** Closes the mailbox. */
    ~MainThreadMailbox();
    MainThreadMailbox(const MainThreadMailbox&) = delete;
    MainThreadMailbox& operator=(const MainThreadMailbox&) = delete;

    /** Queues `task` for the main thread; false when the mailbox is closed. */
    bool post(Task task);
    /**
     * Runs `task` on the main thread and waits until it has run. On the owner thread the
     * task runs at once. Answers false when the mailbox was closed before the task ran.
     */
    bool send(Task task);
    /** Drops queued work and releases waiting senders; later posts and sends fail. */
    void close();
    bool closed() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace platform
