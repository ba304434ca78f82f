// The cell picker of the map position picker: a left click chooses the cell under it and
// frames it, a double click confirms, and opening a map forgets the choice.

#include "mapeditor/MapPosSetter.h"

#include "MapEditorTestSupport.h"
#include "ViewerHost.h"
#include "WidgetInput.h"
#include "media/LumeoSheet.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/widgets/Screenshot.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mapeditor_test;

namespace {

struct PickerEvents : TObject {
    std::vector<std::string> log;
    TFormMapPosSetter* picker = nullptr;
    void positionChanged(TObject*) {
        log.push_back("position " + std::to_string(picker->PositionX) + "," +
                      std::to_string(picker->PositionY));
    }
    void doubleClicked(TObject*) { log.push_back("confirmed"); }
};

class MapPosSetterTest : public testing::Test {
protected:
    void SetUp() override {
        project.addRoot();
        project.addMap(0, 1, "MAP0001", 30, 20);
        project.tree.CurrentMapID = 1;
        project.map.LoadFromProject(1);
        events.picker = host.view;
        host.view->OnPositionChange = MethodOf<&PickerEvents::positionChanged>(&events);
        host.view->OnDblClick = MethodOf<&PickerEvents::doubleClicked>(&events);
        host.view->MapOpened();
    }

    TestProject project;
    ViewHost<TFormMapPosSetter> host{project, 400, 300};
    PickerEvents events;
};

TEST_F(MapPosSetterTest, OpeningAMapChoosesNoCell) {
    EXPECT_FALSE(host.view->HasPosition());
    EXPECT_EQ(events.log, (std::vector<std::string>{"position -1,-1"}));
    EXPECT_EQ(host.view->PaintBox->Cursor(), crDefault);
}

TEST_F(MapPosSetterTest, AClickChoosesTheCellUnderItAndFramesIt) {
    events.log.clear();
    host.view->MapFrame->ScrollBy(40, 8);
    input::click(host.view->PaintBox, 70, 30);
    EXPECT_EQ(events.log, (std::vector<std::string>{"position 3,1"}));
    ASSERT_TRUE(host.view->HasPosition());

    // The marker frame's outer line is dark grey, its next two white.
    const std::string shot = artefactFile("map-pos-setter.png");
    SaveWindowImage(host.view->PaintBox, shot);
    TBitmap window;
    LoadImageFile(&window, shot);
    const TPoint cell = Point(3 * 32 - 40, 1 * 32 - 8);
    EXPECT_EQ(window.surface().colorAt(cell.X + 10, cell.Y), RGB(32, 32, 32));
    EXPECT_EQ(window.surface().colorAt(cell.X + 10, cell.Y + 1), RGB(255, 255, 255));
    EXPECT_EQ(window.surface().colorAt(cell.X + 31, cell.Y + 12), RGB(32, 32, 32));

    input::click(host.view->PaintBox, 70, 30, input::Button::Right);
    EXPECT_EQ(events.log.size(), 1u) << "only the left button chooses";
    host.view->MapOpened();
    EXPECT_FALSE(host.view->HasPosition());
}

TEST_F(MapPosSetterTest, ADoubleClickConfirms) {
    events.log.clear();
    input::doubleClick(host.view->PaintBox, 5, 5);
    // The first press chooses; the double click confirms, then its press chooses the same.
    EXPECT_EQ(events.log, (std::vector<std::string>{"position 0,0", "confirmed", "position 0,0"}));
}

} // namespace
