/*
 * Tests how a tree view orders selection, mouse events and its popup menu, and how it ends a drag.
 * TreeForm builds a small expanded tree and logs each event with the selection at that moment, so
 * the log proves the order and not only the calls. Popup menus go to a responder that notes the
 * request and picks no item, which lets a test count them without a menu waiting for input.
 */
#include "foundation/SmartTree.h"

#include "HostForm.h"
#include "WidgetInput.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Events : TObject {
    std::vector<std::string> log;
    // Must be set before the first event arrives, as the handlers read the selection through it.
    // TreeForm does so first in its constructor.
    TCustomTreeView* tree = nullptr;
    // Logs the node passed in and the selected node separately, to show that the two agree by the
    // time of the event.
    void popupSelect(TObject*, TTreeNode* node) {
        log.push_back("popup select " + node->Text() + " selected " +
                      (tree->Selected() != nullptr ? tree->Selected()->Text() : "-"));
    }
    void mouseDown(TObject*, TMouseButton button, TShiftState, int, int) {
        log.push_back(std::string("down ") + (button == mbLeft ? "left" : "right") + " selected " +
                      (tree->Selected() != nullptr ? tree->Selected()->Text() : "-"));
    }
    void mouseUp(TObject*, TMouseButton button, TShiftState, int, int) {
        log.push_back(std::string("up ") + (button == mbLeft ? "left" : "right"));
    }
};

struct TreeForm : HostForm {
    TSmartTreeView* tree = add<TSmartTreeView>(10, 10, 200, 200);
    TPopupMenu* menu = TPopupMenu::Create(form.get());
    Events events;
    std::vector<std::string> popups;
    TPopupResponder previous;

    TreeForm() {
        events.tree = tree;
        TTreeNode* root = tree->Items()->Add(nullptr, "Root");
        tree->Items()->AddChild(root, "First");
        tree->Items()->AddChild(root, "Second");
        // The children need visible rows, since the tests look up their rectangles and click on
        // them.
        root->Expand(false);
        // Root is the selection before any input, so a log entry naming Root means that a click
        // changed nothing.
        tree->SetSelected(root);
        tree->SetPopupMenu(menu);
        tree->OnPopupSelect = MethodOf<&Events::popupSelect>(&events);
        tree->OnMouseDown = MethodOf<&Events::mouseDown>(&events);
        tree->OnMouseUp = MethodOf<&Events::mouseUp>(&events);
        // The responder is shared by the whole process and captures this form, so the one before
        // it is kept to be put back.
        previous = SetPopupResponder([this](TPopupMenu*, TPoint) -> TMenuItem* {
            popups.push_back("menu");
            return nullptr;
        });
        form->Show();
    }
    // Without this the responder would go on pointing at a destroyed form, and the next popup in a
    // later test would use it.
    ~TreeForm() { SetPopupResponder(previous); }
    /** The middle of the row of a node, in client coordinates. */
    TPoint at(const char* text) const {
        for (int i = 0; i < tree->Items()->Count(); ++i) {
            TTreeNode* node = tree->Items()->Item(i);
            if (node->Text() == text) {
                // Asks for the rectangle of the text alone, so the middle falls on the label and
                // not on the indent beside it.
                const TRect r = node->DisplayRect(true);
                return Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
            }
        }
        // An unknown text gives a point outside the tree, so a click there hits no node.
        return Point(-1, -1);
    }
    void rightClick(TPoint p) {
        // Moves the shared cursor as well, in screen coordinates, so that code asking for the
        // mouse position sees the same point as the click carries.
        Mouse->SetCursorPos(tree->ClientToScreen(p));
        input::click(tree, p.X, p.Y, input::Button::Right);
    }
};

TEST(SmartTreeView, APressSelectsTheNodeUnderTheMouseFirst) {
    TreeForm f;
    const TPoint second = f.at("Second");
    input::press(f.tree, second.X, second.Y);
    input::release(f.tree, second.X, second.Y);
    const TPoint first = f.at("First");
    input::press(f.tree, first.X, first.Y, input::Button::Right);
    // Selection comes before OnMouseDown for either button: the handler already sees the node
    // under the mouse, not the one selected earlier.
    EXPECT_EQ(f.events.log, (std::vector<std::string>{"down left selected Second", "up left",
                                                      "down right selected First"}));
}

TEST(SmartTreeView, ARightClickOnANodeSelectsItAndOpensTheMenu) {
    // The outcome must be the same whether the tree's own right-click selection is on or off.
    for (const bool rightClickSelect : {false, true}) {
        TreeForm f;
        f.tree->SetRightClickSelect(rightClickSelect);
        const TPoint second = f.at("Second");
        f.rightClick(second);
        EXPECT_EQ(f.events.log, (std::vector<std::string>{"down right selected Second",
                                                          "up right",
                                                          "popup select Second selected Second"}));
        EXPECT_EQ(f.popups.size(), 1u);
        EXPECT_EQ(f.menu->PopupComponent(), f.tree);
    }
}

TEST(SmartTreeView, ARightClickOnEmptySpaceOpensNoMenu) {
    TreeForm f;
    // This point lies below the three rows. Root stays selected, and neither the popup select
    // event nor the menu follows.
    f.rightClick(Point(100, 180));
    EXPECT_TRUE(f.popups.empty());
    EXPECT_EQ(f.events.log, (std::vector<std::string>{"down right selected Root", "up right"}));
}

TEST(SmartTreeView, LosingTheFocusEndsADrag) {
    TreeForm f;
    auto* other = f.add<TSmartTreeView>(220, 10, 100, 100);
    f.tree->SetFocus();
    // The argument asks for the drag to begin at once, without waiting for the mouse to move.
    f.tree->BeginDrag(true);
    ASSERT_TRUE(f.tree->Dragging());
    other->SetFocus();
    EXPECT_FALSE(f.tree->Dragging());
}

} // namespace
