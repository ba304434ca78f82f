/*
 * Checks that controls sharing one image list ask for a repaint when it changes, and that a list
 * marked as shared can show a handle it does not own. The first test settles the four controls,
 * changes the list and reads one pending flag per control, so painting has to come before each
 * change or an older request would be mistaken for a new one. The second test reads the list from
 * form text and gives it a handle that the test itself creates and destroys.
 */
#include "TestForms.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/FormReader.h"
#include "vcl/widgets/ListView.h"
#include "vcl/widgets/TabControl.h"
#include "vcl/widgets/ToolBar.h"
#include "vcl/widgets/TreeView.h"

#include <gtest/gtest.h>

// One image list shown by several controls: each repaints when the list changes, and a list
// over the system's store leaves the store alone.

namespace {

TEST(SharedImages, EveryControlShowingAListRepaintsWhenItChanges) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 400, 300);
    auto* images = new TImageList(form.get());
    images->SetWidth(16);
    images->SetHeight(16);
    auto* tree = new TTreeView(form.get());
    tree->SetBounds(0, 40, 120, 100);
    tree->SetParent(form.get());
    auto* list = new TListView(form.get());
    list->SetBounds(130, 40, 120, 100);
    list->SetParent(form.get());
    auto* tabs = new TTabControl(form.get());
    tabs->SetBounds(260, 40, 120, 100);
    tabs->SetParent(form.get());
    auto* bar = new TToolBar(form.get());
    bar->SetParent(form.get());
    tree->SetImages(images);
    // The tree holds the same list in two roles, so the list has the tree as a user twice.
    tree->SetStateImages(images);
    list->SetSmallImages(images);
    tabs->SetImages(images);
    bar->SetImages(images);
    form->Show();
    const std::vector<TWinControl*> shows{tree, list, tabs, bar};
    const auto allPainted = [&] {
        for (TWinControl* control : shows) {
            control->Update();
        }
    };
    // One digit per control in the order of shows: tree, list, tabs, bar. "1110" therefore means
    // that the bar alone has nothing to repaint.
    const auto pending = [&] {
        std::string which;
        for (TWinControl* control : shows) {
            TRect area;
            which += control->pendingUpdate(area) ? '1' : '0';
        }
        return which;
    };
    allPainted();
    EXPECT_EQ(pending(), "0000");
    TBitmap picture;
    picture.SetWidth(16);
    picture.SetHeight(16);
    images->AddMasked(&picture, clDefault);
    EXPECT_EQ(pending(), "1111");
    allPainted();
    images->Clear();
    EXPECT_EQ(pending(), "1111");

    // A control given another list no longer hears the first one.
    auto* other = new TImageList(form.get());
    allPainted();
    // Switching lists may itself ask for a repaint, so the controls are painted again before the
    // old list changes.
    bar->SetImages(other);
    allPainted();
    images->Clear();
    EXPECT_EQ(pending(), "1110");
    // The list goes while the tree and the list view still point at it; both must then answer null
    // rather than a dead pointer.
    delete images;
    EXPECT_EQ(tree->Images(), nullptr);
    EXPECT_EQ(list->SmallImages(), nullptr);
}

TEST(SharedImages, AFormResourceMarksAListAsShared) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    ReadComponentResource(form.get(),
                          parseFormText("object Form1: TForm\n"
                                        "  object ImageList1: TImageList\n"
                                        "    ShareImages = True\n"
                                        "  end\n"
                                        "end\n",
                                        "shared.form"),
                          "shared.form");
    auto* images = dynamic_cast<TImageList*>(form->FindComponent("ImageList1"));
    ASSERT_NE(images, nullptr);
    EXPECT_TRUE(images->ShareImages());
    // It shows the system's store and leaves it to the system.
    const HIMAGELIST system = ImageList_Create(16, 16);
    images->SetHandle(system);
    // The form owns the list, so the list ends here while the handle is still alive. The handle is
    // destroyed afterwards by its creator.
    form.reset();
    ImageList_Destroy(system);
}

} // namespace
