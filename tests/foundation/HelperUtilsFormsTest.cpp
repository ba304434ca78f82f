/*
 * Checks the routines that place forms and the ones that show message boxes. The placement tests
 * build bare forms with makeForm, call one routine and compare the resulting coordinates, written
 * as sums that show where each part comes from. The message box tests swap real boxes for scripted
 * ones, which give prepared answers and record what they were asked to show; their fixture sets
 * the application title that every recorded box is expected to carry.
 */
#include "foundation/HelperUtilsForms.h"

#include "OwnedObject.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Screen.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

Owned<TForm> makeForm(TComponent* owner, int left, int top, int width, int height) {
    // TCreateNew makes an empty form without reading a form resource, so plain TForm can be used
    // and only the bounds given here matter.
    Owned<TForm> form(TForm::Create(owner, TCreateNew{}));
    form->SetBounds(left, top, width, height);
    return form;
}

TEST(FormPlacement, KeepFormOnScreenMovesBackButNeverToNegativeCoordinates) {
    const int screenWidth = Screen->WorkAreaWidth();
    const int screenHeight = Screen->WorkAreaHeight();
    // Sizes are taken from the work area, so the rows hold on any screen. In the second row the
    // form sticks out by 200 on the right and by 150 at the bottom, and is moved back by just that
    // much.
    const struct {
        int left, top, width, height;
        int expectedLeft, expectedTop;
    } rows[] = {
        {100, 50, 300, 200, 100, 50},
        // Hanging over the right and bottom edges.
        {screenWidth - 100, screenHeight - 50, 300, 200, screenWidth - 300, screenHeight - 200},
        // Wider than the screen: at the left edge, not beyond it.
        {50, 20, screenWidth + 40, 200, 0, 20},
        {-30, -10, 300, 200, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.left) + "," + std::to_string(row.top));
        auto form = makeForm(nullptr, row.left, row.top, row.width, row.height);
        KeepFormOnScreen(form.get());
        EXPECT_EQ(form->Left(), row.expectedLeft);
        EXPECT_EQ(form->Top(), row.expectedTop);
        // Only the position may change. The form that is 40 wider than the screen keeps its width,
        // and its left edge stays at 0 rather than going to -40.
        EXPECT_EQ(form->Width(), row.width);
    }
}

TEST(FormPlacement, PlaceFormAtOwnerMeasuresFromTheOwnersClientCorner) {
    auto owner = makeForm(nullptr, 100, 80, 400, 300);
    auto dialog = makeForm(owner.get(), 0, 0, 120, 90);
    // A sizeable owner has a sizing frame of 4; the caption is 19 high.
    PlaceFormAtOwner(dialog.get(), 10, 20);
    // Offsets count from inside the owner's frame and below its caption, which gives 114 here and
    // 123 for the top.
    EXPECT_EQ(dialog->Left(), 100 + 4 + 10);
    EXPECT_EQ(dialog->Top(), 80 + 4 + 19 + 20);
    // A dialog's frame is 3.
    owner->SetBorderStyle(bsDialog);
    PlaceFormAtOwner(dialog.get(), 10, 20);
    // The thinner frame moves the client corner by one pixel each way, so the same offsets now
    // give 113 and 122.
    EXPECT_EQ(dialog->Left(), 100 + 3 + 10);
    EXPECT_EQ(dialog->Top(), 80 + 3 + 19 + 20);
    // Kept on the screen.
    PlaceFormAtOwner(dialog.get(), -500, -500);
    // Unlimited, the left edge would be 113 - 500 = -387; negative coordinates are raised to 0.
    EXPECT_EQ(dialog->Left(), 0);
    EXPECT_EQ(dialog->Top(), 0);

    // The owner has to be a form. Having none, and being owned by Application, which is a
    // component but no form, both end in the cast error.
    auto orphan = makeForm(nullptr, 0, 0, 120, 90);
    EXPECT_THROW(PlaceFormAtOwner(orphan.get(), 0, 0), EInvalidCast);
    auto ownedByApplication = makeForm(Application, 0, 0, 120, 90);
    EXPECT_THROW(PlaceFormAtOwner(ownedByApplication.get(), 0, 0), EInvalidCast);
}

TEST(FormPlacement, CenterFormOnOwnerRoundsHalvesTowardsZero) {
    // Odd sizes make the rounding visible: 401 halves to 200 and 121 to 60, so the left edge is
    // 240; 301 gives 150 and 91 gives 45, so the top is 185.
    auto owner = makeForm(nullptr, 100, 80, 401, 301);
    auto dialog = makeForm(owner.get(), 0, 0, 121, 91);
    CenterFormOnOwner(dialog.get());
    EXPECT_EQ(dialog->Left(), 100 + 200 - 60);
    EXPECT_EQ(dialog->Top(), 80 + 150 - 45);
}

// The title belongs to the process-wide Application, so it is cleared after each test to keep it
// from reaching later ones.
class MessageBoxes : public testing::Test {
protected:
    void SetUp() override { Application->SetTitle("\xD3\xCE\xCF\xB7 Maker"); } // 游戏 Maker
    void TearDown() override { Application->SetTitle(String()); }
};

TEST_F(MessageBoxes, AreTitledWithTheApplicationTitle) {
    // Answers are handed out in call order, one for each box. The error and info boxes use up the
    // first two, which leaves IDNO for the first question.
    platform::ScriptedMessageBoxes boxes(
        {platform::IDOK, platform::IDOK, platform::IDNO, platform::IDYES, platform::IDCANCEL});
    // Given in code page bytes, while the record below is compared with UTF-8 text, so the
    // conversion on the way to the box is tested too.
    const String text = "\xCE\xDE\xB7\xA8\xB4\xB4\xBD\xA8\xCE\xC4\xBC\xFE\xBC\xD0\xA1\xA3";
    ShowErrorBox(text, nullptr);
    ShowInfoBox("Done", nullptr);
    EXPECT_EQ(AskYesNo("Create it?", nullptr), platform::IDNO);
    EXPECT_EQ(AskYesNo("Create it?", nullptr), platform::IDYES);
    EXPECT_EQ(ShowMessageBox("Insert disk 2.", platform::MB_OKCANCEL, nullptr), platform::IDCANCEL);

    // Stops here on a wrong count, since the checks below index up to the fifth box.
    ASSERT_EQ(boxes.shown().size(), 5u);
    for (const auto& box : boxes.shown()) {
        EXPECT_EQ(box.caption, "游戏 Maker");
    }
    EXPECT_EQ(boxes.shown()[0].text, "无法创建文件夹。");
    EXPECT_EQ(boxes.shown()[0].icon, platform::MessageBoxIcon::Error);
    EXPECT_EQ(boxes.shown()[0].buttons, platform::MessageBoxButtons::Ok);
    EXPECT_EQ(boxes.shown()[1].icon, platform::MessageBoxIcon::Information);
    EXPECT_EQ(boxes.shown()[2].icon, platform::MessageBoxIcon::Question);
    EXPECT_EQ(boxes.shown()[2].buttons, platform::MessageBoxButtons::YesNo);
    EXPECT_EQ(boxes.shown()[4].buttons, platform::MessageBoxButtons::OkCancel);
}

TEST_F(MessageBoxes, WithAnOwnerTheBoxStandsOverItsWindow) {
    auto form = makeForm(nullptr, 10, 10, 200, 150);
    platform::ScriptedMessageBoxes boxes({platform::IDOK});
    ShowErrorBox("Failed.", form->Handle());
    ASSERT_EQ(boxes.shown().size(), 1u);
    // Both sides are compared as plain addresses, whatever pointer types they have.
    EXPECT_EQ(static_cast<const void*>(boxes.shown()[0].owner),
              static_cast<const void*>(form->Handle()));
    EXPECT_EQ(boxes.shown()[0].caption, "游戏 Maker");
}

} // namespace
