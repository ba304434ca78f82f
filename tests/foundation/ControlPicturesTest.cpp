// Each of the editor's own controls as it shows on the screen, compared pixel by pixel with
// its picture in tests/fixtures/foundation. With QUESTLOOM_UPDATE_PICTURES set, the pictures
// are written instead (look at each before committing it); a picture that differs is kept
// as <name>-actual.png in the temporary folder for a look.

#include "OwnedObject.h"
#include "WidgetInput.h"
#include "foundation/ButtonList.h"
#include "foundation/ColorPicker.h"
#include "foundation/DashBox.h"
#include "foundation/DeluxeLabel.h"
#include "foundation/DialEdits.h"
#include "foundation/IconListBox.h"
#include "foundation/ImageButton.h"
#include "foundation/MarkListBox.h"
#include "foundation/ScriptList.h"
#include "foundation/Slider.h"
#include "foundation/SmartListBox.h"
#include "vcl/core/AnsiText.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/GuiText.h"
#include "vcl/widgets/Screenshot.h"
#include "vcl/widgets/Timer.h"

#include <QDir>
#include <QImage>

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// A borderless form of the dialogs' face and font, holding the control at (4, 4).
struct PictureForm {
    // TCreateNew makes the form without looking for a form resource. The form owns the controls
    // added to it, so they go when this member does.
    Owned<TForm> form{TForm::Create(nullptr, TCreateNew{})};

    // The sizes passed by the tests are the control's plus 8, which leaves a margin of 4 on each
    // side: a control of 89 x 21 needs a form of 97 x 29. The font is set before any control is
    // added, so that controls following their parent's font start with it.
    PictureForm(int width, int height) {
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, width, height);
        form->SetColor(clBtnFace);
        form->Font()->SetName("Verdana");
        form->Font()->SetHeight(-12);
    }
    // The result belongs to the form and must not be deleted. Each control lands at the same
    // place, so a test that adds several has to move them apart itself.
    template <class Control>
    Control* add(int width, int height) {
        auto* control = new Control(form.get());
        control->SetParent(form.get());
        control->SetBounds(4, 4, width, height);
        return control;
    }
};

// Saves the window to a file, loads it again and compares it with the fixture. The form must be on
// the screen already, which is why each test calls Show first. A failed ASSERT leaves only this
// function, so a test with several pictures still goes on to the next one.
void expectPicture(TForm* form, const std::string& name) {
    const QString actualFile = QDir::temp().filePath(QString::fromStdString(name + "-actual.png"));
    SaveWindowImage(form, vcl::ansiText(actualFile));
    // Both pictures are brought to the same format without alpha, so that a difference in how the
    // files store their pixels does not count as a difference in the picture.
    const QImage actual = QImage(actualFile).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(actual.isNull());
    // The name is joined on without a separator, so the folder's path has to end in one.
    const std::string fixture = std::string(FOUNDATION_FIXTURES) + name + ".png";
    // Only whether the variable is set matters, not its value: 0 also writes the pictures. In this
    // mode nothing is compared.
    if (std::getenv("QUESTLOOM_UPDATE_PICTURES") != nullptr) {
        ASSERT_TRUE(actual.save(QString::fromStdString(fixture)));
        QFile::remove(actualFile);
        return;
    }
    const QImage expected =
        QImage(QString::fromStdString(fixture)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no picture " << fixture;
    // Checked before the loops, which use the actual size to index both pictures; with a smaller
    // fixture they would read outside it.
    ASSERT_EQ(actual.size(), expected.size());
    int differing = 0;
    std::string first;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            // The match is exact, with no tolerance: one step in one colour channel counts as a
            // differing pixel.
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                // The count is tested before it is raised, so only the first difference, going row
                // by row from the top, is kept for the message.
                if (differing++ == 0) {
                    first = std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
    }
    EXPECT_EQ(differing, 0) << name << " differs first at " << first << "; see "
                            << actualFile.toStdString();
    // The file goes only after a full match. When the fixture is missing or of another size, the
    // function has already returned and the picture stays in the temporary folder too.
    if (differing == 0) {
        QFile::remove(actualFile);
    }
}

TEST(ControlPictures, DialEdit) {
    PictureForm f(97, 29);
    auto* edit = f.add<TDialEdit>(89, 21);
    edit->SetMaxValue(999);
    edit->SetValue(250);
    f.form->Show();
    expectPicture(f.form.get(), "DialEdit");
}

TEST(ControlPictures, OverEdit) {
    PictureForm f(97, 29);
    auto* edit = f.add<TOverEdit>(89, 21);
    edit->SetText("Slime");
    f.form->Show();
    expectPicture(f.form.get(), "OverEdit");
}

// The ampersand has to show as a character and not underline the 1. The focus is set after Show
// because a window that is not visible cannot take it.
TEST(ControlPictures, DashBox) {
    PictureForm f(158, 33);
    auto* box = f.add<TDashBox>(150, 25);
    box->SetText("Actor&1");
    f.form->Show();
    box->SetFocus();
    expectPicture(f.form.get(), "DashBox");
}

TEST(ControlPictures, ScriptListBox) {
    PictureForm f(208, 128);
    auto* list = f.add<TScriptListBox>(200, 120);
    // The lines vary in indent, in the leading sign and in having any text after it. The one with
    // Chinese characters is converted from UTF-8 to the ANSI text the list holds; the others are
    // plain ASCII and need no conversion.
    for (const std::string& line :
         {std::string("@>If Switch [0001] is ON"), std::string("  @>Message: Hello"),
          std::string("  @>"), std::string(" : End"), ansiFromUtf8("@> 注释:    a note"),
          std::string("@>")}) {
        list->Items()->Add(line);
    }
    f.form->Show();
    list->SetFocus();
    list->SetItemIndex(0);
    expectPicture(f.form.get(), "ScriptListBox");
}

TEST(ControlPictures, ButtonList) {
    PictureForm f(172, 84);
    auto* list = f.add<TButtonList>(164, 76);
    list->SetButtonHeight(24);
    // Clearing first makes sure the list has just these six captions, whatever a new one starts
    // with. The height of 76 is three rows of 24 and 4 for the edge.
    list->Items()->Clear();
    for (const char* caption : {"Message", "Choice", "Wait", "Switch", "Variable", "Timer"}) {
        list->Items()->Add(caption);
    }
    // Indexes count from 0: Variable is disabled, and Switch, at 3, becomes the current button
    // below.
    list->SetButtonEnabled(4, false);
    f.form->Show();
    list->SetFocus();
    list->SetCurrent(3);
    expectPicture(f.form.get(), "ButtonList");
}

TEST(ControlPictures, Slider) {
    PictureForm f(129, 33);
    auto* slider = f.add<TSlider>(121, 25);
    // With the blinking stopped the picture does not depend on the moment it is taken.
    slider->BlinkTimer()->SetEnabled(false);
    slider->SetMax(100);
    slider->SetPageSize(10);
    slider->SetPosition(30);
    f.form->Show();
    expectPicture(f.form.get(), "Slider");
}

TEST(ControlPictures, MarkListBox) {
    PictureForm f(128, 100);
    auto* list = f.add<TMarkListBox>(120, 92);
    for (const char* line : {"Fire", "Ice", "Thunder", "Water", "Earth"}) {
        list->Items()->Add(line);
    }
    // Each line gets a different mark, 0 to 4, so one picture covers five of them.
    for (int i = 0; i < 5; ++i) {
        list->SetMark(i, i);
    }
    f.form->Show();
    list->SetFocus();
    list->SetItemIndex(1);
    expectPicture(f.form.get(), "MarkListBox");

    // The same window is taken a second time without being shown anew, so the change of mode has
    // to reach the screen by itself.
    list->SetMode(mmCheck);
    list->SetMark(0, 0);
    expectPicture(f.form.get(), "MarkListBoxChecks");
}

TEST(ControlPictures, SmartListBox) {
    PictureForm f(128, 68);
    auto* list = f.add<TSmartListBox>(120, 60);
    for (const char* line : {"0001:Hero", "0002:Slime", "0003:Bat"}) {
        list->Items()->Add(line);
    }
    list->SetItemIndex(1);
    f.form->Show();
    expectPicture(f.form.get(), "SmartListBox");
}

TEST(ControlPictures, IconListBox) {
    PictureForm f(128, 68);
    auto* list = f.add<TIconListBox>(120, 60);
    TBitmap glyph;
    glyph.SetWidth(14);
    glyph.SetHeight(14);
    TCanvas* canvas = glyph.Canvas();
    canvas->Brush()->SetColor(clFuchsia);
    canvas->FillRect(Rect(0, 0, 14, 14));
    canvas->Brush()->SetColor(clYellow);
    canvas->Pen()->SetColor(clOlive);
    // The right and bottom edges are exclusive, so the body covers columns 1 to 12 and rows 3 to
    // 11. The tab filled next takes columns 1 to 5 in rows 1 and 2, directly on top of it.
    canvas->Rectangle(1, 3, 13, 12);
    canvas->Brush()->SetColor(clOlive);
    canvas->FillRect(Rect(1, 1, 6, 3));
    list->SetGlyph(&glyph);
    for (const char* line : {"Castle", "Town", "Dungeon"}) {
        list->Items()->Add(line);
    }
    list->SetItemIndex(2);
    f.form->Show();
    expectPicture(f.form.get(), "IconListBox");
}

TEST(ControlPictures, ColorPicker) {
    PictureForm f(129, 28);
    auto* picker = f.add<TColorPicker>(121, 20);
    for (const TColorRef color : {RGB(255, 0, 0), RGB(0, 128, 255), RGB(255, 255, 0)}) {
        // An item is its colour written as a decimal number with red in the lowest byte: pure red
        // is 255, and the selected second one, 128 x 256 + 255 x 65536, is 16744448.
        picker->Items()->Add(std::to_string(color));
    }
    picker->SetItemIndex(1);
    f.form->Show();
    expectPicture(f.form.get(), "ColorPicker");
}

TEST(ControlPictures, DeluxeLabel) {
    PictureForm f(129, 29);
    auto* label = f.add<TDeluxeLabel>(121, 21);
    label->SetCaption("Heroes");
    f.form->Show();
    expectPicture(f.form.get(), "DeluxeLabel");
}

TEST(ControlPictures, ImageButtonStates) {
    PictureForm f(294, 33);
    auto* images = TImageList::Create(f.form.get());
    TBitmap glyph;
    glyph.SetWidth(16);
    glyph.SetHeight(16);
    TCanvas* canvas = glyph.Canvas();
    canvas->Brush()->SetColor(clFuchsia);
    canvas->FillRect(Rect(0, 0, 16, 16));
    canvas->Brush()->SetColor(clGreen);
    canvas->Pen()->SetColor(clGreen);
    canvas->Polygon({Point(4, 2), Point(12, 8), Point(4, 14)});
    // Fuchsia becomes transparent, so only the green triangle is drawn and the button's face shows
    // around it.
    images->AddMasked(&glyph, clFuchsia);
    TImageButton* buttons[3];
    for (int i = 0; i < 3; ++i) {
        buttons[i] = f.add<TImageButton>(75, 25);
        // Steps of 79 put the buttons at 4, 83 and 162, with gaps of 4 between widths of 75. The
        // last ends at 237, the edit runs from 241 to 290, and the form's 294 leaves the usual
        // margin.
        buttons[i]->SetLeft(4 + i * 79);
        buttons[i]->SetImages(images);
        buttons[i]->SetImageIndex(0);
        buttons[i]->SetCaption("Play");
    }
    // One button stays plain, one is the default and one is disabled, so each picture shows three
    // states side by side.
    buttons[1]->SetDefault(true);
    buttons[2]->SetEnabled(false);
    auto* edit = f.add<TEdit>(51, 21);
    edit->SetBounds(241, 6, 49, 21);
    f.form->Show();
    // Up, the default button while an edit has the focus, disabled.
    edit->SetFocus();
    expectPicture(f.form.get(), "ImageButtonStates");
    // Held down with the mouse: focused and pressed; the default looks like any button.
    input::press(buttons[0], 30, 12);
    expectPicture(f.form.get(), "ImageButtonPressed");
    // Ends the press and leaves the focus on the button, which the last picture depends on.
    input::release(buttons[0], 30, 12);
    // Up with the focus: the focus rectangle inside the outline.
    expectPicture(f.form.get(), "ImageButtonFocused");
}

} // namespace
