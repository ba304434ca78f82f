/*
 * Reads forms with a main menu from resource text and checks their sizes, their menu bar and their
 * look on screen. The tests get their form from readMenuForm, which joins size lines, optional
 * controls and the fixed menu into one resource and lets the reader fill in the form's published
 * fields and handlers. Clicks come back through the form's log, and owner drawing through its
 * drawn list. The last test also paints the form and its hint into one picture, checks a few
 * pixels and saves it.
 */
#include "TestForms.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FormText.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/ComboBox.h"
#include "vcl/widgets/FormReader.h"
#include "vcl/widgets/HintWindow.h"
#include "vcl/widgets/Label.h"
#include "vcl/widgets/SystemMetrics.h"

#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>

namespace {

// A form read from a resource with a main menu of three menus and a command of its own,
// and what else a test gives it: an owner-drawn colour box and a button with a hint.
class TFormMenuTest : public TForm {
    VCL_CLASS(TFormMenuTest, TForm)
public:
    using TForm::TForm;
    // The reader sets these fields by matching their names with the objects in the resource.
    // ComboBoxColor and ButtonOk stay null unless the controls text is given to readMenuForm.
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* Menu_Open = nullptr;
    TMenuItem* Menu_Exit = nullptr;
    TMenuItem* Menu_About = nullptr;
    TComboBox* ComboBoxColor = nullptr;
    TButton* ButtonOk = nullptr;
    EventLog log;
    // Item indices in the order they were painted; an item painted twice appears twice.
    std::vector<int> drawn;

    void MenuClick(TObject* Sender) { log.push_back(static_cast<TComponent*>(Sender)->Name()); }
    void ComboBoxColorDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State) {
        drawn.push_back(Index);
        TCanvas* canvas = static_cast<TComboBox*>(Control)->Canvas();
        static const TColor swatches[] = {clRed, clGreen, clBlue, clYellow};
        // The selected state picks both the background here and the text colour below, so the two
        // must change together to stay readable.
        canvas->Brush()->SetColor(State.Contains(odSelected) ? clHighlight : clWindow);
        canvas->FillRect(Rect);
        // The remainder keeps the index inside the four swatches for longer lists too.
        canvas->Brush()->SetColor(swatches[Index % 4]);
        canvas->Pen()->SetColor(clBlack);
        // The swatch covers x from 2 to 26 inside the item; the picture test samples a pixel at x
        // = 10 and depends on this.
        canvas->Rectangle(Rect.Left + 2, Rect.Top + 2, Rect.Left + 26, Rect.Bottom - 2);
        // With a solid brush TextOut would fill behind the letters with the swatch colour.
        canvas->Brush()->SetStyle(bsClear);
        canvas->Font()->SetColor(State.Contains(odSelected) ? clHighlightText : clWindowText);
        canvas->TextOut(Rect.Left + 32, Rect.Top + 1,
                        static_cast<TComboBox*>(Control)->Items()->Strings(Index));
    }
};

} // namespace

// Publishes the names that the resource text uses, such as "OnClick = MenuClick". A new field or
// handler has to be listed here as well before a resource can refer to it.
VCL_PUBLISH(TFormMenuTest, "MainMenuTest") {
    VCL_FIELD(MainMenu1);
    VCL_FIELD(Menu_Open);
    VCL_FIELD(Menu_Exit);
    VCL_FIELD(Menu_About);
    VCL_FIELD(ComboBoxColor);
    VCL_FIELD(ButtonOk);
    VCL_METHOD(MenuClick);
    VCL_METHOD(ComboBoxColorDrawItem);
}

namespace {

// The last "end" closes the form object that readMenuForm opens, so this text must come last.
// Menu_About has a handler and no items of its own, while Menu_Project has items and no handler;
// the click test relies on both.
const char menuItems[] = R"(
  object MainMenu1: TMainMenu
    object Menu_Project: TMenuItem
      Caption = '项目(&P)'
      object Menu_Open: TMenuItem
        Caption = '打开项目(&O)...'
        OnClick = MenuClick
      end
      object Menu_Exit: TMenuItem
        Caption = '结束(&X)'
        OnClick = MenuClick
      end
    end
    object Menu_Edit: TMenuItem
      Caption = '编辑(&E)'
      object Menu_Undo: TMenuItem
        Caption = '复原(&U)'
      end
    end
    object Menu_About: TMenuItem
      Caption = '关于(&A)'
      OnClick = MenuClick
    end
  end
end
)";

Owned<TFormMenuTest> readMenuForm(const std::string& sizes, bool withMenu = true,
                                  const std::string& controls = {}) {
    Owned<TFormMenuTest> form(TFormMenuTest::Create(nullptr, TCreateNew{}));
    // The form's own properties come first, then the controls, then the menu. "Menu = MainMenu1"
    // therefore names an object that is read later, and the reader has to settle the reference
    // afterwards. Without withMenu the menu is still read, but the form doesn't use it.
    const std::string text = "object FormMenuTest: TFormMenuTest\n  Left = 20\n  Top = 20\n" +
                             sizes +
                             "  Font.Charset = GB2312_CHARSET\n  Font.Height = -12\n"
                             "  Font.Name = 'Verdana'\n" +
                             (withMenu ? "  Menu = MainMenu1\n" : "") + controls + menuItems;
    ReadComponentResource(form.get(), parseFormText(text, "menu.form"), "menu.form");
    return form;
}

TEST(MainMenu, ReadingTheMenuKeepsTheClientSizeTheResourceGives) {
    // The frame parts are asked of the system metrics, so the expected sizes follow them instead
    // of fixed numbers.
    const int menu = GetSystemMetrics(SM_CYMENU);
    const int frame = GetSystemMetrics(SM_CYSIZEFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    struct Case {
        const char* name;
        std::string sizes;
        bool withMenu;
        int clientHeight;
        int height;
    };
    // A client height of 300 stays 300 and the outer height grows by caption, menu and both
    // frames. An outer height of 300 stays 300 and the client area shrinks by the same parts.
    const Case cases[] = {
        {"client size and menu", "  ClientHeight = 300\n  ClientWidth = 400\n", true, 300,
         300 + caption + menu + 2 * frame},
        {"client size, no menu", "  ClientHeight = 300\n  ClientWidth = 400\n", false, 300,
         300 + caption + 2 * frame},
        // Outer bounds are outer bounds: the menu takes its room from the inside.
        {"outer size and menu", "  Height = 300\n  Width = 400\n", true,
         300 - caption - menu - 2 * frame, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<TFormMenuTest> form = readMenuForm(c.sizes, c.withMenu);
        // Checked once as read and again after Show, since showing the form must not change either
        // size.
        EXPECT_EQ(form->ClientHeight(), c.clientHeight);
        EXPECT_EQ(form->Height(), c.height);
        form->Show();
        EXPECT_EQ(form->ClientHeight(), c.clientHeight);
        EXPECT_EQ(form->Height(), c.height);
        // The widget holds the menu bar as well as the client area, but not the caption and frame.
        EXPECT_EQ(form->widget()->height(), c.clientHeight + (c.withMenu ? menu : 0));
    }
}

QMenuBar* menuBarOf(TCustomForm* form) {
    // Searches the whole widget tree and gives null when the form has no menu bar.
    return form->widget()->findChild<QMenuBar*>();
}

TEST(MainMenu, EveryTopLevelItemShowsInTheBarAndAClickRunsIt) {
    Owned<TFormMenuTest> form = readMenuForm("  ClientHeight = 300\n  ClientWidth = 400\n");
    form->Show();
    QMenuBar* bar = menuBarOf(form.get());
    ASSERT_NE(bar, nullptr);
    // The bar lies at the top of the widget, across the full client width of 400.
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 400, GetSystemMetrics(SM_CYMENU)));
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), 3);
    for (QAction* action : actions) {
        SCOPED_TRACE(action->text().toStdString());
        const QRect place = bar->actionGeometry(action);
        // An item that didn't fit would have an empty place or one reaching outside the bar.
        EXPECT_FALSE(place.isEmpty());
        EXPECT_TRUE(bar->rect().contains(place));
    }
    // Nothing went to the overflow button.
    for (QToolButton* extension : bar->findChildren<QToolButton*>()) {
        // The menu bar keeps a tool button for items that don't fit; it may exist, but it must
        // stay hidden.
        EXPECT_FALSE(extension->isVisible());
    }

    // A click on a menu opens it; a click on its item runs the item.
    QMenu* project = actions[0]->menu();
    ASSERT_NE(project, nullptr);
    // The click goes to the middle of the item's place in the bar, so it takes the same path as a
    // user's click.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(actions[0]).center());
    EXPECT_TRUE(project->isVisible());
    const QList<QAction*> items = project->actions();
    ASSERT_EQ(items.size(), 2);
    // Item 1 of the project menu is Menu_Exit, the first name expected in the log.
    QTest::mouseClick(project, Qt::LeftButton, {}, project->actionGeometry(items[1]).center());
    processEvents();
    EXPECT_FALSE(project->isVisible());
    // A top-level item without items runs at once.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(actions[2]).center());
    processEvents();
    // Opening Menu_Project leaves no entry, because that item has no OnClick.
    EXPECT_EQ(form->log, (EventLog{"Menu_Exit", "Menu_About"}));
}

// The object names and the OnDrawItem handler must match what the form class publishes. The colour
// names stand in the same order as the swatches in the draw handler.
const char pictureControls[] = R"(  object LabelColor: TLabel
    Left = 12
    Top = 16
    Width = 60
    Height = 14
    Caption = '颜色(&C):'
  end
  object ComboBoxColor: TComboBox
    Left = 80
    Top = 12
    Width = 160
    Height = 22
    Style = csOwnerDrawFixed
    ItemHeight = 16
    Items.Strings = (
      '红色'
      '绿色'
      '蓝色'
      '黄色')
    OnDrawItem = ComboBoxColorDrawItem
  end
  object ButtonOk: TButton
    Left = 260
    Top = 110
    Width = 80
    Height = 25
    Caption = '确定(&O)'
    Hint = '确定|保存设置并关闭'
  end
)";

// Draws a top-level window's pixels into the picture of another at their screen places.
void drawWindowInto(QImage& picture, QWidget* base, QWidget* window) {
    // A hint is a window of its own, so grabbing the form doesn't include it. The difference of
    // the two screen positions gives its place in the picture, and parts beyond the picture's edge
    // are cut off.
    QPainter painter(&picture);
    painter.drawPixmap(window->mapToGlobal(QPoint(0, 0)) - base->mapToGlobal(QPoint(0, 0)),
                       window->grab());
}

// A picture of a form as a user sees it, kept as a test artefact (test-artefacts/ in the build
// folder) for a person to look at.
TEST(MainMenu, APictureShowsTheMenuAHintAndAnOwnerDrawnComboBoxTogether) {
    Owned<TFormMenuTest> form =
        readMenuForm("  Caption = '地图属性'\n  ClientHeight = 220\n  ClientWidth = 360\n"
                     "  ShowHint = True\n",
                     true, pictureControls);
    // Shows the hint without delay and keeps it from hiding while the picture is made. The
    // destructor sets the pauses back even when an ASSERT leaves the test early, and since pauses
    // is declared after form, it cancels the hint while the form still exists.
    struct HintPauses {
        HintPauses() {
            Application->SetHintPause(0);
            Application->SetHintHidePause(INT_MAX);
        }
        ~HintPauses() {
            Application->CancelHint();
            Application->SetHintPause(500);
            Application->SetHintHidePause(2500);
        }
    } pauses;
    // Item 2 has the blue swatch, which the pixel check below looks for.
    form->ComboBoxColor->SetItemIndex(2);
    form->Show();
    processEvents();

    input::move(form->ButtonOk, 10, 10);
    // Even with a pause of 0 the hint needs the event loop to run before it shows, so a few short
    // rounds are given.
    for (int i = 0; i < 3; ++i) {
        processEvents();
        QTest::qWait(1);
    }
    THintWindow* hint = Application->hintWindow();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->hintShowing());
    // The part of the hint before the bar goes to the hint window, the part after it to
    // Application.
    EXPECT_EQ(hint->Caption(), "确定"_ansi);
    EXPECT_EQ(Application->Hint(), "保存设置并关闭"_ansi);
    // The open list draws every item through the form.
    form->ComboBoxColor->SetDroppedDown(true);
    processEvents();
    EXPECT_TRUE(form->ComboBoxColor->DroppedDown());
    for (int index : {0, 1, 2, 3}) {
        EXPECT_NE(std::find(form->drawn.begin(), form->drawn.end(), index), form->drawn.end())
            << index;
    }
    // The list is closed again so that the picture shows the box with its chosen item.
    form->ComboBoxColor->SetDroppedDown(false);
    processEvents();

    QWidget* window = form->widget();
    QImage picture(window->size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before anything is drawn.
    picture.fill(Qt::white);
    {
        // The block ends this painter before drawWindowInto opens its own, since an image takes
        // one active painter at a time.
        QPainter painter(&picture);
        painter.drawPixmap(0, 0, window->grab());
    }
    drawWindowInto(picture, window, hint->widget());

    // The chosen item in the closed box: its swatch.
    const TRect box = form->ComboBoxColor->BoundsRect();
    // The point is 10 pixels in and halfway down the box, inside the swatch, and is mapped to the
    // form's widget because the picture has that origin.
    const QPoint swatch =
        form->ComboBoxColor->widget()->mapTo(window, QPoint(10, box.Height() / 2));
    const QColor blue = picture.pixelColor(swatch);
    EXPECT_EQ(RGB(blue.red(), blue.green(), blue.blue()), ColorToRGB(clBlue));
    // The hint on its colour; the menu bar with its items.
    const QPoint hintAt = hint->widget()->mapToGlobal(QPoint(hint->Width() - 3, 2)) -
                          window->mapToGlobal(QPoint(0, 0));
    const QColor hintColour = picture.pixelColor(hintAt);
    // clInfoBk is a system colour, so ColorToRGB has to turn it into plain red, green and blue
    // before the comparison.
    EXPECT_EQ(RGB(hintColour.red(), hintColour.green(), hintColour.blue()), ColorToRGB(clInfoBk));
    QMenuBar* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 3);
    for (QAction* action : bar->actions()) {
        EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(action)));
    }

    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../test-artefacts");
    // Succeeds when the folder is already there; if it can't be made, the save below fails the
    // test.
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/form-menu-hint-combo.png")));
}

} // namespace
