/*
 * Drives controls with synthetic mouse, key and message input and compares what they report, in
 * order, with an expected event log. ProbeForm is the common setup: it makes a borderless form in
 * code and hands each probe a pointer to one log, so events of several controls land in a single
 * sequence. Input tests place their controls, call Show and then send input, while the alignment
 * test works on a form that is not shown. State that outlives a test, such as
 * Application->OnException and the handler log, is cleared by the test that uses it.
 */
#include "TestForms.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/ListBox.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/VirtualKeys.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A form made in code with probes placed on it.
struct ProbeForm {
    // Without a border the client area equals the bounds, so 300x200 is also the space the probes
    // are placed in and form coordinates need no frame offset.
    ProbeForm() : form(TForm::Create(nullptr, TCreateNew{})) {
        form->SetBounds(0, 0, 300, 200);
        form->SetBorderStyle(bsNone);
    }
    TProbeControl* addProbe(const char* name, int x, int y, int w = 60, int h = 30,
                            TWinControl* parent = nullptr) {
        // The form owns the probe even when another control is its parent, so tests keep plain
        // pointers and do not delete them.
        auto* probe = new TProbeControl(form.get());
        probe->SetName(name);
        probe->SetBounds(x, y, w, h);
        probe->SetParent(parent ? parent : form.get());
        // The probe points into this struct, so a ProbeForm must stay where it was made while its
        // probes can still log.
        probe->log = &log;
        return probe;
    }
    TProbeGraphic* addGraphic(const char* name, int x, int y, TWinControl* parent = nullptr) {
        auto* probe = new TProbeGraphic(form.get());
        probe->SetName(name);
        probe->SetBounds(x, y, 30, 30);
        probe->SetParent(parent ? parent : form.get());
        probe->log = &log;
        return probe;
    }
    Owned<TForm> form;
    EventLog log;
};

// The click is reported before the release of the same press. The second press arrives as a double
// click plus a press marked double, and its release brings no second click, so the log has six
// entries with "Probe click" just once.
TEST(Controls, ADoubleClickDeliversPressClickReleaseDoubleClickAndASecondPress) {
    ProbeForm f;
    TProbeControl* probe = f.addProbe("Probe", 10, 10);
    f.form->Show();
    input::doubleClick(probe, 5, 6);
    EXPECT_EQ(f.log, (EventLog{"Probe down left 5,6", "Probe click", "Probe up left",
                               "Probe dblclick", "Probe down left double 5,6", "Probe up left"}));
}

TEST(Controls, AControlWithoutDoubleClicksGetsTwoPlainClicks) {
    ProbeForm f;
    TProbeControl* probe = f.addProbe("Probe", 10, 10);
    // Taking csDoubleClicks out of the style turns the second press into an ordinary one: it loses
    // the "double" mark and its release clicks again.
    probe->SetControlStyle(probe->ControlStyle() - TControlStyle{csDoubleClicks});
    f.form->Show();
    input::doubleClick(probe, 5, 6);
    EXPECT_EQ(f.log, (EventLog{"Probe down left 5,6", "Probe click", "Probe up left",
                               "Probe down left 5,6", "Probe click", "Probe up left"}));
}

TEST(Controls, AWindowlessControlGetsTheMouseThroughItsParentAndKeepsTheCapture) {
    ProbeForm f;
    TProbeGraphic* graphic = f.addGraphic("Graphic", 50, 40);
    f.form->Show();
    // The form's window receives the press and hands it on in the graphic's own coordinates: 55,45
    // less the origin 50,40 gives 5,5.
    input::press(f.form.get(), 55, 45);
    EXPECT_EQ(GetCaptureControl(), graphic);
    // Moves and the release go to the capture control even outside it; no click there.
    input::move(f.form.get(), 150, 150, true);
    input::release(f.form.get(), 150, 150);
    EXPECT_EQ(GetCaptureControl(), nullptr);
    EXPECT_EQ(f.log, (EventLog{"Graphic down left 5,5", "Graphic up left"}));
    f.log.clear();
    // With the release inside the control the click comes as well. 60,50 less 50,40 gives 10,10,
    // which also shows that the earlier capture left nothing behind.
    input::click(f.form.get(), 60, 50);
    EXPECT_EQ(f.log, (EventLog{"Graphic down left 10,10", "Graphic click", "Graphic up left"}));
    // A hidden or zero-sized one is passed over.
    f.log.clear();
    // The click goes exactly to the corner 50,40, so just the empty size can keep the graphic from
    // being hit.
    graphic->SetBounds(50, 40, 0, 0);
    input::click(f.form.get(), 50, 40);
    EXPECT_TRUE(f.log.empty());
}

TEST(Controls, AContextMenuRequestOverAWindowlessControlReachesTheParentOnce) {
    ProbeForm f;
    f.addGraphic("Graphic", 50, 40);
    // Static, because a member function of a local struct cannot use an automatic variable of the
    // function around it.
    static int parentRequests = 0;
    struct Counter : TObject {
        void popup(TObject*, TPoint, bool&) { ++parentRequests; }
    } counter;
    f.form->OnContextPopup = MethodOf<&Counter::popup>(&counter);
    f.form->Show();
    // The point lies on the graphic, whose own request has no handler here. A count of 2 would
    // mean that the form was asked once for the child and once more for itself.
    input::click(f.form.get(), 55, 45, input::Button::Right);
    EXPECT_EQ(parentRequests, 1);
}

TEST(Controls, TheCaptureCanBeGivenToAnotherControl) {
    ProbeForm f;
    TProbeControl* pressed = f.addProbe("Pressed", 10, 10);
    TProbeGraphic* dummy = f.addGraphic("Dummy", 0, 0);
    dummy->SetBounds(0, 0, 0, 0);
    pressed->OnMouseDown = TMouseEvent();
    f.form->Show();
    input::press(pressed, 5, 5);
    // A zero-sized control can never be hit by the mouse, yet it can hold the capture. The press
    // has already reached the other probe, so the capture changes hands while the button is down.
    dummy->SetMouseCapture(true);
    EXPECT_EQ(GetCaptureControl(), dummy);
    // The form's window holds the capture for its windowless child: moves of the pressed
    // window arrive there in the form's coordinates.
    input::move(pressed, 7, 8, true);
    input::release(pressed, 7, 8);
    // The release is logged by the new holder. The pressed probe sees neither a release nor, as a
    // result, a click.
    EXPECT_EQ(f.log, (EventLog{"Pressed down left 5,5", "Dummy up left"}));
}

// Message handlers of the class record come before the default handling.
struct HandlerLog {
    // The handlers below are plain functions without a context of their own, so they share this
    // log through a function-local static. It lives for the whole run, hence the clear before each
    // measured part.
    static EventLog& entries() {
        static EventLog log;
        return log;
    }
};

void swallowLeftButton(TObject*, void* message) {
    // Nothing is dispatched from here, so the message ends with this entry and the probe's own
    // "down" is never logged.
    HandlerLog::entries().push_back("handler swallows " +
                                    std::to_string(static_cast<TMessage*>(message)->Msg));
}

void passLeftButton(TObject* self, void* message) {
    HandlerLog::entries().push_back("handler passes on");
    // The search resumes at the parent class record, beyond the record that holds this handler.
    // Starting again from the object's own class would find the same handler and recurse.
    self->dispatchFrom(TProbeControl::classRecord(), message);
}

TEST(Controls, HandlersAddedToTheClassRecordComeBeforeTheDefaultHandling) {
    // The two records are made at run time and have no C++ type of their own. Objects created
    // through them are therefore handled as TProbeControl, the class they descend from.
    const TClass swallowing =
        TClassRecord::createClass("TProbeSwallowing", TProbeControl::classRecord(), 0, "X");
    swallowing->addMessageHandler(WM_LBUTTONDOWN, &swallowLeftButton);
    const TClass passing =
        TClassRecord::createClass("TProbePassing", TProbeControl::classRecord(), 0, "X");
    passing->addMessageHandler(WM_LBUTTONDOWN, &passLeftButton);

    ProbeForm f;
    auto* a = static_cast<TProbeControl*>(swallowing->Create(f.form.get()));
    a->SetName("A");
    a->SetBounds(0, 0, 50, 50);
    a->SetParent(f.form.get());
    a->log = &f.log;
    auto* b = static_cast<TProbeControl*>(passing->Create(f.form.get()));
    b->SetName("B");
    b->SetBounds(100, 0, 50, 50);
    b->SetParent(f.form.get());
    b->log = &f.log;
    f.form->Show();
    HandlerLog::entries().clear();

    input::press(a, 1, 2);
    input::press(b, 3, 4);
    EXPECT_EQ(HandlerLog::entries(), (EventLog{"handler swallows " + std::to_string(WM_LBUTTONDOWN),
                                               "handler passes on"}));
    // A is missing here because its handler kept the message. B's entry comes from the inherited
    // handling that its handler called.
    EXPECT_EQ(f.log, (EventLog{"B down left 3,4"}));

    // Perform and posted messages take the same way.
    HandlerLog::entries().clear();
    f.log.clear();
    // Perform runs the handler before it returns, while PostMessage queues the message until
    // processEvents. That is why the count is 1 after both calls and 2 after the events have run.
    // MAKELPARAM(9, 8) packs x and y, read back as "9,8".
    a->Perform(WM_LBUTTONDOWN, 0, MAKELPARAM(1, 1));
    PostMessage(b->Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(9, 8));
    EXPECT_EQ(HandlerLog::entries().size(), 1u);
    processEvents();
    EXPECT_EQ(HandlerLog::entries().size(), 2u);
    EXPECT_EQ(f.log, (EventLog{"B down left 9,8"}));
}

TEST(Controls, AnExceptionLeavingAHandlerReachesTheApplicationsHandler) {
    ProbeForm f;
    TProbeControl* probe = f.addProbe("Probe", 0, 0);
    struct Thrower : TObject {
        // The exception carries its message in the ANSI code page. The box is compared with a
        // plain literal and the catcher with an _ansi one, so the box text must have been
        // converted on its way.
        void click(TObject*) { throw EConvertError("记忆体不足"_ansi); }
    } thrower;
    probe->OnClick = MethodOf<&Thrower::click>(&thrower);
    f.form->Show();

    // Without OnException: an error box with the title, the message and a full stop.
    {
        // The scripted boxes answer in place of a user, one answer for the one box expected. The
        // inner scope ends the script before the next part, which expects no box.
        platform::ScriptedMessageBoxes boxes{platform::IDOK};
        input::click(probe, 1, 1);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, "记忆体不足.");
        EXPECT_EQ(boxes.shown()[0].icon, platform::MessageBoxIcon::Error);
    }
    // With it: the handler hears it instead, with the sender.
    struct Catcher : TObject {
        void onException(TObject* Sender, Exception* E) {
            seen = E->Message();
            sender = Sender;
        }
        String seen;
        TObject* sender = nullptr;
    } catcher;
    Application->OnException = MethodOf<&Catcher::onException>(&catcher);
    input::click(probe, 1, 1);
    // Application outlives the local catcher, so the handler has to be taken off before the
    // catcher goes out of scope.
    Application->OnException = nullptr;
    EXPECT_EQ(catcher.seen, "记忆体不足"_ansi);
    EXPECT_EQ(catcher.sender, probe);
    // EAbort stays silent.
    struct Aborter : TObject {
        void click(TObject*) { Abort(); }
    } aborter;
    probe->OnClick = MethodOf<&Aborter::click>(&aborter);
    // No answers are given, since Abort raises the silent exception and no box may come up.
    platform::ScriptedMessageBoxes none;
    input::click(probe, 1, 1);
    EXPECT_TRUE(none.shown().empty());
}

TEST(Controls, AlignmentFillsTheParentInAFixedOrder) {
    ProbeForm f;
    f.form->SetClientWidth(300);
    f.form->SetClientHeight(200);
    TProbeControl* top = f.addProbe("Top", 0, 0, 10, 30);
    TProbeControl* bottom = f.addProbe("Bottom", 0, 0, 10, 25);
    TProbeControl* left = f.addProbe("Left", 0, 0, 40, 10);
    TProbeControl* client = f.addProbe("Client", 0, 0, 10, 10);
    TProbeControl* anchored = f.addProbe("Anchored", 200, 150, 20, 10);
    // The alignments are set in the reverse of the order in which they take space. Top and bottom
    // get the full width first, left gets the height between them (30 to 200 - 25 = 175), and the
    // client control gets what remains from x = 40.
    client->SetAlign(alClient);
    left->SetAlign(alLeft);
    bottom->SetAlign(alBottom);
    top->SetAlign(alTop);
    anchored->SetAnchors({akRight, akBottom});
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 300, 30));
    EXPECT_EQ(bottom->BoundsRect(), Rect(0, 175, 300, 200));
    EXPECT_EQ(left->BoundsRect(), Rect(0, 30, 40, 175));
    EXPECT_EQ(client->BoundsRect(), Rect(40, 30, 300, 175));

    // Growing the client area by 100 and 50 moves the control anchored right and bottom by the
    // same amounts, from 200,150 to 300,200, and leaves its size alone. The client-aligned control
    // grows instead, down to 250 - 25 = 225.
    f.form->SetClientWidth(400);
    f.form->SetClientHeight(250);
    EXPECT_EQ(client->BoundsRect(), Rect(40, 30, 400, 225));
    EXPECT_EQ(anchored->BoundsRect(), Rect(300, 200, 320, 210));
    // Two controls aligned to the top keep their order by position.
    TProbeControl* second = f.addProbe("Second", 0, 100, 10, 20);
    // It stood at y = 100, below the first top control, so it is stacked under that one: from 30
    // to 30 + 20 = 50, over the full width of 400.
    second->SetAlign(alTop);
    EXPECT_EQ(second->BoundsRect(), Rect(0, 30, 400, 50));
}

TEST(Controls, WindowlessControlsPaintIntoTheirParentsPixels) {
    ProbeForm f;
    f.form->SetColor(clWhite);
    TProbeGraphic* graphic = f.addGraphic("Graphic", 20, 10);
    f.form->Show();
    f.form->Repaint();
    EXPECT_GE(graphic->paints, 1);
    TControlCanvas canvas(f.form.get());
    // The graphic covers 20,10 up to but not including 50,40, so 25,15 lies inside it and 5,5 on
    // bare form.
    EXPECT_EQ(canvas.Pixels(25, 15), clRed);
    EXPECT_EQ(canvas.Pixels(5, 5), clWhite);
    EXPECT_EQ(canvas.Pixels(50, 40), clWhite); // right and bottom edges are outside

    // Invalidating leaves the area pending until it is painted.
    const int before = graphic->paints;
    graphic->Invalidate();
    TRect pending;
    // The pending area is reported in the form's coordinates, because the form's window does the
    // painting for the graphic. Update paints at once, without waiting for the event loop, and so
    // empties it.
    ASSERT_TRUE(f.form->pendingUpdate(pending));
    EXPECT_EQ(pending, Rect(20, 10, 50, 40));
    f.form->Update();
    EXPECT_FALSE(f.form->pendingUpdate(pending));
    EXPECT_EQ(graphic->paints, before + 1);
}

TEST(Controls, ACanvasDrawsItsFirstShapeWhereTheControlIsNow) {
    ProbeForm f;
    f.form->SetColor(clWhite);
    auto* list = new TListBox(f.form.get());
    list->SetParent(f.form.get());
    list->SetBounds(10, 10, 100, 60); // inside a two-pixel edge
    TProbeGraphic* graphic = f.addGraphic("Graphic", 150, 10);
    f.form->Show();
    f.form->Repaint();

    // A fresh canvas of a bordered window: its first fill covers the whole client area.
    TControlCanvas listCanvas(list);
    listCanvas.Brush()->SetColor(clBlue);
    listCanvas.FillRect(list->ClientRect());
    // The far corner is checked because a first fill drawn from the wrong origin, or clipped too
    // early, would miss it. The edge takes two pixels on each side, which leaves a client area of
    // 96x56 and a last pixel at 95,55.
    EXPECT_EQ(listCanvas.Pixels(list->ClientWidth() - 1, list->ClientHeight() - 1), clBlue);
    EXPECT_EQ(listCanvas.Pixels(0, 0), clBlue);

    // A windowless control that moved draws at its new place from the first shape on.
    TControlCanvas graphicCanvas(graphic);
    graphicCanvas.Brush()->SetColor(clLime);
    graphicCanvas.FillRect(Rect(0, 0, 1, 1));
    // The same canvas is used before and after the move. Its 0,0 must mean 150,10 for the first
    // pixel and 200,10 for the second, and nothing is repainted in between, so both can be read
    // back.
    graphic->SetLeft(200);
    graphicCanvas.FillRect(Rect(0, 0, 1, 1));
    TControlCanvas formCanvas(f.form.get());
    EXPECT_EQ(formCanvas.Pixels(150, 10), clLime);
    EXPECT_EQ(formCanvas.Pixels(200, 10), clLime);
}

TEST(Controls, AWindowTheToolkitDrawsShowsItsWindowlessChildrenOverIt) {
    ProbeForm f;
    auto* edit = new TEdit(f.form.get());
    edit->SetParent(f.form.get());
    edit->SetBounds(10, 10, 120, 40);
    TProbeGraphic* graphic = f.addGraphic("Graphic", 80, 2, edit);
    f.form->Show();
    const QImage image = f.form->widget()->grab().toImage();
    // The 2 added to both coordinates steps over the edit's edge into its client area. There 85,5
    // falls inside the graphic, which starts at 80,2, while 40,30 lies to the left of it.
    const QPoint inGraphic = edit->widget()->mapTo(f.form->widget(), QPoint(2 + 85, 2 + 5));
    const QPoint inEdit = edit->widget()->mapTo(f.form->widget(), QPoint(2 + 40, 2 + 30));
    EXPECT_EQ(image.pixelColor(inGraphic), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(inEdit), QColor(Qt::white)); // the edit's own face
    EXPECT_GE(graphic->paints, 1);
}

TEST(Controls, KeysGoThroughShortcutsChildKeysPreviewAndKeyDown) {
    ProbeForm f;
    TProbeControl* probe = f.addProbe("Probe", 0, 0);
    struct Listener : TObject {
        void formKey(TObject*, Word& Key, TShiftState) {
            log.push_back("form " + std::to_string(Key));
            if (Key == 'B') {
                // Zeroing the key tells the caller that the form has used it, so the control's
                // OnKeyDown is skipped.
                Key = 0;
            }
        }
        void probeKey(TObject*, Word& Key, TShiftState) {
            log.push_back("probe " + std::to_string(Key));
        }
        void probePress(TObject*, char& Key) { log.push_back(std::string("press ") + Key); }
        EventLog log;
    } listener;
    f.form->OnKeyDown = MethodOf<&Listener::formKey>(&listener);
    probe->OnKeyDown = MethodOf<&Listener::probeKey>(&listener);
    probe->OnKeyPress = MethodOf<&Listener::probePress>(&listener);
    f.form->Show();

    input::key(probe, Qt::Key_A, "a");
    f.form->SetKeyPreview(true);
    input::key(probe, Qt::Key_A, "a");
    // The character is delivered apart from the key code, so "press b" still arrives although the
    // key-down was taken.
    input::key(probe, Qt::Key_B, "b"); // the form takes it: no OnKeyDown of the control
    EXPECT_EQ(listener.log, (EventLog{"probe 65", "press a", "form 65", "probe 65", "press a",
                                      "form 66", "press b"}));
}

} // namespace
