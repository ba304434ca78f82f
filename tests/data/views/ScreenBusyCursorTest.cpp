/*
 * Checks that a TEditorHourglass guard puts crHourGlass on the Screen in editor mode and leaves
 * the cursor alone outside it, and that the earlier cursor is back once the guard's scope ends,
 * normally or by an exception.
 */
#include "data/views/ScreenBusyCursor.h"

#include "MapTestSupport.h"
#include "data/BusyCursor.h"
#include "vcl/widgets/Screen.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class ScreenBusyCursorTest : public testing::Test {
protected:
    ScreenBusyCursorTest() {
        BindScreenBusyCursor();
        // A cursor other than crDefault, so putting the old one back can be told from a plain
        // reset.
        Screen->SetCursor(crHandPoint);
    }
    // Hooks and cursor belong to the whole process and would otherwise reach later tests.
    ~ScreenBusyCursorTest() override {
        SetBusyCursorHooks(nullptr, nullptr);
        Screen->SetCursor(crDefault);
    }
};

TEST_F(ScreenBusyCursorTest, TheEditorsHourglassIsTheScreensCursor) {
    {
        ScopedEditorMode outside(false);
        TEditorHourglass guard;
        EXPECT_EQ(Screen->Cursor(), crHandPoint);
    }
    ScopedEditorMode editor;
    {
        TEditorHourglass guard;
        EXPECT_EQ(Screen->Cursor(), crHourGlass);
    }
    EXPECT_EQ(Screen->Cursor(), crHandPoint);
}

TEST_F(ScreenBusyCursorTest, AnExceptionPutsTheScreensCursorBack) {
    ScopedEditorMode editor;
    try {
        TEditorHourglass guard;
        EXPECT_EQ(Screen->Cursor(), crHourGlass);
        throw std::runtime_error("load failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Screen->Cursor(), crHandPoint);
}

} // namespace
