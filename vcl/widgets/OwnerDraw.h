#pragma once

#include "vcl/core/MethodPointer.h"
#include "vcl/core/PointsAndRects.h"
#include "vcl/core/Sets.h"
#include "vcl/graphics/Colors.h"
#include "vcl/widgets/Messages.h"

#include <functional>

class TCanvas;
class TFont;
class TWinControl;

namespace vcl {
class TDeviceContext;
}

// Owner drawing: controls whose items (or whose whole face, for a button) their owner draws.
// The control sends itself CN_DRAWITEM with a TDrawItemStruct for each item to paint and
// CN_MEASUREITEM with a TMeasureItemStruct for each item height it needs, as the system
// reflects WM_DRAWITEM and WM_MEASUREITEM to the control that caused them.

enum : Cardinal {
    WM_DRAWITEM = 0x002B,
    WM_MEASUREITEM = 0x002C,
    CN_DRAWITEM = CN_BASE + WM_DRAWITEM,
    CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM,
};

// What is drawn (CtlType).
enum : Cardinal { ODT_MENU = 1, ODT_LISTBOX = 2, ODT_COMBOBOX = 3, ODT_BUTTON = 4 };
// Why it is drawn (itemAction).
enum : Cardinal { ODA_DRAWENTIRE = 1, ODA_SELECT = 2, ODA_FOCUS = 4 };
// The item's state (itemState); bit n is TOwnerDrawStateFlag n.
enum : Cardinal {
    ODS_SELECTED = 0x0001,
    ODS_GRAYED = 0x0002,
    ODS_DISABLED = 0x0004,
    ODS_CHECKED = 0x0008,
    ODS_FOCUS = 0x0010,
    ODS_DEFAULT = 0x0020,
    ODS_HOTLIGHT = 0x0040,
    ODS_INACTIVE = 0x0080,
    ODS_NOACCEL = 0x0100,
    ODS_NOFOCUSRECT = 0x0200,
    ODS_COMBOBOXEDIT = 0x1000,
};

enum TOwnerDrawStateFlag {
    odSelected,
    odGrayed,
    odDisabled,
    odChecked,
    odFocused,
    odDefault,
    odHotLight,
    odInactive,
    odNoAccel,
    odNoFocusRect,
    odReserved1,
    odReserved2,
    odComboBoxEdit
};
using TOwnerDrawState = TSet<TOwnerDrawStateFlag>;

/** The item state bits of a draw request as the class library's set (they match bit by bit). */
TOwnerDrawState OwnerDrawStateOf(Cardinal ItemState);
Cardinal ItemStateOf(TOwnerDrawState State);

/**
 * One item to draw: the control kind, the item's index (-1 for the face of an empty combo
 * box or list), what changed, its state, the control's window, the device to draw on (a
 * canvas draws there after taking it as its Handle) and the item's rectangle in client
 * coordinates.
 */
struct TDrawItemStruct {
    Cardinal CtlType = 0;
    Cardinal CtlID = 0;
    int itemID = -1;
    Cardinal itemAction = ODA_DRAWENTIRE;
    Cardinal itemState = 0;
    HWND hwndItem = nullptr;
    vcl::TDeviceContext* hDC = nullptr;
    TRect rcItem;
    uintptr_t itemData = 0;
};

/** One item height to measure: itemHeight comes in as the control's item height. */
struct TMeasureItemStruct {
    Cardinal CtlType = 0;
    Cardinal CtlID = 0;
    int itemID = 0;
    int itemWidth = 0;
    int itemHeight = 0;
    uintptr_t itemData = 0;
};

/** CN_DRAWITEM: LParam points at the TDrawItemStruct. */
struct TWMDrawItem {
    Cardinal Msg = 0;
    WPARAM Ctl = 0;
    TDrawItemStruct* DrawItemStruct = nullptr;
    LRESULT Result = 0;
};

/** CN_MEASUREITEM: LParam points at the TMeasureItemStruct. */
struct TWMMeasureItem {
    Cardinal Msg = 0;
    WPARAM IDCtl = 0;
    TMeasureItemStruct* MeasureItemStruct = nullptr;
    LRESULT Result = 0;
};

static_assert(sizeof(TWMDrawItem) == sizeof(TMessage) &&
              sizeof(TWMMeasureItem) == sizeof(TMessage));

using TDrawItemEvent =
    TMethodPointer<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = TMethodPointer<void(TWinControl* Control, int Index, int& Height)>;

/**
 * The class library's answer to CN_DRAWITEM of a list or combo box: Canvas draws on the
 * request's device with the control's Font and Color, in the highlight colours for a selected
 * item; DrawItem draws an item (none: the rectangle is filled), then a focused one gets the
 * focus rectangle. Canvas has no device afterwards.
 */
void DrawListItem(
    TCanvas* Canvas, TFont* Font, TColor Color, const TDrawItemStruct& Item,
    const std::function<void(int Index, TRect Rect, TOwnerDrawState State)>& DrawItem);
