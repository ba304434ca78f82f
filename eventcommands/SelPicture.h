#pragma once

#include "foundation/IconListBox.h"
#include "foundation/ScrollFrame.h"
#include "foundation/VekBase.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/TabControl.h"

class TLumeoBoard;
class TLumeoSheet;

/**
 * What the pickers of whole pictures share: the materials of one folder in a list (the
 * project's, then those only Basekit has, marked), and a preview of the chosen one. The caller
 * sets MaterialName (without extension and Basekit mark; empty for none) and reads it back
 * after OK. A picture that cannot be loaded shows an empty preview.
 */
class TFormSelPicture : public TFormVekBase {
    VCL_CLASS(TFormSelPicture, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;

    TTabControl* TabControl1 = nullptr;
    TIconListBox* IconListBox1 = nullptr;
    TScrollFrame* ScrollFrame1 = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonCancel = nullptr;

    String MaterialName;
    /** Owned: the chosen picture. */
    TLumeoSheet* Sheet = nullptr;

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormShow(TObject* Sender);
    void IconListBox1Click(TObject* Sender);
    void IconListBox1DblClick(TObject* Sender);
    void ScrollFrame1Paint(TObject* Sender);
    void ScrollFrame1DblClick(TObject* Sender);

    /** Fills the list and selects MaterialName (or its Basekit entry, else the first). */
    void Refresh();

protected:
    /** The material folder ("Panorama", "Backdrop"). */
    virtual String folder() const = 0;
    /** Draws the preview of Sheet into a board of the frame's client size. */
    virtual void drawPreview(TLumeoBoard* Board) = 0;
};
