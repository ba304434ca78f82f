/*
 * Checks how the style bits collected by CreateParams turn into real windows: their Qt flags,
 * frames, client insets, scroll bars and, for a memo, its scrolling. Two small descendants
 * override CreateParams to add or remove bits after the inherited call has filled the structure.
 * The form tests set properties and read the outcome twice, from the stored parameters and from
 * the QWidget behind the form. A control's changed style counts from its next window on, so that
 * test calls RecreateWnd between its steps, while a form's border and style are expected to change
 * on the window it already has.
 */
#include "TestForms.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Memo.h"
#include "vcl/widgets/SystemMetrics.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A control that asks for the style bits the editor's own controls set, and counts the
// windows made for it.
class TStyledControl : public TCustomControl {
    VCL_CLASS(TStyledControl, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    // These bits are read when CreateParams runs. Changing them while a window exists has no
    // effect until RecreateWnd asks again.
    DWORD addStyle = 0;
    DWORD addExStyle = 0;
    DWORD addClassStyle = 0;
    // Counts calls of CreateParams, so the test asks whether the number grew and does not expect
    // an exact value.
    int made = 0;

protected:
    void CreateParams(TCreateParams& Params) override {
        // The inherited call comes first because it fills in the defaults. The bits are then or-ed
        // in, so this class can add to the style but cannot remove anything from it.
        TCustomControl::CreateParams(Params);
        ++made;
        Params.Style |= addStyle;
        Params.ExStyle |= addExStyle;
        Params.WindowClass.style |= addClassStyle;
    }
};

// A memo made without automatic scrolling, so that it holds only the lines that fit.
class TFixedLinesMemo : public TMemo {
    VCL_CLASS(TFixedLinesMemo, TMemo)
public:
    using TMemo::TMemo;

protected:
    void CreateParams(TCreateParams& Params) override {
        TMemo::CreateParams(Params);
        // Cleared after the inherited call, which would otherwise be free to set them again. The
        // multi-line style stays.
        Params.Style &= ~(ES_AUTOVSCROLL | ES_AUTOHSCROLL);
    }
};

} // namespace

VCL_PUBLISH(TStyledControl, "CreateParamsTest") {}
VCL_PUBLISH(TFixedLinesMemo, "CreateParamsTest") {}

namespace {

TEST(CreateParams, AFormsBorderIconsAndStyleBecomeItsWindowsStyleAndFrame) {
    const DWORD sysButtons = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    struct Case {
        const char* name;
        TFormBorderStyle border;
        TBorderIcons icons;
        TFormStyle formStyle;
        // The expected style lists just the bits inside frameBits below, and the Qt flags are
        // given without CustomizeWindowHint. The frame is the width of one side, and the caption
        // is the height added on top of it, 0 for a window without one.
        DWORD style;
        DWORD exStyle;
        Qt::WindowFlags flags;
        int frame;
        int caption;
    };
    // The border style decides which icons count. The dialog drops its minimize icon and the tool
    // window its maximize icon, while the wait window keeps both style bits but shows no buttons,
    // since it has no system menu to carry them.
    const Case cases[] = {
        {"sizeable main window",
         bsSizeable,
         {biSystemMenu, biMinimize, biMaximize},
         fsNormal,
         WS_CAPTION | WS_THICKFRAME | sysButtons,
         0,
         Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
             Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint,
         GetSystemMetrics(SM_CXSIZEFRAME),
         GetSystemMetrics(SM_CYCAPTION)},
        {"dialog keeps only the system menu",
         bsDialog,
         {biSystemMenu, biMinimize},
         fsNormal,
         WS_POPUP | WS_CAPTION | WS_SYSMENU,
         WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE,
         Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint,
         GetSystemMetrics(SM_CXFIXEDFRAME),
         GetSystemMetrics(SM_CYCAPTION)},
        {"wait window: no system menu, so no buttons",
         bsSingle,
         {biMinimize, biMaximize},
         fsNormal,
         WS_CAPTION | WS_BORDER | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
         0,
         Qt::Window | Qt::WindowTitleHint,
         GetSystemMetrics(SM_CXFIXEDFRAME),
         GetSystemMetrics(SM_CYCAPTION)},
        {"splash: borderless and on top",
         bsNone,
         {biSystemMenu},
         fsStayOnTop,
         WS_POPUP,
         WS_EX_TOPMOST,
         Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint,
         0,
         0},
        {"tool window",
         bsToolWindow,
         {biSystemMenu, biMaximize},
         fsNormal,
         WS_CAPTION | WS_BORDER | WS_SYSMENU,
         WS_EX_TOOLWINDOW,
         Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint,
         GetSystemMetrics(SM_CXFIXEDFRAME),
         GetSystemMetrics(SM_CYSMCAPTION)},
        {"help button of a dialog",
         bsDialog,
         {biSystemMenu, biHelp},
         fsNormal,
         WS_POPUP | WS_CAPTION | WS_SYSMENU,
         WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTEXTHELP,
         Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
             Qt::WindowContextHelpButtonHint,
         GetSystemMetrics(SM_CXFIXEDFRAME),
         GetSystemMetrics(SM_CYCAPTION)},
    };
    // Masks off bits that are not about the frame. WS_CAPTION contains WS_BORDER, so the cases
    // that expect WS_BORDER are covered although it is not named here.
    const DWORD frameBits = WS_POPUP | WS_CHILD | WS_CAPTION | WS_THICKFRAME | sysButtons;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh form for each case, so that no style set by an earlier row can leak into the
        // next.
        Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
        form->SetBorderStyle(c.border);
        form->SetBorderIcons(c.icons);
        form->SetFormStyle(c.formStyle);
        form->SetBounds(50, 50, 300, 200);
        EXPECT_EQ(form->windowParams().Style & frameBits, c.style);
        EXPECT_EQ(form->windowParams().ExStyle & ~WS_EX_CONTROLPARENT, c.exStyle);
        // The insets are widths of the four sides, not a rectangle's corners. The top one holds
        // the frame plus the caption. They are already right before Show, when they can come from
        // the style alone.
        EXPECT_EQ(form->ClientInsets(), (TRect{c.frame, c.frame + c.caption, c.frame, c.frame}));
        form->Show();
        EXPECT_EQ(form->widget()->windowFlags() & ~Qt::CustomizeWindowHint, c.flags);
        EXPECT_EQ(form->ClientWidth(), 300 - 2 * c.frame);
        // A form shown without a frame (or with one) keeps its outer bounds.
        EXPECT_EQ(form->BoundsRect(), Bounds(50, 50, 300, 200));
    }
}

TEST(CreateParams, ChangingTheBorderOfAShownFormChangesItsWindowInPlace) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    form->SetBounds(40, 40, 320, 240);
    form->Show();
    // Kept to show that the same widget survives each change. Code holding on to the widget would
    // be left with a dangling pointer if the window were made anew.
    QWidget* window = form->widget();
    form->SetBorderStyle(bsNone);
    EXPECT_EQ(form->widget(), window);
    // Qt hides a widget when its window flags are set, so staying visible means that it was shown
    // again afterwards.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form->ClientRect(), Rect(0, 0, 320, 240));
    EXPECT_EQ(window->geometry(), QRect(40, 40, 320, 240));
    form->SetFormStyle(fsStayOnTop);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    form->SetBorderStyle(bsDialog);
    EXPECT_EQ(window->windowType(), Qt::Dialog);
    const int frame = GetSystemMetrics(SM_CXFIXEDFRAME);
    // Qt's geometry leaves out the frame, while the form's bounds include it. With a frame of 3
    // and a caption of 19, for example, bounds of 40,40 and 320x240 give a geometry of 43,62 and
    // 314x215.
    EXPECT_EQ(window->geometry(),
              QRect(40 + frame, 40 + frame + GetSystemMetrics(SM_CYCAPTION), 320 - 2 * frame,
                    240 - 2 * frame - GetSystemMetrics(SM_CYCAPTION)));
}

TEST(CreateParams, AControlsStyleGivesItsBorderScrollBarsAndIsAskedAgainForANewWindow) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    form->SetBounds(0, 0, 300, 300);
    auto* control = new TStyledControl(form.get());
    control->SetParent(form.get());
    control->SetBounds(10, 10, 121, 97);
    control->SetTabStop(true);
    // The editor's script list: both scroll bars and a sunken client edge.
    control->addStyle = WS_HSCROLL | WS_VSCROLL | BS_OWNERDRAW;
    control->addExStyle = WS_EX_CLIENTEDGE;
    control->addClassStyle = CS_SAVEBITS;
    // Asked before the form is shown: the sunken edge takes two pixels a side, and the scroll bars
    // take no room yet.
    EXPECT_EQ(control->ClientInsets(), (TRect{2, 2, 2, 2}));
    form->Show();
    ASSERT_TRUE(control->HandleAllocated());
    const TCreateParams& params = control->windowParams();
    // BS_TYPEMASK covers a small number rather than separate flags, so the whole field is compared
    // to prove that the button type arrived unchanged.
    EXPECT_EQ(params.Style & (WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_TYPEMASK),
              WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_OWNERDRAW);
    EXPECT_EQ(params.WindowClass.style, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS);
    EXPECT_EQ(params.WinClassName, "TStyledControl");
    EXPECT_EQ(params.WndParent, form->Handle());
    // The parameters hold a position and a size, which Bounds turns into corners: 10 + 121 = 131
    // and 10 + 97 = 107.
    EXPECT_EQ(Bounds(params.X, params.Y, params.Width, params.Height), Rect(10, 10, 131, 107));
    // The window's own scroll bars show while their range exceeds the page (0 to 100 at
    // first, as the system makes them).
    EXPECT_TRUE(control->scrollBarVisible(SB_VERT));
    TScrollInfo info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    // A page of 10 takes in everything up to a maximum of 9, so there is nothing to scroll and the
    // horizontal bar goes. The vertical bar keeps its first range and stays, which is why the
    // right inset alone has a bar's width added.
    info.nMax = 9;
    info.nPage = 10;
    control->SetScrollInfo(SB_HORZ, info, true);
    EXPECT_FALSE(control->scrollBarVisible(SB_HORZ));
    EXPECT_EQ(control->ClientInsets(), (TRect{2, 2, 2 + GetSystemMetrics(SM_CXVSCROLL), 2}));

    // The style of a window stays until a new window is made.
    const int made = control->made;
    control->addStyle = 0;
    control->addExStyle = WS_EX_STATICEDGE;
    // Repainting does not ask for the style again, so the left inset is still the 2 of the old
    // edge.
    control->Invalidate();
    EXPECT_EQ(control->ClientInsets().Left, 2);
    // The new window takes up the static edge, one pixel wide, and comes without scroll bars
    // because addStyle is now empty. The plain border tried next is one pixel wide as well.
    control->RecreateWnd();
    EXPECT_TRUE(control->HandleAllocated());
    EXPECT_GT(control->made, made);
    EXPECT_EQ(control->ClientInsets(), (TRect{1, 1, 1, 1}));
    EXPECT_FALSE(control->scrollBarVisible(SB_VERT));
    control->addExStyle = 0;
    control->addStyle = WS_BORDER;
    control->RecreateWnd();
    EXPECT_EQ(control->ClientInsets(), (TRect{1, 1, 1, 1}));
}

TEST(CreateParams, AMemoWithoutAutomaticScrollingRefusesLinesBeyondItsHeight) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    form->SetBounds(0, 0, 300, 300);
    auto* memo = new TFixedLinesMemo(form.get());
    memo->SetParent(form.get());
    form->Show();
    auto* edit = qobject_cast<QPlainTextEdit*>(memo->widget());
    ASSERT_NE(edit, nullptr);
    const int lineHeight = QFontMetrics(edit->font()).height();
    // Room for four lines, with six pixels to spare for the edge and margins, which is too little
    // for a fifth line.
    memo->SetHeight(4 * lineHeight + 6);
    EXPECT_EQ(memo->windowParams().Style & (ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL),
              ES_MULTILINE);
    EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    memo->SetFocus();
    for (const char* line : {"one", "two", "three"}) {
        QTest::keyClicks(edit, QString::fromLatin1(line));
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QTest::keyClicks(edit, QStringLiteral("four"));
    EXPECT_EQ(memo->Lines()->Count(), 4);
    // A fifth line does not fit: the line break is refused, typing goes on in line four.
    QTest::keyClick(edit, Qt::Key_Return);
    // Typed after the refused break, the mark lands right behind "four". Had the break been
    // accepted, it would stand on a line of its own.
    QTest::keyClicks(edit, QStringLiteral("!"));
    EXPECT_EQ(memo->Text(), "one\r\ntwo\r\nthree\r\nfour!");
    // A line too long for the width wraps onto a line that is not there: refused too.
    const String before = memo->Text();
    QTest::keyClicks(edit, QString(200, QLatin1Char('x')));
    EXPECT_EQ(memo->Lines()->Count(), 4);
    // Some of the characters may still fit on line four. The check is that not all 200 were taken
    // and that the count of lines stayed at 4.
    EXPECT_LT(memo->Text().size(), before.size() + 200);

    // An ordinary memo scrolls on.
    auto* plain = new TMemo(form.get());
    plain->SetParent(form.get());
    plain->SetBounds(0, 150, 185, 4 * lineHeight + 6);
    auto* plainEdit = qobject_cast<QPlainTextEdit*>(plain->widget());
    plain->SetFocus();
    for (int i = 0; i < 6; ++i) {
        QTest::keyClicks(plainEdit, QStringLiteral("line"));
        QTest::keyClick(plainEdit, Qt::Key_Return);
    }
    // The last Return leaves the cursor on an empty seventh line, which Lines does not count. Six
    // lines in a box for four show that the limit comes from the missing scroll styles and not
    // from the height.
    EXPECT_EQ(plain->Lines()->Count(), 6);
}

} // namespace

namespace {

TEST(CreateParams, StayOnTopFormsStepBackWhileTheApplicationNormalizesThem) {
    Owned<TForm> splash(TForm::Create(nullptr, TCreateNew{}));
    splash->SetBorderStyle(bsNone);
    splash->SetFormStyle(fsStayOnTop);
    splash->Show();
    Owned<TForm> plain(TForm::Create(nullptr, TCreateNew{}));
    plain->Show();
    // Reads the live flag of the Qt window, since the form's own style property need not show that
    // it has been stepped back for a while.
    const auto onTop = [](TForm* form) {
        return form->widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    };
    ASSERT_TRUE(onTop(splash.get()));
    Application->NormalizeTopMosts();
    // Called twice to nest: the forms go back on top when the restores have matched both calls.
    Application->NormalizeTopMosts();
    EXPECT_FALSE(onTop(splash.get()));
    EXPECT_TRUE(splash->widget()->isVisible());
    Application->RestoreTopMosts();
    EXPECT_FALSE(onTop(splash.get())); // nested: the outer call still holds
    Application->RestoreTopMosts();
    EXPECT_TRUE(onTop(splash.get()));
    EXPECT_TRUE(splash->widget()->isVisible());
    // Restoring touches the forms that were stepped back, so one that was never on top must not
    // end up there.
    EXPECT_FALSE(onTop(plain.get()));
    // A form freed meanwhile is left alone.
    Application->NormalizeTopMosts();
    // The form goes away between the two calls, so the restore must not reach for the window it
    // had.
    splash.reset();
    Application->RestoreTopMosts();
    Application->RestoreTopMosts(); // one too many does nothing
}

} // namespace
