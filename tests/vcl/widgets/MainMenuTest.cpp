#include "TestForms.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FormText.h"
#include "vcl/widgets/FormReader.h"
#include "vcl/widgets/SystemMetrics.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A form read from a resource with a main menu of three menus and a command of its own.
class TFormMenuTest : public TForm {
    VCL_CLASS(TFormMenuTest, TForm)
public:
    using TForm::TForm;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* Menu_Open = nullptr;
    TMenuItem* Menu_Exit = nullptr;
    TMenuItem* Menu_About = nullptr;
    EventLog log;

    void MenuClick(TObject* Sender) { log.push_back(static_cast<TComponent*>(Sender)->Name()); }
};

VCL_PUBLISH(TFormMenuTest, "MainMenuTest") {
    VCL_FIELD(MainMenu1);
    VCL_FIELD(Menu_Open);
    VCL_FIELD(Menu_Exit);
    VCL_FIELD(Menu_About);
    VCL_METHOD(MenuClick);
}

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

Owned<TFormMenuTest> readMenuForm(const std::string& sizes, bool withMenu = true) {
    Owned<TFormMenuTest> form(TFormMenuTest::Create(nullptr, TCreateNew{}));
    const std::string text = "object FormMenuTest: TFormMenuTest\n  Left = 20\n  Top = 20\n" +
                             sizes +
                             "  Font.Charset = GB2312_CHARSET\n  Font.Height = -12\n"
                             "  Font.Name = 'Verdana'\n" +
                             (withMenu ? "  Menu = MainMenu1\n" : "") + menuItems;
    ReadComponentResource(form.get(), parseFormText(text, "menu.form"), "menu.form");
    return form;
}

TEST(MainMenu, ReadingTheMenuKeepsTheClientSizeTheResourceGives) {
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
        EXPECT_EQ(form->ClientHeight(), c.clientHeight);
        EXPECT_EQ(form->Height(), c.height);
        form->Show();
        EXPECT_EQ(form->ClientHeight(), c.clientHeight);
        EXPECT_EQ(form->Height(), c.height);
        EXPECT_EQ(form->widget()->height(), c.clientHeight + (c.withMenu ? menu : 0));
    }
}

QMenuBar* menuBarOf(TCustomForm* form) {
    return form->widget()->findChild<QMenuBar*>();
}

TEST(MainMenu, EveryTopLevelItemShowsInTheBarAndAClickRunsIt) {
    Owned<TFormMenuTest> form = readMenuForm("  ClientHeight = 300\n  ClientWidth = 400\n");
    form->Show();
    QMenuBar* bar = menuBarOf(form.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 400, GetSystemMetrics(SM_CYMENU)));
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), 3);
    for (QAction* action : actions) {
        SCOPED_TRACE(action->text().toStdString());
        const QRect place = bar->actionGeometry(action);
        EXPECT_FALSE(place.isEmpty());
        EXPECT_TRUE(bar->rect().contains(place));
    }
    // Nothing went to the overflow button.
    for (QToolButton* extension : bar->findChildren<QToolButton*>()) {
        EXPECT_FALSE(extension->isVisible());
    }

    // A click on a menu opens it; a click on its item runs the item.
    QMenu* project = actions[0]->menu();
    ASSERT_NE(project, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(actions[0]).center());
    EXPECT_TRUE(project->isVisible());
    const QList<QAction*> items = project->actions();
    ASSERT_EQ(items.size(), 2);
    QTest::mouseClick(project, Qt::LeftButton, {}, project->actionGeometry(items[1]).center());
    processEvents();
    EXPECT_FALSE(project->isVisible());
    // A top-level item without items runs at once.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(actions[2]).center());
    processEvents();
    EXPECT_EQ(form->log, (EventLog{"Menu_Exit", "Menu_About"}));
}

} // namespace
