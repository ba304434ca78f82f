#include "vcl/widgets/ComboBox.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/DeviceContext.h"
#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/GuiText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

// Paints an item of an owner-drawn combo box through the control's canvas into an image.
QImage ownerDrawnItem(TCustomComboBox* combo, int index, QSize size, TOwnerDrawState state) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    vcl::PixelSurface surface = vcl::PixelSurface::wrap(image.bits(), size.width(), size.height(),
                                                        pf32bit, image.bytesPerLine());
    vcl::TSurfaceDC dc(&surface);
    combo->Canvas()->SetHandle(&dc);
    try {
        combo->drawItemOnCanvas(index, Rect(0, 0, size.width(), size.height()), state);
    } catch (...) {
        combo->Canvas()->SetHandle(nullptr);
        throw;
    }
    combo->Canvas()->SetHandle(nullptr);
    return image;
}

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
        vcl::detail::runGuarded(combo_, [&] {
            painter->drawImage(option.rect.topLeft(),
                               ownerDrawnItem(combo_, index.row(), option.rect.size(), state));
        });
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!combo_->ownerDrawn()) {
            return QStyledItemDelegate::sizeHint(option, index);
        }
        return QSize(option.rect.width(), combo_->ItemHeight());
    }

private:
    TCustomComboBox* combo_;
};

class ComboWidget : public vcl::detail::AdaptedWidget<QComboBox> {
public:
    ComboWidget(TCustomComboBox* combo, QWidget* parent) : AdaptedWidget(parent), combo_(combo) {}

    void showPopup() override {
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
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, this);
        if (field.isEmpty()) {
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
        vcl::detail::runGuarded(combo_, [&] {
            painter.drawImage(field.topLeft(),
                              ownerDrawnItem(combo_, combo_->ItemIndex(), field.size(), state));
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
    if (comboBox_ != nullptr && UpdateCount() == 0) {
        comboBox_->itemsChanged();
    }
}

// TCustomComboBox

VCL_PUBLISH(TCustomComboBox, "StdCtrls") {
    VCL_MESSAGE(CN_COMMAND, CNCommand);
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

TCustomComboBox::~TCustomComboBox() = default;

QWidget* TCustomComboBox::CreateWidget(QWidget* ParentWidget) {
    auto* combo = new ComboWidget(this, ParentWidget);
    combo->setFocusPolicy(Qt::ClickFocus);
    combo->setItemDelegate(new OwnerDrawDelegate(this, combo));
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo, [this](int index) {
        vcl::detail::runGuarded(this, [&] { userChose(index); });
    });
    QObject::connect(combo, &QComboBox::editTextChanged, combo, [this](const QString& text) {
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
        combo->lineEdit()->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
    }
    settingWidget_ = false;
    itemsToWidget();
}

void TCustomComboBox::itemsToWidget() {
    auto* combo = qobject_cast<QComboBox*>(widget_);
    if (combo == nullptr) {
        return;
    }
    settingWidget_ = true;
    const QSignalBlocker quiet(combo);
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
    combo->setCurrentIndex(itemIndex_);
    if (combo->isEditable()) {
        combo->setEditText(vcl::qtText(Text()));
    }
    settingWidget_ = false;
}

void TCustomComboBox::itemsChanged() {
    if (itemIndex_ >= items_->Count()) {
        itemIndex_ = -1;
    }
    itemsToWidget();
}

void TCustomComboBox::SetItemIndex(int Value) {
    if (Value < -1 || Value >= items_->Count()) {
        Value = -1;
    }
    itemIndex_ = Value;
    textFromWindow(Value >= 0 ? items_->Get(Value) : String());
    indexToWidget();
}

void TCustomComboBox::textToWidget() {
    indexToWidget();
}

void TCustomComboBox::TextChanged() {
    if (style_ == csDropDownList || ownerDrawn()) {
        itemIndex_ = items_->IndexOf(Text());
        textFromWindow(itemIndex_ >= 0 ? items_->Get(itemIndex_) : String());
    } else {
        itemIndex_ = -1;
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
        indexToWidget();
        combo->update();
    }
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
    canvas_->Font()->Assign(Font());
    return canvas_->TextHeight("0");
}

void TCustomComboBox::SetItemHeight(int Value) {
    if (Value > 0) {
        itemHeight_ = Value;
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
    Perform(CN_COMMAND, MAKEWPARAM(Index, CBN_SELCHANGE), 0);
}

void TCustomComboBox::userTyped(const String& Text) {
    textFromWindow(Text);
    Perform(CN_COMMAND, MAKEWPARAM(0, CBN_EDITCHANGE), 0);
}

void TCustomComboBox::CNCommand(TWMCommand& Message) {
    switch (Message.NotifyCode) {
    case CBN_SELCHANGE: {
        auto* combo = qobject_cast<QComboBox*>(widget_);
        const int index = combo != nullptr ? combo->currentIndex() : Message.ItemID;
        itemIndex_ = index >= 0 && index < items_->Count() ? index : -1;
        textFromWindow(itemIndex_ >= 0 ? items_->Get(itemIndex_) : String());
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
    if (OnSelect) {
        OnSelect(this);
    } else {
        Change();
    }
}

void TCustomComboBox::drawItemOnCanvas(int Index, const TRect& Rect, TOwnerDrawState State) {
    canvas_->Font()->Assign(Font());
    canvas_->Brush()->SetStyle(bsSolid);
    canvas_->Brush()->SetColor(Color());
    if (State.Contains(odSelected)) {
        canvas_->Brush()->SetColor(clHighlight);
        canvas_->Font()->SetColor(clHighlightText);
    }
    DrawItem(Index, Rect, State);
    if (State.Contains(odFocused)) {
        canvas_->DrawFocusRect(Rect);
    }
}

void TCustomComboBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    canvas_->FillRect(Rect);
    if (Index >= 0 && Index < items_->Count()) {
        canvas_->TextOut(Rect.Left + 2, Rect.Top, items_->Get(Index));
    }
}
