#pragma once

#include "vcl/widgets/Form.h"

class TImage;
class TTimer;

/**
 * The splash window: borderless, on top of every window, centred on the screen, showing the
 * picture "SPLASH" (512 x 256). Its timer hides it 2500 ms after it was made; it is kept for
 * the whole run, and the about box shows its picture.
 */
class TFormSplash : public TForm {
    VCL_CLASS(TFormSplash, TForm)
public:
    using TForm::TForm;

    TImage* ImageSplash = nullptr;
    TTimer* Timer1 = nullptr;

    void Timer1Timer(TObject* Sender);

protected:
    void Loaded() override;
};

/** The splash window, made before the main window. */
extern TFormSplash* FormSplash;
