#pragma once

#include "foundation/MenuButton.h"
#include "foundation/SpeedDivider.h"
#include "foundation/VekBase.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/Label.h"
#include "vcl/widgets/Panel.h"

class TFormAreaMaker;
class TVekMap;
class TVekMapTree;

/**
 * The area picker: the map at 32, 16 or 8 pixels per cell, on which the area's rectangle is
 * dragged. The caller sets MapTree, Map and AreaRect, shows it modally and reads AreaRect
 * after OK, which is possible only while a rectangle is drawn.
 */
class TFormMapSetArea : public TFormVekBase {
    VCL_CLASS(TFormMapSetArea, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;

    TPanel* Panel1 = nullptr;
    TMenuButton* MenuButton1 = nullptr;
    TMenuButton* MenuButton2 = nullptr;
    TMenuButton* MenuButton3 = nullptr;
    TSpeedDivider* SpeedDivider1 = nullptr;
    TSpeedDivider* SpeedDivider2 = nullptr;
    TPanel* Panel2 = nullptr;
    TLabel* Label1 = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonCancel = nullptr;

    /** Owned by the dialog. */
    TFormAreaMaker* AreaMaker = nullptr;
    TRect AreaRect{0, 0, 0, 0};
    /** Lent. */
    TVekMapTree* MapTree = nullptr;
    TVekMap* Map = nullptr;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void MenuButtonClick(TObject* Sender);
    void ButtonOkClick(TObject* Sender);

private:
    void areaChanged(TObject* Sender);
};
