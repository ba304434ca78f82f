#pragma once

#include "foundation/VekBase.h"

class TButton;
class TImage;
class TLabel;
class TPanel;

/** The about box: the splash picture above, the program's icon, two credit lines and OK. */
class TFormAboutBox : public TFormVekBase {
    VCL_CLASS(TFormAboutBox, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;

    TImage* ImageSplash = nullptr;
    TPanel* Panel1 = nullptr;
    TImage* ImageIcon = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TButton* ButtonOk = nullptr;

    /** Shows the splash window's picture (the program's own when there is no splash window). */
    void FormCreate(TObject* Sender);

protected:
    void Loaded() override;
};
