#include "BusyCursorRecorder.h"
#include "DataTestSupport.h"
#include "MapEventFixture.h"
#include "MapTestSupport.h"
#include "OwnedObject.h"
#include "data/DataBaseObj.h"
#include "data/LD_Switch.h"
#include "data/LD_System.h"
#include "data/StreamUtils.h"
#include "eventeditor/EventManagerDialogs.h"
#include "eventeditor/MapEventClipboard.h"
#include "platform/gui/Clipboard.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Component.h"
#include "vcl/core/Endian.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/widgets/Form.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// FoundID holds either an event's ID or one of these four values, so the two ranges must stay
// apart.
constexpr Integer party = TVekEventManager::PartyStartID;
constexpr Integer smallShip = TVekEventManager::SmallShipStartID;
constexpr Integer bigShip = TVekEventManager::BigShipStartID;
constexpr Integer airship = TVekEventManager::AirshipStartID;

// A start position as one comparable value. Deleting a start leaves {0, 0, 0}, so map ID 0 means
// it stands on no map.
struct Start {
    Integer mapID, x, y;
    friend bool operator==(const Start&, const Start&) = default;
};

// The kind is the index 0 party, 1 small ship, 2 big ship, 3 airship, and not one of the start ID
// constants above.
Start startOf(const TVekMapTree& tree, Integer kind) {
    const TVekMapStartPosition& s = tree.StartPositions;
    return {s.GetMapID(kind), s.GetX(kind), s.GetY(kind)};
}

// Lists the IDs in catalog order, so a comparison with {1, 2, 3, 5} also checks that an event
// pasted under ID 1 was put before event 2.
std::vector<Integer> eventIDs(const TVekMap& map) {
    std::vector<Integer> ids;
    for (Integer i = 0; i < map.Events.Count(); ++i) {
        ids.push_back(map.Events.TCatalog::GetItem(i)->ID);
    }
    return ids;
}

// Gives the event's saved record as bytes, so two events can be compared whole without naming
// their fields.
std::string savedEvent(TVekEventItem& event) {
    TMemoryStream stream;
    event.SaveToStream(&stream);
    return std::string(static_cast<const char*>(stream.Memory()),
                       static_cast<size_t>(stream.Size()));
}

/** A format-563 block holding the stream whole. */
std::string blockOf(const std::string& stream) {
    // The first four bytes hold the stream's length, low byte first. A three-byte stream thus
    // starts with 03 00 00 00.
    std::string block(4, '\0');
    putU32le(block.data(), static_cast<uint32_t>(stream.size()));
    return block + stream;
}

// Builds the stream the manager copies for an event: the integer 0, which takes a single byte,
// followed by the event's record. The record holds no ID, which is why a paste can pick a new one.
std::string eventStream(TVekEventItem& event) {
    TMemoryStream code;
    WriteVarInt(&code, 0);
    return std::string(static_cast<const char*>(code.Memory()), 1) + savedEvent(event);
}

// Starts from events 2 and 5 on cell (4,5), event 3 on (6,5), the party on (1,1) and the big ship
// on (8,8) of map 1, and the airship on (10,10) of map 2. Tests count on these places and on ID 1
// being free.
class EventManagerTest : public testing::Test, protected MapEventFixture {
protected:
    // The clipboard outlives a single test, so it is emptied first; otherwise an event copied by
    // an earlier test could be pasted here.
    EventManagerTest() { platform::clearClipboard(); }
    // The bindings outlive the fixture too, and the derived fixtures bind lambdas that capture
    // this. Without the reset, a later test would call into a destroyed object.
    ~EventManagerTest() override {
        BindMapEventEditor(nullptr);
        BindTransferDialog(nullptr);
        BindVehicleChooser(nullptr);
    }

    // FoundID is the result of the last lookup, so it is read right after GetNameAt. The name
    // itself is dropped.
    Integer foundAt(Integer x, Integer y) {
        String name;
        Manager.GetNameAt(x, y, name);
        return Manager.FoundID;
    }

    ScopedEditorMode editorMode;
};

// ---- finding and naming ----

TEST_F(EventManagerTest, FindsAndNamesWhatStandsOnACell) {
    // Puts the small ship, kind 1, on cell (0,14) of this map so that the table below can find it.
    Tree.StartPositions.SetMapID(1, 1);
    Tree.StartPositions.SetX(1, 0);
    Tree.StartPositions.SetY(1, 14);
    struct Case {
        Integer x, y, found;
        const char* name;
    };
    const Case cases[] = {
        {4, 5, 2, "Guard"},    // events 2 and 5 share the cell: the lower ID wins
        {6, 5, 3, "EV0003"},   //
        {1, 1, party, "玩家"}, //
        {0, 14, smallShip, "小型船"},
        {8, 8, bigShip, "大船"},
        {10, 10, 0, ""}, // the airship starts there on map 2
        {0, 0, 0, ""},
        {-1, 3, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // A new string for each cell, so that the name of the cell before cannot pass for this
        // one's.
        String name;
        Manager.GetNameAt(c.x, c.y, name);
        EXPECT_EQ(Manager.FoundID, c.found);
        EXPECT_EQ(utf8(name), c.name);
        EXPECT_EQ(Manager.CellX, c.x);
        EXPECT_EQ(Manager.CellY, c.y);
    }
    // Bringing the airship to map 1 is enough to make (10,10) answer, which shows that the earlier
    // miss came from the map ID and not from the cell.
    Tree.StartPositions.AirshipMapID = 1;
    String name;
    Manager.GetNameAt(10, 10, name);
    EXPECT_EQ(Manager.FoundID, airship);
    EXPECT_EQ(utf8(name), "飞行船 ") << "with its blank";
}

// Cell (1,1) is the party's start. Once event 9 stands there too, the lookup answers 9.
TEST_F(EventManagerTest, AnEventStandsBeforeAStartPositionOnTheSameCell) {
    addEvent(9, 1, 1, "Door");
    EXPECT_EQ(foundAt(1, 1), 9);
}

TEST_F(EventManagerTest, TheFirstFreeIDIsTheLowestGap) {
    // With 2, 3 and 5 taken the lowest gap is 1; adding 1 moves it to 4. A full map answers 0,
    // which is no event ID, and removing 4999 makes that the sole gap.
    EXPECT_EQ(Manager.FirstFreeID(), 1);
    addEvent(1, 0, 0, "");
    EXPECT_EQ(Manager.FirstFreeID(), 4);
    Map.Events.ResetCount(TVekEventManager::MaxEventID);
    EXPECT_EQ(Manager.FirstFreeID(), 0);
    Map.Events.DeleteID(4999);
    EXPECT_EQ(Manager.FirstFreeID(), 4999);
}

// ---- copy, cut, paste, delete ----

TEST_F(EventManagerTest, CopyPutsTheEventWithoutItsIDOnTheClipboard) {
    Manager.CopyAt(6, 5);
    const auto block = platform::clipboardData(cfMapEvent);
    ASSERT_TRUE(block);
    // The expected block is built by the helpers above, so this pins the length field, the leading
    // 0 and the record. Copying is no edit, hence no change is counted.
    EXPECT_EQ(*block, blockOf(eventStream(*event(3))));
    EXPECT_EQ(Changes.count, 0);

    Manager.CopyAt(8, 8);
    // A start position is copied as one nonzero integer with no record behind it. In seven-bit
    // groups, high group first, 83 D4 63 is 3 * 16384 + 84 * 128 + 99 = 60003, where an event's
    // stream begins with 0.
    EXPECT_EQ(toHex(*platform::clipboardData(cfMapEvent)), "03 00 00 00 83 D4 63");
}

TEST_F(EventManagerTest, CopyOnAnEmptyCellLeavesTheClipboard) {
    platform::setClipboardText("kept");
    Manager.CopyAt(0, 0);
    EXPECT_EQ(platform::clipboardText(), "kept");
}

TEST_F(EventManagerTest, PasteAddsTheEventUnderTheFirstFreeIDAtTheCell) {
    // A trigger that differs from the other pages' lets the test see that the page came along with
    // the paste.
    event(3)->Pages.GetItem(0)->Trigger = 3;
    Manager.CopyAt(6, 5);
    Manager.PasteAt(12, 7);
    EXPECT_EQ(eventIDs(Map), (std::vector<Integer>{1, 2, 3, 5}));
    TVekEventItem* pasted = event(1);
    EXPECT_EQ(utf8(pasted->Name), "EV0001");
    EXPECT_EQ(pasted->X, 12);
    EXPECT_EQ(pasted->Y, 7);
    EXPECT_EQ(pasted->Pages.GetItem(0)->Trigger, 3);
    EXPECT_EQ(Changes.count, 1);

    // Neither cell is empty: (4,5) holds events 2 and 5, and (12,7) now holds the event just
    // pasted.
    Manager.PasteAt(4, 5);
    Manager.PasteAt(12, 7);
    EXPECT_EQ(eventIDs(Map), (std::vector<Integer>{1, 2, 3, 5})) << "only on an empty cell";
    EXPECT_EQ(Changes.count, 1);
}

TEST_F(EventManagerTest, APastedEventKeepsItsNameUnlessANewEventGotIt) {
    // Fills the gaps so that IDs 1 to 6 are taken and each paste below gets ID 7.
    addEvent(1, 0, 0, "");
    addEvent(4, 0, 1, "");
    addEvent(6, 0, 2, "");
    struct Case {
        const char* name;
        const char* pasted;
    };
    // A name is replaced when it is empty or has the form of a generated one: capital EV and
    // exactly four digits that are not 0000. EV0003 becomes EV0007, while EV012, EV00012 and
    // ev0003 miss the form and stay.
    const Case cases[] = {
        {"EV0003", "EV0007"}, {"", "EV0007"},         {"EV9999", "EV0007"}, {"EV0000", "EV0000"},
        {"EV012", "EV012"},   {"EV00012", "EV00012"}, {"ev0003", "ev0003"}, {"EV00a3", "EV00a3"},
        {"EV 003", "EV 003"}, {"宝箱", "宝箱"},       {"EV宝箱", "EV宝箱"}, {"Chest", "Chest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVekEventItem source(3);
        source.Name = ansiFromUtf8(c.name);
        platform::setClipboardData(cfMapEvent, blockOf(eventStream(source)));
        Manager.PasteAt(15, 14);
        ASSERT_NE(event(7), nullptr);
        EXPECT_EQ(utf8(event(7)->Name), c.pasted);
        // Frees ID 7 and the cell again; otherwise the next case would find the cell taken and
        // paste nothing.
        Map.Events.DeleteID(7);
    }
}

TEST_F(EventManagerTest, PasteNeedsAFreeIDAndTheFormat) {
    platform::setClipboardText("no event");
    Manager.PasteAt(0, 0);
    EXPECT_EQ(eventIDs(Map), (std::vector<Integer>{2, 3, 5}));

    Manager.CopyAt(6, 5);
    // The clipboard holds a good event by now, so the lack of a free ID is what stops this paste.
    Map.Events.ResetCount(TVekEventManager::MaxEventID);
    Manager.PasteAt(19, 14);
    EXPECT_EQ(Map.Events.Count(), TVekEventManager::MaxEventID);
    EXPECT_EQ(Changes.count, 0);
}

TEST_F(EventManagerTest, CutCopiesThenDeletesAndOtherEventsKeepTheirIDs) {
    Manager.CutAt(6, 5);
    EXPECT_EQ(eventIDs(Map), (std::vector<Integer>{2, 5}));
    EXPECT_TRUE(platform::clipboardHasFormat(cfMapEvent));
    // The paste takes the lowest gap, 1, and not the 3 that the cut has just freed. Cut and paste
    // count as one change each.
    Manager.PasteAt(6, 6);
    EXPECT_EQ(eventIDs(Map), (std::vector<Integer>{1, 2, 5}));
    EXPECT_EQ(event(1)->Y, 6);
    EXPECT_EQ(Changes.count, 2);
}

TEST_F(EventManagerTest, DeleteRemovesTheLowerEventOfACell) {
    Manager.DeleteAt(4, 5);
    EXPECT_EQ(eventIDs(Map), (std::vector<Integer>{3, 5}));
    // The delete took event 2 alone, so the lookup now reaches event 5 on the same cell.
    EXPECT_EQ(foundAt(4, 5), 5);
    Manager.DeleteAt(0, 0);
    EXPECT_EQ(Changes.count, 1) << "an empty cell changes nothing";
}

TEST_F(EventManagerTest, DeletingAStartPositionTakesItOffTheMaps) {
    Manager.DeleteAt(8, 8);
    // A start position cannot be removed like an event; its map and cell are set to 0 instead.
    EXPECT_EQ(startOf(Tree, 2), (Start{0, 0, 0}));
    Manager.DeleteAt(1, 1);
    EXPECT_EQ(startOf(Tree, 0), (Start{0, 0, 0}));
    EXPECT_EQ(Changes.count, 2);
}

TEST_F(EventManagerTest, APastedStartPositionMovesToThisMapAndCell) {
    Manager.CopyAt(1, 1);
    // The second map has ID 2 and shares the tree, so pasting the party's start here moves the one
    // start there is instead of making a second.
    TVekMap other(2);
    other.SetWidth(20);
    other.SetHeight(15);
    Manager.Map = &other;
    Manager.PasteAt(3, 4);
    EXPECT_EQ(startOf(Tree, 0), (Start{2, 3, 4}));
    EXPECT_TRUE(other.Events.Count() == 0) << "no event is made for it";

    // The airship starts on map 2, so its cell counts as occupied now that the manager shows that
    // map.
    Manager.PasteAt(10, 10); // the airship's cell
    EXPECT_EQ(startOf(Tree, 0), (Start{2, 3, 4}));
    EXPECT_EQ(Changes.count, 1);
}

// ---- start positions ----

TEST_F(EventManagerTest, ThePartyStartsOnlyOnAnEmptyCell) {
    // Tries a cell with events, the party's own start and the big ship's start. The party's own
    // cell is refused as well, so setting it again counts no change.
    for (TPoint occupied : {TPoint{4, 5}, TPoint{1, 1}, TPoint{8, 8}}) {
        Manager.SetPartyStartAt(occupied.X, occupied.Y);
    }
    EXPECT_EQ(startOf(Tree, 0), (Start{1, 1, 1}));
    EXPECT_EQ(Changes.count, 0);
    Manager.SetPartyStartAt(19, 0);
    EXPECT_EQ(startOf(Tree, 0), (Start{1, 19, 0}));
    EXPECT_EQ(Changes.count, 1);
}

TEST_F(EventManagerTest, TheChosenVehicleStartsOnTheCellWhateverStandsThere) {
    // The chooser's answer is the vehicle's kind: 3 places the airship, 1 the small ship, and 0
    // means cancelled.
    std::vector<Integer> answers = {3, 0, 1};
    std::vector<TComponent*> owners;
    BindVehicleChooser([&](TComponent* owner) {
        owners.push_back(owner);
        const Integer answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    TComponent owner(nullptr);
    Manager.Owner = &owner;
    Manager.SetVehicleStartAt(4, 5);
    EXPECT_EQ(startOf(Tree, 3), (Start{1, 4, 5})) << "on an event";
    Manager.SetVehicleStartAt(0, 0);
    EXPECT_EQ(Changes.count, 1) << "cancelled";
    Manager.SetVehicleStartAt(1, 1);
    EXPECT_EQ(startOf(Tree, 1), (Start{1, 1, 1})) << "on the party's start";
    // The small ship now shares cell (1,1) with the party, whose start stays where it was.
    EXPECT_EQ(startOf(Tree, 0), (Start{1, 1, 1}));
    EXPECT_EQ(Changes.count, 2);
    EXPECT_EQ(owners, (std::vector<TComponent*>{&owner, &owner, &owner}));

    BindVehicleChooser(nullptr);
    Manager.SetVehicleStartAt(2, 2);
    EXPECT_EQ(Changes.count, 2) << "no chooser, no change";
}

// ---- the clipboard block as it arrives ----

TEST_F(EventManagerTest, ABlockThatIsNotWholeIsIgnored) {
    TVekEventItem source(3);
    source.Name = "Chest";
    const std::string stream = eventStream(source);
    const std::string whole = blockOf(stream);
    struct Case {
        const char* what;
        std::string block;
    };
    // Each block breaks the rule that the count must lie between 1 and the bytes that follow it.
    // The last one states 65536 with 300 bytes behind it, so a long block alone is not enough.
    // Such blocks are dropped without an exception, unlike a stream that is framed well but does
    // not read.
    const Case cases[] = {
        {"empty", ""},
        {"shorter than its count field", hexBytes("05 00 00")},
        {"count without bytes", hexBytes("01 00 00 00")},
        {"count one past the end", whole.substr(0, whole.size() - 1)},
        {"negative count", hexBytes("FF FF FF FF 00 00")},
        {"huge count", hexBytes("FF FF FF 7F 00")},
        {"count past the end of a long block", hexBytes("00 00 01 00") + std::string(300, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::setClipboardData(cfMapEvent, c.block);
        EXPECT_NO_THROW(Manager.PasteAt(0, 0));
        EXPECT_EQ(eventIDs(Map), (std::vector<Integer>{2, 3, 5}));
        EXPECT_EQ(startOf(Tree, 0), (Start{1, 1, 1}));
    }
    EXPECT_EQ(Changes.count, 0);

    // Bytes after the stream are not part of it.
    platform::setClipboardData(cfMapEvent, whole + hexBytes("FF FF"));
    Manager.PasteAt(0, 0);
    EXPECT_EQ(utf8(event(1)->Name), "Chest");
}

TEST_F(EventManagerTest, AnEventThatDoesNotReadRaisesAndLeavesTheMap) {
    TVekEventItem source(3);
    source.Name = "Chest";
    const std::string stream = eventStream(source);
    // The blocks made from these streams carry a correct count, so they pass the framing check and
    // fail while the event is read. In the last one, the high bit of 80 announces another byte
    // that never comes.
    const std::string cases[] = {
        stream.substr(0, stream.size() - 1), // the record's end marker cut off
        hexBytes("00 01 7F 41"),             // a name longer than the stream
        hexBytes("00 05 85 FF FF FF 0F"),    // a chunk size far beyond the bytes
        hexBytes("80"),                      // the first integer cut off
    };
    for (const std::string& s : cases) {
        SCOPED_TRACE(toHex(s));
        platform::setClipboardData(cfMapEvent, blockOf(s));
        EXPECT_THROW(Manager.PasteAt(0, 0), EReadError);
        // The exception must leave nothing half made: no new ID in the map and no event on the
        // cell.
        EXPECT_EQ(eventIDs(Map), (std::vector<Integer>{2, 3, 5}));
        EXPECT_EQ(foundAt(0, 0), 0);
    }
    EXPECT_EQ(Changes.count, 0);
}

// ---- the event editor ----

/** What the event editor was given, and what its user does. */
struct EditorSession {
    TVekMapTree* tree = nullptr;
    TVekMap* map = nullptr;
    // Stays -1 until an editor is given its context, which lets a test tell that no editor was
    // opened.
    Integer eventID = -1;
    bool applyEnabled = false;
    // A snapshot taken as the window shows, before the scripted user changes the working copy.
    TVekEventItem copyShown{0};
    /** The window Form() answers, and its place when it showed. */
    TCustomForm* form = nullptr;
    TPoint shownAt{-1, -1};
    Integer cursorWhileFilled = 0;
    Integer cursorWhenShown = 0;
    // Plays the user inside ShowModal: it may change the copy, call apply, and return the modal
    // result. In these tests 2 leaves the copy unstored and 1 ends a confirmed edit.
    std::function<int(TVekEventItem& copy, const TNotifyEvent& apply)> user;
};

// Stands in for the editor window. It lives for one EditAt call, so what it sees is written to the
// session, which the fixture keeps for the test to read afterwards.
class ScriptedEditor : public TMapEventEditorWindow {
public:
    explicit ScriptedEditor(EditorSession& Session) : session_(Session) {}
    TCustomForm* Form() override { return session_.form; }
    void SetContext(TVekMapTree* Tree, TVekMap* Map, Integer ID) override {
        // The cursor is sampled here and again in ShowModal, because the hourglass must be up
        // while the window is filled and gone once it shows.
        session_.cursorWhileFilled = BusyCursorRecorder::cursor();
        session_.tree = Tree;
        session_.map = Map;
        session_.eventID = ID;
    }
    TVekEventItem* EventItem() override { return &copy_; }
    void SetApplyEnabled(bool Enabled) override { session_.applyEnabled = Enabled; }
    void SetOnApply(TNotifyEvent Event) override { apply_ = Event; }
    int ShowModal() override {
        session_.cursorWhenShown = BusyCursorRecorder::cursor();
        if (session_.form != nullptr) {
            session_.shownAt = {session_.form->Left(), session_.form->Top()};
        }
        session_.copyShown.Assign(&copy_);
        // X and Y are set by hand, so the snapshot holds the cell whatever Assign takes over.
        session_.copyShown.X = copy_.X;
        session_.copyShown.Y = copy_.Y;
        // The user gets the working copy itself, not the snapshot, so the changes reach the event
        // the manager reads through EventItem.
        return session_.user(copy_, apply_);
    }

private:
    EditorSession& session_;
    TVekEventItem copy_{0};
    TNotifyEvent apply_;
};

class EventEditorTest : public EventManagerTest {
protected:
    EventEditorTest() {
        BindMapEventEditor(
            [this](TComponent*) { return std::make_unique<ScriptedEditor>(session); });
    }
    EditorSession session;
};

TEST_F(EventEditorTest, ANewEventIsNamedAndShowsThePaletteTileButReachesTheMapOnlyWhenStored) {
    session.user = [](TVekEventItem& copy, const TNotifyEvent&) {
        copy.Name = "Cancelled";
        return 2;
    };
    // The third argument is the palette tile. It becomes CharSetIndex 17 on the first page of a
    // new event.
    Manager.EditAt(9, 3, 17);
    EXPECT_EQ(session.eventID, 1);
    EXPECT_EQ(session.tree, &Tree);
    EXPECT_EQ(session.map, &Map);
    EXPECT_TRUE(session.applyEnabled);
    EXPECT_EQ(utf8(session.copyShown.Name), "EV0001");
    EXPECT_EQ(session.copyShown.Pages.GetItem(0)->CharSetIndex, 17);
    EXPECT_EQ(session.copyShown.X, 9);
    EXPECT_EQ(session.copyShown.Y, 3);
    EXPECT_EQ(eventIDs(Map), (std::vector<Integer>{2, 3, 5})) << "cancelled";
    EXPECT_EQ(Changes.count, 0);

    // Apply stores the copy at once, and cancelling afterwards neither takes it back nor stores
    // the later name. The ID is 1 again because the cancelled run before left it free.
    session.user = [](TVekEventItem& copy, const TNotifyEvent& apply) {
        copy.Name = "Applied";
        apply(nullptr);
        copy.Name = "Then cancelled";
        return 2;
    };
    Manager.EditAt(9, 3, 17);
    ASSERT_NE(event(1), nullptr);
    EXPECT_EQ(utf8(event(1)->Name), "Applied");
    EXPECT_EQ(event(1)->X, 9);
    EXPECT_EQ(event(1)->Y, 3);
    EXPECT_EQ(Changes.count, 1);
}

TEST_F(EventEditorTest, AnExistingEventIsEditedAsACopyWithApplyOffUntilChanged) {
    event(2)->Pages.GetItem(0)->Trigger = 4;
    session.user = [](TVekEventItem& copy, const TNotifyEvent& apply) {
        copy.Name = "Captain";
        copy.X = 0; // the window cannot move it
        apply(nullptr);
        return 1;
    };
    Manager.EditAt(4, 5, 17);
    EXPECT_EQ(session.eventID, 2);
    EXPECT_FALSE(session.applyEnabled);
    EXPECT_EQ(utf8(session.copyShown.Name), "Guard");
    EXPECT_EQ(session.copyShown.Pages.GetItem(0)->Trigger, 4);
    EXPECT_EQ(session.copyShown.Pages.GetItem(0)->CharSetIndex, 0) << "not a new event";
    EXPECT_EQ(utf8(event(2)->Name), "Captain");
    // The copy's X was set to 0, yet the stored event keeps its cell.
    EXPECT_EQ(event(2)->X, 4);
    EXPECT_EQ(event(2)->Pages.GetItem(0)->Trigger, 4);
    EXPECT_EQ(eventIDs(Map), (std::vector<Integer>{2, 3, 5}));
}

TEST_F(EventEditorTest, TheEditorIsFilledUnderTheHourglassAndShowsCentredOnTheOwner) {
    Owned<TForm> owner(TForm::Create(nullptr, TCreateNew{}));
    owner->SetBounds(100, 80, 400, 300);
    // Declared after its owner, so it is destroyed first.
    Owned<TForm> window(TForm::Create(owner.get(), TCreateNew{}));
    window->SetBounds(0, 0, 100, 50);
    Manager.Owner = owner.get();
    session.form = window.get();
    session.user = [](TVekEventItem&, const TNotifyEvent&) { return 2; };
    BusyCursorRecorder cursor(5);
    Manager.EditAt(6, 5, 0);
    EXPECT_EQ(session.cursorWhileFilled, BusyCursorRecorder::hourglass);
    EXPECT_EQ(session.cursorWhenShown, 5);
    // Centring gives 100 + (400 - 100) / 2 = 250 across and 80 + (300 - 50) / 2 = 205 down.
    EXPECT_EQ(session.shownAt, (TPoint{250, 205}));
}

TEST_F(EventEditorTest, NoFreeIDOpensNothing) {
    Map.Events.ResetCount(TVekEventManager::MaxEventID);
    // Moves the events off cell (0,0), so that the cell is empty and the missing free ID is what
    // keeps the editor shut.
    for (Integer i = 0; i < Map.Events.Count(); ++i) {
        static_cast<TVekEventItem*>(Map.Events.TCatalog::GetItem(i))->X = 30;
    }
    session.user = [](TVekEventItem&, const TNotifyEvent&) -> int {
        ADD_FAILURE() << "the editor opened";
        return 2;
    };
    Manager.EditAt(0, 0, 0);
    EXPECT_EQ(session.eventID, -1);
}

// ---- the transfer event ----

struct TransferSession {
    TVekEventScriptList* lines = nullptr;
    Integer eventID = -1;
    std::string eventName;
    Integer eventX = -1, eventY = -1;
    bool confirm = true;
    bool changed = false;
    int shown = 0;
};

// Stands in for the transfer dialog. Execute adds its line whether or not it is confirmed, so a
// cancelled run shows that the manager keeps the new event off the map.
class ScriptedTransferDialog : public TTransferCommandDialog {
public:
    explicit ScriptedTransferDialog(TransferSession& Session) : session_(Session) {}
    TCustomForm* Form() override { return nullptr; }
    void SetContext(TVekEventScriptList* Lines, Integer EventID, TVekEventItem* Event, TVekMapTree*,
                    TVekMap*) override {
        session_.lines = Lines;
        session_.eventID = EventID;
        session_.eventName = utf8(Event->Name);
        session_.eventX = Event->X;
        session_.eventY = Event->Y;
    }
    bool Execute() override {
        ++session_.shown;
        auto line = std::make_unique<TVekEventScriptLine>();
        line->Code = 10810;
        line->SetParamCount(4);
        for (Integer i = 0; i < 4; ++i) {
            // Gives the parameters 2, 5, 8 and 11, four different values that would show a swap.
            line->SetParam(i, 2 + 3 * i);
        }
        session_.lines->Add(std::move(line));
        return session_.confirm;
    }
    bool Changed() override { return session_.changed; }

private:
    TransferSession& session_;
};

class TransferEventTest : public EventManagerTest {
protected:
    TransferEventTest() {
        BindTransferDialog(
            [this](TComponent*) { return std::make_unique<ScriptedTransferDialog>(session); });
    }
    TransferSession session;
};

TEST_F(TransferEventTest, ConfirmedItErasesTransfersAndShowsOnHeroTouch) {
    Manager.NewTransferEventAt(7, 2);
    EXPECT_EQ(session.eventID, 1);
    EXPECT_EQ(session.eventName, "EV0001");
    EXPECT_EQ(session.eventX, 7);
    ASSERT_NE(event(1), nullptr);
    TVekEventPageItem* page = event(1)->Pages.GetItem(0);
    std::vector<std::vector<Integer>> lines;
    for (Integer i = 0; i < page->Script.Count(); ++i) {
        const TVekEventScriptLine* line = page->Script.GetLine(i);
        std::vector<Integer> row = {line->Code, line->Indent};
        for (Integer p = 0; p < line->ParamCount(); ++p) {
            row.push_back(line->GetParam(p));
        }
        lines.push_back(row);
    }
    // The dialog adds the 10810 line alone; the finished page must have the 11010 line before it,
    // the 11020 line after it and code 0 at the end.
    EXPECT_EQ(lines, (std::vector<std::vector<Integer>>{
                         {11010, 0, -1}, {10810, 0, 2, 5, 8, 11}, {11020, 0, -1}, {0, 0}}));
    EXPECT_EQ(page->Trigger, 1);
    EXPECT_EQ(utf8(event(1)->Name), "EV0001");
    EXPECT_EQ(event(1)->X, 7);
    EXPECT_EQ(event(1)->Y, 2);
    EXPECT_EQ(Changes.count, 1);
}

TEST_F(TransferEventTest, OnlyOnAnEmptyCell) {
    Manager.NewTransferEventAt(4, 5);
    Manager.NewTransferEventAt(1, 1);
    // Cell (4,5) holds events and (1,1) the party's start, and neither opens the dialog.
    EXPECT_EQ(session.shown, 0);
    EXPECT_EQ(eventIDs(Map), (std::vector<Integer>{2, 3, 5}));
}

// Adds a project folder and a global database, so that a save started by the transfer dialog ends
// in a real file.
class TransferProjectTest : public TransferEventTest {
protected:
    class Host : public TDataBaseProjectHost {
    public:
        String folder;
        String ProjectFolder() override { return folder; }
        String ProgramFolder() override { return folder; }
        bool AskWarning(const String&) override { return false; }
        void ShowError(const String&) override {}
    };

    TransferProjectTest() {
        host.folder = project.path();
        database.SetProjectHost(&host);
        VekSystem->FormatVersion = CurrentFormatVersion;
        DataBase = &database;
    }
    // The global pointer is cleared before the database member it points to is destroyed.
    ~TransferProjectTest() override { DataBase = nullptr; }

    std::string dataBaseFile() const { return project.path() + "Vorn_RT.ldb"; }

    ScopedProjectFolder project;
    // Declared before the database that points to it, so it is destroyed after it.
    Host host;
    TVekDataBase database;
};

TEST_F(TransferProjectTest, ChangedNamesAreSavedEvenWhenTheDialogIsCancelled) {
    session.confirm = false;
    Manager.NewTransferEventAt(7, 2);
    EXPECT_EQ(eventIDs(Map), (std::vector<Integer>{2, 3, 5}));
    EXPECT_FALSE(fileExists(dataBaseFile())) << "no names changed";

    session.changed = true;
    // The first run has shown that no file is written while Changed answers false. Now a third
    // switch gets a name, and the same cancelled dialog must lead to a save.
    VekSwitch->ResetCount(3);
    VekSwitch->TCatalog::GetItem(2)->Name = "Gate";
    Manager.NewTransferEventAt(7, 2);
    EXPECT_EQ(eventIDs(Map), (std::vector<Integer>{2, 3, 5}));
    ASSERT_TRUE(fileExists(dataBaseFile()));
    // Drops the names from memory, so that the three switches and the name Gate can come back from
    // the file alone.
    VekSwitch->ResetCount(1);
    database.LoadProjectDatabase();
    ASSERT_EQ(VekSwitch->Count(), 3);
    EXPECT_EQ(VekSwitch->TCatalog::GetItem(2)->Name, "Gate");
    EXPECT_EQ(Changes.count, 0);
}

// ---- what reaches the project's files ----

TEST_F(EventManagerTest, TheEditsReachTheMapFileAndTheMapTreeFile) {
    ScopedProjectFolder project;
    ScopedWorkFolder work;
    Manager.CopyAt(6, 5);
    Manager.PasteAt(0, 14);
    Manager.DeleteAt(4, 5);
    Manager.SetPartyStartAt(19, 14);
    // The start must be copied before it is deleted, since afterwards the cell is empty. Five of
    // the seven calls are edits; the two copies count nothing.
    Manager.CopyAt(8, 8);
    Manager.DeleteAt(8, 8);
    Manager.PasteAt(2, 3);
    EXPECT_EQ(Changes.count, 5);

    // The map goes to the temp store and its tree item is marked modified before the tree is
    // saved; the map file is read back after these steps.
    Map.SaveToTemp(1);
    Tree.FindItem(1)->Modified = 1;
    Tree.SaveToFile();

    TVekMap saved(1);
    saved.loadFromFileChecked(project.path() + "Map0001.lmu");
    EXPECT_EQ(eventIDs(saved), (std::vector<Integer>{1, 3, 5}));
    const auto* pasted = static_cast<TVekEventItem*>(saved.Events.FindID(1));
    EXPECT_EQ(utf8(pasted->Name), "EV0001");
    EXPECT_EQ(pasted->X, 0);
    EXPECT_EQ(pasted->Y, 14);
    // Event 5 was not edited, so its record must come back byte for byte.
    EXPECT_EQ(savedEvent(*static_cast<TVekEventItem*>(saved.Events.FindID(5))),
              savedEvent(*event(5)));

    TVekMapTree reread;
    reread.LoadFromFile();
    EXPECT_EQ(startOf(reread, 0), (Start{1, 19, 14}));
    EXPECT_EQ(startOf(reread, 2), (Start{1, 2, 3}));
    // The airship was not touched, so its start on map 2 must survive the save unchanged.
    EXPECT_EQ(startOf(reread, 3), (Start{2, 10, 10}));
}

} // namespace
