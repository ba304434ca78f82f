// The status bar: the long hint in panel 0, the edit mode in panel 1, the map's title and the
// cursor cell in panel 2.

#include "vcl/widgets/StatusBar.h"

#include "ShellTestSupport.h"
#include "WidgetInput.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "foundation/MenuButton.h"
#include "foundation/RuntimeData.h"
#include "vcl/core/AnsiText.h"
#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Control.h"
#include "vcl/widgets/ToolBar.h"

#include <string>

namespace {

using shell_testing::MainWindowTest;

std::string panelText(TFormVekMain* Main, int Panel) {
    return utf8FromAnsi(Main->StatusBar->Panels()->Items(Panel)->Text());
}

TEST_F(MainWindowTest, TheLongHintOfWhatTheMouseRestsOnShowsInPanelZero) {
    processEvents();
    for (const auto& [button, hint] : {std::pair{"MenuButton1", "创建新的游戏项目"},
                                       std::pair{"MenuButton21", "打开本软体的使用说明书"}}) {
        auto* control = static_cast<TMenuButton*>(main->FindComponent(button));
        input::move(main->ToolBar1, control->Left() + 5, control->Top() + 5);
        processEvents();
        EXPECT_EQ(panelText(main.get(), 0), hint) << button;
    }
    // The scale actions have a short hint only, which is then their long one too.
    auto* scale = static_cast<TMenuButton*>(main->FindComponent("MenuButton11"));
    input::move(main->ToolBar1, scale->Left() + 5, scale->Top() + 5);
    processEvents();
    EXPECT_EQ(panelText(main.get(), 0), "显示比例为1/2倍");
}

// While another window holds the mouse (a drag in progress), its hints stay out of the bar
// and no tool tip shows.
TEST_F(MainWindowTest, AWindowHoldingTheMouseKeepsItsHintsToItself) {
    processEvents();
    Owned<TForm> other(TForm::Create(nullptr, TCreateNew{}));
    other->SetBounds(0, 0, 200, 100);
    other->Show();
    processEvents();
    main->StatusBar->Panels()->Items(0)->SetText("before"_ansi);
    other->SetMouseCapture(true);
    Application->SetHint(GetLongHint(main->Action_ProjectNew->Hint()));
    EXPECT_EQ(panelText(main.get(), 0), "before");
    String text = "hint"_ansi;
    bool canShow = true;
    THintInfo info;
    main->ApplicationEvents1ShowHint(text, canShow, info);
    EXPECT_FALSE(canShow);

    other->SetMouseCapture(false);
    Application->SetHint(GetLongHint(main->Action_ProjectOpen->Hint()));
    EXPECT_EQ(panelText(main.get(), 0), "打开正在制作中的游戏项目");
    canShow = false;
    main->ApplicationEvents1ShowHint(text, canShow, info);
    EXPECT_TRUE(canShow);
}

TEST_F(MainWindowTest, PanelOneNamesTheEditMode) {
    openProject();
    EXPECT_EQ(panelText(main.get(), 1), "下层元件");
    runAction(main->Action_MapModeLayer2);
    EXPECT_EQ(panelText(main.get(), 1), "上层元件");
    runAction(main->Action_MapModeEvent);
    EXPECT_EQ(panelText(main.get(), 1), "事件编辑");
    main->ShowCursorCell(1, 1);
    main->ProjectManager->CloseProject();
    EXPECT_EQ(panelText(main.get(), 1), "");
    EXPECT_EQ(panelText(main.get(), 2), "");
}

TEST_F(MainWindowTest, PanelTwoShowsTheMapTitleAndTheCursorCell) {
    openProject();
    struct Case {
        int x, y;
        std::string text;
    };
    const Case cases[] = {
        {3, 4, "MAP0001 (003, 004)"}, {0, 0, "MAP0001 (000, 000)"}, {19, 14, "MAP0001 (019, 014)"},
        {20, 14, "MAP0001 "},         {-1, 3, "MAP0001 "},          {5, 15, "MAP0001 "},
    };
    for (const Case& c : cases) {
        main->ShowCursorCell(c.x, c.y);
        EXPECT_EQ(panelText(main.get(), 2), c.text) << c.x << ", " << c.y;
    }
    // An area's cells show the title of the map it lies on.
    TVekMapTreeItem* area = main->MapTree->AddMap(1, 2);
    area->ItemType = mtArea;
    area->Name = "森林入口"_ansi;
    main->MapTree->CurrentMapID = 2;
    main->MapTreeSelected(main.get());
    main->ShowCursorCell(2, 2);
    EXPECT_EQ(panelText(main.get(), 2), "MAP0001 (002, 002)");
    // Before a map is loaded the project folder stands there.
    main->Map->Unload();
    main->ShowCursorCell(2, 2);
    EXPECT_EQ(panelText(main.get(), 2), utf8FromAnsi(ProjectFolder) + " ");
}

} // namespace
