#pragma once

#include "data/LD_System.h"
#include "foundation/IconListBox.h"
#include "foundation/ImageButton.h"
#include "foundation/Slider.h"
#include "foundation/VekBase.h"
#include "vcl/widgets/Button.h"

/**
 * Picks a music file with its fade-in, volume, tempo and balance, and plays it to listen.
 * The caller sets Music (a new picker starts from the music played last in this run), shows
 * it modally and reads Music after OK. With MusicTest set it is a player only: no OK button.
 * What plays goes on after the picker closed.
 */
class TFormSelMusic : public TFormVekBase {
    VCL_CLASS(TFormSelMusic, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;
    ~TFormSelMusic() override;

    TIconListBox* IconListBox1 = nullptr;
    TImageButton* ImageButton1 = nullptr;
    TImageButton* ImageButton2 = nullptr;
    TSlider* Slider1 = nullptr;
    TSlider* Slider2 = nullptr;
    TSlider* Slider3 = nullptr;
    TSlider* Slider4 = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonCancel = nullptr;

    /** Owned. */
    TVekMusic* Music = nullptr;
    bool MusicTest = false;
    bool Playing = false;

    /** What a music picker played last in this run; "(OFF)" for nothing. */
    static TVekMusic& LastMusic();

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void IconListBox1Click(TObject* Sender);
    void IconListBox1DblClick(TObject* Sender);
    void IconListBox1KeyPress(TObject* Sender, char& Key);
    void ImageButton1Click(TObject* Sender);
    void ImageButton2Click(TObject* Sender);
    void Slider1Change(TObject* Sender);
    void Slider2Change(TObject* Sender);
    void Slider3Change(TObject* Sender);
    void Slider4Change(TObject* Sender);

    /** Fills the list, selects Music's entry (or its Basekit entry, else "(OFF)"). */
    void FillList();
};
