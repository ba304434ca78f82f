// The editor's foundation components read from a form resource by their class names.

#include "OwnedObject.h"
#include "foundation/CBTHooker.h"
#include "foundation/FakeGroupBox.h"
#include "foundation/FileOperation.h"
#include "foundation/FixedMemo.h"
#include "foundation/FolderView.h"
#include "foundation/FormArranger.h"
#include "foundation/FoundationClasses.h"
#include "foundation/ImageButton.h"
#include "foundation/ImageListEx.h"
#include "foundation/MenuButton.h"
#include "foundation/MobileHint.h"
#include "foundation/OpaquePaint.h"
#include "foundation/PicDialog.h"
#include "foundation/ScrollFrame.h"
#include "foundation/SmartSplitter.h"
#include "foundation/SmartTree.h"
#include "foundation/SpeedDivider.h"
#include "foundation/VekBase.h"
#include "foundation/WheelMaster.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/GraphicsObjects.h"
#include "vcl/widgets/Label.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/Panel.h"

#include <gtest/gtest.h>

// No field is declared for any component, so the test reaches each one by name through part, and
// the class of each has to come from the registered names alone.
class TFormComponentsDialog : public TFormVekBase {
    VCL_CLASS(TFormComponentsDialog, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;
};

// The body is empty because the form has no fields or handlers to bind by name; a component that
// needed either would have to be listed here.
VCL_PUBLISH(TFormComponentsDialog, "ComponentsFormTest") {}

namespace {

// Gives null both when no component has the name and when it is of another class, so one non-null
// result proves the name and the class together. The form keeps ownership of what is returned.
template <class T>
T* part(TComponent* form, const char* name) {
    return dynamic_cast<T*>(form->FindComponent(name));
}

TEST(ComponentsForm, EveryComponentIsReadByItsClassNameWithItsProperties) {
    // Has to come before the form is created, since the resource names its components' classes as
    // text and they are looked up while it is read.
    RegisterFoundationClasses();
    Owned<TFormComponentsDialog> form(TFormComponentsDialog::Create(nullptr));

    auto* frame = part<TScrollFrame>(form.get(), "ScrollFrame1");
    ASSERT_NE(frame, nullptr);
    // In steps of the increment, 480 by 16 is 30 steps across and 864 by 32 is 27 steps down; the
    // page of 352 is 11 of those rows.
    EXPECT_EQ(frame->HorzScrollBar()->Increment(), 16);
    EXPECT_EQ(frame->HorzScrollBar()->Range(), 480);
    EXPECT_EQ(frame->VertScrollBar()->Increment(), 32);
    EXPECT_EQ(frame->VertScrollBar()->Range(), 864);
    EXPECT_EQ(frame->VertScrollBar()->PageSize(), 352);
    EXPECT_TRUE(frame->Opaque());
    ASSERT_NE(part<TOpaquePaintBox>(form.get(), "PaintBox1"), nullptr);
    // A control nested in another in the resource must get that one as its parent, not the form.
    EXPECT_EQ(part<TOpaquePaintBox>(form.get(), "PaintBox1")->Parent(), frame);
    EXPECT_EQ(part<TFakeGroupBox>(form.get(), "Group1")->Caption(), "选项"_ansi);
    EXPECT_NE(part<TFixedMemo>(form.get(), "Memo1"), nullptr);
    EXPECT_TRUE(part<TSmartTreeView>(form.get(), "Tree1")->RightClickSelect());

    auto* splitter = part<TSmartSplitter>(form.get(), "Splitter1");
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->MinSize(), 50u);
    // A value with a fraction shows that the percentage is read as floating point and not cut to
    // 40.
    EXPECT_DOUBLE_EQ(splitter->Percentage(), 40.5);
    auto* folders = part<TFolderView>(form.get(), "Folders");
    ASSERT_NE(folders, nullptr);
    // Sets are compared whole, here and for the options below: one kind of drive too many fails
    // just as a missing one does.
    EXPECT_EQ(folders->DisplayDrives(), (TDisplayDrives{ddRemovable, ddFixed}));
    // Read from its form, it built itself.
    EXPECT_NE(folders->Items()->GetFirstNode(), nullptr);

    auto* tools = part<TImageListEx>(form.get(), "Tools");
    auto* play = part<TImageButton>(form.get(), "ButtonPlay");
    ASSERT_NE(play, nullptr);
    // The button names its image list in the resource. The pointers are compared, so the name must
    // lead to the very component of this form and not to a copy.
    EXPECT_EQ(play->Images(), tools);
    EXPECT_EQ(play->Spacing(), 6);
    auto* menuButton = part<TMenuButton>(form.get(), "MenuButton1");
    ASSERT_NE(menuButton, nullptr);
    EXPECT_TRUE(menuButton->Flat());
    EXPECT_TRUE(menuButton->Down());
    EXPECT_EQ(menuButton->ImageIndex(), 1);
    EXPECT_EQ(part<TSpeedDivider>(form.get(), "SpeedDivider1")->Height(), 24);

    EXPECT_NE(part<TWheelMaster>(form.get(), "WheelMaster1"), nullptr);
    EXPECT_EQ(part<TFileOperation>(form.get(), "FileOperation1")->Options(),
              (TFileOperationOptions{foMultiDestFiles, foNoConfirmation}));
    // Reading the component is enough to set the hook; the test makes no call to start it.
    EXPECT_NE(part<TCBTHooker>(form.get(), "CBTHooker1")->Hook(), nullptr);
    EXPECT_EQ(part<TFormArranger>(form.get(), "FormArranger1")->KeyName(), "Quorvane\\Vornedit");
    // A negative font height counts the characters' own height without the internal leading, so
    // the sign has to survive the reading.
    EXPECT_EQ(part<TMobileHint>(form.get(), "MobileHint1")->Font()->Height(), -16);

    auto* open = part<TCenterOpenDialog>(form.get(), "OpenDialog1");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->Filter(), "地图 (*.lmu)|*.lmu"_ansi);
    EXPECT_EQ(open->Options(), TOpenOptions{ofHideReadOnly});
    auto* save = part<TCenterSaveDialog>(form.get(), "SaveDialog1");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->DefaultExt(), "lmu");
    EXPECT_EQ(save->Options(), (TOpenOptions{ofHideReadOnly, ofOverwritePrompt}));
    // The picture dialog has the preview of its own resource, its controls off any window
    // until it runs.
    auto* picture = part<TOpenPictureDialogEx>(form.get(), "PictureDialog1");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Options(), (TOpenOptions{ofHideReadOnly, ofFileMustExist}));
    ASSERT_NE(picture->PicturePanel, nullptr);
    // The dialog, not the form, owns the panel, so the panel is freed with the dialog although it
    // has no parent yet.
    EXPECT_EQ(picture->PicturePanel->Owner(), picture);
    EXPECT_EQ(picture->PicturePanel->Parent(), nullptr);
    // Left, top, right, bottom: a panel 169 wide and 200 high.
    EXPECT_EQ(picture->PicturePanel->BoundsRect(), Rect(204, 5, 373, 205));
    // The preview is a chain: the paint box lies in the paint panel, and that in the picture
    // panel, so giving the outer panel a parent brings the rest along.
    EXPECT_EQ(picture->PaintPanel->Parent(), picture->PicturePanel);
    EXPECT_EQ(picture->PaintBox->Parent(), picture->PaintPanel);
    EXPECT_EQ(picture->PictureLabel->Caption(), "Image");
    EXPECT_EQ(picture->PictureLabel->Height(), 23);
}

} // namespace
