/*
 * Runs the modal dialog for a map's properties: size, tile set, scrolling, panorama, music,
 * backdrop, encounters and the random dungeon generator. The form's own fields are the working
 * copy: LoadFromMap and LoadFromTreeItem fill them, FormShow puts them into the controls, the
 * change handlers store edits back, and SaveToMap and StoreInTreeItem write them out.
 * UpdateControls derives from those fields which controls are enabled, and the Filling flag holds
 * it back while FormShow is still setting controls. The free functions at the end create the
 * dialog, show it and go on only after mrOk; for an existing map they also remove what no longer
 * fits its new size.
 */
#include "mapeditor/ED_Map.h"

#include "data/GR_ChipSet.h"
#include "data/LD_ChipSet.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "eventcommands/SelMusic.h"
#include "eventcommands/SelPanorama.h"
#include "foundation/HelperUtilsForms.h"
#include "foundation/Routines.h"
#include "foundation/RuntimeData.h"
#include "mapeditor/ChipSelector.h"
#include "mapeditor/SelMap.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/widgets/Application.h"

#include <algorithm>

VCL_PUBLISH(TFormEDMap, "ED_Map") {
    VCL_FIELD(OverEdit1);
    VCL_FIELD(ComboBox1);
    VCL_FIELD(DialEdit1);
    VCL_FIELD(DialEdit2);
    VCL_FIELD(ComboBox2);
    VCL_FIELD(ListView1);
    VCL_FIELD(DialEdit3);
    VCL_FIELD(CheckBox1);
    VCL_FIELD(GroupBoxPanoramaImage);
    VCL_FIELD(ScrollFrame1);
    VCL_FIELD(Button1);
    VCL_FIELD(GroupBoxPanoramaOptions);
    VCL_FIELD(CheckBox2);
    VCL_FIELD(CheckBox3);
    VCL_FIELD(LabelSpeed1);
    VCL_FIELD(DialEdit4);
    VCL_FIELD(CheckBox4);
    VCL_FIELD(CheckBox5);
    VCL_FIELD(LabelSpeed2);
    VCL_FIELD(DialEdit5);
    VCL_FIELD(RadioButtonA1);
    VCL_FIELD(RadioButtonA2);
    VCL_FIELD(RadioButtonA3);
    VCL_FIELD(DashBoxA);
    VCL_FIELD(RadioButtonB1);
    VCL_FIELD(RadioButtonB2);
    VCL_FIELD(RadioButtonB3);
    VCL_FIELD(DashBoxB);
    VCL_FIELD(RadioButtonC1);
    VCL_FIELD(RadioButtonC2);
    VCL_FIELD(RadioButtonC3);
    VCL_FIELD(RadioButtonD1);
    VCL_FIELD(RadioButtonD2);
    VCL_FIELD(RadioButtonD3);
    VCL_FIELD(RadioButtonE1);
    VCL_FIELD(RadioButtonE2);
    VCL_FIELD(RadioButtonE3);
    VCL_FIELD(CheckBox6);
    VCL_FIELD(GroupBoxGeneratorType);
    VCL_FIELD(RadioButton1);
    VCL_FIELD(RadioButton2);
    VCL_FIELD(RadioButton3);
    VCL_FIELD(RadioButton4);
    VCL_FIELD(GroupBoxPassageWidth);
    VCL_FIELD(RadioButton11);
    VCL_FIELD(RadioButton12);
    VCL_FIELD(GroupBoxRoomSize);
    VCL_FIELD(LabelRoomWidth);
    VCL_FIELD(DialEdit6);
    VCL_FIELD(LabelRoomHeight);
    VCL_FIELD(DialEdit7);
    VCL_FIELD(CheckBox7);
    VCL_FIELD(CheckBox8);
    VCL_FIELD(CheckBox9);
    VCL_FIELD(CheckBox10);
    VCL_FIELD(CheckBox11);
    VCL_FIELD(CheckBox12);
    VCL_FIELD(GroupBoxSlot0);
    VCL_FIELD(GroupBoxSlot1);
    VCL_FIELD(GroupBoxSlot2);
    VCL_FIELD(GroupBoxSlot3);
    VCL_FIELD(GroupBoxSlot4);
    VCL_FIELD(GroupBoxSlot5);
    VCL_FIELD(GroupBoxSlot6);
    VCL_FIELD(GroupBoxSlot7);
    VCL_FIELD(GroupBoxSlot8);
    VCL_FIELD(ScrollFrame2);
    VCL_FIELD(ScrollFrame3);
    VCL_FIELD(ScrollFrame4);
    VCL_FIELD(ScrollFrame5);
    VCL_FIELD(ScrollFrame6);
    VCL_FIELD(ScrollFrame7);
    VCL_FIELD(ScrollFrame8);
    VCL_FIELD(ScrollFrame9);
    VCL_FIELD(ScrollFrame10);
    VCL_FIELD(PopupMenu1);
    VCL_FIELD(Menu_EncountItemEdit);
    VCL_FIELD(Menu_EncountItemCut);
    VCL_FIELD(Menu_EncountItemCopy);
    VCL_FIELD(Menu_EncountItemPaste);
    VCL_FIELD(Menu_EncountItemDelete);
    VCL_FIELD(ButtonOk);
    VCL_FIELD(ButtonCancel);
    VCL_FIELD(ButtonHelp);
    VCL_METHOD(FormCreate);
    VCL_METHOD(FormDestroy);
    VCL_METHOD(FormShow);
    VCL_METHOD(OverEdit1Change);
    VCL_METHOD(ComboBox1Change);
    VCL_METHOD(DialEdit1Change);
    VCL_METHOD(DialEdit2Change);
    VCL_METHOD(ComboBox2Change);
    VCL_METHOD(DialEdit3Change);
    VCL_METHOD(CheckBox1Click);
    VCL_METHOD(Button1Click);
    VCL_METHOD(ScrollFrame1Paint);
    VCL_METHOD(CheckBox2Click);
    VCL_METHOD(CheckBox3Click);
    VCL_METHOD(DialEdit4Change);
    VCL_METHOD(CheckBox4Click);
    VCL_METHOD(CheckBox5Click);
    VCL_METHOD(DialEdit5Change);
    VCL_METHOD(RadioButtonAClick);
    VCL_METHOD(DashBoxAClick);
    VCL_METHOD(RadioButtonBClick);
    VCL_METHOD(DashBoxBClick);
    VCL_METHOD(RadioButtonCClick);
    VCL_METHOD(RadioButtonDClick);
    VCL_METHOD(RadioButtonEClick);
    VCL_METHOD(CheckBox6Click);
    VCL_METHOD(RadioButtonModeClick);
    VCL_METHOD(RadioButtonWidthClick);
    VCL_METHOD(DialEdit6Change);
    VCL_METHOD(DialEdit7Change);
    VCL_METHOD(CheckBoxGeneratorClick);
    VCL_METHOD(ScrollFrameSlotPaint);
    VCL_METHOD(ScrollFrameSlotDblClick);
    VCL_METHOD(ListView1DblClick);
    VCL_METHOD(ListView1ContextPopup);
    VCL_METHOD(PopupMenu1Popup);
    VCL_METHOD(Menu_EncountItemEditClick);
    VCL_METHOD(Menu_EncountItemCutClick);
    VCL_METHOD(Menu_EncountItemCopyClick);
    VCL_METHOD(Menu_EncountItemPasteClick);
    VCL_METHOD(Menu_EncountItemDeleteClick);
    VCL_METHOD(ButtonHelpClick);
}

namespace {

constexpr int mapHelpContext = 171;
/** Where the encounter entry dialog and the slot picker open from their owner's corner. */
constexpr int entryDialogX = 16;
constexpr int entryDialogY = 200;
constexpr int slotPickerX = 212;
constexpr int slotPickerY = 44;
constexpr int cellSize = 32;
// Slots 0..5 each name one cell of the lower page; slots 6..8 name the top-left cell of a 2 x 2
// block on the upper page. GeneratorSlotChips splits the slots the same way, so the two have to
// stay in step.
constexpr Integer firstUpperSlot = 6;
// Equals the palette's PageWidth / CellSize, 192 / 32 = 6. With the 27 rows below it limits which
// stored choices DrawSlotPreviews draws.
constexpr Integer paletteColumns = 6;
constexpr Integer lowerPaletteRows = 27;
constexpr Integer lowerPage = 0;
constexpr Integer upperPage = 1;

} // namespace

TFormEDMap::~TFormEDMap() = default;

// Allocates what the entry points fill before the dialog is shown: LoadFromTreeItem assigns into
// Music and Encounters, so it can only run once this handler has. FormDestroy frees the objects
// allocated here with new.
void TFormEDMap::FormCreate(TObject* /*Sender*/) {
    Encounters = new TVekEncount;
    Music = new TVekMusic;
    PanoramaSheet = new TLumeoSheet;
    PanoramaSheet->AutoSize = true;
    SlotGraphic = new TVekChipSetGraphic;
    SlotGraphic->SetTransparent(false);
    for (TLumeoBoard*& board : SlotBoards) {
        board = new TLumeoBoard;
        // Slots 6..8 draw two 32-pixel cells each way, so a board needs 64 x 64 pixels to hold
        // such a block whole.
        board->SetSize(SlotBoardSize, SlotBoardSize);
    }
    ComboBox1->Items()->Clear();
    if (VekChipSet != nullptr) {
        // Items are added in list order, and the rest of the form takes position i as tile set ID
        // i + 1, so sorting or filtering this list would select wrong IDs.
        for (Integer i = 0; i < VekChipSet->Count(); ++i) {
            ComboBox1->Items()->Add(VekChipSet->GetItem(i)->Name);
        }
    }
    // The editor is handed the Encounters pointer, so the object has to exist by now and is later
    // filled with Assign, not replaced.
    encounterList_ = std::make_unique<TEncounterListEditor>(
        this, ListView1, Encounters,
        TEncounterListEditor::MenuItems{Menu_EncountItemEdit, Menu_EncountItemCut,
                                        Menu_EncountItemCopy, Menu_EncountItemPaste,
                                        Menu_EncountItemDelete},
        entryDialogX, entryDialogY);
}

void TFormEDMap::FormDestroy(TObject* /*Sender*/) {
    FreeAndNil(SlotGraphic);
    for (TLumeoBoard*& board : SlotBoards) {
        FreeAndNil(board);
    }
    FreeAndNil(PanoramaSheet);
    FreeAndNil(Encounters);
    FreeAndNil(Music);
}

// Maps a slot to its preview frame: slot 0 is ScrollFrame2 and slot 8 is ScrollFrame10, because
// ScrollFrame1 shows the panorama. Slot indexes the array unchecked and must lie in 0..8.
TScrollFrame* TFormEDMap::slotFrame(Integer Slot) const {
    const std::array<TScrollFrame*, SlotCount> frames{ScrollFrame2, ScrollFrame3, ScrollFrame4,
                                                      ScrollFrame5, ScrollFrame6, ScrollFrame7,
                                                      ScrollFrame8, ScrollFrame9, ScrollFrame10};
    return frames[static_cast<size_t>(Slot)];
}

// Slots 0, 1, 3 and 6 are in use whenever the generator is; the other five each depend on their
// own check box. UpdateControls enables a frame by this answer and ScrollFrameSlotPaint decides by
// it whether to draw the tile, so both follow one rule.
bool TFormEDMap::SlotUsed(Integer Slot) const {
    switch (Slot) {
    case 2:
        return GeneratorUseHighWall != 0;
    case 4:
        return GeneratorUseFloorB != 0;
    case 5:
        return GeneratorUseFloorC != 0;
    case 7:
        return GeneratorUseObstacleB != 0;
    case 8:
        return GeneratorUseObstacleC != 0;
    default:
        return true;
    }
}

// ---- map and map-tree item ----

void TFormEDMap::LoadFromMap(TVekMap* Map) {
    // Copies the map's values into the form and leaves the map unchanged. TopLevel is not read
    // here; the entry point sets it. A setting added to the form needs a line here and one in
    // SaveToMap, or an edit will lose it.
    ChipSetID = Map->ChipSetID;
    MapWidth = Map->Width;
    MapHeight = Map->Height;
    ScrollType = Map->ScrollType;
    PanoramaEnabled = Map->PanoramaEnabled;
    PanoramaName = Map->PanoramaName;
    PanoramaHorizontalLoop = Map->PanoramaHorizontalLoop;
    PanoramaVerticalLoop = Map->PanoramaVerticalLoop;
    PanoramaHorizontalScroll = Map->PanoramaHorizontalScroll;
    PanoramaHorizontalSpeed = Map->PanoramaHorizontalSpeed;
    PanoramaVerticalScroll = Map->PanoramaVerticalScroll;
    PanoramaVerticalSpeed = Map->PanoramaVerticalSpeed;
    GeneratorEnabled = Map->GeneratorEnabled;
    GeneratorMode = Map->GeneratorMode;
    // The four reserved values have no control in this dialog. They are carried through so that
    // SaveToMap writes back what was loaded.
    GeneratorReserved43 = Map->GeneratorReserved43;
    GeneratorReserved45 = Map->GeneratorReserved45;
    GeneratorReserved46 = Map->GeneratorReserved46;
    GeneratorReserved47 = Map->GeneratorReserved47;
    GeneratorPassageWidth = Map->GeneratorPassageWidth;
    GeneratorRoomWidth = Map->GeneratorRoomWidth;
    GeneratorRoomHeight = Map->GeneratorRoomHeight;
    GeneratorSurround = Map->GeneratorSurround;
    GeneratorUseHighWall = Map->GeneratorUseHighWall;
    GeneratorUseFloorB = Map->GeneratorUseFloorB;
    GeneratorUseFloorC = Map->GeneratorUseFloorC;
    GeneratorUseObstacleB = Map->GeneratorUseObstacleB;
    GeneratorUseObstacleC = Map->GeneratorUseObstacleC;
    for (Integer slot = 0; slot < SlotCount; ++slot) {
        GeneratorChoiceX[static_cast<size_t>(slot)] = Map->GetGeneratorChipX(slot);
        GeneratorChoiceY[static_cast<size_t>(slot)] = Map->GetGeneratorChipY(slot);
    }
}

// Writes the form's values into the map and marks it modified. It does not look at events or start
// positions that a smaller size leaves outside; EditMapProperties calls DropOutsideMap for that
// afterwards.
void TFormEDMap::SaveToMap(TVekMap* Map) {
    Map->ChipSetID = ChipSetID;
    Map->SetWidth(MapWidth);
    Map->SetHeight(MapHeight);
    Map->SetScrollType(ScrollType);
    Map->PanoramaEnabled = PanoramaEnabled;
    Map->PanoramaName = PanoramaName;
    Map->PanoramaHorizontalLoop = PanoramaHorizontalLoop;
    Map->PanoramaVerticalLoop = PanoramaVerticalLoop;
    Map->PanoramaHorizontalScroll = PanoramaHorizontalScroll;
    Map->PanoramaHorizontalSpeed = PanoramaHorizontalSpeed;
    Map->PanoramaVerticalScroll = PanoramaVerticalScroll;
    Map->PanoramaVerticalSpeed = PanoramaVerticalSpeed;
    Map->GeneratorEnabled = GeneratorEnabled;
    Map->GeneratorMode = GeneratorMode;
    Map->GeneratorReserved43 = GeneratorReserved43;
    Map->GeneratorReserved45 = GeneratorReserved45;
    Map->GeneratorReserved46 = GeneratorReserved46;
    Map->GeneratorReserved47 = GeneratorReserved47;
    Map->GeneratorPassageWidth = GeneratorPassageWidth;
    Map->GeneratorRoomWidth = GeneratorRoomWidth;
    Map->GeneratorRoomHeight = GeneratorRoomHeight;
    Map->GeneratorSurround = GeneratorSurround;
    Map->GeneratorUseHighWall = GeneratorUseHighWall;
    Map->GeneratorUseFloorB = GeneratorUseFloorB;
    Map->GeneratorUseFloorC = GeneratorUseFloorC;
    Map->GeneratorUseObstacleB = GeneratorUseObstacleB;
    Map->GeneratorUseObstacleC = GeneratorUseObstacleC;
    Map->TopLevelMap = TopLevel;
    for (Integer slot = 0; slot < SlotCount; ++slot) {
        Map->SetGeneratorChipX(slot, GeneratorChoiceX[static_cast<size_t>(slot)]);
        Map->SetGeneratorChipY(slot, GeneratorChoiceY[static_cast<size_t>(slot)]);
    }
    // The map stores the chosen palette cells and also the tiles they stand for. Nine slots give
    // 18 chips: one each for slots 0..5 and four each for slots 6..8, so 6 + 3 * 4. They are
    // worked out from the choices on each save, which keeps the two in agreement.
    const auto chips = TFormChipSelector::GeneratorSlotChips(GeneratorChoiceX, GeneratorChoiceY);
    std::transform(chips.begin(), chips.end(), GeneratorChips.begin(),
                   [](Integer chip) { return static_cast<Word>(chip); });
    for (size_t i = 0; i < GeneratorChips.size(); ++i) {
        Map->SetGeneratorChip(static_cast<Integer>(i), GeneratorChips[i]);
    }
    Map->Modified = 1;
    // A map without a panorama keeps no picture name. Only the map's copy is cleared; the form's
    // PanoramaName stays. This has to come after the name was copied above.
    if (PanoramaEnabled == 0) {
        Map->PanoramaName.clear();
    }
}

void TFormEDMap::LoadFromTreeItem(const TVekMapTreeItem& Item) {
    MapName = Item.Name;
    MusicMode = Item.MusicMode;
    // The const_cast is there because Item is const and Assign is given a non-const pointer. Music
    // is the object made in FormCreate, and its contents are replaced, not the pointer.
    Music->Assign(const_cast<TVekMusic*>(&Item.Music));
    BackdropMode = Item.BackdropMode;
    BackdropName = Item.BackdropName;
    TeleportMode = Item.TeleportMode;
    EscapeMode = Item.EscapeMode;
    SaveMode = Item.SaveMode;
    BackdropValue = Item.BackdropValue;
    Encounters->Assign(const_cast<TVekEncount*>(&Item.Encounters));
    EncounterSteps = Item.EncounterSteps;
}

void TFormEDMap::StoreInTreeItem(TVekMapTreeItem& Item) {
    Item.Name = MapName;
    Item.ItemType = mtMap;
    Item.MusicMode = MusicMode;
    Item.Music.Assign(Music);
    // A piece of music belongs to the item only in mode 2. In modes 0 and 1 the copy just assigned
    // is emptied again, while the form's Music keeps it.
    if (MusicMode != 2) {
        Item.Music.Clear();
    }
    Item.BackdropMode = BackdropMode;
    // As with the music, name and value are stored only in mode 2; otherwise the item gets an
    // empty name and 0, whatever was picked in the dialog before the mode was changed.
    Item.BackdropName = BackdropMode == 2 ? BackdropName : String();
    Item.BackdropValue = BackdropMode == 2 ? BackdropValue : 0;
    Item.TeleportMode = TeleportMode;
    Item.EscapeMode = EscapeMode;
    Item.SaveMode = SaveMode;
    Item.Encounters.Assign(Encounters);
    Item.EncounterSteps = EncounterSteps;
}

// ---- showing ----

void TFormEDMap::showModeRadio(Byte Mode, TRadioButton* First, TRadioButton* Second,
                               TRadioButton* Third) {
    (Mode == 1 ? Second : Mode == 2 ? Third : First)->SetChecked(true);
}

// Puts the fields into the controls. Setting a control can run its change handler, which stores
// the shown value back into the field, so the order of the steps below matters. The previews and
// the enable rules come last, when the fields are settled.
void TFormEDMap::FormShow(TObject* /*Sender*/) {
    SetCaption("地图属性"_ansi + Format(" - ID:%.4d", {MapID}));
    // While this is 1, updateAfterChange does nothing and ComboBox1Change skips the slot previews;
    // otherwise they would run repeatedly on half-filled controls.
    Filling = 1;
    OverEdit1->SetText(MapName);
    // An ID beyond the list falls back to the first tile set: with 10 entries, ID 11 becomes 1,
    // while ID 10 selects index 9.
    if (ChipSetID > ComboBox1->Items()->Count()) {
        ChipSetID = 1;
    }
    ComboBox1->SetItemIndex(ChipSetID - 1);
    DialEdit1->SetValue(MapWidth);
    DialEdit2->SetValue(MapHeight);
    ComboBox2->SetItemIndex(ScrollType);
    encounterList_->Refill();
    DialEdit3->SetValue(EncounterSteps);
    CheckBox1->SetChecked(PanoramaEnabled != 0);
    CheckBox2->SetChecked(PanoramaHorizontalLoop != 0);
    CheckBox3->SetChecked(PanoramaHorizontalScroll != 0);
    DialEdit4->SetValue(PanoramaHorizontalSpeed);
    CheckBox4->SetChecked(PanoramaVerticalLoop != 0);
    CheckBox5->SetChecked(PanoramaVerticalScroll != 0);
    DialEdit5->SetValue(PanoramaVerticalSpeed);
    // A map under the root has no parent to follow.
    if (TopLevel != 0) {
        // Mode 0 becomes 1 in all five settings before the radio buttons are set. UpdateControls
        // disables the first button of each group for such a map, so a mode left at 0 would show a
        // choice that is not on offer.
        for (Byte* mode : {&MusicMode, &BackdropMode, &TeleportMode, &EscapeMode, &SaveMode}) {
            if (*mode == 0) {
                *mode = 1;
            }
        }
    }
    showModeRadio(MusicMode, RadioButtonA1, RadioButtonA2, RadioButtonA3);
    showModeRadio(BackdropMode, RadioButtonB1, RadioButtonB2, RadioButtonB3);
    showModeRadio(TeleportMode, RadioButtonC1, RadioButtonC2, RadioButtonC3);
    showModeRadio(EscapeMode, RadioButtonD1, RadioButtonD2, RadioButtonD3);
    showModeRadio(SaveMode, RadioButtonE1, RadioButtonE2, RadioButtonE3);
    CheckBox6->SetChecked(GeneratorEnabled != 0);
    const std::array<TRadioButton*, 4> modes{RadioButton1, RadioButton2, RadioButton3,
                                             RadioButton4};
    // The clamp guards the array index against a stored mode outside 0..3: a mode of 7 checks
    // RadioButton4.
    modes[static_cast<size_t>(std::clamp<Integer>(GeneratorMode, 0, 3))]->SetChecked(true);
    (GeneratorPassageWidth == 1 ? RadioButton12 : RadioButton11)->SetChecked(true);
    // A maximum that cuts the edit's present value stores the cut value: keep the fields'.
    const Integer roomWidth = GeneratorRoomWidth;
    const Integer roomHeight = GeneratorRoomHeight;
    // Whole-number division: a map 50 cells wide allows rooms up to 12 wide. The maximum is set
    // before the value, so the value is held to the limit of this map and not to an earlier one.
    DialEdit6->SetMaxValue(MapWidth / 4);
    DialEdit7->SetMaxValue(MapHeight / 4);
    DialEdit6->SetValue(roomWidth);
    DialEdit7->SetValue(roomHeight);
    CheckBox7->SetChecked(GeneratorSurround != 0);
    CheckBox8->SetChecked(GeneratorUseHighWall != 0);
    CheckBox9->SetChecked(GeneratorUseFloorB != 0);
    CheckBox10->SetChecked(GeneratorUseFloorC != 0);
    CheckBox11->SetChecked(GeneratorUseObstacleB != 0);
    CheckBox12->SetChecked(GeneratorUseObstacleC != 0);
    // Looked up here as well as in ComboBox1Change, so the slot previews below have their record
    // even if setting the index ran no handler. Without a tile set list the record is null.
    ChipSetRecord = VekChipSet != nullptr
                        ? static_cast<TVekChipSetItem*>(VekChipSet->FindID(ChipSetID))
                        : nullptr;
    LoadPanoramaPreview();
    DrawSlotPreviews();
    // Cleared before UpdateControls, so changes its enabling and disabling set off are handled as
    // in normal use; the speed and room size handlers then go by whether their edit is enabled.
    Filling = 0;
    UpdateControls();
}

void TFormEDMap::showMusicText() {
    DashBoxA->SetText(MusicMode == 2 ? Music->Name : String());
}

// Brings enabled states and shown texts in line with the fields. It changes no setting directly,
// so it can be called after any edit. It also repaints the panorama and slot frames, whose
// contents depend on the same switches.
void TFormEDMap::UpdateControls() {
    const bool panorama = PanoramaEnabled != 0;
    SetControlsEnabled(panorama, {GroupBoxPanoramaImage, ScrollFrame1, Button1,
                                  GroupBoxPanoramaOptions, CheckBox2, CheckBox4});
    // The panorama options form a chain: picture on, then loop, then automatic scroll, then speed.
    // If the loop is off, the scroll box and the speed edit are disabled even when the stored
    // scroll flag is still 1. The flags themselves are kept.
    const bool horizontalLoop = panorama && PanoramaHorizontalLoop != 0;
    const bool verticalLoop = panorama && PanoramaVerticalLoop != 0;
    SetControlsEnabled(horizontalLoop, {CheckBox3});
    SetControlsEnabled(verticalLoop, {CheckBox5});
    SetControlsEnabled(horizontalLoop && PanoramaHorizontalScroll != 0, {LabelSpeed1, DialEdit4});
    SetControlsEnabled(verticalLoop && PanoramaVerticalScroll != 0, {LabelSpeed2, DialEdit5});
    ScrollFrame1->Invalidate();

    SetControlsEnabled(MusicMode == 2, {DashBoxA});
    showMusicText();
    SetControlsEnabled(BackdropMode == 2, {DashBoxB});
    // In other modes the box is only shown empty. BackdropName keeps the choice, so going back to
    // mode 2 in the same dialog brings it back.
    DashBoxB->SetText(BackdropMode == 2 ? BackdropName : String());

    SetControlsEnabled(TopLevel == 0,
                       {RadioButtonA1, RadioButtonB1, RadioButtonC1, RadioButtonD1, RadioButtonE1});

    const bool generator = GeneratorEnabled != 0;
    SetControlsEnabled(generator, {GroupBoxGeneratorType,
                                   RadioButton1,
                                   RadioButton2,
                                   RadioButton3,
                                   RadioButton4,
                                   CheckBox7,
                                   CheckBox8,
                                   CheckBox9,
                                   CheckBox10,
                                   CheckBox11,
                                   CheckBox12,
                                   GroupBoxSlot0,
                                   GroupBoxSlot1,
                                   GroupBoxSlot2,
                                   GroupBoxSlot3,
                                   GroupBoxSlot4,
                                   GroupBoxSlot5,
                                   GroupBoxSlot6,
                                   GroupBoxSlot7,
                                   GroupBoxSlot8});
    // Generator modes 0..2 use the passage width, and mode 1 alone uses the room size. In mode 3
    // both groups are disabled.
    SetControlsEnabled(generator && GeneratorMode < 3,
                       {GroupBoxPassageWidth, RadioButton11, RadioButton12});
    SetControlsEnabled(generator && GeneratorMode == 1,
                       {GroupBoxRoomSize, LabelRoomWidth, DialEdit6, LabelRoomHeight, DialEdit7});
    for (Integer slot = 0; slot < SlotCount; ++slot) {
        // The frame is invalidated even when its state did not change, because
        // ScrollFrameSlotPaint chooses between tile and plain fill by the same condition.
        SetControlsEnabled(generator && SlotUsed(slot), {slotFrame(slot)});
        slotFrame(slot)->Invalidate();
    }
}

// ---- previews ----

void TFormEDMap::LoadPanoramaPreview() {
    // The old picture's pixels are released before the new file is looked up, so two panoramas are
    // not held at once. ScrollFrame1Paint fills the frame plainly when the sheet has no positive
    // width and height.
    PanoramaSheet->FreePixels();
    String fileName;
    FindMaterialFile(PanoramaName, "Panorama", PictureExtensions, fileName);
    PanoramaSheet->LoadFromFile(fileName, false);
    ScrollFrame1->Invalidate();
}

void TFormEDMap::ScrollFrame1Paint(TObject* /*Sender*/) {
    TCanvas* canvas = ScrollFrame1->Canvas();
    const TRect client = ScrollFrame1->ClientRect();
    // The size test also keeps an empty sheet out of the fitting and stretching below.
    if (PanoramaEnabled == 0 || PanoramaSheet->Width() <= 0 || PanoramaSheet->Height() <= 0) {
        canvas->Brush()->SetColor(ScrollFrame1->Color());
        canvas->FillRect(client);
        return;
    }
    // The picture is put together on a temporary board and then drawn to the frame in one step, so
    // the cleared background does not flash up before the picture.
    TLumeoBoard board;
    board.SetSize(client.Right, client.Bottom);
    board.Clear();
    TRect dest;
    FitRectCentered(client, PanoramaSheet->GetBounds(), dest);
    board.StretchDrawSheet(dest, PanoramaSheet, PanoramaSheet->GetBounds());
    board.Draw(canvas, 0, 0);
}

// Redraws all nine slot boards from the current tile set and choices, then asks the frames to
// repaint. Unused slots are drawn too, so switching one on needs only a repaint. It has to run
// again whenever ChipSetRecord or a choice changes.
void TFormEDMap::DrawSlotPreviews() {
    SlotGraphic->SetChipSet(ChipSetRecord);
    SlotGraphic->SetTransparent(false);
    for (Integer slot = 0; slot < SlotCount; ++slot) {
        TLumeoBoard* board = SlotBoards[static_cast<size_t>(slot)];
        board->Clear();
        const Integer x = GeneratorChoiceX[static_cast<size_t>(slot)];
        const Integer y = GeneratorChoiceY[static_cast<size_t>(slot)];
        // A choice outside columns 0..5 or rows 0..26 is not drawn. Its board was cleared just
        // before, so no tile of an earlier choice stays visible.
        if (x < 0 || x >= paletteColumns || y < 0 || y >= lowerPaletteRows) {
            continue;
        }
        if (slot < firstUpperSlot) {
            SlotGraphic->DrawChip(board, 0, 0, cellSize, false,
                                  TFormChipSelector::ChipIdOfCell(lowerPage, x, y), 0);
            continue;
        }
        // For slot 6 with the choice (2, 3), this draws the cells (2, 3), (3, 3), (2, 4) and (3,
        // 4) at the pixels (0, 0), (32, 0), (0, 32) and (32, 32).
        for (Integer dy = 0; dy < 2; ++dy) {
            for (Integer dx = 0; dx < 2; ++dx) {
                SlotGraphic->DrawChip(
                    board, dx * cellSize, dy * cellSize, cellSize, false,
                    TFormChipSelector::ChipIdOfCell(upperPage, x + dx, y + dy), 0);
            }
        }
    }
    for (Integer slot = 0; slot < SlotCount; ++slot) {
        slotFrame(slot)->Invalidate();
    }
}

void TFormEDMap::ScrollFrameSlotPaint(TObject* Sender) {
    auto* frame = static_cast<TScrollFrame*>(Sender);
    // One handler serves all nine frames and tells them apart by Tag, which has to match the order
    // in slotFrame. The clamp keeps a wrong Tag inside the SlotBoards array.
    const Integer slot = std::clamp<Integer>(frame->Tag(), 0, SlotCount - 1);
    TCanvas* canvas = frame->Canvas();
    if (GeneratorEnabled != 0 && SlotUsed(slot)) {
        SlotBoards[static_cast<size_t>(slot)]->Draw(canvas, 0, 0);
        return;
    }
    canvas->Brush()->SetColor(frame->Color());
    canvas->FillRect(frame->ClientRect());
}

void TFormEDMap::ScrollFrameSlotDblClick(TObject* Sender) {
    // As in ScrollFrameSlotPaint, the Tag is the slot number, and the clamp keeps it a valid index
    // for the choice arrays.
    const Integer slot =
        std::clamp<Integer>(static_cast<TComponent*>(Sender)->Tag(), 0, SlotCount - 1);
    std::unique_ptr<TFormSelMap> picker(TFormSelMap::Create(Owner()));
    PlaceFormAtOwner(picker.get(), slotPickerX, slotPickerY);
    // The picker gets the tile set now chosen in the dialog, which may differ from the one the map
    // still has.
    picker->ChipSetRecord = ChipSetRecord;
    picker->Slot = slot;
    picker->ChoiceX = GeneratorChoiceX[static_cast<size_t>(slot)];
    picker->ChoiceY = GeneratorChoiceY[static_cast<size_t>(slot)];
    if (picker->ShowModal() != mrOk) {
        return;
    }
    // The choices change only after OK. The chip IDs are not touched here; SaveToMap works them
    // out from the choices.
    GeneratorChoiceX[static_cast<size_t>(slot)] = picker->ChoiceX;
    GeneratorChoiceY[static_cast<size_t>(slot)] = picker->ChoiceY;
    DrawSlotPreviews();
}

// ---- change handlers ----
// Each stores what its control shows, also while FormShow fills the controls, so that a value
// a control normalised is the value kept; the enable rules run once filling is done.

void TFormEDMap::updateAfterChange() {
    // Handlers whose setting affects enabling or painting call this instead of UpdateControls, so
    // FormShow can fill many controls and update once at its end.
    if (Filling == 0) {
        UpdateControls();
    }
}

void TFormEDMap::OverEdit1Change(TObject* /*Sender*/) {
    MapName = OverEdit1->Text();
}

void TFormEDMap::ComboBox1Change(TObject* /*Sender*/) {
    // The list starts at 0 and the IDs at 1, so index 4 means tile set 5. The record is looked up
    // again at once because the slot previews and the slot picker use it.
    ChipSetID = ComboBox1->ItemIndex() + 1;
    ChipSetRecord = VekChipSet != nullptr
                        ? static_cast<TVekChipSetItem*>(VekChipSet->FindID(ChipSetID))
                        : nullptr;
    if (Filling == 0) {
        DrawSlotPreviews();
    }
}

void TFormEDMap::DialEdit1Change(TObject* /*Sender*/) {
    MapWidth = DialEdit1->Value();
}

void TFormEDMap::DialEdit2Change(TObject* /*Sender*/) {
    MapHeight = DialEdit2->Value();
}

void TFormEDMap::ComboBox2Change(TObject* /*Sender*/) {
    // A combo box without a selection reports -1, which would turn into 255 as a Byte; max makes
    // it 0.
    ScrollType = static_cast<Byte>(std::max(ComboBox2->ItemIndex(), 0));
}

void TFormEDMap::DialEdit3Change(TObject* /*Sender*/) {
    EncounterSteps = DialEdit3->Value();
}

void TFormEDMap::CheckBox1Click(TObject* /*Sender*/) {
    PanoramaEnabled = CheckBox1->Checked();
    updateAfterChange();
}

void TFormEDMap::Button1Click(TObject* /*Sender*/) {
    std::unique_ptr<TFormSelPanorama> picker(TFormSelPanorama::Create(this));
    CenterFormOnOwner(picker.get());
    picker->MaterialName = PanoramaName;
    if (picker->ShowModal() != mrOk) {
        return;
    }
    // The name is taken over only after OK, and the preview then loads the new file. The map gets
    // the name in SaveToMap.
    PanoramaName = picker->MaterialName;
    LoadPanoramaPreview();
}

void TFormEDMap::CheckBox2Click(TObject* /*Sender*/) {
    PanoramaHorizontalLoop = CheckBox2->Checked();
    updateAfterChange();
}

void TFormEDMap::CheckBox3Click(TObject* /*Sender*/) {
    PanoramaHorizontalScroll = CheckBox3->Checked();
    // This has to come before the speed is set: it enables DialEdit4, and DialEdit4Change ignores
    // changes while the edit is disabled.
    updateAfterChange();
    // Disabling emptied the edit; it shows the stored speed again.
    if (Filling == 0 && PanoramaHorizontalScroll != 0) {
        DialEdit4->SetValue(PanoramaHorizontalSpeed);
    }
}

void TFormEDMap::DialEdit4Change(TObject* /*Sender*/) {
    // Disabling empties the edit's text; that is no new speed.
    if (DialEdit4->Enabled()) {
        PanoramaHorizontalSpeed = DialEdit4->Value();
    }
}

void TFormEDMap::CheckBox4Click(TObject* /*Sender*/) {
    PanoramaVerticalLoop = CheckBox4->Checked();
    updateAfterChange();
}

void TFormEDMap::CheckBox5Click(TObject* /*Sender*/) {
    PanoramaVerticalScroll = CheckBox5->Checked();
    updateAfterChange();
    // The vertical counterpart of CheckBox3Click: by now DialEdit5 has been enabled if the loop is
    // on, so it can show the stored speed again.
    if (Filling == 0 && PanoramaVerticalScroll != 0) {
        DialEdit5->SetValue(PanoramaVerticalSpeed);
    }
}

void TFormEDMap::DialEdit5Change(TObject* /*Sender*/) {
    // Same guard as in DialEdit4Change: the text emptied by disabling must not replace the stored
    // vertical speed.
    if (DialEdit5->Enabled()) {
        PanoramaVerticalSpeed = DialEdit5->Value();
    }
}

void TFormEDMap::RadioButtonAClick(TObject* Sender) {
    // The Tag of each button is the mode it stands for, and it has to agree with showModeRadio: 0
    // for the first button, 1 for the second, 2 for the third. The groups B to E work alike.
    MusicMode = static_cast<Byte>(static_cast<TComponent*>(Sender)->Tag());
    updateAfterChange();
}

void TFormEDMap::DashBoxAClick(TObject* /*Sender*/) {
    std::unique_ptr<TFormSelMusic> picker(TFormSelMusic::Create(this));
    CenterFormOnOwner(picker.get());
    // The picker edits its own copy of the music, so cancelling leaves the form's Music untouched.
    picker->Music->Assign(Music);
    if (picker->ShowModal() != mrOk) {
        return;
    }
    Music->Assign(picker->Music);
    UpdateControls();
}

void TFormEDMap::RadioButtonBClick(TObject* Sender) {
    BackdropMode = static_cast<Byte>(static_cast<TComponent*>(Sender)->Tag());
    updateAfterChange();
}

void TFormEDMap::DashBoxBClick(TObject* /*Sender*/) {
    std::unique_ptr<TFormSelBackdrop> picker(TFormSelBackdrop::Create(this));
    CenterFormOnOwner(picker.get());
    picker->MaterialName = BackdropName;
    if (picker->ShowModal() != mrOk) {
        return;
    }
    BackdropName = picker->MaterialName;
    // The old value belonged to the backdrop picked before, so a newly picked one starts again at
    // 0.
    BackdropValue = 0;
    UpdateControls();
}

void TFormEDMap::RadioButtonCClick(TObject* Sender) {
    // No control depends on the teleport, escape or save mode, so these three handlers store the
    // mode and skip updateAfterChange.
    TeleportMode = static_cast<Byte>(static_cast<TComponent*>(Sender)->Tag());
}

void TFormEDMap::RadioButtonDClick(TObject* Sender) {
    EscapeMode = static_cast<Byte>(static_cast<TComponent*>(Sender)->Tag());
}

void TFormEDMap::RadioButtonEClick(TObject* Sender) {
    SaveMode = static_cast<Byte>(static_cast<TComponent*>(Sender)->Tag());
}

void TFormEDMap::CheckBox6Click(TObject* /*Sender*/) {
    GeneratorEnabled = CheckBox6->Checked();
    updateAfterChange();
}

void TFormEDMap::RadioButtonModeClick(TObject* Sender) {
    // The Tag is the mode, 0..3, in the order of the array in FormShow. The update is needed
    // because passage width and room size depend on the mode.
    GeneratorMode = static_cast<TComponent*>(Sender)->Tag();
    updateAfterChange();
}

void TFormEDMap::RadioButtonWidthClick(TObject* Sender) {
    GeneratorPassageWidth = static_cast<TComponent*>(Sender)->Tag();
}

void TFormEDMap::DialEdit6Change(TObject* /*Sender*/) {
    // As with the speeds, a disabled edit must not overwrite the stored room size. Leaving mode 1
    // disables the edit, and GeneratorRoomWidth keeps its last value.
    if (DialEdit6->Enabled()) {
        GeneratorRoomWidth = DialEdit6->Value();
        updateAfterChange();
    }
}

void TFormEDMap::DialEdit7Change(TObject* /*Sender*/) {
    if (DialEdit7->Enabled()) {
        GeneratorRoomHeight = DialEdit7->Value();
        updateAfterChange();
    }
}

void TFormEDMap::CheckBoxGeneratorClick(TObject* Sender) {
    const bool checked = static_cast<TCheckBox*>(Sender)->Checked();
    // The six generator check boxes share this handler and are told apart by their pointer. The
    // update at the end enables or disables the frames of the optional slots and repaints them.
    if (Sender == CheckBox7) {
        GeneratorSurround = checked;
    } else if (Sender == CheckBox8) {
        GeneratorUseHighWall = checked;
    } else if (Sender == CheckBox9) {
        GeneratorUseFloorB = checked;
    } else if (Sender == CheckBox10) {
        GeneratorUseFloorC = checked;
    } else if (Sender == CheckBox11) {
        GeneratorUseObstacleB = checked;
    } else if (Sender == CheckBox12) {
        GeneratorUseObstacleC = checked;
    }
    updateAfterChange();
}

// ---- the encounter list ----

void TFormEDMap::ListView1DblClick(TObject* /*Sender*/) {
    encounterList_->Edit();
}

void TFormEDMap::ListView1ContextPopup(TObject* /*Sender*/, TPoint MousePos, bool& Handled) {
    // Handled set to true keeps the popup menu from opening, so it appears only where the list
    // editor allows it.
    Handled = !encounterList_->PopupAllowed(MousePos);
}

void TFormEDMap::PopupMenu1Popup(TObject* /*Sender*/) {
    encounterList_->UpdateMenu();
}

void TFormEDMap::Menu_EncountItemEditClick(TObject* /*Sender*/) {
    encounterList_->Edit();
}

void TFormEDMap::Menu_EncountItemCutClick(TObject* /*Sender*/) {
    encounterList_->Cut();
}

void TFormEDMap::Menu_EncountItemCopyClick(TObject* /*Sender*/) {
    encounterList_->Copy();
}

void TFormEDMap::Menu_EncountItemPasteClick(TObject* /*Sender*/) {
    encounterList_->Paste();
}

void TFormEDMap::Menu_EncountItemDeleteClick(TObject* /*Sender*/) {
    encounterList_->Delete();
}

void TFormEDMap::ButtonHelpClick(TObject* /*Sender*/) {
    Application->HelpContext(mapHelpContext);
}

// ---- entry points of the map tree panel ----

void DropOutsideMap(TVekMapTree& Tree, TVekMap& Map) {
    // Goes backwards because each deletion shortens the list: the indexes still to be visited stay
    // valid, and no event is skipped. Positions count from 0, so on a map 20 wide an event at X =
    // 19 stays and one at X = 20 is deleted.
    for (Integer i = Map.Events.Count() - 1; i >= 0; --i) {
        const TVekEventItem* event = Map.Events.GetItem(i);
        if (event->X >= Map.Width || event->Y >= Map.Height) {
            Map.Events.DeleteID(event->ID);
        }
    }
    TVekMapStartPosition& starts = Tree.StartPositions;
    for (Integer kind = 0; kind <= 3; ++kind) {
        // Only start positions on this map are checked. One that lies outside is reset to map 0 at
        // (0, 0); the others, and those on other maps, stay as they are.
        if (starts.GetMapID(kind) == Map.ID &&
            (starts.GetX(kind) >= Map.Width || starts.GetY(kind) >= Map.Height)) {
            starts.SetMapID(kind, 0);
            starts.SetX(kind, 0);
            starts.SetY(kind, 0);
        }
    }
}

// Edits an existing map and its tree item together. Both are loaded into the dialog first and
// written back only after OK, so Cancel returns false with neither changed. Tree is needed just
// for the start positions.
bool EditMapProperties(TComponent* Owner, TVekMapTree& Tree, TVekMapTreeItem& Item, TVekMap& Map) {
    std::unique_ptr<TFormEDMap> dialog(TFormEDMap::Create(Owner));
    CenterFormOnOwner(dialog.get());
    dialog->NewMap = 0;
    // Has to be set before the dialog is shown: FormShow uses it to raise mode 0 to 1, and
    // SaveToMap stores it in the map.
    dialog->TopLevel = Item.ParentID == 0;
    dialog->MapID = Item.ID;
    dialog->LoadFromTreeItem(Item);
    dialog->LoadFromMap(&Map);
    if (dialog->ShowModal() != mrOk) {
        return false;
    }
    dialog->StoreInTreeItem(Item);
    // The order matters from here on. DropOutsideMap compares against the new width and height,
    // and LoadChipSet comes after the map has received its new ChipSetID.
    dialog->SaveToMap(&Map);
    DropOutsideMap(Tree, Map);
    Map.LoadChipSet();
    Map.Modified = 1;
    return true;
}

// Asks for the properties of a map yet to be made and touches neither a map nor a tree item. After
// OK it returns the dialog, so the caller can pass its own objects to StoreInTreeItem and
// SaveToMap while the dialog still owns Music and Encounters. Cancel returns null.
std::unique_ptr<TFormEDMap> ChooseNewMapProperties(TComponent* Owner, Integer ID, bool TopLevel,
                                                   Integer ChipSetID) {
    std::unique_ptr<TFormEDMap> dialog(TFormEDMap::Create(Owner));
    CenterFormOnOwner(dialog.get());
    dialog->NewMap = 1;
    dialog->MapID = ID;
    dialog->TopLevel = TopLevel;
    dialog->MapName = Format("MAP%.4d", {ID});
    // With 0 or a negative ID the dialog keeps the tile set it starts with.
    if (ChipSetID > 0) {
        dialog->ChipSetID = ChipSetID;
    }
    if (dialog->ShowModal() != mrOk) {
        return nullptr;
    }
    return dialog;
}
