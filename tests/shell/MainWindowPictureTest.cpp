// Pictures of the editor's windows as a user sees them: the main window with a project open,
// its map menu open, the splash window and the about box. Kept as test artefacts
// (artefacts/*.png in the build folder) for a person to look at.

#include "ShellTestSupport.h"
#include "WidgetInput.h"
#include "foundation/MenuButton.h"
#include "shell/AboutBox.h"
#include "shell/Splash.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/ToolBar.h"

#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <filesystem>

namespace {

using shell_testing::MainWindowTest;

// Gives the full path for a picture. The folder is made first because QImage::save does not create
// it; a folder that already exists is no error.
QString artefact(const char* Name) {
    std::filesystem::create_directories(QUESTLOOM_ARTEFACT_DIR);
    return QString::fromUtf8(QUESTLOOM_ARTEFACT_DIR) + QStringLiteral("/") +
           QString::fromUtf8(Name);
}

// At counts from Widget's own corner. Window must be an ancestor of Widget, as mapTo requires, and
// Picture a grab of that Window, or the point falls on the wrong pixel.
QColor pixelOf(const QImage& Picture, const QWidget* Window, const QWidget* Widget, QPoint At) {
    return Picture.pixelColor(Widget->mapTo(Window, At));
}

TEST_F(MainWindowTest, APictureOfTheWindowWithAProjectOpen) {
    openProject();
    processEvents();
    Application->Idle();
    // The mouse rests on the upper-layer button: its long hint goes to the status bar.
    auto* button = static_cast<TMenuButton*>(main->FindComponent("MenuButton8"));
    // Left and Top count from the toolbar, so the move is sent to the toolbar and not to the
    // button.
    input::move(main->ToolBar1, button->Left() + 8, button->Top() + 8);
    processEvents();
    main->ShowCursorCell(3, 4);
    processEvents();

    QWidget* window = main->widget();
    const QImage picture = window->grab().toImage();
    ASSERT_TRUE(picture.save(artefact("main-window.png")));

    // An enabled button shows its colours, a disabled one only greys.
    const auto saturation = [&](const char* Name) {
        auto* b = static_cast<TMenuButton*>(main->FindComponent(Name));
        int most = 0;
        // The outer pixels are left out, so the button's frame does not count. The highest
        // saturation wins: one vivid pixel is enough for an enabled button, while a disabled one
        // must have none. Pure grey gives 0, pure red 255.
        for (int y = 3; y < 19; ++y) {
            for (int x = 3; x < 20; ++x) {
                const QColor colour = pixelOf(picture, window, b->Parent()->widget(),
                                              QPoint(b->Left() + x, b->Top() + y));
                most = std::max(most, colour.hsvSaturation());
            }
        }
        return most;
    };
    EXPECT_GT(saturation("MenuButton7"), 80) << "the lower-layer mode, enabled";
    EXPECT_GT(saturation("MenuButton14"), 80) << "the database, enabled";
    EXPECT_LT(saturation("MenuButton1"), 30) << "a new project, disabled while one is open";
    EXPECT_LT(saturation("MenuButton22"), 30) << "undo, with nothing to undo";
}

TEST_F(MainWindowTest, APictureOfTheMapMenuOpen) {
    openProject();
    processEvents();
    Application->Idle();
    QWidget* window = main->widget();
    auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // Menus and entries are taken by position, so a change in their order means changing these
    // indexes too.
    QAction* mapMenu = bar->actions().at(1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(mapMenu).center());
    processEvents();
    QMenu* menu = mapMenu->menu();
    ASSERT_TRUE(menu->isVisible());
    // The mode submenu open beside it.
    QAction* modes = menu->actions().at(3);
    ASSERT_NE(modes->menu(), nullptr);
    menu->setActiveAction(modes);
    modes->menu()->popup(menu->mapToGlobal(menu->actionGeometry(modes).topRight()));
    processEvents();

    // The grab holds the window and its child widgets. The open menus are windows of their own and
    // have to be painted in afterwards.
    QImage picture = window->grab().toImage();
    {
        // The block ends the painter before the picture is saved.
        QPainter painter(&picture);
        for (QWidget* popup : {static_cast<QWidget*>(menu), static_cast<QWidget*>(modes->menu())}) {
            // The difference of the global corners is the place in the picture: a menu at (300,
            // 200) over a window at (100, 150) is drawn at (200, 50).
            painter.drawPixmap(popup->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0)),
                               popup->grab());
        }
    }
    ASSERT_TRUE(picture.save(artefact("main-window-menu.png")));
    modes->menu()->close();
    menu->close();
    processEvents();
}

TEST_F(MainWindowTest, PicturesOfTheSplashWindowAndTheAboutBox) {
    FormSplash = TFormSplash::Create(nullptr);
    FormSplash->Show();
    processEvents();
    EXPECT_TRUE(FormSplash->widget()->grab().toImage().save(artefact("splash.png")));
    // Queued before the action runs, so that it fires from the event loop while the about box is
    // open. Its click on the OK button closes the box and lets runAction return.
    QTimer::singleShot(0, [&] {
        auto* box = dynamic_cast<TFormAboutBox*>(Screen->ActiveCustomForm());
        ASSERT_NE(box, nullptr);
        processEvents();
        EXPECT_TRUE(box->widget()->grab().toImage().save(artefact("about-box.png")));
        input::click(box->ButtonOk, 10, 10);
    });
    runAction(main->Action_HelpAbout);
    // The splash window was created without an owner, so the test deletes it and clears the global
    // pointer for the tests that follow.
    delete FormSplash;
    FormSplash = nullptr;
}

} // namespace
