/*
 * Lets the user choose a music file and hear it with its fade-in, volume, tempo and balance. The
 * form edits its own record, Music, while LastMusic is one record shared by all such forms in the
 * run. FormCreate must come before FormShow, which loads the sliders from Music and fills the
 * list. Slider handlers write to both records, but reach the player only while Playing is true.
 */
#include "eventcommands/SelMusic.h"

#include "data/BusyCursor.h"
#include "foundation/FoundationConsts.h"
#include "foundation/RuntimeData.h"
#include "media/Sonvex.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/VirtualKeys.h"

#include <algorithm>

VCL_PUBLISH(TFormSelMusic, "SelMusic") {
    VCL_FIELD(IconListBox1);
    VCL_FIELD(ImageButton1);
    VCL_FIELD(ImageButton2);
    VCL_FIELD(Slider1);
    VCL_FIELD(Slider2);
    VCL_FIELD(Slider3);
    VCL_FIELD(Slider4);
    VCL_FIELD(ButtonOk);
    VCL_FIELD(ButtonCancel);
    VCL_METHOD(FormCreate);
    VCL_METHOD(FormShow);
    VCL_METHOD(IconListBox1Click);
    VCL_METHOD(IconListBox1DblClick);
    VCL_METHOD(IconListBox1KeyPress);
    VCL_METHOD(ImageButton1Click);
    VCL_METHOD(ImageButton2Click);
    VCL_METHOD(Slider1Change);
    VCL_METHOD(Slider2Change);
    VCL_METHOD(Slider3Change);
    VCL_METHOD(Slider4Change);
}

namespace {

const char* const noMusic = "(OFF)";
constexpr int rowsAboveSelection = 6;
constexpr Integer shiftFadeOut = 5000;

void resetLastMusic(TVekMusic& Music) {
    Music.Name = noMusic;
    Music.FadeIn = 0;
    Music.Volume = 100;
    Music.Tempo = 100;
    Music.Balance = 50;
}

} // namespace

TVekMusic& TFormSelMusic::LastMusic() {
    static TVekMusic last;
    // This second static runs the reset during the first call only, so later calls return the
    // record as the forms left it.
    static const bool reset = (resetLastMusic(last), true);
    (void)reset;
    return last;
}

TFormSelMusic::~TFormSelMusic() {
    delete Music;
}

void TFormSelMusic::FormCreate(TObject* /*Sender*/) {
    Music = new TVekMusic;
    Music->Assign(&LastMusic());
}

void TFormSelMusic::FormShow(TObject* /*Sender*/) {
    if (MusicTest) {
        ButtonOk->SetVisible(false);
        ButtonCancel->SetCaption("关闭(&C)"_ansi);
    }
    // Only the names are compared. On a match, slider moves are heard at once; otherwise they wait
    // for the play button.
    Playing = LastMusic().Name == Music->Name;
    Slider1->SetPosition(Music->FadeIn / 1000);
    Slider2->SetPosition(Music->Volume / 10);
    // Tempo counts from 50 in steps of 10: 100 gives position 5, and Slider3Change turns 5 back
    // into 100.
    Slider3->SetPosition((Music->Tempo - 50) / 10);
    Slider4->SetPosition(Music->Balance / 10);
    FillList();
}

void TFormSelMusic::FillList() {
    TStrings* items = IconListBox1->Items();
    ListMaterialFiles(items, "Music", MusicExtensions);
    items->Insert(0, noMusic);
    Integer index = items->IndexOf(Music->Name);
    // An entry may carry the Basekit mark, so the marked name is tried second. No match at all
    // ends at row 0, the "(OFF)" inserted above.
    if (index < 0) {
        index = items->IndexOf(Music->Name + SBasekitSuffix);
    }
    index = std::max<Integer>(index, 0);
    IconListBox1->SetItemIndex(index);
    // Index 10 puts row 4 at the top; index 3 would give -3, hence the lower bound.
    IconListBox1->SetTopIndex(std::max(0, index - rowsAboveSelection));
    // Runs the handler so that Music->Name follows the row selected, also after the fallback.
    IconListBox1Click(IconListBox1);
}

void TFormSelMusic::IconListBox1Click(TObject* /*Sender*/) {
    const int index = IconListBox1->ItemIndex();
    if (index < 0) {
        Music->Name = noMusic;
        return;
    }
    StripBasekitSuffix(IconListBox1->Items()->Strings(index), Music->Name);
}

void TFormSelMusic::IconListBox1DblClick(TObject* /*Sender*/) {
    ImageButton1->Click();
}

void TFormSelMusic::IconListBox1KeyPress(TObject* /*Sender*/, char& Key) {
    if (Key == '\r') {
        // A zeroed Key tells the VCL that the key press has been dealt with.
        Key = 0;
        ImageButton1->Click();
    }
}

void TFormSelMusic::ImageButton1Click(TObject* /*Sender*/) {
    // Playing "(OFF)" means stopping, so it takes the stop button's path, including its Shift
    // case.
    if (Music->Name == noMusic) {
        ImageButton2->Click();
        return;
    }
    TEditorHourglass hourglass;
    SonvexOpenMidi();
    String fileName;
    FindMaterialFile(Music->Name, "Music", MusicExtensions, fileName);
    SonvexPlayMusic(fileName.c_str());
    SonvexFadeInMusic(Music->FadeIn);
    SonvexSetMusicVolume(Music->Volume);
    SonvexSetMusicTempo(Music->Tempo);
    SonvexSetMusicBalance(Music->Balance);
    // The next picker's FormCreate copies this record and so starts from the music played here.
    LastMusic().Assign(Music);
    Playing = true;
}

void TFormSelMusic::ImageButton2Click(TObject* /*Sender*/) {
    // A negative result means Shift is down. The fade returns early, leaving LastMusic and Playing
    // as they are.
    if (GetKeyState(VK_SHIFT) < 0) {
        SonvexFadeOutMusic(shiftFadeOut);
        return;
    }
    SonvexStopMusic();
    SonvexCloseMidi();
    resetLastMusic(LastMusic());
    Playing = false;
}

void TFormSelMusic::Slider1Change(TObject* /*Sender*/) {
    Music->FadeIn = Slider1->Position() * 1000;
    LastMusic().FadeIn = Music->FadeIn;
}

void TFormSelMusic::Slider2Change(TObject* /*Sender*/) {
    Music->Volume = Slider2->Position() * 10;
    LastMusic().Volume = Music->Volume;
    if (Playing) {
        SonvexSetMusicVolume(Music->Volume);
    }
}

void TFormSelMusic::Slider3Change(TObject* /*Sender*/) {
    Music->Tempo = Slider3->Position() * 10 + 50;
    LastMusic().Tempo = Music->Tempo;
    if (Playing) {
        SonvexSetMusicTempo(Music->Tempo);
    }
}

void TFormSelMusic::Slider4Change(TObject* /*Sender*/) {
    Music->Balance = Slider4->Position() * 10;
    LastMusic().Balance = Music->Balance;
    if (Playing) {
        SonvexSetMusicBalance(Music->Balance);
    }
}
