#include "shell/Splash.h"

#include "basekit/editor/EditorPictures.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/Timer.h"

VCL_PUBLISH(TFormSplash, "Splash") {
    VCL_FIELD(ImageSplash);
    VCL_FIELD(Timer1);
    VCL_METHOD(Timer1Timer);
}

TFormSplash* FormSplash = nullptr;

// The picture is drawn when the program is built, so it comes from the program's pictures
// rather than from the form's resource text.
void TFormSplash::Loaded() {
    TForm::Loaded();
    ImageSplash->Picture()->Bitmap()->LoadFromResourceName(editor_pictures::splash);
}

void TFormSplash::Timer1Timer(TObject* /*Sender*/) {
    Close();
}
