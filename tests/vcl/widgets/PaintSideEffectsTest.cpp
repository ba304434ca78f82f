#include "TestForms.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/Panel.h"
#include "vcl/widgets/StaticText.h"

#include <gtest/gtest.h>

// What forms do from their OnPaint: make their first sub-page at the first paint, set captions,
// and draw straight onto child windows, some frames drawing nothing so that the pixels of the
// frame before stay.

namespace {

// A child window that paints nothing itself, as a preview others draw on.
class TBlankPreview : public TCustomControl {
    VCL_CLASS(TBlankPreview, TCustomControl)
public:
    using TCustomControl::TCustomControl;
};

} // namespace

VCL_PUBLISH(TBlankPreview, "PaintSideEffectsTest") {}

namespace {

struct Page : TObject {
    TForm* form = nullptr;
    TPanel* subPage = nullptr;
    TStaticText* status = nullptr;
    TBlankPreview* preview = nullptr;
    int paints = 0;
    int frame = 0;
    void paint(TObject*) {
        ++paints;
        if (subPage == nullptr) {
            subPage = addControl<TPanel>(form, "SubPage", 10, 40, 100, 50);
            subPage->SetColor(clLime);
            subPage->SetBevelOuter(bvNone);
        }
        status->SetCaption("frame " + std::to_string(frame));
        if (frame != 3) {
            TCanvas* canvas = preview->Canvas();
            canvas->Brush()->SetColor(frame == 0 ? clRed : clBlue);
            canvas->FillRect(preview->ClientRect());
        }
    }
};

TEST(PaintSideEffects, AFormsPaintMayMakeControlsSetCaptionsAndDrawOnChildWindows) {
    Owned<TForm> form = makeBorderlessForm(200, 120);
    form->SetColor(clWhite);
    Page page;
    page.form = form.get();
    page.status = addControl<TStaticText>(form.get(), "StaticText2", 10, 10, 100, 20);
    page.preview = addControl<TBlankPreview>(form.get(), "Preview", 120, 40, 40, 40);
    form->OnPaint = MethodOf<&Page::paint>(&page);
    form->Show();
    processEvents();

    // The first paint made the sub-page, which shows and paints like any other control.
    ASSERT_NE(page.subPage, nullptr);
    EXPECT_TRUE(page.subPage->Showing());
    EXPECT_EQ(TControlCanvas(page.subPage).Pixels(50, 25), clLime);
    EXPECT_EQ(page.status->Caption(), "frame 0");
    // Setting a caption from the paint does not make the form paint again and again.
    const int settled = page.paints;
    processEvents();
    EXPECT_EQ(page.paints, settled);

    struct Step {
        int frame;
        TColor preview;
    };
    const Step steps[] = {{1, clBlue}, {0, clRed}, {3, clRed}, {1, clBlue}, {3, clBlue}};
    for (const Step& s : steps) {
        page.frame = s.frame;
        form->Invalidate();
        processEvents();
        EXPECT_EQ(TControlCanvas(page.preview).Pixels(20, 20), s.preview) << s.frame;
        EXPECT_EQ(page.status->Caption(), "frame " + std::to_string(s.frame));
    }
    EXPECT_EQ(form->ControlCount(), 3);
}

} // namespace
