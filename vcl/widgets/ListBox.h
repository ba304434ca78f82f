#pragma once

#include "vcl/core/Format.h"
#include "vcl/core/StringList.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/WinControl.h"

#include <memory>
#include <vector>

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
VCL_ENUM_NAMES(TListBoxStyle, "lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable")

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

using TDrawItemEvent =
    TMethodPointer<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = TMethodPointer<void(TWinControl* Control, int Index, int& Height)>;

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
 * A list box, painted on its canvas: each item in the list's font (owner-drawn ones through
 * OnDrawItem), the selected ones highlighted, the focused one with a focus rectangle.
 *
 * OnClick fires when the user chooses an item, with the mouse (on the button's release) or
 * with the keyboard (Up, Down, Home, End, PgUp, PgDn, a letter); setting ItemIndex from code
 * fires nothing. Posted WM_KEYDOWN messages move the selection as real keys do.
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
    /** Draws one item (owner-drawn lists: OnDrawItem, else the text). */
    virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
    void PaintWindow() override;
    void defaultWindowProc(TMessage& Message) override;
    void Resize() override;
    void FontChanged(TObject* Sender) override;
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

    std::unique_ptr<TListBoxStrings> items_;
    std::unique_ptr<TControlCanvas> canvas_;
    std::vector<char> selected_;
    int itemIndex_ = -1;
    int anchor_ = -1;
    int topIndex_ = 0;
    int itemHeight_ = 16;
    TListBoxStyle style_ = lbStandard;
    bool multiSelect_ = false;
    bool extendedSelect_ = true;
    bool integralHeight_ = false;
    TBorderStyle borderStyle_ = bsSingle;
    int columns_ = 0;
    bool tracking_ = false;
};

class TListBox : public TCustomListBox {
    VCL_CLASS(TListBox, TCustomListBox)
public:
    using TCustomListBox::TCustomListBox;
};
