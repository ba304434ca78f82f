// The main window as its resource lays it out: the panes the map editor, the tile palette and
// the map tree panel dock into, the two tool bars, the main menu and the status panels.

#include "ShellTestSupport.h"
#include "WidgetInput.h"
#include "data/EditorMode.h"
#include "foundation/ImageListEx.h"
#include "foundation/MenuButton.h"
#include "foundation/SmartSplitter.h"
#include "foundation/SpeedDivider.h"
#include "shell/DataUnit.h"
#include "shell/MainUnit.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/FileNames.h"
#include "vcl/graphics/GraphicsObjects.h"
#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/Panel.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/StatusBar.h"
#include "vcl/widgets/ToolBar.h"

#include <QWidget>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using shell_testing::MainWindowTest;

// Events are processed first so that the alignment has settled before any position is read. Most
// expected positions are then worked out from the neighbouring controls, not written as fixed
// numbers, so the test holds for different tool bar and status bar heights.
TEST_F(MainWindowTest, ThePanesLieWhereTheMapEditorThePaletteAndTheMapTreeDock) {
    processEvents();
    EXPECT_EQ(main->Caption(), "Questloom");
    EXPECT_EQ(main->Width(), 800);
    const int clientWidth = main->ClientWidth();
    const int clientHeight = main->ClientHeight();

    EXPECT_EQ(main->ToolBar1->Align(), alTop);
    EXPECT_EQ(main->ToolBar1->BoundsRect(), Rect(0, 0, clientWidth, main->ToolBar1->Height()));
    EXPECT_EQ(main->StatusBar->Align(), alBottom);
    EXPECT_EQ(main->StatusBar->BoundsRect().Bottom, clientHeight);
    // The panes fill the band between the upper tool bar and the status bar, so these two values
    // bound the left pane from above and below.
    const int top = main->ToolBar1->Height();
    const int bottom = main->StatusBar->Top();

    // The left pane: the palette's tool bar, the palette, the splitter and the map tree.
    EXPECT_EQ(main->Panel1->BoundsRect(), Rect(0, top, 214, bottom));
    EXPECT_EQ(main->Panel1->BevelOuter(), bvNone);
    // The controls from here on are children of Panel1 and are placed in its own coordinates: 0 is
    // the pane's upper edge, not the window's.
    const int paneHeight = main->Panel1->ClientHeight();
    EXPECT_EQ(main->ToolBar2->Parent(), main->Panel1);
    EXPECT_EQ(main->ToolBar2->Top(), 0);
    EXPECT_EQ(main->Panel2->Parent(), main->Panel1);
    // Panel2 keeps its 164 pixels at the pane's lower edge. In a pane 500 high it would reach from
    // 336 to 500, with the splitter ending at 336 and Panel3 taking what remains under the tool
    // bar.
    EXPECT_EQ(main->Panel2->BoundsRect(), Rect(0, paneHeight - 164, 214, paneHeight));
    EXPECT_EQ(main->Splitter2->Align(), alBottom);
    EXPECT_EQ(main->Splitter2->BoundsRect().Bottom, main->Panel2->Top());
    EXPECT_EQ(main->Splitter2->MinSize(), 52u);
    EXPECT_EQ(main->Splitter2->Neighbour(), main->Panel2);
    EXPECT_EQ(main->Panel3->Align(), alClient);
    EXPECT_EQ(main->Panel3->BoundsRect(),
              Rect(0, main->ToolBar2->Height(), 214, main->Splitter2->Top()));

    // The splitter beside it cannot be dragged; right of it lies the map editor's pane.
    EXPECT_EQ(main->Splitter1->Align(), alLeft);
    // The left edge equals the width of Panel1, so the splitter touches the pane it is attached
    // to.
    EXPECT_EQ(main->Splitter1->Left(), 214);
    EXPECT_FALSE(main->Splitter1->Enabled());
    EXPECT_EQ(main->Splitter1->MinSize(), 38u);
    EXPECT_EQ(main->Splitter1->Neighbour(), main->Panel1);
    EXPECT_GT(clientWidth - main->Splitter1->BoundsRect().Right, 500);

    // An ASSERT, because the lines below address panels by index and make no sense with fewer of
    // them.
    ASSERT_EQ(main->StatusBar->Panels()->Count(), 3);
    // Each panel's frame stops 2 pixels short of the next one.
    EXPECT_EQ(main->StatusBar->PanelRect(1).Left, 320);
    // The left edges add up: the first panel is 320 wide and the second 144, so the third starts
    // at 464.
    EXPECT_EQ(main->StatusBar->PanelRect(2).Left, 320 + 144);
    EXPECT_EQ(main->StatusBar->PanelRect(2).Right, main->StatusBar->ClientWidth() - 2)
        << "the last panel takes the rest of the width";
}

TEST_F(MainWindowTest, TheMainWindowMakesTheApplicationAnEditor) {
    EXPECT_EQ(Application->Tag(), 666);
    EXPECT_TRUE(InEditorMode());
    EXPECT_EQ(Application->HelpFile(), ChangeFileExt(Application->ExeName(), ".hlp"));
    EXPECT_EQ(Application->HintHidePause(), INT_MAX) << "hints stay until the mouse moves on";
    // The class itself is compared, since the application is given a hint window class and not a
    // finished window. One is then created by hand to look at its font.
    EXPECT_EQ(Application->HintWindowClass(), THintWindowEx::classRecord());
    Owned<THintWindowEx> hint(THintWindowEx::Create(nullptr));
    EXPECT_EQ(hint->Canvas()->Font()->Name(), "MS UI Gothic");
    // A slot for which no cursor was loaded would give back the default cursor, so each of the
    // nine has to differ from it.
    for (int slot = 1; slot <= 9; ++slot) {
        EXPECT_NE(Screen->Cursors(slot), Screen->Cursors(crDefault)) << slot;
    }
}

TEST_F(MainWindowTest, TheWindowOpensWhereItWasLeft) {
    processEvents();
    // SetBounds takes a width and a height while Rect takes the right and bottom edges: 30 + 740
    // is 770 and 20 + 576 is 596, as checked at the end. The size lies just above the window's
    // minimum of 720 by 573, so that limit does not alter it.
    main->SetBounds(30, 20, 740, 576);
    processEvents();
    destroyMainWindow();
    // The first window is gone by now, so the new one can know the position only from what was
    // stored when the old one ended.
    main.reset(TFormVekMain::Create(nullptr));
    processEvents();
    EXPECT_EQ(main->BoundsRect(), Rect(30, 20, 770, 596));
}

TEST_F(MainWindowTest, TheUserCannotMakeTheWindowSmallerThan720By573) {
    processEvents();
    // The size is set on the Qt widget, as dragging the frame would do, and not through SetBounds.
    // Both 300 and 200 are below the limits, so width and height must each be held back.
    main->widget()->resize(300, 200);
    processEvents();
    EXPECT_EQ(main->Width(), 720);
    EXPECT_EQ(main->Height(), 573);
}

// A tool bar's controls left to right: the action of each button, "|" for a divider.
std::vector<std::string> toolBarContents(TToolBar* Bar, std::vector<std::string>& Names) {
    std::vector<TControl*> controls;
    for (int i = 0; i < Bar->ControlCount(); ++i) {
        controls.push_back(Bar->Controls(i));
    }
    // The order in which a bar lists its controls need not be the order on the screen, so they are
    // sorted by their left edge.
    std::sort(controls.begin(), controls.end(),
              [](TControl* a, TControl* b) { return a->Left() < b->Left(); });
    std::vector<std::string> contents;
    for (TControl* control : controls) {
        // Names is added to and never cleared, so a caller can pass the same vector for both bars
        // and get one continuous list.
        Names.push_back(control->Name());
        if (dynamic_cast<TSpeedDivider*>(control) != nullptr) {
            contents.push_back("|");
        } else if (auto* button = dynamic_cast<TMenuButton*>(control)) {
            // A button without an action and a control of another kind both leave an entry, so
            // that the comparison fails on them instead of passing them over.
            contents.push_back(button->Action() != nullptr ? button->Action()->Name() : "?");
        } else {
            contents.push_back("other " + control->Name());
        }
    }
    return contents;
}

TEST_F(MainWindowTest, TheToolBarsShowTheActionsInTheirGroups) {
    processEvents();
    std::vector<std::string> names;
    EXPECT_EQ(toolBarContents(main->ToolBar1, names),
              (std::vector<std::string>{"Action_ProjectNew",
                                        "Action_ProjectOpen",
                                        "Action_ProjectClose",
                                        "|",
                                        "Action_ProjectPack",
                                        "|",
                                        "Action_MapSave",
                                        "Action_MapRevert",
                                        "|",
                                        "Action_MapModeLayer1",
                                        "Action_MapModeLayer2",
                                        "Action_MapModeEvent",
                                        "|",
                                        "Action_MapScale1",
                                        "Action_MapScale2",
                                        "Action_MapScale3",
                                        "Action_MapScale4",
                                        "|",
                                        "Action_ToolDataBase",
                                        "Action_ToolMaterial",
                                        "Action_ToolSelectMusic",
                                        "Action_ToolFind",
                                        "|",
                                        "Action_GameTestPlay",
                                        "|",
                                        "Action_GameFullScreen",
                                        "Action_GameShowTitle",
                                        "|",
                                        "Action_HelpContents"}));
    EXPECT_EQ(
        toolBarContents(main->ToolBar2, names),
        (std::vector<std::string>{"Action_MapToolUndo", "|", "Action_MapToolSelect",
                                  "Action_MapToolZoom", "Action_MapToolPen", "Action_MapToolRect",
                                  "Action_MapToolEllipse", "Action_MapToolSeedFill"}));
    // MenuButton1 to MenuButton28 in order, SpeedDivider1 to 8 and 10 between them.
    std::vector<std::string> expected;
    // Only the kind of each control is taken from the name found; its number comes from these
    // counters. The names therefore have to run in sequence from the first bar into the second,
    // with buttons 1 to 21 above and 22 to 28 on the palette's bar.
    int button = 1;
    int divider = 1;
    for (const std::string& name : names) {
        if (name.rfind("SpeedDivider", 0) == 0) {
            // The upper bar has eight dividers, so the ninth one met is the single divider of the
            // second bar. It is named SpeedDivider10, as there is no SpeedDivider9.
            expected.push_back("SpeedDivider" + std::to_string(divider == 9 ? 10 : divider));
            ++divider;
        } else {
            expected.push_back("MenuButton" + std::to_string(button++));
        }
    }
    EXPECT_EQ(names, expected);

    // Every button is flat and draws its action's image from the data module's list.
    for (TToolBar* bar : {main->ToolBar1, main->ToolBar2}) {
        for (int i = 0; i < bar->ControlCount(); ++i) {
            // The cast gives null for the dividers, which carry no image and are passed over.
            if (auto* b = dynamic_cast<TMenuButton*>(bar->Controls(i))) {
                SCOPED_TRACE(b->Name());
                EXPECT_TRUE(b->Flat());
                EXPECT_EQ(b->Images(), DataModule1->ImageListEx1);
                EXPECT_EQ(b->ImageIndex(), static_cast<TAction*>(b->Action())->ImageIndex());
            }
        }
    }
    EXPECT_EQ(DataModule1->ImageListEx1->Count(), 70);
    EXPECT_EQ(DataModule1->ImageListEx1->DisabledImages(), DataModule1->ImageListEx2);
}

// A menu as text: each entry's action, "-" for a separator, a submenu's caption with its
// entries in brackets.
std::string menuText(TMenuItem* Item) {
    // Works through submenus by calling itself, so the scale menu becomes its caption followed by
    // [MapScale1 MapScale2 MapScale3 MapScale4]. An empty menu gives an empty text.
    std::string text;
    for (int i = 0; i < Item->Count(); ++i) {
        TMenuItem* entry = Item->Items(i);
        text += i > 0 ? " " : "";
        // Separators are sorted out first, because they have no action and would otherwise be
        // written as "?" like an entry whose action is missing.
        if (entry->IsLine()) {
            text += "-";
        } else if (entry->Count() > 0) {
            text += utf8FromAnsi(entry->Caption()) + "[" + menuText(entry) + "]";
        } else {
            // The seven characters left out are "Action_", as in the lists of the expected menus.
            text += entry->Action() != nullptr ? entry->Action()->Name().substr(7) : "?";
        }
    }
    return text;
}

TEST_F(MainWindowTest, TheMainMenuShowsEveryActionInItsMenu) {
    TMenuItem* items = main->MainMenu->Items();
    // The loop below reads five entries by index, so a different count has to end the test here.
    ASSERT_EQ(items->Count(), 5);
    const std::pair<const char*, const char*> menus[] = {
        {"项目(&P)", "ProjectNew ProjectOpen ProjectClose - ProjectPack - ShowInExplorer - Exit"},
        {"地图(&M)", "MapSave MapRevert - 编辑模式(&E)[MapModeLayer1 MapModeLayer2 MapModeEvent] "
                     "比例(&S)[MapScale1 MapScale2 MapScale3 MapScale4]"},
        {"工具(&T)", "ToolDataBase ToolMaterial ToolSelectMusic ToolFind"},
        {"游戏(&G)", "GameTestPlay - GameFullScreen GameShowTitle"},
        {"帮助(&H)", "HelpContents - HelpAbout"},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(menus[i].first);
        EXPECT_EQ(utf8FromAnsi(items->Items(i)->Caption()), menus[i].first);
        EXPECT_EQ(menuText(items->Items(i)), menus[i].second);
    }
    EXPECT_EQ(items->Items(4)->Name(), "Help1");
    // Entries are named after their actions; the menu shows the actions' images.
    EXPECT_EQ(main->FindComponent("Menu_ShowInExplorer"), items->Items(0)->Items(6));
    EXPECT_EQ(main->FindComponent("Menu_N6"), items->Items(0)->Items(5));
    EXPECT_EQ(main->MainMenu->Images(), DataModule1->ImageListEx1);
    EXPECT_EQ(main->ActionList->Images(), DataModule1->ImageListEx1);
}

} // namespace
