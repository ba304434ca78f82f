// A picture of a form as a user sees it: its main menu, a hint showing over it and an
// owner-drawn combo box. The picture is kept as a test artefact
// (test-artefacts/ in the build folder) for a person to look at.

#include "TestForms.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FormText.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/ComboBox.h"
#include "vcl/widgets/FormReader.h"
#include "vcl/widgets/HintWindow.h"
#include "vcl/widgets/Label.h"

#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>

namespace {

// The reader finds the two components and the draw handler by name, so the names here, in
// VCL_PUBLISH and in pictureForm have to stay the same.
class TFormPictureSample : public TForm {
    VCL_CLASS(TFormPictureSample, TForm)
public:
    using TForm::TForm;
    TComboBox* ComboBoxColor = nullptr;
    TButton* ButtonOk = nullptr;
    // Item numbers in the order of the draw calls. An item may be drawn more than once, so the
    // test searches for each number instead of comparing the whole list.
    std::vector<int> drawn;

    void ComboBoxColorDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State) {
        drawn.push_back(Index);
        TCanvas* canvas = static_cast<TComboBox*>(Control)->Canvas();
        // Index % 4 picks the swatch: item 2 gets clBlue, and an item 4 would start again at
        // clRed.
        static const TColor swatches[] = {clRed, clGreen, clBlue, clYellow};
        canvas->Brush()->SetColor(State.Contains(odSelected) ? clHighlight : clWindow);
        canvas->FillRect(Rect);
        canvas->Brush()->SetColor(swatches[Index % 4]);
        canvas->Pen()->SetColor(clBlack);
        // The swatch runs from 2 to 26 pixels and the text starts at 32, so they never overlap.
        // The pixel check at x = 10 in the test relies on this place.
        canvas->Rectangle(Rect.Left + 2, Rect.Top + 2, Rect.Left + 26, Rect.Bottom - 2);
        // TextOut fills the background of the text with the current brush, so without bsClear the
        // words would stand on the swatch colour.
        canvas->Brush()->SetStyle(bsClear);
        canvas->Font()->SetColor(State.Contains(odSelected) ? clHighlightText : clWindowText);
        canvas->TextOut(Rect.Left + 32, Rect.Top + 1,
                        static_cast<TComboBox*>(Control)->Items()->Strings(Index));
    }
};

} // namespace

VCL_PUBLISH(TFormPictureSample, "FormPictureTest") {
    VCL_FIELD(ComboBoxColor);
    VCL_FIELD(ButtonOk);
    VCL_METHOD(ComboBoxColorDrawItem);
}

namespace {

// Menu names MainMenu1 before that object appears in the text, so the reference can only be
// resolved once the later components exist. The hint of ButtonOk has a bar: the part before it
// goes into the hint window, the part after it into Application->Hint().
const char pictureForm[] = R"(object FormPicture: TFormPictureSample
  Left = 60
  Top = 60
  Caption = '地图属性'
  ClientHeight = 220
  ClientWidth = 360
  Color = clBtnFace
  Font.Charset = GB2312_CHARSET
  Font.Height = -12
  Font.Name = 'Verdana'
  Menu = MainMenu1
  ShowHint = True
  object LabelColor: TLabel
    Left = 12
    Top = 16
    Width = 60
    Height = 14
    Caption = '颜色(&C):'
  end
  object ComboBoxColor: TComboBox
    Left = 80
    Top = 12
    Width = 160
    Height = 22
    Style = csOwnerDrawFixed
    ItemHeight = 16
    Items.Strings = (
      '红色'
      '绿色'
      '蓝色'
      '黄色')
    OnDrawItem = ComboBoxColorDrawItem
  end
  object ButtonOk: TButton
    Left = 260
    Top = 110
    Width = 80
    Height = 25
    Caption = '确定(&O)'
    Hint = '确定|保存设置并关闭'
  end
  object MainMenu1: TMainMenu
    object Menu_Project: TMenuItem
      Caption = '项目(&P)'
      object Menu_Close: TMenuItem
        Caption = '关闭(&C)'
      end
    end
    object Menu_Edit: TMenuItem
      Caption = '编辑(&E)'
      object Menu_Undo: TMenuItem
        Caption = '复原(&U)'
      end
    end
    object Menu_Help: TMenuItem
      Caption = '帮助(&H)'
      object Menu_About: TMenuItem
        Caption = '关于(&A)'
      end
    end
  end
end
)";

// Draws a top-level window's pixels into the picture of another at their screen places.
void drawWindowInto(QImage& picture, QWidget* base, QWidget* window) {
    // The offset is the difference of the two screen positions: with the base at (60, 60) and the
    // window at (330, 180), the pixels land at (270, 120). Parts outside the picture are cut off.
    QPainter painter(&picture);
    painter.drawPixmap(window->mapToGlobal(QPoint(0, 0)) - base->mapToGlobal(QPoint(0, 0)),
                       window->grab());
}

TEST(FormPicture, AMainMenuAHintAndAnOwnerDrawnComboBoxShowTogether) {
    Owned<TFormPictureSample> form(TFormPictureSample::Create(nullptr, TCreateNew{}));
    ReadComponentResource(form.get(), parseFormText(pictureForm, "picture.form"), "picture.form");
    Application->SetHintPause(0);
    // The hint has to stay up until it is grabbed, well after the combo box was opened and closed.
    Application->SetHintHidePause(INT_MAX);
    // Item 2 is the blue one, and the closed box is later checked for that colour.
    form->ComboBoxColor->SetItemIndex(2);
    form->Show();
    processEvents();

    input::move(form->ButtonOk, 10, 10);
    // The hint comes from a timer, so the loop needs several turns with a little real time between
    // them.
    for (int i = 0; i < 3; ++i) {
        processEvents();
        QTest::qWait(1);
    }
    THintWindow* hint = Application->hintWindow();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->hintShowing());
    EXPECT_EQ(hint->Caption(), "确定"_ansi);
    EXPECT_EQ(Application->Hint(), "保存设置并关闭"_ansi);
    // The open list draws every item through the form.
    form->ComboBoxColor->SetDroppedDown(true);
    processEvents();
    EXPECT_TRUE(form->ComboBoxColor->DroppedDown());
    for (int index : {0, 1, 2, 3}) {
        EXPECT_NE(std::find(form->drawn.begin(), form->drawn.end(), index), form->drawn.end())
            << index;
    }
    // The list is closed again so that the box shows the chosen item when the form is grabbed.
    form->ComboBoxColor->SetDroppedDown(false);
    processEvents();

    QWidget* window = form->widget();
    QImage picture(window->size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The block ends this painter before drawWindowInto opens its own: a QImage takes one
        // active painter at a time.
        QPainter painter(&picture);
        painter.drawPixmap(0, 0, window->grab());
    }
    drawWindowInto(picture, window, hint->widget());

    // The chosen item in the closed box: its swatch.
    const TRect box = form->ComboBoxColor->BoundsRect();
    // Ten pixels in and halfway down lies well inside the swatch, even if the box adds a narrow
    // frame.
    const QPoint swatch =
        form->ComboBoxColor->widget()->mapTo(window, QPoint(10, box.Height() / 2));
    const QColor blue = picture.pixelColor(swatch);
    EXPECT_EQ(RGB(blue.red(), blue.green(), blue.blue()), ColorToRGB(clBlue));
    // The hint on its colour; the menu bar with its items.
    const QPoint hintAt = hint->widget()->mapToGlobal(QPoint(hint->Width() - 3, 2)) -
                          window->mapToGlobal(QPoint(0, 0));
    const QColor hintColour = picture.pixelColor(hintAt);
    // clInfoBk is a system colour number, so ColorToRGB has to turn it into real channels before
    // the comparison.
    EXPECT_EQ(RGB(hintColour.red(), hintColour.green(), hintColour.blue()), ColorToRGB(clInfoBk));
    QMenuBar* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 3);

    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../test-artefacts");
    // Saving does not create folders, so the path is made first; mkpath also succeeds when it
    // already exists.
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/form-menu-hint-combo.png")));

    // Application is shared with the other tests of the process, so the hint is ended and the
    // pauses are set back.
    Application->CancelHint();
    Application->SetHintPause(500);
    Application->SetHintHidePause(2500);
}

} // namespace
