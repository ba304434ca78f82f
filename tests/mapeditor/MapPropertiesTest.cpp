// The map properties dialog as the map tree panel opens it: the values it shows and allows,
// its enable rules, the random-encounter list, the pickers it opens, what the map and its
// map-tree item hold after OK, nothing changed after Cancel, and a dungeon generated from
// the generator settings it leaves.

#include "DungeonSteps.h"
#include "MapEditorTestSupport.h"
#include "ModalDialog.h"
#include "OwnedObject.h"
#include "WidgetInput.h"
#include "data/LD_Event.h"
#include "data/LD_MonGroup.h"
#include "eventcommands/SelPanorama.h"
#include "mapeditor/ED_Map.h"
#include "mapeditor/ED_Map2.h"
#include "mapeditor/SelMap.h"
#include "media/LumeoSheet.h"
#include "platform/gui/Clipboard.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/core/Random.h"
#include "vcl/widgets/Clipboard.h"
#include "vcl/widgets/Screenshot.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mapeditor_test;

namespace {

/** A command of the encounter list's menu, chosen as from the opened menu. */
void choose(TFormEDMap* dialog, TMenuItem* command) {
    // The popup handler sets which commands are enabled for the selected row, so it has to run
    // before the click; otherwise the command would be tried with the state of an earlier
    // selection.
    dialog->PopupMenu1->OnPopup(dialog->PopupMenu1);
    command->Click();
}

/** The bytes a record writes: equal bytes, equal record. */
template <class Record>
std::string recordBytes(Record& record) {
    // The text takes its length from the stream, so zero bytes inside the record are kept and
    // compared too.
    TMemoryStream stream;
    record.SaveToStream(&stream);
    return std::string(static_cast<const char*>(stream.Memory()),
                       static_cast<size_t>(stream.Size()));
}

// Holds a project with map 1 (30 x 20) under the root and map 2 (20 x 15) under map 1, three named
// troops, and a form to own the dialogs. Map 1 is open when a test starts, filled by the sample
// pattern with its 30 events, so tests that count events clear them first.
class MapPropertiesTest : public testing::Test {
protected:
    void SetUp() override {
        project.addRoot();
        project.addMap(0, 1, "MAP0001", 30, 20);
        project.addMap(1, 2, "MAP0002", 20, 15);
        // The dialog finds the troops through this global, which points at a member of the
        // fixture; TearDown clears it before that member is destroyed.
        VekMonGroup = &troops;
        troops.ResetCount(3);
        for (Integer id = 1; id <= 3; ++id) {
            troops.FindID(id)->Name = "Troop" + std::to_string(id);
        }
        owner->SetBounds(50, 50, 900, 640);
        open(1);
    }
    void TearDown() override {
        VekMonGroup = nullptr;
        // An encounter copied by one test would otherwise still be there to paste in the next, and
        // the encounter list test expects an empty clipboard at its start.
        Clipboard()->Clear();
    }

    // Loads the map as SetUp saved it, dropping unsaved changes in project.map. The tree's current
    // map and the loaded map must be the same one, so both are set here.
    void open(Integer id) {
        project.tree.CurrentMapID = id;
        project.map.LoadFromProject(id);
    }
    // The ID must be in the tree, as the result of the search is dereferenced at once.
    TVekMapTreeItem& item(Integer id) { return *project.tree.FindItem(id); }
    void addEvent(Integer x, Integer y) {
        // AppendItem gives the event its ID: in a cleared list the first gets 1, the next 2 and so
        // on.
        auto* event = static_cast<TVekEventItem*>(project.map.Events.AppendItem());
        event->X = x;
        event->Y = y;
    }

    /** The properties of the open map, with Steps done in the dialog (which must close it). */
    bool editProperties(Integer id, std::function<void(TFormEDMap*)> steps) {
        // The steps are handed over before the dialog opens, because EditMapProperties comes back
        // only after the dialog has closed. The result is true after OK and false after Cancel.
        // The map with this ID must already be open, since project.map is passed along as it
        // stands.
        whenShown<TFormEDMap>(steps);
        return EditMapProperties(owner.get(), project.tree, item(id), project.map);
    }

    // Members are destroyed in reverse order, so the owner form goes first and the project, with
    // its folders and globals, last.
    TestProject project;
    TVekMonGroup troops;
    Owned<TForm> owner{TForm::Create(nullptr, TCreateNew{})};
};

TEST_F(MapPropertiesTest, AMapUnderTheRootFollowsNoParent) {
    ASSERT_TRUE(editProperties(1, [](TFormEDMap* dialog) {
        EXPECT_EQ(dialog->Caption(), "地图属性 - ID:0001"_ansi);
        // The first button of each group stands for following the parent map. Map 1 lies directly
        // under the root and has no map to follow, so these are disabled and the second button is
        // checked instead.
        for (TRadioButton* same :
             {dialog->RadioButtonA1, dialog->RadioButtonB1, dialog->RadioButtonC1,
              dialog->RadioButtonD1, dialog->RadioButtonE1}) {
            EXPECT_FALSE(same->Enabled());
            EXPECT_FALSE(same->Checked());
        }
        EXPECT_TRUE(dialog->RadioButtonA2->Checked());
        EXPECT_TRUE(dialog->RadioButtonE2->Checked());
        EXPECT_FALSE(dialog->DashBoxA->Enabled());
        SaveWindowImage(dialog, artefactFile("map-properties.png"));
        input::click(dialog->ButtonOk, 5, 5);
    }));
    // The stored mode is the place of the button in its group, counted from 0: the second button
    // gives 1 here, and the first gives 0 for map 2 below.
    EXPECT_EQ(item(1).MusicMode, 1);
    EXPECT_EQ(item(1).BackdropMode, 1);
    EXPECT_EQ(item(1).TeleportMode, 1);
    EXPECT_EQ(item(1).EscapeMode, 1);
    EXPECT_EQ(item(1).SaveMode, 1);
    EXPECT_EQ(project.map.TopLevelMap, 1);

    // Map 2 has map 1 as its parent, so following it is allowed and is what a new item shows. The
    // map must be loaded first, as editProperties does not do it.
    open(2);
    ASSERT_TRUE(editProperties(2, [](TFormEDMap* dialog) {
        EXPECT_TRUE(dialog->RadioButtonA1->Enabled());
        EXPECT_TRUE(dialog->RadioButtonA1->Checked());
        input::click(dialog->ButtonOk, 5, 5);
    }));
    EXPECT_EQ(item(2).MusicMode, 0);
    EXPECT_EQ(project.map.TopLevelMap, 0);
}

TEST_F(MapPropertiesTest, TheEditsKeepTheirRanges) {
    struct Case {
        const char* edit;
        Integer value, shown;
    };
    // The rows run in this order in one dialog. By the time the room sizes are tried, the width
    // edit holds 77 and the height edit 500, yet the limits are still 30 / 4 = 7 and 20 / 4 = 5:
    // they are fixed when the dialog opens and do not follow the edits.
    const Case cases[] = {
        {"DialEdit1", 10, 20},
        {"DialEdit1", 600, 500},
        {"DialEdit1", 77, 77},
        {"DialEdit2", 14, 15},
        {"DialEdit2", 501, 500},
        {"DialEdit3", 1000, 999},
        {"DialEdit4", -9, -8},
        {"DialEdit5", 9, 8},
        // The room sizes reach a quarter of the map as it was shown: 30 x 20.
        {"DialEdit6", 1, 2},
        {"DialEdit6", 8, 7},
        {"DialEdit7", 6, 5},
    };
    editProperties(1, [&](TFormEDMap* dialog) {
        for (const Case& c : cases) {
            auto* edit = dynamic_cast<TDialEdit*>(dialog->FindComponent(c.edit));
            ASSERT_NE(edit, nullptr) << c.edit;
            // A value out of range is not refused but moved to the nearest limit, so reading it
            // back shows the limit: 10 becomes 20, 600 becomes 500.
            edit->SetValue(c.value);
            EXPECT_EQ(edit->Value(), c.shown) << c.edit << " " << c.value;
        }
        input::click(dialog->ButtonCancel, 5, 5);
    });
}

TEST_F(MapPropertiesTest, EachSwitchEnablesWhatDependsOnIt) {
    editProperties(1, [](TFormEDMap* dialog) {
        EXPECT_FALSE(dialog->Button1->Enabled());
        EXPECT_FALSE(dialog->CheckBox3->Enabled());
        // The panorama switches form a chain: CheckBox1 enables the picture button and CheckBox2,
        // CheckBox2 enables CheckBox3, and CheckBox3 enables the speed in DialEdit4. Real clicks
        // are used so that the handlers run that update the next link.
        input::click(dialog->CheckBox1, 4, 4);
        EXPECT_TRUE(dialog->Button1->Enabled());
        EXPECT_TRUE(dialog->CheckBox2->Enabled());
        EXPECT_FALSE(dialog->CheckBox3->Enabled()) << "auto-scroll needs the loop";
        input::click(dialog->CheckBox2, 4, 4);
        EXPECT_TRUE(dialog->CheckBox3->Enabled());
        EXPECT_FALSE(dialog->DialEdit4->Enabled());
        input::click(dialog->CheckBox3, 4, 4);
        EXPECT_TRUE(dialog->DialEdit4->Enabled());
        EXPECT_EQ(dialog->DialEdit4->Text(), "0") << "the stored speed shows again";

        EXPECT_FALSE(dialog->RadioButton1->Enabled());
        // CheckBox6 turns the generator settings on as a group, but the chosen kind of dungeon
        // still decides which of them can be used: RadioButton2 opens the room sizes, RadioButton4
        // closes the passage choice.
        input::click(dialog->CheckBox6, 4, 4);
        EXPECT_TRUE(dialog->RadioButton11->Enabled());
        EXPECT_FALSE(dialog->DialEdit6->Enabled()) << "room sizes only for rooms";
        input::click(dialog->RadioButton2, 4, 4);
        EXPECT_TRUE(dialog->DialEdit6->Enabled());
        input::click(dialog->RadioButton4, 4, 4);
        EXPECT_FALSE(dialog->RadioButton11->Enabled()) << "obstacles have no passages";
        EXPECT_TRUE(dialog->ScrollFrame9->Enabled());
        // CheckBox11 starts checked, so this one click turns it off and takes the palette slot of
        // obstacle B with it.
        input::click(dialog->CheckBox11, 4, 4);
        EXPECT_FALSE(dialog->ScrollFrame9->Enabled()) << "obstacle B unused";
        SaveWindowImage(dialog, artefactFile("map-properties-generator.png"));
        input::click(dialog->ButtonCancel, 5, 5);
    });
}

TEST_F(MapPropertiesTest, ShrinkingTheMapDropsTheEventsAndStartPositionsOutsideOnOk) {
    // The sample events are removed so that the four added below get the IDs 1 to 4, which the
    // check after OK names.
    project.map.Events.Clear();
    addEvent(5, 5);
    addEvent(25, 3);  // beyond the new width
    addEvent(10, 17); // beyond the new height
    // In a map of 20 x 15 the last cell is (19, 14), so this event sits just inside both new
    // limits and must stay.
    addEvent(19, 14);
    TVekMapStartPosition& starts = project.tree.StartPositions;
    // Slot 0 has x = 21 and falls outside the new width of 20, so it is reset to map 0. Slot 2 at
    // (3, 4) stays. Slot 3 lies outside 20 x 15 as well but belongs to map 2, so resizing map 1
    // must not touch it.
    starts.SetMapID(0, 1), starts.SetX(0, 21), starts.SetY(0, 2);
    starts.SetMapID(2, 1), starts.SetX(2, 3), starts.SetY(2, 4);
    starts.SetMapID(3, 2), starts.SetX(3, 29), starts.SetY(3, 19); // another map's
    ASSERT_TRUE(editProperties(1, [](TFormEDMap* dialog) {
        dialog->OverEdit1->SetText("Town");
        dialog->DialEdit1->SetValue(20);
        dialog->DialEdit2->SetValue(15);
        dialog->ComboBox2->SetItemIndex(3);
        // Setting the index from code does not raise the change event as a user's choice does, so
        // the handler is called by hand.
        dialog->ComboBox2->OnChange(dialog->ComboBox2);
        input::click(dialog->ButtonOk, 5, 5);
    }));
    EXPECT_EQ(item(1).Name, "Town");
    EXPECT_TRUE(project.map.Modified);
    std::vector<Integer> kept;
    for (Integer i = 0; i < project.map.Events.Count(); ++i) {
        kept.push_back(project.map.Events.GetItem(i)->ID);
    }
    EXPECT_EQ(kept, (std::vector<Integer>{1, 4})) << "the events keep their IDs";
    EXPECT_EQ(starts.GetMapID(0), 0);
    EXPECT_EQ(starts.GetX(0), 0);
    EXPECT_EQ(starts.GetMapID(2), 1);
    EXPECT_EQ(starts.GetMapID(3), 2);

    // The working copy the panel writes holds the new map.
    project.map.SaveToTemp(1);
    // The map starts without the project's data, so what is checked below can only have come from
    // the working copy. The layer's own width is checked beside the map's, since both must follow
    // the resize.
    TVekMap reread(0);
    reread.LoadFromTemp(1);
    EXPECT_EQ(reread.Width, 20);
    EXPECT_EQ(reread.Height, 15);
    EXPECT_EQ(reread.ScrollType, 3);
    EXPECT_EQ(reread.LowerLayer.Width, 20);
    EXPECT_EQ(reread.Events.Count(), 2);
}

TEST_F(MapPropertiesTest, CancelLeavesMapItemAndStartPositionsAsTheyWere) {
    // This event and the start position at x = 28 would both be dropped by OK at width 20, so a
    // dialog that changed the project before OK would show up in the bytes compared below.
    addEvent(25, 3);
    TVekMapStartPosition& starts = project.tree.StartPositions;
    starts.SetMapID(1, 1), starts.SetX(1, 28), starts.SetY(1, 2);
    const std::string map = recordBytes(project.map);
    const std::string tree = recordBytes(item(1));
    const std::string start = recordBytes(starts);
    EXPECT_FALSE(editProperties(1, [](TFormEDMap* dialog) {
        dialog->OverEdit1->SetText("Town");
        dialog->DialEdit1->SetValue(20);
        input::click(dialog->CheckBox1, 4, 4);
        input::click(dialog->CheckBox6, 4, 4);
        input::click(dialog->RadioButtonA3, 4, 4);
        // The map has no encounters yet, so row 0 is the empty row at the end, and editing it adds
        // an entry. The entry goes to the dialog's own list, whose count becomes 1 while the item
        // in the tree keeps none.
        dialog->ListView1->SetSelected(dialog->ListView1->Items()->Item(0));
        whenShown<TFormEDMapEncount>(
            [](TFormEDMapEncount* entry) { input::click(entry->ButtonOk, 5, 5); });
        choose(dialog, dialog->Menu_EncountItemEdit);
        EXPECT_EQ(dialog->Encounters->Count(), 1);
        input::click(dialog->ButtonCancel, 5, 5);
    }));
    EXPECT_EQ(recordBytes(project.map), map);
    EXPECT_EQ(recordBytes(item(1)), tree);
    EXPECT_EQ(recordBytes(starts), start);
    EXPECT_FALSE(project.map.Modified);
}

TEST_F(MapPropertiesTest, TheEncounterListAddsEditsAndKeepsItsLimit) {
    for (Integer troop : {1, 3}) {
        static_cast<TVekEncountItem*>(item(1).Encounters.AppendItem())->TroopID = troop;
    }
    // Only troops 1 to 3 exist. An entry with an unknown troop shows an empty caption but stays in
    // the list, and its 9 is still there after OK.
    static_cast<TVekEncountItem*>(item(1).Encounters.AppendItem())->TroopID = 9; // no troop
    ASSERT_TRUE(editProperties(1, [](TFormEDMap* dialog) {
        TListView* list = dialog->ListView1;
        auto rows = [list] {
            std::vector<std::string> captions;
            for (int i = 0; i < list->Items()->Count(); ++i) {
                captions.push_back(list->Items()->Item(i)->Caption());
            }
            return captions;
        };
        // The last caption belongs to the empty row that serves for adding; the one before it is
        // the entry for troop 9.
        EXPECT_EQ(rows(), (std::vector<std::string>{"Troop1", "Troop3", "", ""}));
        EXPECT_EQ(list->Selected(), list->Items()->Item(0));

        // Copy the first entry and paste it onto the second row: a new entry 2.
        dialog->PopupMenu1->OnPopup(dialog->PopupMenu1);
        EXPECT_FALSE(dialog->Menu_EncountItemPaste->Enabled()) << "nothing to paste yet";
        choose(dialog, dialog->Menu_EncountItemCopy);
        list->SetSelected(list->Items()->Item(1));
        dialog->PopupMenu1->OnPopup(dialog->PopupMenu1);
        EXPECT_TRUE(dialog->Menu_EncountItemPaste->Enabled());
        choose(dialog, dialog->Menu_EncountItemPaste);
        EXPECT_EQ(rows(), (std::vector<std::string>{"Troop1", "Troop1", "Troop3", "", ""}));
        // Pasting inserts before the selected row and renumbers what follows: the entry for troop
        // 3 moves from ID 2 to ID 3, so IDs stay one above the index.
        EXPECT_EQ(dialog->Encounters->GetItem(2)->ID, 3);

        // The empty row adds an entry with the troop chosen.
        list->SetSelected(list->Items()->Item(4));
        dialog->PopupMenu1->OnPopup(dialog->PopupMenu1);
        EXPECT_FALSE(dialog->Menu_EncountItemDelete->Enabled());
        whenShown<TFormEDMapEncount>([](TFormEDMapEncount* entry) {
            EXPECT_EQ(entry->ComboBox1->Items()->Count(), 3);
            // The box counts from 0 and troops from 1, so index 1 is troop 2.
            entry->ComboBox1->SetItemIndex(1);
            SaveWindowImage(entry, artefactFile("encounter-entry.png"));
            input::click(entry->ButtonOk, 5, 5);
        });
        // The height of a row depends on the list, so the click point is taken from the row's own
        // rectangle, 3 pixels below its top.
        input::doubleClick(list, 20, list->Items()->Item(4)->DisplayRect(drBounds).Top + 3);
        EXPECT_EQ(rows(),
                  (std::vector<std::string>{"Troop1", "Troop1", "Troop3", "", "Troop2", ""}));
        EXPECT_EQ(list->Selected(), list->Items()->Item(4));

        // Cut the first: the others move up.
        list->SetSelected(list->Items()->Item(0));
        choose(dialog, dialog->Menu_EncountItemCut);
        EXPECT_EQ(rows(), (std::vector<std::string>{"Troop1", "Troop3", "", "Troop2", ""}));
        EXPECT_EQ(list->Selected(), list->Items()->Item(0));
        input::click(dialog->ButtonOk, 5, 5);
    }));
    std::vector<Integer> troopsKept;
    for (Integer i = 0; i < item(1).Encounters.Count(); ++i) {
        troopsKept.push_back(item(1).Encounters.GetItem(i)->TroopID);
    }
    // Traced through the steps: 1, 3, 9 becomes 1, 1, 3, 9 by the paste, 1, 1, 3, 9, 2 by the
    // added entry, and 1, 3, 9, 2 by cutting the first.
    EXPECT_EQ(troopsKept, (std::vector<Integer>{1, 3, 9, 2}));
}

TEST_F(MapPropertiesTest, AFullEncounterListStillEditsCutsAndDeletesButAddsNothing) {
    for (int i = 0; i < MaxEncounterEntries; ++i) {
        static_cast<TVekEncountItem*>(item(1).Encounters.AppendItem())->TroopID = 1;
    }
    editProperties(1, [](TFormEDMap* dialog) {
        TListView* list = dialog->ListView1;
        // Copying first puts an entry on the clipboard, so that paste is disabled below because
        // the list is full and not because there is nothing to paste.
        choose(dialog, dialog->Menu_EncountItemCopy);
        struct Case {
            int row;
            bool edit, cut, paste, remove;
        };
        for (const Case& c :
             {Case{0, true, true, false, true}, Case{500, false, false, false, false}}) {
            // Row 0 is an entry and can be edited, cut and deleted. Row 500 is the empty row after
            // the entries, where editing would mean adding, so the full list disables that as
            // well.
            list->SetSelected(list->Items()->Item(c.row));
            dialog->PopupMenu1->OnPopup(dialog->PopupMenu1);
            EXPECT_EQ(dialog->Menu_EncountItemEdit->Enabled(), c.edit) << c.row;
            EXPECT_EQ(dialog->Menu_EncountItemCut->Enabled(), c.cut) << c.row;
            EXPECT_EQ(dialog->Menu_EncountItemPaste->Enabled(), c.paste) << c.row;
            EXPECT_EQ(dialog->Menu_EncountItemDelete->Enabled(), c.remove) << c.row;
        }
        // The popup handler leaves the command disabled, so the click does nothing and the count
        // stays at the limit.
        choose(dialog, dialog->Menu_EncountItemPaste);
        EXPECT_EQ(dialog->Encounters->Count(), MaxEncounterEntries);
        list->SetSelected(list->Items()->Item(7));
        choose(dialog, dialog->Menu_EncountItemDelete);
        EXPECT_EQ(dialog->Encounters->Count(), MaxEncounterEntries - 1);
        // The selection stays at the same row, which now shows the entry that followed the deleted
        // one.
        EXPECT_EQ(list->Selected(), list->Items()->Item(7));
        input::click(dialog->ButtonCancel, 5, 5);
    });
}

TEST_F(MapPropertiesTest, ADamagedEncounterOnTheClipboardIsRefusedAndAddsNothing) {
    static_cast<TVekEncountItem*>(item(1).Encounters.AppendItem())->TroopID = 3;
    editProperties(1, [](TFormEDMap* dialog) {
        // A block whose counts promise more than it holds, then one whose record is cut.
        for (const std::string& block : {std::string("\x40\0\0\0\1\0\0\0\x0b", 9),
                                         std::string("\x03\0\0\0\1\0\0\0\x0b\x05\x01", 11)}) {
            // The lengths 9 and 11 are given to the strings because the blocks contain zero bytes,
            // at which a plain literal would end.
            platform::setClipboardData(EncounterClipboardFormat, block);
            dialog->ListView1->SetSelected(dialog->ListView1->Items()->Item(0));
            EXPECT_THROW(choose(dialog, dialog->Menu_EncountItemPaste), EReadError);
            // The failed paste must leave no half-read entry behind. One entry and the empty row
            // make 2 rows, and the second pass shows that the first refusal left the list as it
            // was.
            EXPECT_EQ(dialog->Encounters->Count(), 1);
            EXPECT_EQ(dialog->Encounters->GetItem(0)->TroopID, 3);
            EXPECT_EQ(dialog->ListView1->Items()->Count(), 2);
        }
        input::click(dialog->ButtonCancel, 5, 5);
    });
}

TEST_F(MapPropertiesTest, PicturesAreChosenFromTheirPickersAndAMissingOneShowsNothing) {
    item(1).BackdropMode = 2;
    item(1).BackdropName = "Nowhere";
    project.map.PanoramaEnabled = 1;
    project.map.PanoramaName = "Nowhere";
    TFormEDMap* shown = nullptr;
    ASSERT_TRUE(editProperties(1, [&](TFormEDMap* dialog) {
        shown = dialog;
        // A value other than 0 is set so that the check after the picker proves that choosing a
        // picture resets it.
        dialog->BackdropValue = 7;
        EXPECT_EQ(dialog->PanoramaSheet->Width(), 0) << "a missing picture leaves none";
        EXPECT_EQ(dialog->DashBoxB->Text(), "Nowhere");
        whenShown<TFormSelBackdrop>([](TFormSelBackdrop* picker) {
            EXPECT_EQ(picker->IconListBox1->ItemIndex(), 0) << "a missing name: the first";
            // The list marks pictures of the Basekit with a suffix, which is needed to find the
            // row but is not part of the name: MaterialName and the stored name are plain "Cave".
            // Setting the index does not raise the click event, so its handler is called next.
            picker->IconListBox1->SetItemIndex(
                picker->IconListBox1->Items()->IndexOf("Cave <Basekit>"));
            picker->IconListBox1Click(picker->IconListBox1);
            EXPECT_EQ(picker->MaterialName, "Cave");
            SaveWindowImage(picker, artefactFile("backdrop-picker.png"));
            input::click(picker->ButtonOk, 5, 5);
        });
        input::doubleClick(dialog->DashBoxB, 5, 5);
        EXPECT_EQ(dialog->DashBoxB->Text(), "Cave");
        EXPECT_EQ(dialog->BackdropValue, 0);

        whenShown<TFormSelPanorama>([](TFormSelPanorama* picker) {
            picker->IconListBox1->SetItemIndex(
                picker->IconListBox1->Items()->IndexOf("Sunset <Basekit>"));
            picker->IconListBox1Click(picker->IconListBox1);
            SaveWindowImage(picker, artefactFile("panorama-picker.png"));
            input::click(picker->ButtonOk, 5, 5);
        });
        input::click(dialog->Button1, 5, 5);
        EXPECT_GT(dialog->PanoramaSheet->Width(), 0);
        SaveWindowImage(dialog, artefactFile("map-properties-panorama.png"));
        input::click(dialog->ButtonOk, 5, 5);
    }));
    EXPECT_EQ(item(1).BackdropName, "Cave");
    EXPECT_EQ(project.map.PanoramaName, "Sunset");
}

TEST_F(MapPropertiesTest, GeneratorSlotsAreChosenOnThePaletteAndGiveTheChips) {
    std::unique_ptr<TFormEDMap> dialog;
    whenShown<TFormEDMap>([](TFormEDMap* shown) {
        EXPECT_TRUE(shown->CheckBox7->Checked()) << "a new map's flags start on";
        // The generator has to be switched on first, since its palette slots cannot be used before
        // that.
        input::click(shown->CheckBox6, 4, 4);
        // Slot 3 (floor A): the fourth row's second cell.
        whenShown<TFormSelMap>([](TFormSelMap* picker) {
            EXPECT_EQ(picker->ChoiceX, 0);
            EXPECT_EQ(picker->ChoiceY, 0);
            // Palette cells are 32 pixels wide and high, so (40, 100) is column 40 / 32 = 1 and
            // row 100 / 32 = 3.
            input::click(picker->ScrollFrame1, 40, 100);
            input::click(picker->ButtonOk, 5, 5);
        });
        input::doubleClick(shown->ScrollFrame5, 10, 10);
        // Slot 7 (obstacle B), cancelled: it stays at (0, 0).
        whenShown<TFormSelMap>([](TFormSelMap* picker) {
            // This click would choose cell (2, 1); Cancel must throw it away.
            input::click(picker->ScrollFrame1, 70, 40);
            input::click(picker->ButtonCancel, 5, 5);
        });
        input::doubleClick(shown->ScrollFrame9, 10, 10);
        EXPECT_EQ(shown->GeneratorChoiceX[3], 1);
        EXPECT_EQ(shown->GeneratorChoiceY[3], 3);
        EXPECT_EQ(shown->GeneratorChoiceX[7], 0);
        input::click(shown->ButtonOk, 5, 5);
    });
    // The dialog is returned still alive after OK, so its settings can be read and written to a
    // map. The 3 is the new map's ID, seen in its name MAP0003, and the 2 its tile set.
    dialog = ChooseNewMapProperties(owner.get(), 3, false, 2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->MapName, "MAP0003");
    TVekMap map(3);
    map.Clear();
    dialog->SaveToMap(&map);
    std::vector<Integer> chips;
    // The 9 slots give 18 chips: slots 0 to 5 one each, slots 6 to 8 a block of four each, 6 + 3 *
    // 4 = 18. A block takes two chips from one palette row and two from the next, six further on:
    // 10000, 10001, 10006, 10007.
    for (Integer i = 0; i < 18; ++i) {
        chips.push_back(map.GetGeneratorChip(i));
    }
    // Slots at palette cell (0, 0): water A unshaped (49), the upper page's first block;
    // floor A at (1, 3), the lower page's 20th entry: tile 5001.
    EXPECT_EQ(chips,
              (std::vector<Integer>{49, 49, 49, 5001, 49, 49, 10000, 10001, 10006, 10007, 10000,
                                    10001, 10006, 10007, 10000, 10001, 10006, 10007}));
    EXPECT_EQ(map.GetGeneratorChipX(3), 1);
    EXPECT_EQ(map.GetGeneratorChipY(3), 3);
    EXPECT_EQ(map.ChipSetID, 2);
    EXPECT_EQ(map.GeneratorEnabled, 1);
}

/** The lower layer as rows of letters: '#' ceiling, '.' floor, 'w' wall, '~' anything else. */
std::vector<std::string> lowerPicture(const TVekMap& map, Integer ceiling, Integer floor,
                                      Integer wall) {
    std::vector<std::string> rows;
    for (Integer y = 0; y < map.Height; ++y) {
        std::string row;
        for (Integer x = 0; x < map.Width; ++x) {
            // The layer is one array stored row by row, so cell (x, y) is at y * Width + x.
            const Integer chip = map.LowerLayer.Chips[static_cast<size_t>(y * map.Width + x)];
            row += chip == ceiling ? '#' : chip == floor ? '.' : chip == wall ? 'w' : '~';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(MapPropertiesTest, TheGeneratorSettingsMakeTheSameDungeonForTheSameSeed) {
    // Rooms are laid around events, so the 30 sample events are replaced by two whose places are
    // known.
    project.map.Events.Clear();
    addEvent(4, 4);
    addEvent(24, 15);
    ASSERT_TRUE(editProperties(1, [](TFormEDMap* dialog) {
        chooseRoomsOfThreeTiles(dialog);
        input::click(dialog->ButtonOk, 5, 5);
    }));
    TDungeonChips chips{};
    for (Integer i = 0; i < 18; ++i) {
        chips[static_cast<size_t>(i)] = project.map.GetGeneratorChip(i);
    }
    auto generate = [&] {
        // The seed is set again for each run, and the upper layer is made before the lower one in
        // both, so the random numbers are drawn in the same order.
        RandSeed = 20261218;
        project.map.UpperLayer.GenerateDungeon(true, project.map.GeneratorMode, -1, -1,
                                               &project.map.Events, &project.tree, chips);
        project.map.LowerLayer.GenerateDungeon(false, project.map.GeneratorMode, -1, -1,
                                               &project.map.Events, &project.tree, chips);
        return lowerPicture(project.map, 5000, 5001, 5002);
    };
    const std::vector<std::string> first = generate();
    // The second run works on layers that already hold the first dungeon, so equal pictures also
    // show that the old chips have no influence.
    EXPECT_EQ(generate(), first);
    // Rooms around the two events and the anchors the seed draws, joined by corridors; floors
    // B and C ('~') stay at their first palette cell, water.
    const std::vector<std::string> expected = {
        "##############################", "##############################",
        "##wwwwww######################", "##..~..~wwwwwww###############",
        "##....~....~.~~###############", "##...~~~#..~.~.###############",
        "#########.~....###############", "#########.~....###############",
        "#########.####################", "#########.####################",
        "#########~####################", "#########.###############wwww#",
        "#########.##########wwwww....#", "#########.##########~.~......#",
        "#########~##########~.....~..#", "#########.##########~.~~..~~.#",
        "#######ww.www#######.......~.#", "#######..~~.~wwwwwww......~.~#",
        "#######~..~.~.........~~..~~.#", "##############################",
    };
    EXPECT_EQ(first, expected);
    EXPECT_EQ(first.front(), std::string(30, '#')) << "surrounded by ceiling";
    // The picture is indexed by row and then column, so the event at (24, 15) is checked at
    // first[15][24].
    EXPECT_EQ(first[4][4], '.') << "events stand on floor";
    EXPECT_EQ(first[15][24], '.');
}

} // namespace
