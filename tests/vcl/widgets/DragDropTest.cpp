/*
 * Simulated presses, moves and releases go to real controls, and handlers that write one line of
 * text per event let a test compare a whole drag, in order, with an expected list. Most drag tests
 * build a fresh pair of lists, start a drag with a press on the left one and carry it over the
 * right one, then check the log, the drag manager's state, the capture and the cursor. The drag
 * manager and the mouse capture are global, so a drag has to be ended before the next case begins.
 * The last test leaves dragging aside and follows a capture handed from one control to another.
 */
#include "TestForms.h"
#include "vcl/widgets/DragManager.h"
#include "vcl/widgets/FormReader.h"
#include "vcl/widgets/ListBox.h"
#include "vcl/widgets/MouseCapture.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/TreeView.h"

#include <QApplication>

#include <functional>
#include <gtest/gtest.h>

// Dragging between controls as the user does it: press, moves, release (or a cancel), with
// what the source and the targets hear, the cursor, and who holds the mouse.

namespace {

// Accepts null because a drag that ends without a target reports one, which the logs spell "nil".
// An object that is no component has no name, so its class name stands in.
std::string nameOf(TObject* object) {
    if (object == nullptr) {
        return "nil";
    }
    auto* component = dynamic_cast<TComponent*>(object);
    return component != nullptr ? component->Name() : object->ClassName();
}

// Any state other than enter or leave reads as "move".
const char* stateName(TDragState state) {
    return state == dsDragEnter ? "enter" : state == dsDragLeave ? "leave" : "move";
}

// Source and target handlers append to the same log, so the order of events between the two
// controls is checked as well as their content.
struct DragLog : TObject {
    void startDrag(TObject* sender, TDragObject*&) { log.push_back("start " + nameOf(sender)); }
    void dragOver(TObject* sender, TObject* source, int x, int y, TDragState state, bool& accept) {
        log.push_back("over " + nameOf(sender) + " " + stateName(state) + " from " +
                      nameOf(source) +
                      (logPositions ? " " + std::to_string(x) + "," + std::to_string(y) : ""));
        // The answer is given on enter, move and leave alike, so changing accepting in the middle
        // of a drag takes effect at the next call, even if that is a leave.
        accept = accepting;
        if (cursorWhileOver != crDefault + 1) {
            // The cast relies on source being the dragged control itself, which holds here because
            // startDrag leaves its drag object parameter untouched.
            static_cast<TControl*>(source)->SetDragCursor(accept ? cursorWhileOver
                                                                 : TCursor{crNoDrop});
        }
    }
    void dragDrop(TObject* sender, TObject* source, int x, int y) {
        log.push_back("drop " + nameOf(sender) + " from " + nameOf(source) + " " +
                      std::to_string(x) + "," + std::to_string(y));
    }
    void endDrag(TObject* sender, TObject* target, int x, int y) {
        log.push_back("end " + nameOf(sender) + " on " + nameOf(target) + " " + std::to_string(x) +
                      "," + std::to_string(y));
    }
    void click(TObject* sender) { log.push_back("click " + nameOf(sender)); }
    EventLog log;
    bool accepting = true;
    bool logPositions = false;
    // A drag cursor the target's handler gives the source while it accepts (crDefault + 1:
    // leave it alone), as the map tree does.
    TCursor cursorWhileOver = crDefault + 1;
};

// Two lists side by side on a form, the left one dragged automatically, the right one taking
// drops.
struct TwoLists {
    TwoLists() : form(TForm::Create(nullptr, TCreateNew{})) {
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 400, 300);
        source = addList("Source", 10);
        target = addList("Target", 200);
        // With dmAutomatic the press itself begins the drag; no test calls a begin method.
        source->SetDragMode(dmAutomatic);
        source->OnStartDrag = MethodOf<&DragLog::startDrag>(&l);
        source->OnEndDrag = MethodOf<&DragLog::endDrag>(&l);
        source->OnClick = MethodOf<&DragLog::click>(&l);
        target->OnDragOver = MethodOf<&DragLog::dragOver>(&l);
        target->OnDragDrop = MethodOf<&DragLog::dragDrop>(&l);
        form->Show();
    }
    // The form is passed as owner as well as parent, so it frees the list and the fixture keeps
    // plain pointers. Three items are added so that onSecond has a row to point at.
    TListBox* addList(const char* name, int left) {
        auto* list = new TListBox(form.get());
        list->SetName(name);
        list->SetBounds(left, 10, 150, 200);
        list->SetParent(form.get());
        for (const char* item : {"alpha", "beta", "gamma"}) {
            list->Items()->Add(item);
        }
        return list;
    }
    // A point of the target in the source's client coordinates (the mouse stays with the
    // source's window while its button is down).
    TPoint overTarget(int x, int y) const {
        return source->ScreenToClient(target->ClientToScreen(Point(x, y)));
    }
    // A point on the source's second item.
    TPoint onSecond() const { return Point(20, source->ItemRect(1).Top + 2); }
    // The single move covers about 200 pixels, far past the drag threshold, so the drag starts and
    // enters the target at once without passing over the source. The button is still down
    // afterwards: the caller has to end the drag.
    void pressAndLeave() {
        input::press(source, onSecond().X, onSecond().Y);
        const TPoint p = overTarget(30, 40);
        input::move(source, p.X, p.Y, true);
    }

    // Declared before the form so that it is destroyed after it: the controls' handlers point into
    // this object for as long as the form lives.
    DragLog l;
    Owned<TForm> form;
    TListBox* source;
    TListBox* target;
};

TEST(DragDrop, AnItemIsDraggedFromOneListToAnother) {
    TwoLists f;
    f.l.logPositions = true;
    const TPoint from = f.onSecond();
    input::press(f.source, from.X, from.Y);
    // The press chooses the item and ends its click before the drag begins.
    EXPECT_EQ(f.source->ItemIndex(), 1);
    EXPECT_EQ(f.l.log, (EventLog{"click Source", "start Source"}));
    EXPECT_TRUE(f.source->Dragging());
    // A drag has two stages: after the press the source is already Dragging, but the manager
    // counts the drag as started only once the mouse has moved far enough.
    EXPECT_FALSE(vcl::DragManager::started());
    EXPECT_NE(GetCapture(), nullptr); // the drag holds the mouse
    // The capturing window belongs to no control, so it is not the source's own handle.
    EXPECT_EQ(FindControl(GetCapture()), nullptr);

    // The larger offset is 4 and the straight distance about 4.5, so this stays below 5 by either
    // measure.
    input::move(f.source, from.X + 2, from.Y + 4, true); // under the threshold of 5 pixels
    EXPECT_FALSE(vcl::DragManager::started());
    input::move(f.source, from.X + 5, from.Y, true); // on the threshold: over the source
    EXPECT_TRUE(vcl::DragManager::started());
    EXPECT_EQ(vcl::DragManager::target(), f.source);
    EXPECT_EQ(vcl::DragManager::cursor(), crNoDrop); // the source takes no drops

    const TPoint in = f.overTarget(30, 40);
    // The first move onto the target logs two lines at the same point, an enter and then a move;
    // the next one logs only a move.
    input::move(f.source, in.X, in.Y, true);
    const TPoint further = f.overTarget(31, 45);
    input::move(f.source, further.X, further.Y, true);
    EXPECT_EQ(vcl::DragManager::cursor(), crDrag);
    input::release(f.source, further.X, further.Y);
    // The release sends the target a leave before the drop, and the source hears the end last. The
    // input was given in the source's coordinates, yet the handlers report the target's: 31,45.
    EXPECT_EQ(f.l.log,
              (EventLog{"click Source", "start Source", "over Target enter from Source 30,40",
                        "over Target move from Source 30,40", "over Target move from Source 31,45",
                        "over Target leave from Source 31,45", "drop Target from Source 31,45",
                        "end Source on Target 31,45"}));
    EXPECT_FALSE(f.source->Dragging());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(vcl::DragManager::cursor(), crDefault);
    // Qt returns null only when no override cursor is left, so the one shown during the drag must
    // have been taken back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Whatever stops the drag, the same two events must follow: a leave for the target, then an end
// with a nil target for the source.
TEST(DragDrop, CancellingEndsWithANilTargetAndNoDrop) {
    struct Case {
        const char* how;
        std::function<void(TwoLists&)> cancel;
    };
    const Case cases[] = {
        {"Escape", [](TwoLists& f) { input::key(f.source, Qt::Key_Escape); }},
        {"right button",
         [](TwoLists& f) {
             const TPoint p = f.overTarget(30, 40);
             input::press(f.source, p.X, p.Y, input::Button::Right);
         }},
        {"EndDrag", [](TwoLists& f) { f.source->EndDrag(false); }},
        {"ReleaseCapture", [](TwoLists&) { ReleaseCapture(); }},
        {"refused drop",
         [](TwoLists& f) {
             // The moves so far were accepted, and only a leave is expected before the end, so the
             // answer to that leave is what has to refuse the drop.
             f.l.accepting = false;
             const TPoint p = f.overTarget(30, 40);
             input::release(f.source, p.X, p.Y);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TwoLists f;
        f.pressAndLeave();
        // Drops the click, start, enter and move lines, leaving only what the cancel causes.
        f.l.log.clear();
        c.cancel(f);
        // An ASSERT, since the next lines index both entries.
        ASSERT_EQ(f.l.log.size(), 2u);
        EXPECT_EQ(f.l.log[0], "over Target leave from Source");
        // "end Source on nil" is 17 characters long; the coordinates after it are left out of the
        // comparison.
        EXPECT_EQ(f.l.log[1].substr(0, 17), "end Source on nil");
        EXPECT_FALSE(vcl::DragManager::active());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The release that follows a cancel is an ordinary one.
        input::release(f.source, 20, 20);
        // Still two entries: the late release adds no click, drop or second end.
        EXPECT_EQ(f.l.log.size(), 2u);
    }
}

// Works out the expected text from the control's actual place on the screen, so no test has to
// hard-code it.
std::string screenPos(TControl* control, int x, int y) {
    const TPoint p = control->ClientToScreen(Point(x, y));
    return std::to_string(p.X) + "," + std::to_string(p.Y);
}

TEST(DragDrop, AClickWithoutMovingStartsAndEndsADragThatNeverLeft) {
    // Without a target the end reports the screen position.
    TwoLists f;
    input::click(f.source, 20, 5);
    // There is no "over" line because the mouse never reached the threshold, yet the end is still
    // reported.
    EXPECT_EQ(f.l.log, (EventLog{"click Source", "start Source",
                                 "end Source on nil " + screenPos(f.source, 20, 5)}));
    EXPECT_EQ(f.source->ItemIndex(), 0);
}

TEST(DragDrop, TheCursorShowsWhatTheTargetAndTheSourceSay) {
    // sourceCursor is set before the drag, setWhileOver by the handler during it, with crDefault +
    // 1 meaning not at all. In the last row the source starts with crNone and the handler changes
    // it to crDefault, so the manager must read the cursor after calling the handler.
    struct Case {
        const char* what;
        bool accepting;
        TCursor sourceCursor;
        TCursor setWhileOver;
        TCursor shown;
    };
    const Case cases[] = {
        {"accepted", true, crDrag, crDefault + 1, crDrag},
        {"refused", false, crDrag, crDefault + 1, crNoDrop},
        {"accepted with the source's own cursor", true, crHandPoint, crDefault + 1, crHandPoint},
        {"hidden while accepted", true, crNone, crDefault + 1, crNone},
        // The map tree's way: its handler sets the drag cursor and always accepts.
        {"the handler's arrow", true, crNone, crDefault, crDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoLists f;
        f.l.accepting = c.accepting;
        f.l.cursorWhileOver = c.setWhileOver;
        f.source->SetDragCursor(c.sourceCursor);
        f.pressAndLeave();
        EXPECT_EQ(vcl::DragManager::cursor(), c.shown);
        // Ends the drag while its source still exists and leaves the manager idle for the next
        // case.
        f.source->EndDrag(false);
    }
}

// A cursor can be written as a number or by name: -1 reads as crNone. The list gives no DragMode
// and so keeps dmManual.
TEST(DragDrop, AFormResourceGivesTheDragModeAndCursor) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    ReadComponentResource(form.get(),
                          parseFormText("object Form1: TForm\n"
                                        "  object TreeView1: TTreeView\n"
                                        "    DragCursor = -1\n"
                                        "    DragMode = dmAutomatic\n"
                                        "  end\n"
                                        "  object ListBox1: TListBox\n"
                                        "    DragCursor = crNoDrop\n"
                                        "  end\n"
                                        "end\n",
                                        "drag.form"),
                          "drag.form");
    auto* tree = static_cast<TControl*>(form->FindComponent("TreeView1"));
    EXPECT_EQ(tree->DragCursor(), crNone);
    EXPECT_EQ(tree->DragMode(), dmAutomatic);
    auto* list = static_cast<TControl*>(form->FindComponent("ListBox1"));
    EXPECT_EQ(list->DragCursor(), crNoDrop);
    EXPECT_EQ(list->DragMode(), dmManual);
}

TEST(DragDrop, AnAutomaticPlainControlDragsInsteadOfTakingThePress) {
    TwoLists f;
    // Holds the probe's own mouse events, apart from the drag events in f.l. With no OnStartDrag
    // connected, the drag leaves only its end there.
    EventLog log;
    auto* probe = new TProbeControl(f.form.get());
    probe->SetName("Probe");
    probe->SetBounds(10, 220, 60, 30);
    probe->SetParent(f.form.get());
    probe->log = &log;
    probe->SetDragMode(dmAutomatic);
    probe->OnEndDrag = MethodOf<&DragLog::endDrag>(&f.l);
    input::click(probe, 5, 5);
    EXPECT_TRUE(log.empty()); // no press, no click
    EXPECT_EQ(f.l.log, (EventLog{"end Probe on nil " + screenPos(probe, 5, 5)}));
    // The same click in manual mode shows that the drag mode alone kept the mouse events away.
    probe->SetDragMode(dmManual);
    input::click(probe, 5, 5);
    EXPECT_EQ(log, (EventLog{"Probe down left 5,5", "Probe click", "Probe up left"}));
}

TEST(DragDrop, FindDragTargetAnswersTheControlUnderAScreenPoint) {
    TwoLists f;
    auto* graphic = new TPaintBox(f.form.get());
    graphic->SetName("Graphic");
    graphic->SetBounds(10, 230, 40, 40);
    graphic->SetParent(f.form.get());
    auto* disabled = new TPaintBox(f.form.get());
    disabled->SetName("Disabled");
    disabled->SetBounds(60, 230, 40, 40);
    disabled->SetParent(f.form.get());
    disabled->SetEnabled(false);
    f.target->SetEnabled(false);
    // The cases are written in the form's client coordinates. For example, (65, 235) lies in the
    // disabled box, which spans 60 to 100 across and 230 to 270 down, and x = 500 is past the
    // form's width of 400.
    const auto at = [&](int x, int y) { return f.form->ClientToScreen(Point(x, y)); };
    struct Case {
        TPoint pos;
        bool allowDisabled;
        TControl* expected;
    };
    const Case cases[] = {
        {at(20, 20), false, f.source},
        {at(220, 20), false, f.target}, // a disabled window still is one
        {at(15, 235), false, graphic},
        {at(65, 235), false, f.form.get()}, // a disabled windowless control only when allowed
        {at(65, 235), true, disabled},
        {at(390, 290), false, f.form.get()},
        {at(500, 20), false, nullptr}, // outside every window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c.expected));
        EXPECT_EQ(FindDragTarget(c.pos, c.allowDisabled), c.expected);
    }
    // Paint boxes have no window of their own, so a search for windowed controls finds the form
    // beneath.
    EXPECT_EQ(FindVCLWindow(at(65, 235)), f.form.get());
}

// Capture given to a twin of the pressed control, as the map views take the mouse for their
// drags.
struct CaptureLog : TObject {
    void boxDown(TObject*, TMouseButton, TShiftState, int x, int y) {
        log.push_back("box down " + std::to_string(x) + "," + std::to_string(y));
        // From here on mouse events go to the twin, though the press landed on the box. The dummy
        // field must be set before the first press.
        SetCaptureControl(dummy);
    }
    void dummyDown(TObject*, TMouseButton button, TShiftState, int, int) {
        log.push_back(button == mbRight ? "dummy down right" : "dummy down");
    }
    void dummyMove(TObject*, TShiftState, int x, int y) {
        log.push_back("dummy move " + std::to_string(x) + "," + std::to_string(y));
    }
    void dummyUp(TObject*, TMouseButton, TShiftState, int x, int y) {
        log.push_back("dummy up " + std::to_string(x) + "," + std::to_string(y));
        // Gives the mouse back, so that the next press is hit-tested again and reaches the box.
        ReleaseCapture();
    }
    TControl* dummy = nullptr;
    EventLog log;
};

TEST(MouseCapture, ATwinOfThePressedControlTakesTheMouseUntilItLetsGo) {
    CaptureLog c;
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 300, 200);
    // A windowed parent between the form and the paint boxes, which makes it possible to tell
    // whose window takes the capture.
    auto* panel = new TProbeControl(form.get());
    panel->SetBounds(10, 10, 200, 150);
    panel->SetParent(form.get());
    auto* box = new TPaintBox(form.get());
    box->SetBounds(0, 0, 200, 150);
    box->SetParent(panel);
    box->SetControlStyle({csClickEvents, csDoubleClicks}); // takes no capture by itself
    box->OnMouseDown = MethodOf<&CaptureLog::boxDown>(&c);
    auto* dummy = new TPaintBox(form.get());
    // With no area it can't be hit by the mouse, so whatever it logs came through the capture.
    dummy->SetBounds(0, 0, 0, 0); // the zero-size twin: its coordinates are the panel's
    dummy->SetParent(panel);
    dummy->OnMouseDown = MethodOf<&CaptureLog::dummyDown>(&c);
    dummy->OnMouseMove = MethodOf<&CaptureLog::dummyMove>(&c);
    dummy->OnMouseUp = MethodOf<&CaptureLog::dummyUp>(&c);
    c.dummy = dummy;
    form->Show();
    EXPECT_EQ(GetCapture(), nullptr);

    // Input goes to the panel because the paint boxes have no window; the panel passes it on to
    // the box under the point.
    input::press(panel, 20, 30);
    EXPECT_EQ(GetCaptureControl(), dummy);
    EXPECT_TRUE(dummy->MouseCapture());
    // The window that holds the capture is the twin's parent, which is not the form's.
    EXPECT_EQ(GetCapture(), panel->Handle());
    EXPECT_NE(GetCapture(), form->Handle());
    input::move(panel, 40, 35, true);
    input::press(panel, 40, 35, input::Button::Right); // a second button reaches the twin too
    input::release(panel, 41, 36);
    EXPECT_EQ(GetCaptureControl(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    input::press(panel, 50, 50);
    EXPECT_EQ(c.log, (EventLog{"box down 20,30", "dummy move 40,35", "dummy down right",
                               "dummy up 41,36", "box down 50,50"}));
    // The last press gave the twin the capture again and no release follows, so it is dropped
    // directly; MouseCapture has to reflect that too.
    ReleaseCapture();
    EXPECT_FALSE(dummy->MouseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
}

} // namespace
