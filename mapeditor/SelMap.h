#pragma once

#include "foundation/ScrollFrame.h"
#include "foundation/VekBase.h"
#include "foundation/WheelMaster.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/TabControl.h"

class TLumeoBoard;
class TVekChipSetGraphic;
class TVekChipSetItem;

/**
 * Picks the palette cell of one random-dungeon generator slot: slots 0..5 choose a cell of the
 * lower page, slots 6..8 the top-left cell of a 2 x 2 block of the upper page. The caller
 * sets ChipSetRecord, Slot, ChoiceX and ChoiceY and reads ChoiceX and ChoiceY after OK.
 */
class TFormSelMap : public TFormVekBase {
    VCL_CLASS(TFormSelMap, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;

    static constexpr int CellSize = 32;
    static constexpr int PageWidth = 192;
    static constexpr int LowerPageHeight = 864;
    static constexpr int UpperPageHeight = 768;

    TTabControl* TabControl1 = nullptr;
    TScrollFrame* ScrollFrame1 = nullptr;
    TPaintBox* PaintBox1 = nullptr;
    TPaintBox* DummyPaintBox1 = nullptr;
    TWheelMaster* WheelMaster1 = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonCancel = nullptr;

    /** The tile set whose tiles are shown; lent. */
    TVekChipSetItem* ChipSetRecord = nullptr;
    /** 0..8. */
    Integer Slot = 0;
    Integer ChoiceX = 0;
    Integer ChoiceY = 0;
    TVekChipSetGraphic* SlotGraphic = nullptr;
    /** The whole page, cell (c, r) at pixel (c * 32, r * 32). */
    TLumeoBoard* Board = nullptr;

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormShow(TObject* Sender);
    void ScrollFrame1Change(TObject* Sender);
    void ScrollFrame1Paint(TObject* Sender);
    void PaintBox1Paint(TObject* Sender);
    void ScrollFrame1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                               int Y);
    void DummyPaintBox1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void DummyPaintBox1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                               int Y);
    void ScrollFrame1DblClick(TObject* Sender);
    void WheelMaster1Scrolled(TObject* Sender);

    /** Slots 6..8 take 2 x 2 blocks of the upper page. */
    bool UpperSlot() const { return Slot >= 6; }

private:
    void drawPage();
};
