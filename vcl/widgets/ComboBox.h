#pragma once

#include "vcl/core/StringList.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/ListBox.h"

#include <memory>

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
VCL_ENUM_NAMES(TComboBoxStyle, "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
               "csOwnerDrawVariable")

class TCustomComboBox;

/** The items of a combo box, kept in step with its drop-down list. */
class TComboBoxStrings : public TStringList {
    VCL_CLASS(TComboBoxStrings, TStringList)
public:
    explicit TComboBoxStrings(TCustomComboBox* ComboBox = nullptr) : comboBox_(ComboBox) {}
    void Insert(int Index, const String& S) override;
    int AddObject(const String& S, TObject* AObject) override;
    void Delete(int Index) override;
    void Clear() override;
    void Put(int Index, const String& S) override;
    void Exchange(int Index1, int Index2) override;

protected:
    void Changed() override;

private:
    TCustomComboBox* comboBox_;
};

/**
 * A combo box. OnChange fires when the user chooses an item (with the drop-down list, the
 * arrow keys or the wheel) or types into the edit; setting ItemIndex from code fires nothing.
 * Owner-drawn styles send CN_DRAWITEM for every item of the open list (rectangles from x 0)
 * and for the chosen one in the closed box (odComboBoxEdit, in the selection field 3 pixels
 * inside the border: x 3); the handler prepares the canvas (font, colour, the highlight of a
 * selected item) and calls DrawItem (OnDrawItem, else the text). An owner-drawn box is as
 * high as its selection field plus the border: the item height (CN_MEASUREITEM for item -1)
 * + 6; csOwnerDrawVariable measures each item through OnMeasureItem. DropDownCount is how
 * many items the open list shows.
 */
class TCustomComboBox : public TWinControl {
    VCL_CLASS(TCustomComboBox, TWinControl)
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    TStrings* Items() const { return items_.get(); }
    void SetItems(TStrings* Value) { items_->Assign(Value); }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int Value);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle Value);
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int Value);
    int ItemHeight() const;
    void SetItemHeight(int Value);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int Value);
    bool Sorted() const { return items_->Sorted(); }
    void SetSorted(bool Value) { items_->SetSorted(Value); }
    bool DroppedDown() const;
    void SetDroppedDown(bool Value);
    TCanvas* Canvas() const { return canvas_.get(); }
    void Clear();
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    bool paintsItself() const override { return false; }
    LRESULT dialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    // Used by the items and the widget.
    void itemsChanged();
    bool ownerDrawn() const { return style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable; }
    /** Sends CN_DRAWITEM for an item (-1: none) with the device to draw on. */
    void drawItem(int Index, const TRect& Rect, TOwnerDrawState State, vcl::TDeviceContext* DC);
    /** The height of an item (-1: the selection field) through CN_MEASUREITEM. */
    int measureItem(int Index);
    /** Where the closed box shows the chosen item, in client coordinates. */
    TRect selectionFieldRect() const;
    void dropDownShown(bool Open);

protected:
    virtual void Change();
    virtual void Select();
    /** Draws one item on the prepared canvas: OnDrawItem, else the rectangle filled and the
     *  text 2 pixels in. */
    virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
    /** The height of one item of a csOwnerDrawVariable box (OnMeasureItem). */
    virtual void MeasureItem(int Index, int& Height);
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void InitWidget() override;
    void textToWidget() override;
    void TextChanged() override;
    void CNCommand(TWMCommand& Message);
    void CNDrawItem(TWMDrawItem& Message);
    void CNMeasureItem(TWMMeasureItem& Message);

private:
    static constexpr int SelectionFieldInset = 3;
    void itemsToWidget();
    void indexToWidget();
    void userChose(int Index);
    void userTyped(const String& Text);
    void fitHeight();

    std::unique_ptr<TComboBoxStrings> items_;
    std::unique_ptr<TControlCanvas> canvas_;
    int itemIndex_ = -1;
    TComboBoxStyle style_ = csDropDown;
    int dropDownCount_ = 8;
    int itemHeight_ = 16;
    int maxLength_ = 0;
    bool settingWidget_ = false;
};

class TComboBox : public TCustomComboBox {
    VCL_CLASS(TComboBox, TCustomComboBox)
public:
    using TCustomComboBox::TCustomComboBox;
};
