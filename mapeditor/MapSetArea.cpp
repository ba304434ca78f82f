/*
 * Hosts an area-drawing form inside a dialog and hands the drawn rectangle back. FormCreate builds
 * the child form, FormShow passes it the caller's map and starting rectangle, and from then on its
 * OnChange drives the caption and the OK button through areaChanged. The result is copied to
 * AreaRect only in ButtonOkClick, so after a cancel the caller's value stands.
 */
#include "mapeditor/MapSetArea.h"

#include "data/BusyCursor.h"
#include "mapeditor/AreaMaker.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"

VCL_PUBLISH(TFormMapSetArea, "MapSetArea") {
    VCL_FIELD(Panel1);
    VCL_FIELD(MenuButton1);
    VCL_FIELD(MenuButton2);
    VCL_FIELD(MenuButton3);
    VCL_FIELD(SpeedDivider1);
    VCL_FIELD(SpeedDivider2);
    VCL_FIELD(Panel2);
    VCL_FIELD(Label1);
    VCL_FIELD(ButtonOk);
    VCL_FIELD(ButtonCancel);
    VCL_METHOD(FormCreate);
    VCL_METHOD(FormShow);
    VCL_METHOD(MenuButtonClick);
    VCL_METHOD(ButtonOkClick);
}

void TFormMapSetArea::FormCreate(TObject* /*Sender*/) {
    SetClientWidth(660);
    SetClientHeight(541);
    AreaMaker = TFormAreaMaker::Create(this);
    AreaMaker->SetParent(this);
    AreaMaker->SetAlign(alClient);
    AreaMaker->Show();
}

void TFormMapSetArea::FormShow(TObject* /*Sender*/) {
    AreaMaker->MapTree = MapTree;
    AreaMaker->Map = Map;
    AreaMaker->MapOpened();
    AreaMaker->SetAreaRect(AreaRect);
    AreaMaker->OnChange = MethodOf<&TFormMapSetArea::areaChanged>(this);
    AreaMaker->SetScale(16);
    AreaMaker->MapFrame->SetFocus();
    areaChanged(this);
}

void TFormMapSetArea::areaChanged(TObject* /*Sender*/) {
    const bool has = AreaMaker->HasArea();
    const TRect& r = AreaMaker->AreaRect;
    // Right and Bottom are exclusive, so the last cell is one less: a rectangle 2, 3, 5, 7 reads
    // (002,003) - (004,006).
    Label1->SetCaption(
        has ? Format("(%.3d,%.3d) - (%.3d,%.3d)", {r.Left, r.Top, r.Right - 1, r.Bottom - 1})
            : String());
    ButtonOk->SetEnabled(has);
}

void TFormMapSetArea::MenuButtonClick(TObject* Sender) {
    TEditorHourglass hourglass;
    auto* button = static_cast<TMenuButton*>(Sender);
    static constexpr Integer scales[] = {32, 16, 8};
    const Integer tag = button->Tag();
    // Tags 1, 2 and 3 give 32, 16 and 8 pixels; any other tag leaves the scale alone.
    if (tag >= 1 && tag <= 3) {
        AreaMaker->SetScale(scales[tag - 1]);
    }
    MenuButton1->SetDown(false);
    MenuButton2->SetDown(false);
    MenuButton3->SetDown(false);
    button->SetDown(true);
}

void TFormMapSetArea::ButtonOkClick(TObject* /*Sender*/) {
    AreaRect = AreaMaker->AreaRect;
}
