/*
 * Tests a splitter that holds the pane beside it at a percentage of the free space, for panes
 * aligned to each of the four sides. SplitForm lays out a pane, the splitter and a client pane;
 * 304 pixels less the 4 of the splitter leave a space of 300. The pane's size changes through
 * ApplyPercentage, a drag or a resize of the form. The form's own resize handler has to keep
 * running beside the splitter, and after it is deleted.
 */
#include "foundation/SmartSplitter.h"

#include "HostForm.h"
#include "WidgetInput.h"
#include "vcl/widgets/Panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Events : TObject {
    std::vector<std::string> log;
    void moved(TObject*) { log.push_back("moved"); }
    void formResized(TObject*) { log.push_back("form resized"); }
};

// A form with a pane, a splitter and a client pane along Align: the splitter's space is the
// form's client size less the 4-pixel splitter.
struct SplitForm : HostForm {
    TPanel* pane = nullptr;
    TSmartSplitter* splitter = nullptr;
    TPanel* rest = nullptr;
    Events events;

    explicit SplitForm(TAlign align, int clientSize = 304) {
        // Attached before the splitter exists, so that the splitter meets a form whose OnResize is
        // already taken.
        form->OnResize = MethodOf<&Events::formResized>(&events);
        const bool vertical = align == alTop || align == alBottom;
        form->SetBounds(0, 0, vertical ? 200 : clientSize, vertical ? clientSize : 200);
        pane = add<TPanel>(0, 0, 100, 100);
        pane->SetAlign(align);
        splitter = TSmartSplitter::Create(form.get());
        splitter->SetParent(form.get());
        splitter->SetAlign(align);
        if (vertical) {
            splitter->SetHeight(4);
        } else {
            splitter->SetWidth(4);
        }
        // Beyond the pane, as a user puts it.
        if (align == alLeft) {
            // Controls aligned to the same side are stacked by their position. At 150 the splitter
            // lies past the 100-pixel pane and so lands on its inner side; for right and bottom, 0
            // does the same.
            splitter->SetLeft(150);
        } else if (align == alTop) {
            splitter->SetTop(150);
        } else if (align == alRight) {
            splitter->SetLeft(0);
        } else {
            splitter->SetTop(0);
        }
        splitter->OnMoved = MethodOf<&Events::moved>(&events);
        rest = add<TPanel>(0, 0, 50, 50);
        // Added last to take whatever the pane and the splitter leave over.
        rest->SetAlign(alClient);
        form->Show();
    }
    int paneSize() const {
        const TAlign align = splitter->Align();
        return align == alTop || align == alBottom ? pane->Height() : pane->Width();
    }
};

TEST(SmartSplitter, StartsAlignedLeftWithItsDefaults) {
    Owned<TSmartSplitter> splitter(TSmartSplitter::Create(nullptr));
    EXPECT_EQ(splitter->Align(), alLeft);
    EXPECT_EQ(splitter->Width(), 4);
    EXPECT_EQ(splitter->Cursor(), crSizeWE);
    EXPECT_TRUE(splitter->AutoResize());
    EXPECT_EQ(splitter->MinSize(), 30u);
    EXPECT_DOUBLE_EQ(splitter->Percentage(), 50.0);
}

TEST(SmartSplitter, GivesItsNeighbourItsShareOfTheSpaceWithinTheMinimumSizes) {
    for (const TAlign align : {alLeft, alTop, alRight, alBottom}) {
        SplitForm f(align);
        ASSERT_EQ(f.splitter->Neighbour(), f.pane) << align;
        EXPECT_EQ(f.splitter->Space(), 300) << align;
        struct Case {
            double percentage;
            int size;
        };
        // Out of a space of 300, 95% is 285 and is cut to 300 - 30 = 270, while 5% is 15 and is
        // raised to the minimum of 30. 33.3% is 99.9, which rounds to 100 where truncation would
        // give 99.
        for (const Case c : {Case{50, 150}, Case{95, 270}, Case{5, 30}, Case{33.3, 100}}) {
            f.splitter->SetPercentage(c.percentage);
            f.splitter->ApplyPercentage();
            EXPECT_EQ(f.paneSize(), c.size) << align << " " << c.percentage;
        }
        // The neighbour keeps its outer edge; the splitter stays beside it.
        if (align == alRight) {
            EXPECT_EQ(f.pane->Left() + f.pane->Width(), f.form->ClientWidth());
            // On the right the pane grows leftwards, so its Left has to move along with its Width.
            EXPECT_EQ(f.splitter->Left() + 4, f.pane->Left());
        } else if (align == alBottom) {
            EXPECT_EQ(f.pane->Top() + f.pane->Height(), f.form->ClientHeight());
        } else if (align == alLeft) {
            EXPECT_EQ(f.splitter->Left(), f.pane->Width());
        }
    }
}

TEST(SmartSplitter, DraggingSetsThePercentageAndStopsAtTheMinimumSizes) {
    SplitForm f(alLeft);
    f.splitter->SetPercentage(50);
    f.splitter->ApplyPercentage();
    input::press(f.splitter, 2, 10);
    // The mouse moves 40 pixels from where it was pressed, which takes the pane from 150 to 190.
    input::move(f.splitter, 42, 10, true);
    EXPECT_EQ(f.pane->Width(), 190);
    EXPECT_NEAR(f.splitter->Percentage(), 190 * 100.0 / 300, 1e-9);
    // Far beyond the far side: space - MinSize.
    input::move(f.splitter, 500, 10, true);
    EXPECT_EQ(f.pane->Width(), 270);
    input::move(f.splitter, -900, 10, true);
    EXPECT_EQ(f.pane->Width(), 30);
    // OnMoved waits for the release. The log may be empty or hold form resizes, but a drag under
    // way must not have added a move.
    EXPECT_TRUE(f.events.log.empty() || f.events.log.back() != "moved");
    input::release(f.splitter, -900, 10);
    EXPECT_EQ(f.events.log.back(), "moved");
}

TEST(SmartSplitter, FollowsTheFormsResizesAfterTheFormsOwnHandler) {
    SplitForm f(alLeft);
    f.splitter->SetPercentage(50);
    f.events.log.clear();
    f.form->SetBounds(0, 0, 404, 200);
    ASSERT_FALSE(f.events.log.empty());
    EXPECT_EQ(f.events.log.front(), "form resized");
    // The space is now 404 - 4 = 400, and half of it is 200.
    EXPECT_EQ(f.pane->Width(), 200);
    // Without AutoResize the percentage follows the pane instead.
    f.splitter->SetAutoResize(false);
    f.form->SetBounds(0, 0, 504, 200);
    EXPECT_EQ(f.pane->Width(), 200);
    // The pane stays at 200 while the space grows to 500, so the percentage falls from 50 to 40.
    EXPECT_NEAR(f.splitter->Percentage(), 200 * 100.0 / 500, 1e-9);
}

TEST(SmartSplitter, GivesTheFormItsHandlerBackWhenItGoes) {
    SplitForm f(alLeft);
    // The splitter goes while the form lives on. A resize handler left pointing at it would be
    // called on a freed object at the next resize.
    delete f.splitter;
    f.events.log.clear();
    f.form->SetBounds(0, 0, 404, 200);
    EXPECT_EQ(f.events.log, (std::vector<std::string>{"form resized"}));
}

} // namespace
