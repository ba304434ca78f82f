/*
 * Checks that work handed over by other threads through a MainThreadMailbox runs on the test's own
 * thread. That thread drains the one process-wide MainThreadQueue, by calling pump or pumpUntil or
 * by running Qt events. Since the queue is shared, the exact counts hold only if earlier tests
 * left nothing pending.
 */
#include "platform/MainThreadQueue.h"

#include "platform/gui/QtMainThreadPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using platform::MainThreadMailbox;
using platform::MainThreadQueue;

MainThreadQueue& queue() {
    return MainThreadQueue::instance();
}

TEST(MainThreadQueue, PostedTasksRunInOrderWhenPumped) {
    MainThreadMailbox mailbox;
    std::vector<int> order;
    std::thread poster([&] {
        for (int i = 0; i < 5; ++i) {
            mailbox.post([&order, i] { order.push_back(i); });
        }
    });
    // Joining first means all five tasks are queued before the pump, so its count is exact and
    // order is never touched by two threads.
    poster.join();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(queue().pump(), 5u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(MainThreadQueue, SendWaitsUntilTheMainThreadRanTheTask) {
    MainThreadMailbox mailbox;
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    auto sent = std::async(std::launch::async, [&] {
        return mailbox.send([&] { ranOn = std::this_thread::get_id(); });
    });
    // Nobody pumps yet, so a send that returned early would be ready within these 20 ms.
    EXPECT_EQ(sent.wait_for(20ms), std::future_status::timeout);
    ASSERT_TRUE(
        queue().pumpUntil([&] { return sent.wait_for(0s) == std::future_status::ready; }, 5000ms));
    EXPECT_TRUE(sent.get());
    EXPECT_EQ(ranOn, mainThread);
}

TEST(MainThreadQueue, SendOnTheOwnerThreadRunsAtOnce) {
    MainThreadMailbox mailbox;
    bool ran = false;
    EXPECT_TRUE(mailbox.send([&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(queue().pending(), 0u);
}

TEST(MainThreadQueue, ClosingReleasesSendersAndDropsWork) {
    auto mailbox = std::make_unique<MainThreadMailbox>();
    bool ran = false;
    mailbox->post([&] { ran = true; });
    auto sent = std::async(std::launch::async, [&] { return mailbox->send([&] { ran = true; }); });
    // Closing before the send is queued would test a refused send instead of a waiting one, so
    // this polls for up to about five seconds.
    for (int i = 0; i < 5000 && queue().pending() < 2; ++i) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(queue().pending(), 2u);
    mailbox->close();
    // The queue has not been pumped, so it is close that must release the sender, with false.
    EXPECT_FALSE(sent.get());
    mailbox.reset();
    queue().pump();
    EXPECT_FALSE(ran);

    MainThreadMailbox closed;
    closed.close();
    EXPECT_FALSE(closed.post([] {}));
    EXPECT_FALSE(closed.send([] {}));
}

TEST(MainThreadQueue, TheQtEventLoopPumpsTheQueue) {
    platform::installQtMainThreadPump();
    MainThreadMailbox mailbox;
    std::atomic<int> ran{0};
    std::thread sender([&] {
        mailbox.post([&] { ++ran; });
        mailbox.send([&] { ++ran; });
    });
    QElapsedTimer clock;
    clock.start();
    // The sender blocks in send until its task has run, so joining it before this loop would
    // deadlock.
    while (ran < 2 && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    sender.join();
    platform::removeQtMainThreadPump();
    EXPECT_EQ(ran, 2);
}

} // namespace
