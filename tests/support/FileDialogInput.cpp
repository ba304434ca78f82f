/*
 * Plays the user of a file dialog while its modal loop blocks the test. whileOpen is called before
 * the dialog is executed and queues the steps; they then run inside the loop, using the other
 * helpers to click rows, type a name or change the type. Each helper processes the pending events
 * before it returns, so the next one meets the updated form.
 */
#include "FileDialogInput.h"

#include "WidgetInput.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/ComboBox.h"
#include "vcl/widgets/Dialogs.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/FileDialogForm.h"
#include "vcl/widgets/ListView.h"

#include <QTimer>

#include <cctype>
#include <gtest/gtest.h>

namespace file_dialog_input {

namespace {

// The first row with exactly this caption wins; a missing one fails the test but lets it run on.
TListItem* itemNamed(TFileDialogForm* form, const std::string& name) {
    TListItems* items = form->ListViewFiles->Items();
    for (int i = 0; i < items->Count(); ++i) {
        if (items->Item(i)->Caption() == name) {
            return items->Item(i);
        }
    }
    ADD_FAILURE() << name << " is not listed";
    return nullptr;
}

TPoint rowPoint(TFileDialogForm* form, const std::string& name) {
    TListItem* item = itemNamed(form, name);
    if (item == nullptr) {
        // A point outside the list, so the click that follows hits no row.
        return TPoint{-100, -100};
    }
    const TRect r = item->DisplayRect(drBounds);
    return TPoint{r.Left + 4, (r.Top + r.Bottom) / 2};
}

} // namespace

// A timer of 1 ms (a 0 ms one is a posted call) is an event the modal loop counts, so it
// looks at the modal result at once.
void whileOpen(TCommonDialog& dialog, std::function<void(TFileDialogForm*)> steps) {
    // The steps are copied but the dialog is held by reference, so it must outlive the timer.
    QTimer::singleShot(1, [&dialog, steps] {
        auto* form = dynamic_cast<TFileDialogForm*>(dialog.DialogWindow());
        if (form == nullptr) {
            ADD_FAILURE() << "the dialog's window is not open";
            return;
        }
        steps(form);
        processEvents();
        // The steps may have closed the form, so it is compared with the current window before it
        // is used. One still undecided is cancelled, or the modal loop would never return.
        if (dialog.DialogWindow() == form && form->ModalResult() == mrNone) {
            input::click(form->ButtonCancel, 5, 5);
        }
    });
}

void clickItem(TFileDialogForm* form, const std::string& name, bool shift) {
    const TPoint p = rowPoint(form, name);
    input::press(form->ListViewFiles, p.X, p.Y, input::Button::Left, shift);
    input::release(form->ListViewFiles, p.X, p.Y);
    processEvents();
}

void doubleClickItem(TFileDialogForm* form, const std::string& name) {
    clickItem(form, name);
    // Looked up again, because the first click may have moved the row.
    const TPoint p = rowPoint(form, name);
    input::doubleClick(form->ListViewFiles, p.X, p.Y);
    processEvents();
}

void typeAndEnter(TFileDialogForm* form, const std::string& text) {
    TEdit* edit = form->EditFileName;
    input::click(edit, 3, 3);
    edit->SelectAll();
    input::key(edit, Qt::Key_Delete);
    for (char c : text) {
        // Sent byte by byte, so the text should be ASCII: "a" goes as key code 65, which is Qt's
        // Key_A, with "a" as its typed text.
        const char typed[2] = {c, 0};
        input::key(edit, std::toupper(static_cast<unsigned char>(c)), typed);
    }
    // Checked before Return, which may close the form.
    EXPECT_EQ(edit->Text(), text);
    input::key(edit, Qt::Key_Return);
    processEvents();
}

void chooseNextType(TFileDialogForm* form) {
    input::key(form->ComboBoxFileType, Qt::Key_Down);
    processEvents();
}

void writeBitmap(const String& path, int width, int height, TColor color) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetWidth(width);
    bitmap.SetHeight(height);
    bitmap.Canvas()->Brush()->SetColor(color);
    bitmap.Canvas()->FillRect(Rect(0, 0, width, height));
    bitmap.SaveToFile(path);
}

} // namespace file_dialog_input
