#pragma once

#include "foundation/DashBox.h"
#include "foundation/DialEdits.h"
#include "foundation/ScrollFrame.h"
#include "foundation/VekBase.h"
#include "mapeditor/EncounterList.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/CheckBox.h"
#include "vcl/widgets/ComboBox.h"
#include "vcl/widgets/GroupBox.h"
#include "vcl/widgets/Label.h"
#include "vcl/widgets/ListView.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/RadioButton.h"

#include <array>
#include <memory>

class TLumeoBoard;
class TLumeoSheet;
class TVekChipSetGraphic;
class TVekChipSetItem;
class TVekEncount;
class TVekMap;
class TVekMapTree;
class TVekMapTreeItem;
class TVekMusic;

/**
 * The properties of one map: those its map file keeps (tile set, size, scroll type, panorama,
 * the random dungeon generator) and those its map-tree item keeps (name, music, battle
 * background, teleport, escape and save permissions, random encounters). The dialog edits
 * copies in its fields; nothing outside changes before the caller takes them back after OK
 * (SaveToMap, StoreInTreeItem).
 */
class TFormEDMap : public TFormVekBase {
    VCL_CLASS(TFormEDMap, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;
    ~TFormEDMap() override;

    static constexpr Integer SlotCount = 9;
    static constexpr int SlotBoardSize = 64;

    TOverEdit* OverEdit1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TDialEdit* DialEdit1 = nullptr;
    TDialEdit* DialEdit2 = nullptr;
    TComboBox* ComboBox2 = nullptr;
    TListView* ListView1 = nullptr;
    TDialEdit* DialEdit3 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TGroupBox* GroupBoxPanoramaImage = nullptr;
    TScrollFrame* ScrollFrame1 = nullptr;
    TButton* Button1 = nullptr;
    TGroupBox* GroupBoxPanoramaOptions = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TCheckBox* CheckBox3 = nullptr;
    TLabel* LabelSpeed1 = nullptr;
    TDialEdit* DialEdit4 = nullptr;
    TCheckBox* CheckBox4 = nullptr;
    TCheckBox* CheckBox5 = nullptr;
    TLabel* LabelSpeed2 = nullptr;
    TDialEdit* DialEdit5 = nullptr;
    TRadioButton* RadioButtonA1 = nullptr;
    TRadioButton* RadioButtonA2 = nullptr;
    TRadioButton* RadioButtonA3 = nullptr;
    TDashBox* DashBoxA = nullptr;
    TRadioButton* RadioButtonB1 = nullptr;
    TRadioButton* RadioButtonB2 = nullptr;
    TRadioButton* RadioButtonB3 = nullptr;
    TDashBox* DashBoxB = nullptr;
    TRadioButton* RadioButtonC1 = nullptr;
    TRadioButton* RadioButtonC2 = nullptr;
    TRadioButton* RadioButtonC3 = nullptr;
    TRadioButton* RadioButtonD1 = nullptr;
    TRadioButton* RadioButtonD2 = nullptr;
    TRadioButton* RadioButtonD3 = nullptr;
    TRadioButton* RadioButtonE1 = nullptr;
    TRadioButton* RadioButtonE2 = nullptr;
    TRadioButton* RadioButtonE3 = nullptr;
    TCheckBox* CheckBox6 = nullptr;
    TGroupBox* GroupBoxGeneratorType = nullptr;
    TRadioButton* RadioButton1 = nullptr;
    TRadioButton* RadioButton2 = nullptr;
    TRadioButton* RadioButton3 = nullptr;
    TRadioButton* RadioButton4 = nullptr;
    TGroupBox* GroupBoxPassageWidth = nullptr;
    TRadioButton* RadioButton11 = nullptr;
    TRadioButton* RadioButton12 = nullptr;
    TGroupBox* GroupBoxRoomSize = nullptr;
    TLabel* LabelRoomWidth = nullptr;
    TDialEdit* DialEdit6 = nullptr;
    TLabel* LabelRoomHeight = nullptr;
    TDialEdit* DialEdit7 = nullptr;
    TCheckBox* CheckBox7 = nullptr;
    TCheckBox* CheckBox8 = nullptr;
    TCheckBox* CheckBox9 = nullptr;
    TCheckBox* CheckBox10 = nullptr;
    TCheckBox* CheckBox11 = nullptr;
    TCheckBox* CheckBox12 = nullptr;
    TGroupBox* GroupBoxSlot0 = nullptr;
    TGroupBox* GroupBoxSlot1 = nullptr;
    TGroupBox* GroupBoxSlot2 = nullptr;
    TGroupBox* GroupBoxSlot3 = nullptr;
    TGroupBox* GroupBoxSlot4 = nullptr;
    TGroupBox* GroupBoxSlot5 = nullptr;
    TGroupBox* GroupBoxSlot6 = nullptr;
    TGroupBox* GroupBoxSlot7 = nullptr;
    TGroupBox* GroupBoxSlot8 = nullptr;
    TScrollFrame* ScrollFrame2 = nullptr;
    TScrollFrame* ScrollFrame3 = nullptr;
    TScrollFrame* ScrollFrame4 = nullptr;
    TScrollFrame* ScrollFrame5 = nullptr;
    TScrollFrame* ScrollFrame6 = nullptr;
    TScrollFrame* ScrollFrame7 = nullptr;
    TScrollFrame* ScrollFrame8 = nullptr;
    TScrollFrame* ScrollFrame9 = nullptr;
    TScrollFrame* ScrollFrame10 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Menu_EncountItemEdit = nullptr;
    TMenuItem* Menu_EncountItemCut = nullptr;
    TMenuItem* Menu_EncountItemCopy = nullptr;
    TMenuItem* Menu_EncountItemPaste = nullptr;
    TMenuItem* Menu_EncountItemDelete = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonCancel = nullptr;
    TButton* ButtonHelp = nullptr;

    Integer MapID = 0;
    Byte NewMap = 1;
    Byte TopLevel = 0;
    String MapName;
    Integer ChipSetID = 1;
    Integer MapWidth = 20;
    Integer MapHeight = 15;
    Byte ScrollType = 0;
    /** Owned. */
    TVekEncount* Encounters = nullptr;
    Integer EncounterSteps = 25;
    Byte PanoramaEnabled = 0;
    String PanoramaName;
    Byte PanoramaHorizontalLoop = 0;
    Byte PanoramaVerticalLoop = 0;
    Byte PanoramaHorizontalScroll = 0;
    Integer PanoramaHorizontalSpeed = 0;
    Byte PanoramaVerticalScroll = 0;
    Integer PanoramaVerticalSpeed = 0;
    /** 0 same as the parent, 1 set by an event, 2 set here. */
    Byte MusicMode = 0;
    /** Owned. */
    TVekMusic* Music = nullptr;
    /** 0 same as the parent, 1 by terrain, 2 set here. */
    Byte BackdropMode = 0;
    String BackdropName;
    /** 0 same as the parent, 1 allowed, 2 forbidden. */
    Byte TeleportMode = 0;
    Byte EscapeMode = 0;
    Byte SaveMode = 0;
    /** Set while FormShow fills the controls. */
    Byte Filling = 0;
    /** Owned: the panorama preview's picture. */
    TLumeoSheet* PanoramaSheet = nullptr;
    /** Carried with the backdrop name for the map-tree item; a newly chosen backdrop clears it. */
    Integer BackdropValue = 0;
    Byte GeneratorEnabled = 0;
    /** 0 passages, 1 rooms, 2 maze, 3 obstacles. */
    Integer GeneratorMode = 0;
    Integer GeneratorReserved43 = 0;
    Integer GeneratorReserved45 = 0;
    Integer GeneratorReserved46 = 0;
    Integer GeneratorReserved47 = 0;
    /** 0 one cell, 1 two cells. */
    Integer GeneratorPassageWidth = 0;
    Integer GeneratorRoomWidth = 4;
    Integer GeneratorRoomHeight = 2;
    Byte GeneratorSurround = 1;
    Byte GeneratorUseHighWall = 1;
    Byte GeneratorUseFloorB = 1;
    Byte GeneratorUseFloorC = 1;
    Byte GeneratorUseObstacleB = 1;
    Byte GeneratorUseObstacleC = 1;
    /** Computed by SaveToMap from the slots. */
    std::array<Word, 18> GeneratorChips{};
    /** Palette column and row of each generator slot. */
    std::array<Integer, SlotCount> GeneratorChoiceX{};
    std::array<Integer, SlotCount> GeneratorChoiceY{};
    /** The tile set of ChipSetID; lent by the tile-set table. */
    TVekChipSetItem* ChipSetRecord = nullptr;
    /** Owned: draws the slot previews. */
    TVekChipSetGraphic* SlotGraphic = nullptr;
    /** Owned, 64 x 64 each. */
    std::array<TLumeoBoard*, SlotCount> SlotBoards{};

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormShow(TObject* Sender);
    void OverEdit1Change(TObject* Sender);
    void ComboBox1Change(TObject* Sender);
    void DialEdit1Change(TObject* Sender);
    void DialEdit2Change(TObject* Sender);
    void ComboBox2Change(TObject* Sender);
    void DialEdit3Change(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void ScrollFrame1Paint(TObject* Sender);
    void CheckBox2Click(TObject* Sender);
    void CheckBox3Click(TObject* Sender);
    void DialEdit4Change(TObject* Sender);
    void CheckBox4Click(TObject* Sender);
    void CheckBox5Click(TObject* Sender);
    void DialEdit5Change(TObject* Sender);
    void RadioButtonAClick(TObject* Sender);
    void DashBoxAClick(TObject* Sender);
    void RadioButtonBClick(TObject* Sender);
    void DashBoxBClick(TObject* Sender);
    void RadioButtonCClick(TObject* Sender);
    void RadioButtonDClick(TObject* Sender);
    void RadioButtonEClick(TObject* Sender);
    void CheckBox6Click(TObject* Sender);
    void RadioButtonModeClick(TObject* Sender);
    void RadioButtonWidthClick(TObject* Sender);
    void DialEdit6Change(TObject* Sender);
    void DialEdit7Change(TObject* Sender);
    void CheckBoxGeneratorClick(TObject* Sender);
    void ScrollFrameSlotPaint(TObject* Sender);
    void ScrollFrameSlotDblClick(TObject* Sender);
    void ListView1DblClick(TObject* Sender);
    void ListView1ContextPopup(TObject* Sender, TPoint MousePos, bool& Handled);
    void PopupMenu1Popup(TObject* Sender);
    void Menu_EncountItemEditClick(TObject* Sender);
    void Menu_EncountItemCutClick(TObject* Sender);
    void Menu_EncountItemCopyClick(TObject* Sender);
    void Menu_EncountItemPasteClick(TObject* Sender);
    void Menu_EncountItemDeleteClick(TObject* Sender);
    void ButtonHelpClick(TObject* Sender);

    /** The map file's settings into the fields. */
    void LoadFromMap(TVekMap* Map);
    /** The fields into the map (after OK); the generator chips are computed from the slots. */
    void SaveToMap(TVekMap* Map);
    /** The map-tree item's settings into the fields. */
    void LoadFromTreeItem(const TVekMapTreeItem& Item);
    /**
     * The fields into the map-tree item: name, music and backdrop (cleared unless set here),
     * permissions, a copy of the encounter list and the steps; the item becomes a map.
     */
    void StoreInTreeItem(TVekMapTreeItem& Item);
    /** Enable rules of the controls after a value changed. */
    void UpdateControls();
    /** Loads PanoramaName into the preview; a picture that does not load leaves it empty. */
    void LoadPanoramaPreview();
    /** Redraws the nine slot boards with the selected tile set. */
    void DrawSlotPreviews();
    /** The slot's generator flag (always on for slots that have none). */
    bool SlotUsed(Integer Slot) const;

private:
    TScrollFrame* slotFrame(Integer Slot) const;
    void showModeRadio(Byte Mode, TRadioButton* First, TRadioButton* Second, TRadioButton* Third);
    void showMusicText();
    /** UpdateControls, unless FormShow is still filling the controls. */
    void updateAfterChange();

    std::unique_ptr<TEncounterListEditor> encounterList_;
};

/**
 * The properties of the map Item, whose map Map is open, as the map tree panel's properties
 * command shows them. On OK the item and the map take the dialog's values, the events and
 * start positions outside a smaller map are deleted (the start positions go back to no map),
 * the map's tile set is reloaded and the map is marked modified; Cancel changes nothing.
 * Answers whether OK was chosen; the caller renames the node, lays the map out afresh and
 * reports the selection.
 */
bool EditMapProperties(TComponent* Owner, TVekMapTree& Tree, TVekMapTreeItem& Item, TVekMap& Map);

/**
 * The dialog of a new map with ID: name "MAP%.4d", TopLevel, and the tile set ChipSetID
 * (1 when none is proposed). Answers the dialog after OK, for the caller to add the item
 * (StoreInTreeItem) and to fill the cleared map (SaveToMap); nothing after Cancel.
 */
std::unique_ptr<TFormEDMap> ChooseNewMapProperties(TComponent* Owner, Integer ID, bool TopLevel,
                                                   Integer ChipSetID);

/** Deletes the map's events and clears the start positions on it that lie outside its size. */
void DropOutsideMap(TVekMapTree& Tree, TVekMap& Map);
