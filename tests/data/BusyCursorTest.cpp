/*
 * Checks that TEditorHourglass shows the hourglass for the length of a scope and puts back the
 * cursor it found. BusyCursorRecorder binds hooks that log what is shown, and ScopedEditorMode
 * sets the mode in which the guard acts. A guard uses the hooks bound when it is built, so the
 * recorder has to exist first.
 */
#include "data/BusyCursor.h"

#include "BusyCursorRecorder.h"
#include "MapTestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Cursors = std::vector<Integer>;
constexpr Integer hourglass = BusyCursorRecorder::hourglass;

TEST(BusyCursorTest, ShowsOnlyInEditorModeAndRestoresThePreviousCursor) {
    BusyCursorRecorder recorder(5);
    {
        ScopedEditorMode outside(false);
        TEditorHourglass guard;
        EXPECT_EQ(recorder.cursor(), 5);
    }
    EXPECT_TRUE(recorder.shown().empty());

    ScopedEditorMode editor;
    {
        TEditorHourglass outer;
        EXPECT_EQ(recorder.cursor(), hourglass);
        {
            TEditorHourglass inner;
            EXPECT_EQ(recorder.cursor(), hourglass);
        }
        EXPECT_EQ(recorder.cursor(), hourglass) << "the inner guard restores the hourglass";
    }
    EXPECT_EQ(recorder.cursor(), 5);
    // The starting 5 is set without being logged. Each guard logs one show and one restore, and
    // the inner one found the hourglass, so its restore logs that again before the outer one logs
    // 5.
    EXPECT_EQ(recorder.shown(), (Cursors{hourglass, hourglass, hourglass, 5}));
}

TEST(BusyCursorTest, AnExceptionLeavingTheScopeRestoresTheCursor) {
    BusyCursorRecorder recorder(3);
    ScopedEditorMode editor;
    EXPECT_THROW(
        {
            TEditorHourglass guard;
            EXPECT_EQ(recorder.cursor(), hourglass);
            throw std::runtime_error("load failed");
        },
        std::runtime_error);
    EXPECT_EQ(recorder.cursor(), 3);
}

TEST(BusyCursorTest, UnboundHooksShowNothing) {
    ScopedEditorMode editor;
    SetBusyCursorHooks(nullptr, nullptr);
    TEditorHourglass guard; // nothing to call: must not crash

    // A half binding counts as none, so no hourglass is shown that could not be taken back.
    BusyCursorRecorder recorder(1);
    SetBusyCursorHooks([]() -> Integer { return 0; }, nullptr);
    { TEditorHourglass half; }
    EXPECT_TRUE(recorder.shown().empty());
}

TEST(BusyCursorTest, TheRestoreBoundAtTheShowIsTheOneThatRuns) {
    BusyCursorRecorder recorder(2);
    ScopedEditorMode editor;
    {
        TEditorHourglass guard;
        // The program rebinds (or unbinds) the hooks while the hourglass shows.
        SetBusyCursorHooks(nullptr, nullptr);
    }
    // The recorder's state is static, so the restore function held by the guard still reaches it
    // after the unbinding.
    EXPECT_EQ(recorder.cursor(), 2);
}

} // namespace
