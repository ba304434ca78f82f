/*
 * Fills the about box's two pictures, the icon once the form is loaded and the splash picture in
 * FormCreate.
 */
#include "shell/AboutBox.h"

#include "basekit/editor/EditorPictures.h"
#include "shell/Splash.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/Picture.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/Label.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/Panel.h"

VCL_PUBLISH(TFormAboutBox, "AboutBox") {
    VCL_FIELD(ImageSplash);
    VCL_FIELD(Panel1);
    VCL_FIELD(ImageIcon);
    VCL_FIELD(Label1);
    VCL_FIELD(Label2);
    VCL_FIELD(ButtonOk);
    VCL_METHOD(FormCreate);
}

// The icon is drawn when the program is built, so it comes from the program's pictures.
void TFormAboutBox::Loaded() {
    // The inherited step runs first; ImageIcon must be set by the time the next line uses it.
    TFormVekBase::Loaded();
    ImageIcon->Picture()->Icon()->LoadFromResourceName(editor_pictures::aboutIcon);
}

void TFormAboutBox::FormCreate(TObject* /*Sender*/) {
    // FormSplash may be null, in which case the picture is loaded from the program's resources
    // instead.
    if (FormSplash != nullptr) {
        ImageSplash->Picture()->Assign(FormSplash->ImageSplash->Picture());
    } else {
        ImageSplash->Picture()->Bitmap()->LoadFromResourceName(editor_pictures::splash);
    }
}
