#pragma once

#include "vcl/core/Format.h"
#include "vcl/core/StringList.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/OwnerDraw.h"
#include "vcl/widgets/WinControl.h"

#include <chrono>
#include <memory>
#include <vector>

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
VCL_ENUM_NAMES(TListBoxStyle, "lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable")

// List-box messages (Perform or SendMessage to a list box), with the system's numbers and
// answers: LB_ERR for an index that does not exist or a request the list cannot take.
enum : Cardinal {
    LB_SETSEL = 0x0185,
    LB_SETCURSEL = 0x0186,
    LB_GETSEL = 0x0187,
    LB_GETCURSEL = 0x0188,
    LB_GETTEXT = 0x0189,
    LB_GETTEXTLEN = 0x018A,
    LB_GETCOUNT = 0x018B,
    LB_GETTOPINDEX = 0x018E,
    LB_FINDSTRING = 0x018F,
    LB_GETSELCOUNT = 0x0190,
    LB_SETTOPINDEX = 0x0197,
    LB_GETITEMRECT = 0x0198,
    LB_SELITEMRANGE = 0x019B,
    LB_SETCARETINDEX = 0x019E,
    LB_GETCARETINDEX = 0x019F,
    LB_GETITEMHEIGHT = 0x01A1,
    LB_FINDSTRINGEXACT = 0x01A2,
    LB_ITEMFROMPOINT = 0x01A9,
};
constexpr LRESULT LB_OKAY = 0;
constexpr LRESULT LB_ERR = -1;

/**
 * The search behind every list box's type-ahead: asked with the list's window, LB_FINDSTRING,
 * the index to search after (-1: from the top) and the typed text (a char*), it answers the
 * item to select or LB_ERR. The default sends the message to the list; the editor extension
 * replaces it for all list boxes at once.
 */
using TListBoxFindString = LRESULT (*)(HWND Window, Cardinal Msg, WPARAM Start, LPARAM Text);
TListBoxFindString& ListBoxFindStringHook();

class TCustomListBox;

/** The items of a list box: a string list that keeps the list's selection and view in step. */
class TListBoxStrings : public TStringList {
    VCL_CLASS(TListBoxStrings, TStringList)
public:
    explicit TListBoxStrings(TCustomListBox* ListBox = nullptr) : listBox_(ListBox) {}
    void Insert(int Index, const String& S) override;
    int AddObject(const String& S, TObject* AObject) override;
    void Delete(int Index) override;
    void Clear() override;
    void Exchange(int Index1, int Index2) override;

protected:
    void Changed() override;

private:
    TCustomListBox* listBox_;
};

/**
 * A list box, painted on its canvas: each item in the list's font, the selected ones
 * highlighted, the focused one with a focus rectangle. An owner-drawn list (Style, or a
 * window created owner-drawn by a descendant) sends itself CN_DRAWITEM for every item to
 * paint, whose handler prepares the canvas (the list's font and colour, the highlight for a
 * selected item) and calls DrawItem (OnDrawItem, else the text), then draws the focus
 * rectangle; lbOwnerDrawVariable measures every item through CN_MEASUREITEM (OnMeasureItem)
 * when it is added.
 *
 * OnClick fires when the user chooses an item, with the mouse (on the button's release) or
 * with the keyboard (Up, Down, Home, End, PgUp, PgDn, typing); setting ItemIndex from code
 * fires nothing. Typing searches incrementally: the characters typed within half a second
 * of each other are searched as one prefix (ignoring case) through ListBoxFindStringHook,
 * Backspace takes the last one back. Posted WM_KEYDOWN messages move the selection as real
 * keys do. The LB_ messages above answer as the system's list box does.
 */
class TCustomListBox : public TWinControl {
    VCL_CLASS(TCustomListBox, TWinControl)
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    TStrings* Items() const { return items_.get(); }
    void SetItems(TStrings* Value) { items_->Assign(Value); }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int Value);
    int TopIndex() const { return topIndex_; }
    void SetTopIndex(int Value);
    /** The height of the items: the font's for a standard list, else the one set. */
    int ItemHeight() const;
    void SetItemHeight(int Value);
    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle Value);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool Value);
    bool ExtendedSelect() const { return extendedSelect_; }
    void SetExtendedSelect(bool Value) { extendedSelect_ = Value; }
    bool Sorted() const { return items_->Sorted(); }
    void SetSorted(bool Value) { items_->SetSorted(Value); }
    bool IntegralHeight() const { return integralHeight_; }
    void SetIntegralHeight(bool Value) { integralHeight_ = Value; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle Value);
    int Columns() const { return columns_; }
    void SetColumns(int Value) { columns_ = Value; }
    bool Selected(int Index) const;
    void SetSelected(int Index, bool Value);
    int SelCount() const;
    int Count() const { return items_->Count(); }
    TCanvas* Canvas() const { return canvas_.get(); }

    /** The rectangle of an item in client coordinates (the one after the last continues the
     *  list; others outside it are empty). */
    TRect ItemRect(int Index) const;
    /** The item at a client point: from TopIndex down; past the last item Count, or -1 with
     *  Existing; -1 outside the client area. */
    int ItemAtPos(const TPoint& Pos, bool Existing) const;
    void Clear() { items_->Clear(); }
    /** How many whole items the client area shows. */
    int visibleItems() const;

    TRect BorderInsets() const override;
    LRESULT dialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    // Used by the items.
    void itemsInserted(int Index);
    void itemsDeleted(int Index);
    void itemsCleared();
    void itemsExchanged(int Index1, int Index2);
    void itemsChanged();

protected:
    /** Draws one item of an owner-drawn list on the prepared canvas: OnDrawItem, else the
     *  rectangle filled and the text 2 pixels in. */
    virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
    /** The height of one item of an lbOwnerDrawVariable list (OnMeasureItem). */
    virtual void MeasureItem(int Index, int& Height);
    /** Owner-draw bits follow Style (and the switch below); a descendant may add
     *  LBS_OWNERDRAWFIXED itself to draw a list whose Style is lbStandard. */
    void CreateParams(TCreateParams& Params) override;
    /**
     * The window is created owner-drawn even while Style is lbStandard (then with fixed item
     * heights): puts the LBS_OWNERDRAWFIXED bit into the window style.
     */
    void SetOwnerDrawWindow(bool Value);
    bool OwnerDrawWindow() const { return ownerDrawWindow_; }
    /** The draw style the window has: Style, or owner-draw fixed for a standard list whose
     *  window is created owner-drawn. */
    TListBoxStyle drawStyle() const;
    void PaintWindow() override;
    void WndProc(TMessage& Message) override;
    void defaultWindowProc(TMessage& Message) override;
    void KeyPress(char& Key) override;
    void Resize() override;
    void FontChanged(TObject* Sender) override;
    void CNDrawItem(TWMDrawItem& Message);
    void CNMeasureItem(TWMMeasureItem& Message);
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);

private:
    void updateScrollBar();
    void placeScrollBarsAndRealign();
    void makeVisible(int Index);
    void chooseWithKey(Word Key, TShiftState Shift);
    void chooseWithMouse(int Index, TShiftState Shift, bool Press);
    void selectRange(int From, int To);
    void invalidateItem(int Index);
    int lastTopIndex() const;
    int rowHeight(int Index) const;
    int measureItem(int Index);
    void measureAll();
    void drawStandardItem(int Index, const TRect& Rect, TOwnerDrawState State);
    void findTyped(char& Key);
    bool listMessage(TMessage& Message);

    std::unique_ptr<TListBoxStrings> items_;
    std::unique_ptr<TControlCanvas> canvas_;
    std::vector<char> selected_;
    std::vector<int> heights_; // lbOwnerDrawVariable: one per item
    int itemIndex_ = -1;
    int anchor_ = -1;
    int topIndex_ = 0;
    int itemHeight_ = 16;
    TListBoxStyle style_ = lbStandard;
    bool ownerDrawWindow_ = false;
    bool multiSelect_ = false;
    bool extendedSelect_ = true;
    bool integralHeight_ = false;
    TBorderStyle borderStyle_ = bsSingle;
    int columns_ = 0;
    bool tracking_ = false;
    // Type-ahead: what was typed, when, and a lead byte waiting for its trail byte.
    String filter_;
    std::chrono::steady_clock::time_point lastTyped_;
    char leadByte_ = 0;
};

class TListBox : public TCustomListBox {
    VCL_CLASS(TListBox, TCustomListBox)
public:
    using TCustomListBox::TCustomListBox;
};
