/*
 * Gives controls and forms their shared vocabulary: plain enumerations, sets built over some of
 * them, integer codes for cursors, modal results and shortcuts, and the method-pointer types of
 * their events. Where a list of names follows an enumeration it repeats the enumerators in
 * declaration order, so one added or moved has to be matched there. AnchorAlign is the one
 * function defined here; IdentToCursor and IdentToModalResult are only declared.
 */
#pragma once

#include "vcl/core/MethodPointer.h"
#include "vcl/core/PointsAndRects.h"
#include "vcl/core/Sets.h"
#include "vcl/core/ShiftState.h"
#include "vcl/core/TypInfo.h"

class Exception;

// The types controls and forms are described with, under the class library's names.

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
VCL_ENUM_NAMES(TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom")

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
VCL_ENUM_NAMES(TAnchorKind, "akLeft", "akTop", "akRight", "akBottom")
using TAnchors = TSet<TAnchorKind>;

/** The anchors a control aligned so keeps to its parent's edges. */
inline TAnchors AnchorAlign(TAlign Align) {
    // A control aligned to one side is tied to three edges and so stretches along one axis: alTop
    // holds left, top and right, so the width follows the parent while the height stays the
    // control's own. alNone and alCustom fall to the default, the top left corner.
    switch (Align) {
    case alTop:
        return {akLeft, akTop, akRight};
    case alBottom:
        return {akLeft, akRight, akBottom};
    case alLeft:
        return {akLeft, akTop, akBottom};
    case alRight:
        return {akRight, akTop, akBottom};
    case alClient:
        return {akLeft, akTop, akRight, akBottom};
    default:
        return {akLeft, akTop};
    }
}

/** How the items of a tree or list view are kept in order. */
enum TSortType { stNone, stData, stText, stBoth };
VCL_ENUM_NAMES(TSortType, "stNone", "stData", "stText", "stBoth")

enum TControlStyleFlag {
    csAcceptsControls,
    csCaptureMouse,
    csDesignInteractive,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csNoDesignVisible,
    csReplicatable,
    csNoStdEvents,
    csDisplayDragImage,
    csReflector,
    csActionClient,
    csMenuEvents
};
using TControlStyle = TSet<TControlStyleFlag>;

// Conditions that come and go while a control lives, unlike the style flags. The drag manager
// reads csLButtonDown when a drag begins, to end a click still under way before it takes the
// mouse.
enum TControlStateFlag {
    csLButtonDown,
    csClicked,
    csPalette,
    csReadingState,
    csAlignmentNeeded,
    csFocusing,
    csCreating,
    csPaintCopy,
    csCustomPaint,
    csDestroyingHandle,
    csDocking
};
using TControlState = TSet<TControlStateFlag>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
VCL_ENUM_NAMES(TMouseButton, "mbLeft", "mbRight", "mbMiddle")

/** Border styles of forms; controls take bsNone and bsSingle. */
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
VCL_ENUM_NAMES(TFormBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow",
               "bsSizeToolWin")
using TBorderStyle = TFormBorderStyle;

enum TDragMode { dmManual, dmAutomatic };
VCL_ENUM_NAMES(TDragMode, "dmManual", "dmAutomatic")
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
VCL_ENUM_NAMES(TScrollStyle, "ssNone", "ssHorizontal", "ssVertical", "ssBoth")

enum TImeMode {
    imDisable,
    imClose,
    imOpen,
    imDontCare,
    imSAlpha,
    imAlpha,
    imHira,
    imSKata,
    imKata,
    imChinese,
    imSHanguel,
    imHanguel
};
VCL_ENUM_NAMES(TImeMode, "imDisable", "imClose", "imOpen", "imDontCare", "imSAlpha", "imAlpha",
               "imHira", "imSKata", "imKata", "imChinese", "imSHanguel", "imHanguel")

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
VCL_ENUM_NAMES(TBevelCut, "bvNone", "bvLowered", "bvRaised", "bvSpace")

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
VCL_ENUM_NAMES(TAlignment, "taLeftJustify", "taRightJustify", "taCenter")

enum TTextLayout { tlTop, tlCenter, tlBottom };
VCL_ENUM_NAMES(TTextLayout, "tlTop", "tlCenter", "tlBottom")

/** A cursor: 0 the control's default, negative the system's shapes, positive own slots. */
using TCursor = SmallInt;
// The negative shapes need a signed type, which SmallInt is. crSize and crSizeAll share -22, so
// the number alone cannot tell which name was used, and a switch cannot have a case for both.
enum : TCursor {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSize = -22,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHSplit = -14,
    crVSplit = -15,
    crMultiDrag = -16,
    crSQLWait = -17,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22,
};
/** "crHourGlass" and the other cursor names, as form resources write them. */
bool IdentToCursor(std::string_view Ident, Int64& Cursor);

/** What ShowModal answers: the button's result (1 OK, 2 Cancel, ...); 0 keeps the form open. */
using TModalResult = int;
// The enumeration has no name of its own, so its constants serve as plain TModalResult values.
// TOpenDialog compares the answer with mrOk and treats every other result as not accepted.
enum : TModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};
bool IdentToModalResult(std::string_view Ident, Int64& Result);

/** A key with Shift, Ctrl and Alt: the virtual key in the low byte plus the flags. */
using TShortCut = Word;
// Key and flags share one Word and are joined bit by bit: Ctrl+Shift+S is 0x4000 + 0x2000 + 0x53 =
// 0x6053, and masking with 0xFF gives back the key 0x53. scAlt is the top bit, so the type has to
// stay unsigned.
enum : TShortCut { scNone = 0, scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000 };

// Declared ahead because TStartDragEvent passes a reference to a pointer to it. In the event types
// below, non-const reference parameters carry the handler's answer back: the drag manager starts
// the accept flag at false and the drag object at nil, and uses what they hold after the call.
class TDragObject;

using TMouseEvent =
    TMethodPointer<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TMethodPointer<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = TMethodPointer<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = TMethodPointer<void(TObject* Sender, char& Key)>;
using TMouseWheelEvent = TMethodPointer<void(TObject* Sender, TShiftState Shift, int WheelDelta,
                                             TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent =
    TMethodPointer<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TContextPopupEvent = TMethodPointer<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TDragOverEvent = TMethodPointer<void(TObject* Sender, TObject* Source, int X, int Y,
                                           TDragState State, bool& Accept)>;
using TDragDropEvent = TMethodPointer<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TStartDragEvent = TMethodPointer<void(TObject* Sender, TDragObject*& DragObject)>;
using TEndDragEvent = TMethodPointer<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TCanResizeEvent =
    TMethodPointer<void(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;
using TExceptionEvent = TMethodPointer<void(TObject* Sender, Exception* E)>;
