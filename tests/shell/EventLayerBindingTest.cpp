// The windows the editor's start-up binds for the map-event manager, reached through the
// event layer's menu as a user reaches them: the vehicle chooser places the chosen vehicle's
// start position on the cell, and choosing nothing places nothing.

#include "ModalDialogs.h"
#include "OwnedObject.h"
#include "WidgetInput.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "eventeditor/EventLayerCommands.h"
#include "eventeditor/EventManager.h"
#include "eventeditor/EventManagerDialogs.h"
#include "mapeditor/MapShipPos.h"
#include "vcl/core/AnsiText.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/Screenshot.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

/**
 * An empty 20 x 15 map's event layer with its menu: the items as the map editor holds them,
 * the menu's states set as it opens, its commands run at the event cursor's cell.
 */
class EventLayer : public TObject, public TMapEventView {
public:
    EventLayer() {
        map.SetWidth(20);
        map.SetHeight(15);
        menu = new TPopupMenu(form.get());
        menu->OnPopup = MethodOf<&EventLayer::menuPopup>(this);
        for (TMenuItem*& item : items) {
            item = new TMenuItem(form.get());
            menu->Items()->Add(item);
        }
        shipItem()->OnClick = MethodOf<&EventLayer::shipClick>(this);
        commands.MapOpened(&tree, &map);
        form->SetBounds(100, 100, 640, 480);
        form->Show();
    }

    TMenuItem* shipItem() const { return items[8]; }
    /** The menu opened at the cursor's cell, choosing the vehicle start item. */
    void chooseShipItemAt(Integer x, Integer y) {
        cursor = {x, y};
        TPopupResponder previous = SetPopupResponder([this](TPopupMenu*, TPoint) {
            EXPECT_TRUE(shipItem()->Enabled());
            return shipItem();
        });
        menu->Popup(0, 0);
        SetPopupResponder(std::move(previous));
    }

    // TMapEventView
    Integer EventCellValue(Integer X, Integer Y) override {
        return X >= 0 && Y >= 0 && X < map.Width && Y < map.Height ? 0 : -1;
    }
    bool EventCursorCell(TPoint& Cell) override {
        Cell = cursor;
        return true;
    }
    Integer EventPenTile() override { return 0; }
    void CancelMouseAction() override {}
    void RepaintNow() override {}
    void EventsChanged() override { ++changes; }
    void CursorMoved() override {}

    Owned<TForm> form{TForm::Create(nullptr, TCreateNew{})};
    TVekMapTree tree;
    TVekMap map{1};
    TVekEventManager manager{form.get()};
    TEventLayerCommands commands{manager, *this};
    TPopupMenu* menu = nullptr;
    std::array<TMenuItem*, 9> items{};
    TPoint cursor{-1, -1};
    int changes = 0;

private:
    void menuPopup(TObject*) {
        commands.UpdateMenu({items[0], items[1], items[2], items[3], items[4], items[5],
                             items[6], items[7], items[8]});
    }
    void shipClick(TObject*) { commands.SetShipPositionClick(); }
};

TEST(EventLayerBinding, TheVehicleChooserPlacesTheChosenVehicleOnTheCell) {
    ASSERT_TRUE(VehicleChooser()) << "bound at start-up";
    EventLayer layer;
    whenShown<TFormMapShipPos>([&layer](TFormMapShipPos* chooser) {
        EXPECT_EQ(chooser->Caption(), "设置交通工具初期位置"_ansi);
        EXPECT_EQ(chooser->Owner(), layer.form.get());
        input::click(chooser->RadioButton3, 4, 4);
        SaveWindowImage(chooser, QUESTLOOM_ARTEFACT_DIR "/vehicle-chooser.png");
        input::click(chooser->ButtonOk, 5, 5);
    });
    layer.chooseShipItemAt(7, 4);
    const TVekMapStartPosition& starts = layer.tree.StartPositions;
    EXPECT_EQ(starts.AirshipMapID, 1);
    EXPECT_EQ(starts.AirshipX, 7);
    EXPECT_EQ(starts.AirshipY, 4);
    EXPECT_EQ(starts.SmallShipMapID, 0);
    EXPECT_EQ(layer.changes, 1);

    // Cancelled, the chooser places nothing.
    whenShown<TFormMapShipPos>([](TFormMapShipPos* chooser) {
        input::click(chooser->RadioButton1, 4, 4);
        input::click(chooser->ButtonCancel, 5, 5);
    });
    layer.chooseShipItemAt(2, 2);
    EXPECT_EQ(starts.SmallShipMapID, 0);
    EXPECT_EQ(starts.AirshipX, 7);
    EXPECT_EQ(layer.changes, 1);
}

} // namespace
