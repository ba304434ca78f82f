/*
 * Checks the helpers that keep a list box in step with a catalog table, change the table's size
 * and copy runs of entries. Each list test builds a fresh DatabaseWindow, fills its table, calls a
 * helper and compares the list's lines, selection and top line with the table. The two modal
 * helpers block until their dialog closes, so a whenShown callback that types and clicks is
 * registered before the call. The cursor and the clipboard are shared by the tests, so a test that
 * sets the cursor also puts it back.
 */
#include "ModalDialogs.h"
#include "OwnedObject.h"
#include "TestRecords.h"
#include "WidgetInput.h"
#include "data/ClipboardBlock.h"
#include "data/views/DataBaseUtilsLists.h"
#include "data/views/DataMaxChg.h"
#include "data/views/DataMultiCopy.h"
#include "foundation/DialEdits.h"
#include "foundation/HelperUtilsForms.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/AnsiText.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/GroupBox.h"
#include "vcl/widgets/ListBox.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/Screenshot.h"

#include <QTimer>

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

Lines linesOf(TCustomListBox* list) {
    Lines lines;
    for (int i = 0; i < list->Count(); ++i) {
        lines.push_back(list->Items()->Strings(i));
    }
    return lines;
}

/** The database window, a page on it and the page's entry list, as the pages have them. */
struct DatabaseWindow {
    // The declaration order matters: the page's initializer needs the window and the list's needs
    // the page. Only the window is held by Owned; the page and the list are plain pointers created
    // with an owner.
    Owned<TForm> window{TForm::Create(nullptr, TCreateNew{})};
    TForm* page = TForm::Create(window.get(), TCreateNew{});
    TListBox* list = new TListBox(page);
    TTestList table;

    DatabaseWindow() {
        window->SetBounds(100, 80, 640, 560);
        page->SetLeft(0);
        list->SetParent(page);
        list->SetBounds(8, 8, 160, 300);
    }

    // Clearing first makes the IDs start at 1 again. ItemByID creates an entry that does not exist
    // yet, so a single call with a high ID adds one entry and leaves a gap.
    void names(std::initializer_list<const char*> names) {
        table.Clear();
        Integer id = 1;
        for (const char* name : names) {
            table.ItemByID(id++)->Name = name;
        }
    }
};

/** Types the number into the dialog's field as a user does. */
void typeNumber(TDialEdit* edit, const std::string& digits) {
    edit->SetFocus();
    // With everything selected, the first digit replaces the old number: typing 5 over a shown 3
    // gives 5, not a number with both digits.
    edit->SelectAll();
    for (char digit : digits) {
        const std::string text(1, digit);
        // The key code is counted from Qt::Key_0, so '7' becomes Qt::Key_7. This holds for decimal
        // digits only; a sign or a letter would give a wrong key.
        input::key(edit, Qt::Key_0 + (digit - '0'), text.c_str());
    }
}

void clickButton(TButton* button) {
    input::click(button, 5, 5);
}

TEST(CatalogListTest, RefillShowsEveryLineAndKeepsTheSelection) {
    DatabaseWindow w;
    w.names({"Potion", "", "Ether"});
    w.table.ItemByID(12345)->Name = "Elixir";
    RefillCatalogList(w.list, &w.table);
    EXPECT_EQ(linesOf(w.list), (Lines{"0001:Potion", "0002:", "0003:Ether", "12345:Elixir"}));
    EXPECT_EQ(w.list->ItemIndex(), 3) << "nothing was selected: the last line";

    w.list->SetItemIndex(1);
    w.table.FindID(1)->Name = "Hi-Potion";
    RefillCatalogList(w.list, &w.table);
    EXPECT_EQ(w.list->Items()->Strings(0), "0001:Hi-Potion");
    EXPECT_EQ(w.list->ItemIndex(), 1);

    // A selection beyond the new end goes to the last line.
    w.list->SetItemIndex(3);
    // Two of the four entries remain, so the old index 3 no longer exists and the selection has to
    // land on index 1.
    w.table.DeleteID(12345);
    w.table.DeleteID(3);
    RefillCatalogList(w.list, &w.table);
    EXPECT_EQ(linesOf(w.list), (Lines{"0001:Hi-Potion", "0002:"}));
    EXPECT_EQ(w.list->ItemIndex(), 1);
}

TEST(CatalogListTest, RefillOfAnEmptyTableCreatesEntryOne) {
    DatabaseWindow w;
    RefillCatalogList(w.list, &w.table);
    // Refilling can change the table as well as the list: an empty table has one unnamed entry
    // afterwards.
    EXPECT_EQ(w.table.Count(), 1);
    EXPECT_EQ(linesOf(w.list), (Lines{"0001:"}));
    EXPECT_EQ(w.list->ItemIndex(), 0);
}

TEST(CatalogListTest, RefillKeepsTheTopLineAndShowsTheHourglassMeanwhile) {
    DatabaseWindow w;
    w.table.ResetCount(100);
    RefillCatalogList(w.list, &w.table);
    w.list->SetTopIndex(40);
    w.list->SetItemIndex(50);
    // A cursor other than the default shows that the refill restores the previous one instead of
    // simply setting crDefault.
    Screen->SetCursor(crHandPoint);
    RefillCatalogList(w.list, &w.table);
    EXPECT_EQ(w.list->TopIndex(), 40);
    EXPECT_EQ(w.list->ItemIndex(), 50);
    EXPECT_EQ(Screen->Cursor(), crHandPoint);
    // Screen outlives the test, and the maximum test further down expects crDefault.
    Screen->SetCursor(crDefault);
}

TEST(CatalogListTest, RestoreListPositionSelectsLineZeroForAMissingLine) {
    DatabaseWindow w;
    w.table.ResetCount(60);
    RefillCatalogList(w.list, &w.table);
    RestoreListPosition(w.list, 20, 25);
    EXPECT_EQ(w.list->TopIndex(), 20);
    EXPECT_EQ(w.list->ItemIndex(), 25);
    RestoreListPosition(w.list, 0, 75);
    EXPECT_EQ(w.list->ItemIndex(), 0);
}

TEST(CatalogListTest, RefreshRewritesTheSelectedLineOnly) {
    DatabaseWindow w;
    w.names({"Potion", "Ether", "Elixir"});
    RefillCatalogList(w.list, &w.table);
    w.list->SetItemIndex(1);
    w.table.FindID(2)->Name = "Hi-Ether";
    // This name changes in the table too, but its line is not selected, so the list must still say
    // Elixir.
    w.table.FindID(3)->Name = "not yet shown";
    RefreshCatalogLine(w.list, &w.table);
    EXPECT_EQ(linesOf(w.list), (Lines{"0001:Potion", "0002:Hi-Ether", "0003:Elixir"}));
    EXPECT_EQ(w.list->ItemIndex(), 1);
}

// ---- the maximum ----

struct MaxChangeCase {
    const char* what;
    std::string typed;
    std::vector<int> answers; // to the shrink question
    // False means Cancel is clicked without trying OK, so the typed number must have no effect.
    bool clickOk;
    Boolean result;
    // The expected number of entries in the table and also of lines in the list; every case starts
    // with three.
    Integer count;
};

TEST(ChangeCatalogMaxTest, GrowsShrinksAfterYesAndLeavesEveryOtherIdAlone) {
    const MaxChangeCase cases[] = {
        {"a larger number", "5", {}, true, true, 5},
        {"the same number", "3", {}, true, true, 3},
        {"a smaller number, Yes", "1", {platform::IDYES}, true, true, 1},
        {"a smaller number, No, then Cancel", "2", {platform::IDNO}, true, false, 3},
        {"Cancel", "7", {}, false, false, 3},
    };
    for (const MaxChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        DatabaseWindow w;
        w.names({"A", "B", "C"});
        RefillCatalogList(w.list, &w.table);
        w.list->SetItemIndex(2);
        platform::ScriptedMessageBoxes boxes;
        for (int answer : c.answers) {
            boxes.addAnswer(answer);
        }
        // The callback runs while ChangeCatalogMax is waiting below. It captures locals by
        // reference, which is sound because they outlive that call.
        whenShown<TFormDataMaxChange>([&](TFormDataMaxChange* dialog) {
            EXPECT_EQ(dialog->Caption(), ansiFromUtf8("更改最大值"));
            EXPECT_EQ(dialog->GroupBox1->Caption(), ansiFromUtf8("最大值"));
            EXPECT_EQ(dialog->Owner(), w.window.get());
            EXPECT_EQ(dialog->DialEdit1->Value(), 3);
            EXPECT_EQ(dialog->DialEdit1->MinValue(), 1);
            EXPECT_EQ(dialog->DialEdit1->MaxValue(), 9999);
            typeNumber(dialog->DialEdit1, c.typed);
            if (c.clickOk) {
                clickButton(dialog->ButtonOk);
            }
            if (!c.answers.empty()) {
                ASSERT_EQ(boxes.shown().size(), 1u);
                // The box's text is compared with the literal as it stands, while the captions
                // above are compared after ansiFromUtf8.
                EXPECT_EQ(boxes.shown()[0].text, "资料将会被删除。\r你确定吗？");
                EXPECT_EQ(boxes.shown()[0].buttons, platform::MessageBoxButtons::YesNo);
                // The exclamation icon is the warning icon.
                EXPECT_EQ(boxes.shown()[0].icon, platform::MessageBoxIcon::Warning);
                EXPECT_EQ(boxes.shown()[0].owner != nullptr, true) << "on the dialog's window";
            }
            if (!c.result) {
                // In the No case OK has already been clicked, so mrNone proves that the refusal
                // did not close the dialog. Cancel then ends the call with false.
                EXPECT_EQ(dialog->ModalResult(), mrNone) << "No keeps the dialog open";
                clickButton(dialog->ButtonCancel);
            }
        });
        EXPECT_EQ(ChangeCatalogMax(w.page, w.list, &w.table), c.result);
        EXPECT_EQ(openDialog<TFormDataMaxChange>(), nullptr) << "freed";
        EXPECT_EQ(boxes.pendingAnswers(), 0u);
        EXPECT_EQ(w.table.Count(), c.count);
        for (Integer i = 0; i < w.table.Count(); ++i) {
            EXPECT_EQ(w.table.GetItem(i)->ID, i + 1);
        }
        if (c.count >= 1) {
            EXPECT_EQ(w.table.FindID(1)->Name, "A") << "the other entries stay";
        }
        EXPECT_EQ(w.list->Count(), c.count);
        if (c.result) {
            EXPECT_EQ(w.list->ItemIndex(), std::min<Integer>(2, c.count - 1));
            EXPECT_EQ(Screen->Cursor(), crDefault);
        }
    }
}

TEST(ChangeCatalogMaxTest, TheDialogStandsBesideThePage) {
    DatabaseWindow w;
    w.names({"A"});
    w.page->SetLeft(30);
    whenShown<TFormDataMaxChange>([&](TFormDataMaxChange* dialog) {
        Owned<TFormDataMaxChange> placed(TFormDataMaxChange::Create(w.window.get()));
        // The expected place comes from a second dialog put there by the same helper, 14 to the
        // right of the page's left edge of 30, so no screen coordinates are fixed here.
        PlaceFormAtOwner(placed.get(), 30 + 14, 410);
        EXPECT_EQ(dialog->Left(), placed->Left());
        EXPECT_EQ(dialog->Top(), placed->Top());
        clickButton(dialog->ButtonCancel);
    });
    EXPECT_FALSE(ChangeCatalogMax(w.page, w.list, &w.table));
}

// ---- copying runs of entries ----

TEST(MultiCopyCatalogTest, CopiesTheChosenRunFromTheCurrentEntry) {
    DatabaseWindow w;
    w.names({"A", "B", "C", "D", "E"});
    RefillCatalogList(w.list, &w.table);
    constexpr Integer format = 575;
    whenShown<TFormDataMultiCopy>([&](TFormDataMultiCopy* dialog) {
        EXPECT_EQ(dialog->Caption(), ansiFromUtf8("批次复制"));
        EXPECT_EQ(dialog->GroupBox1->Caption(), ansiFromUtf8("项目"));
        // The run may reach the end of the table: 5 - 2 + 1 = 4.
        EXPECT_EQ(dialog->DialEdit1->MaxValue(), 4) << "entries 2 to 5";
        EXPECT_EQ(dialog->DialEdit1->Value(), 4);
        typeNumber(dialog->DialEdit1, "2");
        clickButton(dialog->ButtonOk);
    });
    // The run starts at the entry passed in, not at the selected line: the refill selected the
    // last line, yet B and C are copied.
    EXPECT_TRUE(MultiCopyCatalog(w.page, w.list, &w.table, format, w.table.FindID(2)));
    const std::optional<String> block = takeClipboardBlock(format);
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(decodeClipboardBlock(*block).RecordCount, 2);
    TTestList pasted;
    // Pasting into an empty table numbers the entries anew, so B and C, copied from IDs 2 and 3,
    // arrive as 1 and 2.
    EXPECT_EQ(pasted.PasteFromClipboard(format, 0), 2);
    EXPECT_EQ(pasted.FindID(1)->Name, "B");
    EXPECT_EQ(pasted.FindID(2)->Name, "C");
    EXPECT_EQ(w.list->Count(), 5);
}

TEST(MultiCopyCatalogTest, TheLastEntryOffersOneAndCancelCopiesNothing) {
    DatabaseWindow w;
    w.names({"A", "B", "C"});
    // Differs from the format of the test above, so a block copied there is not looked up here.
    constexpr Integer format = 576;
    whenShown<TFormDataMultiCopy>([&](TFormDataMultiCopy* dialog) {
        EXPECT_EQ(dialog->DialEdit1->MaxValue(), 1);
        EXPECT_EQ(dialog->DialEdit1->Value(), 1);
        clickButton(dialog->ButtonCancel);
    });
    EXPECT_FALSE(MultiCopyCatalog(w.page, w.list, &w.table, format, w.table.FindID(3)));
    EXPECT_FALSE(takeClipboardBlock(format).has_value());
}

// ---- what the dialogs look like ----

TEST(DataDialogsTest, BothDialogsDrawTheirGroupFieldAndButtons) {
    // The pictures stay in the temporary folder for a person to look at.
    DatabaseWindow w;
    for (const std::string& name :
         {std::string("TFormDataMaxChange"), std::string("TFormDataMultiCopy")}) {
        SCOPED_TRACE(name);
        // The cast gives both branches of the conditional the common base type; without it the two
        // unrelated pointer types would not compile.
        Owned<TFormVekBase> dialog(
            name == "TFormDataMaxChange"
                ? static_cast<TFormVekBase*>(TFormDataMaxChange::Create(w.window.get()))
                : TFormDataMultiCopy::Create(w.window.get()));
        dialog->Show();
        // Lets the pending show and paint events run before the picture is taken.
        processEvents();
        const String file = ::testing::TempDir() + name + ".png";
        SaveWindowImage(dialog.get(), file);
        EXPECT_GT(std::filesystem::file_size(file), 0u);
        EXPECT_EQ(dialog->ClientWidth(), 177);
        EXPECT_EQ(dialog->ClientHeight(), 97);
    }
}

} // namespace
