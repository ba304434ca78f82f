/*
 * Holds the items, chosen index and text of a combo box in the control and copies them into a
 * QComboBox whenever one exists. User actions come back as Qt signals, pass through userChose or
 * userTyped as CN_COMMAND, and end in CNCommand, which raises the events. settingWidget_ marks
 * changes made from code so that they are not taken for typing. For owner-drawn styles the widget
 * and its delegate ask drawItem and measureItem, which send CN_DRAWITEM and CN_MEASUREITEM back to
 * the control, and the result is painted from an image.
 */
#include "vcl/widgets/ComboBox.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/DeviceContext.h"
#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/GuiText.h"
#include "vcl/widgets/SystemMetrics.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Paints an item of an owner-drawn combo box through CN_DRAWITEM into an image of the given
// size; Rect is where the item lies in it.
QImage ownerDrawnItem(TCustomComboBox* combo, int index, QSize size, const TRect& rect,
                      TOwnerDrawState state) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The surface draws straight into the image's memory, so the image must outlive the device.
    // RGB32 has four bytes a pixel, matching pf32bit, and the row length is passed because Qt
    // decides it.
    vcl::PixelSurface surface = vcl::PixelSurface::wrap(image.bits(), size.width(), size.height(),
                                                        pf32bit, image.bytesPerLine());
    vcl::TSurfaceDC dc(&surface);
    // Clipping keeps a handler that draws too far from spilling outside the item's rectangle.
    dc.setClipBox(vcl::raster::Box{rect.Left, rect.Top, rect.Right, rect.Bottom});
    combo->drawItem(index, rect, state, &dc);
    return image;
}

// Draws and measures the rows of the open list. It is installed whatever the style and asks
// ownerDrawn each time, so a change of style needs no new delegate.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(TCustomComboBox* combo, QObject* parent)
        : QStyledItemDelegate(parent), combo_(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!combo_->ownerDrawn()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        TOwnerDrawState state;
        if (option.state & QStyle::State_Selected) {
            state.Include(odSelected);
        }
        if (option.state & QStyle::State_HasFocus) {
            state.Include(odFocused);
        }
        const QSize size = option.rect.size();
        vcl::detail::runGuarded(combo_, [&] {
            // The image is just as big as the row, so the handler sees a rectangle starting at 0,
            // 0 and the painter moves it to the row's place.
            painter->drawImage(option.rect.topLeft(),
                               ownerDrawnItem(combo_, index.row(), size,
                                              Rect(0, 0, size.width(), size.height()), state));
        });
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!combo_->ownerDrawn()) {
            return QStyledItemDelegate::sizeHint(option, index);
        }
        // Starts from the fixed height, so there is a usable value even if the measuring does not
        // get as far as assigning one.
        int height = combo_->ItemHeight();
        vcl::detail::runGuarded(combo_, [&] { height = combo_->measureItem(index.row()); });
        return QSize(option.rect.width(), height);
    }

private:
    TCustomComboBox* combo_;
};

class ComboWidget : public vcl::detail::AdaptedWidget<QComboBox> {
public:
    ComboWidget(TCustomComboBox* combo, QWidget* parent) : AdaptedWidget(parent), combo_(combo) {}

    void showPopup() override {
        // OnDropDown runs before the list opens, so a handler can still fill the items. OnCloseUp
        // runs after the list has been hidden.
        vcl::detail::runGuarded(combo_, [&] { combo_->dropDownShown(true); });
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        vcl::detail::runGuarded(combo_, [&] { combo_->dropDownShown(false); });
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!combo_->ownerDrawn()) {
            handlePaint(event);
            return;
        }
        // The frame and arrow as the style draws them, the chosen item through the canvas.
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        // The selection field where the system's combo box has it, 3 pixels inside the
        // border and left of the arrow button.
        const TRect field = combo_->selectionFieldRect();
        // A box too narrow or too low for a selection field shows the frame and arrow alone.
        if (field.Width() <= 0 || field.Height() <= 0) {
            return;
        }
        TOwnerDrawState state{odComboBoxEdit};
        if (hasFocus()) {
            state.Include(odSelected);
            state.Include(odFocused);
        }
        if (!isEnabled()) {
            state.Include(odDisabled);
        }
        const QRect area(field.Left, field.Top, field.Width(), field.Height());
        // The image covers the whole widget so that the handler gets the field in client
        // coordinates, starting at 3, 3. Just that area is then copied, leaving the frame and
        // arrow as the style drew them.
        vcl::detail::runGuarded(combo_, [&] {
            painter.drawImage(
                area, ownerDrawnItem(combo_, combo_->ItemIndex(), size(), field, state), area);
        });
    }

private:
    TCustomComboBox* combo_;
};

} // namespace

// TComboBoxStrings

VCL_PUBLISH(TComboBoxStrings, "StdCtrls") {}

void TComboBoxStrings::Insert(int Index, const String& S) {
    TStringList::Insert(Index, S);
}

int TComboBoxStrings::AddObject(const String& S, TObject* AObject) {
    return TStringList::AddObject(S, AObject);
}

void TComboBoxStrings::Delete(int Index) {
    // The index is read before the deletion because itemsChanged may reset it. With three items
    // and the last chosen, deleting item 0 leaves two, so index 2 is out of range and becomes -1;
    // the saved 2 then gives the right index, 1. With nothing chosen, SetItemIndex is skipped,
    // which leaves typed text alone.
    const int selected = comboBox_ != nullptr ? comboBox_->ItemIndex() : -1;
    TStringList::Delete(Index);
    if (comboBox_ != nullptr && selected >= 0) {
        comboBox_->SetItemIndex(selected == Index  ? -1
                                : selected > Index ? selected - 1
                                                   : selected);
    }
}

void TComboBoxStrings::Clear() {
    TStringList::Clear();
    if (comboBox_ != nullptr) {
        comboBox_->SetItemIndex(-1);
    }
}

void TComboBoxStrings::Put(int Index, const String& S) {
    TStringList::Put(Index, S);
}

void TComboBoxStrings::Exchange(int Index1, int Index2) {
    TStringList::Exchange(Index1, Index2);
}

void TComboBoxStrings::Changed() {
    TStringList::Changed();
    // Between BeginUpdate and EndUpdate the widget is left as it is, because each itemsChanged
    // rebuilds its whole list.
    if (comboBox_ != nullptr && UpdateCount() == 0) {
        comboBox_->itemsChanged();
    }
}

// TCustomComboBox

VCL_PUBLISH(TCustomComboBox, "StdCtrls") {
    VCL_MESSAGE(CN_COMMAND, CNCommand);
    VCL_MESSAGE(CN_DRAWITEM, CNDrawItem);
    VCL_MESSAGE(CN_MEASUREITEM, CNMeasureItem);
}

VCL_PUBLISH(TComboBox, "StdCtrls") {
    VCL_PROPERTY(DropDownCount);
    VCL_PROPERTY(ItemHeight);
    VCL_PROPERTY(ItemIndex);
    VCL_PROPERTY(Items);
    VCL_PROPERTY(MaxLength);
    VCL_PROPERTY(Sorted);
    VCL_PROPERTY(Style);
    VCL_EVENT(OnChange);
    VCL_EVENT(OnCloseUp);
    VCL_EVENT(OnDrawItem);
    VCL_EVENT(OnDropDown);
    VCL_EVENT(OnMeasureItem);
    VCL_EVENT(OnSelect);
}

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner), items_(std::make_unique<TComboBoxStrings>(this)),
      canvas_(std::make_unique<TControlCanvas>(this)) {
    controlStyle_ = {csCaptureMouse, csSetCaption, csDoubleClicks, csFixedHeight};
    defaultBounds(0, 0, 145, 21);
    defaultColor(clWindow, false);
    SetTabStop(true);
}

TCustomComboBox::~TCustomComboBox() {
    // Hiding the window may paint it; that must happen while this is still a combo box.
    DestroyHandle();
}

QWidget* TCustomComboBox::CreateWidget(QWidget* ParentWidget) {
    auto* combo = new ComboWidget(this, ParentWidget);
    combo->setFocusPolicy(Qt::ClickFocus);
    // The combo widget is the delegate's parent, so Qt deletes the two together.
    combo->setItemDelegate(new OwnerDrawDelegate(this, combo));
    // Qt emits activated for the user's choices and not for setCurrentIndex, so no guard is needed
    // here. It also comes when the user picks the item already chosen.
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo, [this](int index) {
        vcl::detail::runGuarded(this, [&] { userChose(index); });
    });
    QObject::connect(combo, &QComboBox::editTextChanged, combo, [this](const QString& text) {
        // editTextChanged also comes when code changes the edit, so the flag tells typing apart.
        if (!settingWidget_) {
            vcl::detail::runGuarded(this, [&] { userTyped(vcl::ansiText(text)); });
        }
    });
    return combo;
}

void TCustomComboBox::InitWidget() {
    TWinControl::InitWidget();
    auto* combo = qobject_cast<QComboBox*>(widget_);
    settingWidget_ = true;
    combo->setEditable(style_ == csDropDown || style_ == csSimple);
    combo->setMaxVisibleItems(dropDownCount_);
    if (combo->lineEdit() != nullptr) {
        // A MaxLength of 0 or less means no limit of its own; 32767 is the line edit's usual
        // maximum.
        combo->lineEdit()->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
    }
    settingWidget_ = false;
    // The items come after the edit has been set up, since this call ends by putting the chosen
    // index and the text into it.
    itemsToWidget();
}

void TCustomComboBox::itemsToWidget() {
    auto* combo = qobject_cast<QComboBox*>(widget_);
    if (combo == nullptr) {
        return;
    }
    settingWidget_ = true;
    const QSignalBlocker quiet(combo);
    // Qt selects the first item by itself when one is added to an empty combo box. The
    // indexToWidget call at the end puts the control's own choice back, and the blocked signals
    // keep the steps between from being noticed.
    combo->clear();
    for (int i = 0; i < items_->Count(); ++i) {
        combo->addItem(vcl::qtText(items_->Get(i)));
    }
    settingWidget_ = false;
    indexToWidget();
}

void TCustomComboBox::indexToWidget() {
    auto* combo = qobject_cast<QComboBox*>(widget_);
    if (combo == nullptr) {
        return;
    }
    settingWidget_ = true;
    const QSignalBlocker quiet(combo);
    // The index goes first because setting it overwrites the edit with that item's text, or
    // empties it for -1. Setting the text afterwards keeps typed text that matches no item.
    combo->setCurrentIndex(itemIndex_);
    if (combo->isEditable()) {
        combo->setEditText(vcl::qtText(Text()));
    }
    settingWidget_ = false;
}

void TCustomComboBox::itemsChanged() {
    // After the list has shrunk, an index past its end would name no item, so the choice is
    // dropped before the widget is filled again.
    if (itemIndex_ >= items_->Count()) {
        itemIndex_ = -1;
    }
    itemsToWidget();
}

void TCustomComboBox::SetItemIndex(int Value) {
    // An index out of range is not an error; it clears the choice and the text like -1.
    if (Value < -1 || Value >= items_->Count()) {
        Value = -1;
    }
    itemIndex_ = Value;
    // The text is stored before indexToWidget, which reads it back for the edit.
    textFromWindow(Value >= 0 ? items_->Get(Value) : String());
    indexToWidget();
}

void TCustomComboBox::textToWidget() {
    indexToWidget();
}

void TCustomComboBox::TextChanged() {
    // Without an edit the text has to be one of the items. With the items Red and Blue, setting
    // Green gives index -1 and an empty text here, while a box with an edit also gets -1 but keeps
    // Green.
    if (style_ == csDropDownList || ownerDrawn()) {
        itemIndex_ = items_->IndexOf(Text());
        textFromWindow(itemIndex_ >= 0 ? items_->Get(itemIndex_) : String());
    } else {
        itemIndex_ = -1;
        // Compares exactly and stops at the first match, so of equal items the lowest index is
        // chosen.
        for (int i = 0; i < items_->Count(); ++i) {
            if (items_->Get(i) == Text()) {
                itemIndex_ = i;
                break;
            }
        }
    }
    indexToWidget();
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
    style_ = Value;
    if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
        settingWidget_ = true;
        combo->setEditable(Value == csDropDown || Value == csSimple);
        settingWidget_ = false;
        // Switching the edit on or off changes what the widget shows, so the index and text are
        // set again.
        indexToWidget();
    }
    // Must follow the new style_, as the height is forced for owner-drawn styles alone.
    fitHeight();
}

void TCustomComboBox::SetDropDownCount(int Value) {
    dropDownCount_ = Value;
    if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
        combo->setMaxVisibleItems(Value);
    }
}

int TCustomComboBox::ItemHeight() const {
    if (ownerDrawn()) {
        return itemHeight_;
    }
    // Outside the owner-drawn styles the stored height is ignored and the height of a digit in the
    // present font is returned. The canvas keeps a font of its own, so it is brought up to date
    // before measuring.
    canvas_->Font()->Assign(Font());
    return canvas_->TextHeight("0");
}

void TCustomComboBox::SetItemHeight(int Value) {
    // Zero and negative heights are ignored and the old value stays.
    if (Value > 0) {
        itemHeight_ = Value;
        fitHeight();
    }
}

void TCustomComboBox::SetMaxLength(int Value) {
    maxLength_ = Value;
    if (auto* combo = qobject_cast<QComboBox*>(widget_); combo != nullptr && combo->lineEdit()) {
        combo->lineEdit()->setMaxLength(Value > 0 ? Value : 32767);
    }
}

bool TCustomComboBox::DroppedDown() const {
    auto* combo = qobject_cast<QComboBox*>(widget_);
    return combo != nullptr && combo->view() != nullptr && combo->view()->isVisible();
}

void TCustomComboBox::SetDroppedDown(bool Value) {
    // The popup belongs to the widget, so the widget has to be created before the cast, even for
    // closing.
    HandleNeeded();
    auto* combo = qobject_cast<QComboBox*>(widget_);
    if (Value) {
        combo->showPopup();
    } else {
        combo->hidePopup();
    }
}

void TCustomComboBox::Clear() {
    items_->Clear();
    SetText(String());
}

void TCustomComboBox::dropDownShown(bool Open) {
    if (Open && OnDropDown) {
        OnDropDown(this);
    } else if (!Open && OnCloseUp) {
        OnCloseUp(this);
    }
}

void TCustomComboBox::userChose(int Index) {
    // Sent as a message instead of handled directly, so that a descendant's CN_COMMAND handler can
    // take part.
    Perform(CN_COMMAND, MAKEWPARAM(Index, CBN_SELCHANGE), 0);
}

void TCustomComboBox::userTyped(const String& Text) {
    // The new text is stored before the message, so OnChange already reads what was typed.
    textFromWindow(Text);
    Perform(CN_COMMAND, MAKEWPARAM(0, CBN_EDITCHANGE), 0);
}

void TCustomComboBox::CNCommand(TWMCommand& Message) {
    switch (Message.NotifyCode) {
    case CBN_SELCHANGE: {
        auto* combo = qobject_cast<QComboBox*>(widget_);
        // The widget's index is preferred because MAKEWPARAM keeps just 16 bits of it: item 65536
        // would arrive as 0. The message's value serves when there is no widget.
        const int index = combo != nullptr ? combo->currentIndex() : Message.ItemID;
        itemIndex_ = index >= 0 && index < items_->Count() ? index : -1;
        textFromWindow(itemIndex_ >= 0 ? items_->Get(itemIndex_) : String());
        // Index and text are both up to date by now, so the handlers of Click and Select can read
        // them.
        Click();
        Select();
        break;
    }
    case CBN_EDITCHANGE:
        Change();
        break;
    default:
        break;
    }
}

void TCustomComboBox::Change() {
    if (OnChange) {
        OnChange(this);
    }
}

void TCustomComboBox::Select() {
    // OnSelect takes the place of OnChange for a choice from the list: with both assigned,
    // choosing calls OnSelect alone, while typing still calls OnChange.
    if (OnSelect) {
        OnSelect(this);
    } else {
        Change();
    }
}

void TCustomComboBox::drawItem(int Index, const TRect& Rect, TOwnerDrawState State,
                               vcl::TDeviceContext* DC) {
    // The structure lives on the stack for the length of Perform, so a handler must not keep its
    // address or the device.
    TDrawItemStruct item;
    item.CtlType = ODT_COMBOBOX;
    item.itemID = Index >= 0 && Index < items_->Count() ? Index : -1;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = ItemStateOf(State);
    item.hwndItem = HandleAllocated() ? Handle() : nullptr;
    item.hDC = DC;
    item.rcItem = Rect;
    // Objects is asked for valid items alone; with no item the data is 0.
    item.itemData = item.itemID >= 0 ? reinterpret_cast<uintptr_t>(items_->Objects(Index)) : 0;
    Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
}

void TCustomComboBox::CNDrawItem(TWMDrawItem& Message) {
    // DrawListItem gets the canvas, font and colour along with the message's structure, and calls
    // back into DrawItem, which is virtual and can be replaced by a descendant.
    DrawListItem(
        canvas_.get(), Font(), Color(), *Message.DrawItemStruct,
        [this](int Index, TRect Rect, TOwnerDrawState State) { DrawItem(Index, Rect, State); });
}

void TCustomComboBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    // An assigned handler does the whole drawing, background included. Index can be -1 when the
    // closed box has no choice.
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    canvas_->FillRect(Rect);
    if (Index >= 0 && Index < items_->Count()) {
        canvas_->TextOut(Rect.Left + 2, Rect.Top, items_->Get(Index));
    }
}

int TCustomComboBox::measureItem(int Index) {
    TMeasureItemStruct measure;
    measure.CtlType = ODT_COMBOBOX;
    measure.itemID = Index;
    measure.itemWidth = ClientWidth();
    // Filled in beforehand, so the answer is the fixed item height when no handler changes it.
    measure.itemHeight = itemHeight_;
    measure.itemData = Index >= 0 && Index < items_->Count()
                           ? reinterpret_cast<uintptr_t>(items_->Objects(Index))
                           : 0;
    Perform(CN_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    // A handler that answers 0 or less still gives a row one pixel high.
    return std::max(1, measure.itemHeight);
}

void TCustomComboBox::CNMeasureItem(TWMMeasureItem& Message) {
    TMeasureItemStruct& measure = *Message.MeasureItemStruct;
    measure.itemHeight = itemHeight_;
    // The fixed style stops at itemHeight_, so OnMeasureItem is not called for it.
    if (style_ == csOwnerDrawVariable) {
        MeasureItem(measure.itemID, measure.itemHeight);
    }
}

void TCustomComboBox::MeasureItem(int Index, int& Height) {
    if (OnMeasureItem) {
        OnMeasureItem(this, Index, Height);
    }
}

TRect TCustomComboBox::selectionFieldRect() const {
    // The arrow button is taken to be as wide as a vertical scroll bar. With a scroll bar of 17, a
    // box of 145 by 22 gives left 3, top 3, right 125 and bottom 19, a field 16 high.
    return Rect(SelectionFieldInset, SelectionFieldInset,
                Width() - SelectionFieldInset - GetSystemMetrics(SM_CXVSCROLL),
                Height() - SelectionFieldInset);
}

void TCustomComboBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // An owner-drawn box is as high as its selection field (the item height measured for
    // item -1) and its border.
    if (ownerDrawn()) {
        // The height asked for is replaced: an item height of 16 gives 16 + 2 * 3 = 22. In the
        // variable style this calls OnMeasureItem with index -1, so its handler must accept that.
        AHeight = measureItem(-1) + 2 * SelectionFieldInset;
    }
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TCustomComboBox::fitHeight() {
    if (ownerDrawn()) {
        // Passing the present bounds is not idle, because SetBounds measures the height afresh.
        SetBounds(Left(), Top(), Width(), Height());
    }
    if (widget_ != nullptr) {
        // A new style or item height can change the look while the size stays the same, so a
        // repaint is asked for.
        widget_->update();
    }
}
