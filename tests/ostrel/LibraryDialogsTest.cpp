// The library's dialogs 1000, 1100 and 1300 as the user meets them: the editor's forms driven
// by the library's procedures, answered by clicks and keys. Pictures of them are kept in
// test-artefacts/ of the build folder.

#include "hookbridge/LibraryDialogs.h"

#include "OstrelTestSupport.h"
#include "RawResources_ostrel_tests.h"
#include "ScratchFolder.h"
#include "WidgetInput.h"
#include "ostrel/ChangelogDialogs.h"
#include "ostrel/EditorSettings.h"
#include "ostrel/ExpertSettings.h"
#include "ostrel/ModuleState.h"
#include "ostrel/common/RegistryKey.h"
#include "ostrel/common/WindowRoutines.h"
#include "vcl/core/AnsiText.h"
#include "vcl/graphics/Picture.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/CheckBox.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/Screenshot.h"
#include "vcl/widgets/SystemMetrics.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>

using namespace ostrel;

namespace {

// Walks the forms known to Screen and passes over hidden ones and other classes. The tests also
// rely on the nullptr, as proof that no dialog is left on the screen.
TFormLibraryDialog* shownDialog() {
    for (int i = 0; i < Screen->CustomFormCount(); ++i) {
        if (auto* form = dynamic_cast<TFormLibraryDialog*>(Screen->CustomForms(i));
            form != nullptr && form->Showing()) {
            return form;
        }
    }
    return nullptr;
}

// Controls are addressed by component name, so renaming one on the form breaks these tests at run
// time and not when compiling.
template <class T>
T* item(TFormLibraryDialog* Form, const char* Name) {
    return as<T>(Form->FindComponent(Name));
}

/** Runs User once the dialog shows, with the dialog. */
void whenShown(std::function<void(TFormLibraryDialog*)> User) {
    // The timer fires once an event loop runs, and that is the loop of the modal dialog. So this
    // must be called before the dialog is opened, and User must send the input that closes it, or
    // the call that opened it does not return.
    QTimer::singleShot(0, [User] {
        processEvents();
        TFormLibraryDialog* form = shownDialog();
        // A failed ASSERT leaves this lambda but not the test, and keeps User from getting a null
        // form.
        ASSERT_NE(form, nullptr) << "no dialog shows";
        User(form);
    });
}

void keepPicture(TFormLibraryDialog* Form, const char* Name) {
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../test-artefacts");
    // Creates the folder with its parents, and an existing one is no error.
    QDir().mkpath(folder);
    SaveWindowImage(Form, ansiFromUtf8(folder.toStdString() + "/" + Name));
}

std::string windowText(TWinControl* Control) {
    return GetWindowTextString(reinterpret_cast<WindowHandle>(Control->Handle()));
}

class LibraryDialogs : public ::testing::Test {
protected:
    // The font is made last because it comes from Host(), which useTestHost has to put in place
    // first.
    void SetUp() override {
        useScratchFolders(scratch);
        useTestHost();
        State().DialogFont = Host().CreateFont("VornoldG", -9, 400);
    }
    testing_support::ScratchFolder scratch;
};

TEST_F(LibraryDialogs, WhatsNewShowsTheEditorsNotesOfTheUpdate) {
    std::string header;
    std::string notes;
    // The texts are copied out while the dialog is open, since its controls cannot be asked once
    // it has closed. Capturing locals by reference works because the call below returns after the
    // dialog has ended.
    whenShown([&](TFormLibraryDialog* form) {
        header = windowText(item<TWinControl>(form, "StaticText1001"));
        notes = windowText(item<TWinControl>(form, "Memo1002"));
        EXPECT_EQ(form->ActiveControl(), item<TWinControl>(form, "Button1"));
        keepPicture(form, "ostrel-whats-new.png");
        input::key(item<TWinControl>(form, "Button1"), Qt::Key_Return, "\r");
    });
    // The old version is left out and the new one included: going from v1.10 to v1.12 lists v1.12
    // first, then v1.11, and nothing of v1.10.
    EXPECT_EQ(ShowWhatsNewDialog({MakeVersion(1, 1, 0, 0), MakeVersion(1, 1, 2, 0)}, nullptr), 0);
    EXPECT_EQ(header, "An update has been installed! Questloom has been updated from v1.10 to "
                      "v1.12 and these are the most important editor changes:");
    EXPECT_EQ(notes.substr(0, 55), "v1.12:\r\n * Comments can now have an arbitrary length.\r\n");
    EXPECT_NE(notes.find("\r\n\r\nv1.11:\r\n * Automatic changelog display"), std::string::npos);
    EXPECT_EQ(notes.find("v1.10:"), std::string::npos);
    EXPECT_EQ(shownDialog(), nullptr);
}

TEST_F(LibraryDialogs, WhatsNewWithoutNotesClosesUnseen) {
    bool shown = false;
    QTimer timer;
    // Looks for a dialog on each pass of the event loop and remembers a sighting. whenShown would
    // not do here, as it fails when no dialog appears.
    QObject::connect(&timer, &QTimer::timeout, [&] { shown = shown || shownDialog() != nullptr; });
    timer.start(0);
    // The first range is empty because both ends are equal, and the second covers versions without
    // notes. The result is 0 as it is for a dialog that was shown, so the timer has to tell the
    // difference.
    EXPECT_EQ(ShowWhatsNewDialog({MakeVersion(1, 1, 2, 0), MakeVersion(1, 1, 2, 0)}, nullptr), 0);
    EXPECT_EQ(ShowWhatsNewDialog({MakeVersion(1, 2, 0, 0), MakeVersion(1, 3, 0, 0)}, nullptr), 0);
    processEvents();
    EXPECT_FALSE(shown);
}

TEST_F(LibraryDialogs, TheUpgradeOfferAnswersAsTheUserChose) {
    const VersionRange range{MakeVersion(1, 1, 0, 0), MakeVersion(1, 1, 2, 1)};
    struct Case {
        const char* name;
        bool tick;
        std::function<void(TFormLibraryDialog*)> answer;
        intptr_t result;
    };
    // Builds an answer for the table: a function that keeps the button's name and clicks it once
    // the form is known.
    const auto click = [](const char* button) {
        return [button](TFormLibraryDialog* form) {
            input::click(item<TWinControl>(form, button), 5, 5);
        };
    };
    // The tick counts together with No alone, where it turns a refusal for now into one for this
    // version. Yes gives the same result with or without it, and Escape acts like an unticked No.
    const Case cases[] = {
        {"yes", false, click("Button1"), UpgradeAccepted},
        {"yes, ticked", true, click("Button1"), UpgradeAccepted},
        {"no", false, click("Button2"), UpgradeDeclinedForNow},
        {"no, ticked", true, click("Button2"), UpgradeDeclinedForVersion},
        {"escape", false,
         [](TFormLibraryDialog* form) {
             input::key(item<TWinControl>(form, "Button1"), Qt::Key_Escape, "\x1b");
         },
         UpgradeDeclinedForNow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        whenShown([&](TFormLibraryDialog* form) {
            processEvents(); // the dialog's own message centres it
            // The tick has to come before the answer, because the answer closes the dialog.
            if (c.tick) {
                input::click(item<TWinControl>(form, "CheckBox1104"), 5, 5);
            }
            c.answer(form);
        });
        EXPECT_EQ(ShowUpgradeDialog(range, nullptr), c.result);
    }
}

TEST_F(LibraryDialogs, TheUpgradeOfferCentresItselfAndCannotBeClosedThroughItsFrame) {
    std::string header;
    std::string notes;
    whenShown([&](TFormLibraryDialog* form) {
        processEvents();
        header = windowText(item<TWinControl>(form, "StaticText1101"));
        notes = windowText(item<TWinControl>(form, "Memo1102"));
        const TRect bounds = form->BoundsRect();
        // An odd difference between screen and dialog cannot be halved evenly, hence the tolerance
        // of one pixel.
        EXPECT_NEAR(bounds.Left, (GetSystemMetrics(SM_CXSCREEN) - bounds.Width()) / 2, 1);
        EXPECT_NEAR(bounds.Top, (GetSystemMetrics(SM_CYSCREEN) - bounds.Height()) / 2, 1);
        EXPECT_FALSE(form->BorderIcons().Contains(biSystemMenu));
        keepPicture(form, "ostrel-engine-upgrade.png");
        form->widget()->close(); // the window manager's close: refused
        processEvents();
        // Still the same form must be showing. If not, the ASSERT leaves before the form is used
        // again.
        ASSERT_EQ(shownDialog(), form);
        input::click(item<TWinControl>(form, "Button1"), 5, 5);
    });
    // The last number of a version becomes its letter: 1, 0, 9, 1 reads v1.09a and 1, 1, 0, 1
    // reads v1.10a. The notes begin with the new version and leave out the installed one.
    EXPECT_EQ(ShowUpgradeDialog({MakeVersion(1, 0, 9, 1), MakeVersion(1, 1, 0, 1)}, nullptr),
              UpgradeAccepted);
    EXPECT_EQ(header, "This project is using an outdated version of the Questloom Runtime "
                      "Engine.\r\nInstalled version: v1.09a\r\nAvailable version: v1.10a\r\n\r\n"
                      "These are the most important changes (\"[!]\" marks breaking changes):");
    EXPECT_EQ(notes.substr(0, 10), "v1.10a:\r\n ");
    EXPECT_NE(notes.find(" * [!] The game now opens in windowed mode by default.\r\n"),
              std::string::npos);
    EXPECT_EQ(notes.find("v1.09a"), std::string::npos);
}

// Adds a host of its own, so that a test can pretend Shift is held, and an open registry key
// through which it sees what the library has stored.
class ExpertSettings : public LibraryDialogs {
protected:
    void SetUp() override {
        LibraryDialogs::SetUp();
        // SetUp runs before each test, but a static local is initialised once, so the resources
        // are registered a single time. The comma expression supplies the value to initialise it
        // with.
        static const bool registered = (registerRawResources_ostrel_tests(), true);
        (void)registered;
        // Works on a copy, so replacing ShiftDown leaves the shared test host as it was.
        host = TheTestHost();
        host.ShiftDown = [] { return shift; };
        State().Host = &host;
        key.Open(platform::RegistryRoot::CurrentUser, EditorSettingsKey, true);
    }
    void TearDown() override {
        shift = false;
        // State() still points to the host inside this fixture, which is about to be destroyed, so
        // the shared one has to take its place.
        useTestHost();
    }
    int32_t confirm() { return ConfirmExpertSettings(nullptr); }

    static inline bool shift = false;
    EditorHost host;
    RegistryKey key;
};

TEST_F(ExpertSettings, AskOnceTheUserIsAnExpertAndAgainWithShift) {
    // The focus starts on Button2, the cautious choice, so pressing Enter without reading
    // declines.
    whenShown([](TFormLibraryDialog* form) {
        EXPECT_EQ(form->ActiveControl(), item<TWinControl>(form, "Button2"));
        const auto* picture = item<TImage>(form, "Image1302")->Picture();
        EXPECT_EQ(picture->Width(), 392);
        EXPECT_EQ(picture->Height(), 186);
        keepPicture(form, "ostrel-expert-settings.png");
        input::key(item<TWinControl>(form, "Button2"), Qt::Key_Return, "\r");
    });
    EXPECT_EQ(confirm(), ExpertRatherNot) << "Enter presses the focused Rather not";

    whenShown([](TFormLibraryDialog* form) {
        input::click(item<TWinControl>(form, "CheckBox1304"), 5, 5);
        input::click(item<TWinControl>(form, "Button2"), 5, 5);
    });
    EXPECT_EQ(confirm(), ExpertRatherNot);
    EXPECT_EQ(key.ReadDWord(NoExpertSettingsConfirmation, false), 0) << "only continue keeps it";

    // Ticking and continuing is the one combination that stores 1, and the next confirm() then
    // answers at once without a dialog. That is why no whenShown precedes it.
    whenShown([](TFormLibraryDialog* form) {
        input::click(item<TWinControl>(form, "CheckBox1304"), 5, 5);
        input::click(item<TWinControl>(form, "Button1"), 5, 5);
    });
    EXPECT_EQ(confirm(), ExpertContinue);
    EXPECT_EQ(key.ReadDWord(NoExpertSettingsConfirmation, false), 1);
    EXPECT_EQ(confirm(), ExpertContinue) << "not asked again";

    // With Shift held the dialog comes back in spite of the stored 1. Closing it through its frame
    // counts as declining, and afterwards the stored value reads 0.
    shift = true;
    whenShown([](TFormLibraryDialog* form) { form->widget()->close(); });
    EXPECT_EQ(confirm(), ExpertRatherNot) << "the close box declines";
    EXPECT_EQ(key.ReadDWord(NoExpertSettingsConfirmation, false), 0);
}

TEST_F(ExpertSettings, WithoutTheSettingsKeyTheChoiceIsNotKept) {
    // Without the key the tick has nowhere to go. The answer itself still counts, so the first
    // call continues, and a second dialog has to be answered for the next one.
    key.DeleteKey();
    whenShown([](TFormLibraryDialog* form) {
        input::click(item<TWinControl>(form, "CheckBox1304"), 5, 5);
        input::click(item<TWinControl>(form, "Button1"), 5, 5);
    });
    EXPECT_EQ(confirm(), ExpertContinue);
    whenShown(
        [](TFormLibraryDialog* form) { input::click(item<TWinControl>(form, "Button1"), 5, 5); });
    EXPECT_EQ(confirm(), ExpertContinue) << "asked again";
}

} // namespace
