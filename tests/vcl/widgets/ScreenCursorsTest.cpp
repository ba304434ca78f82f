#include "TestForms.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/IconCodec.h"
#include "vcl/graphics/PictureResources.h"
#include "vcl/widgets/Screen.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Cursor pictures compiled into the program under CURSOR1.., as the editor's custom cursors
// are: each its own size and hot spot so the slots can be told apart.
void registerCursor(const char* name, int size, int hotX, int hotY) {
    vcl::ico::IconImage cursor{vcl::PixelSurface(size, size, pf32bit),
                               vcl::PixelSurface(size, size, pf1bit),
                               {hotX, hotY},
                               true};
    cursor.image.fill(0xFFFFFF);
    static std::vector<std::vector<uint8_t>> files; // the bytes must outlive the registry
    files.push_back(vcl::ico::writeIco(cursor));
    vcl::registerPictureResource(name, files.back().data(), files.back().size());
}

struct CursorSlots {
    CursorSlots() {
        registerCursor("CURSOR1", 16, 3, 4);
        registerCursor("CURSOR2", 32, 15, 16);
        Screen->SetCursors(1, LoadCursor("CURSOR1"));
        Screen->SetCursors(2, LoadCursor("cursor2"));
    }
    ~CursorSlots() {
        Screen->SetCursor(crDefault);
        Screen->SetCursors(1, nullptr);
        Screen->SetCursors(2, nullptr);
    }
};

TEST(ScreenCursors, SlotsLoadedFromResourcesShowOverControlsAndAsTheScreensCursor) {
    CursorSlots slots;
    ASSERT_NE(Screen->Cursors(1), nullptr);
    EXPECT_EQ(Screen->Cursors(3), nullptr);

    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    auto* probe = new TProbeControl(form.get());
    probe->SetParent(form.get());
    probe->SetCursor(2);
    form->Show();
    const QCursor shown = probe->widget()->cursor();
    EXPECT_EQ(shown.hotSpot(), QPoint(15, 16));
    EXPECT_EQ(shown.pixmap().size(), QSize(32, 32));

    // The screen's cursor is one value over every window: a slot, the hourglass, back.
    struct Case {
        TCursor cursor;
        bool overriding;
        QPoint hotSpot;
    };
    const Case cases[] = {
        {1, true, {3, 4}}, {crHourGlass, true, {}}, {2, true, {15, 16}}, {crDefault, false, {}}};
    for (const Case& c : cases) {
        Screen->SetCursor(c.cursor);
        const QCursor* over = QApplication::overrideCursor();
        ASSERT_EQ(over != nullptr, c.overriding) << c.cursor;
        if (c.cursor > 0) {
            EXPECT_EQ(over->hotSpot(), c.hotSpot) << c.cursor;
        } else if (c.overriding) {
            EXPECT_EQ(over->shape(), Qt::WaitCursor);
        }
    }
    EXPECT_THROW(LoadCursor("CURSOR9"), EResNotFound);
}

} // namespace
