/*
 * Holds menus as trees of items, keeps items in step with actions and turns shortcuts and popup
 * choices into clicks. Each TMenu owns an unseen root item, the only one whose menu_ is set; a
 * changed item climbs to that root and calls MenuChanged, which a main menu passes to its form as
 * a message. A parent deletes its children, and a child takes itself out of its parent when
 * destroyed. Action links push an action's properties into an item, and both IsShortCut and Popup
 * refresh actions before they end in Click.
 */
#include "vcl/widgets/Menu.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/core/StringRoutines.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/MenuWidgets.h"
#include "vcl/widgets/ShortCuts.h"

#include <algorithm>
#include <utility>

// TMenuActionLink

VCL_PUBLISH(TMenuActionLink, "Menus") {}

TMenuActionLink::TMenuActionLink(TObject* AClient)
    : TActionLink(AClient), client_(static_cast<TMenuItem*>(AClient)) {}

// A property stays linked while the item's value equals the action's, so an item given its own
// caption stops following the action's caption. The setters below make the same comparison, so a
// new value has to be pushed while the action still holds the old one.
bool TMenuActionLink::IsCaptionLinked() {
    return TActionLink::IsCaptionLinked() && client_->Caption() == customAction()->Caption();
}
bool TMenuActionLink::IsCheckedLinked() {
    return TActionLink::IsCheckedLinked() && client_->Checked() == customAction()->Checked();
}
bool TMenuActionLink::IsEnabledLinked() {
    return TActionLink::IsEnabledLinked() && client_->Enabled() == customAction()->Enabled();
}
bool TMenuActionLink::IsHintLinked() {
    return TActionLink::IsHintLinked() && client_->Hint() == customAction()->Hint();
}
bool TMenuActionLink::IsImageIndexLinked() {
    return TActionLink::IsImageIndexLinked() &&
           client_->ImageIndex() == customAction()->ImageIndex();
}
bool TMenuActionLink::IsShortCutLinked() {
    return TActionLink::IsShortCutLinked() && client_->ShortCut() == customAction()->ShortCut();
}
bool TMenuActionLink::IsVisibleLinked() {
    return TActionLink::IsVisibleLinked() && client_->Visible() == customAction()->Visible();
}
// Handlers are compared like the other values: an item with its own OnClick keeps it when the
// action's OnExecute changes.
bool TMenuActionLink::IsOnExecuteLinked() {
    return TActionLink::IsOnExecuteLinked() && client_->OnClick == action_->OnExecute;
}
void TMenuActionLink::SetCaption(const String& Value) {
    if (IsCaptionLinked()) {
        client_->SetCaption(Value);
    }
}
void TMenuActionLink::SetChecked(bool Value) {
    if (IsCheckedLinked()) {
        client_->SetChecked(Value);
    }
}
void TMenuActionLink::SetEnabled(bool Value) {
    if (IsEnabledLinked()) {
        client_->SetEnabled(Value);
    }
}
void TMenuActionLink::SetHint(const String& Value) {
    if (IsHintLinked()) {
        client_->SetHint(Value);
    }
}
void TMenuActionLink::SetImageIndex(int Value) {
    if (IsImageIndexLinked()) {
        client_->SetImageIndex(Value);
    }
}
void TMenuActionLink::SetShortCut(TShortCut Value) {
    if (IsShortCutLinked()) {
        client_->SetShortCut(Value);
    }
}
void TMenuActionLink::SetVisible(bool Value) {
    if (IsVisibleLinked()) {
        client_->SetVisible(Value);
    }
}
void TMenuActionLink::SetOnExecute(TNotifyEvent Value) {
    if (IsOnExecuteLinked()) {
        client_->OnClick = Value;
    }
}

// TMenuItem

VCL_PUBLISH(TMenuItem, "Menus") {
    VCL_PROPERTY(Action);
    VCL_PROPERTY(AutoCheck);
    VCL_PROPERTY(Caption);
    VCL_PROPERTY(Checked);
    VCL_PROPERTY(Default);
    VCL_PROPERTY(Enabled);
    VCL_PROPERTY(GroupIndex);
    VCL_PROPERTY(Hint);
    VCL_PROPERTY(ImageIndex);
    VCL_PROPERTY(RadioItem);
    VCL_PROPERTY(ShortCut);
    VCL_PROPERTY(Visible);
    VCL_EVENT(OnClick);
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// The item leaves its parent before its children are deleted, so those deletions find no menu
// above them and report no changes.
TMenuItem::~TMenuItem() {
    actionLink_.reset();
    if (parent_ != nullptr) {
        parent_->Remove(this);
    }
    // Each child's destructor removes it from items_, which is what makes this loop end.
    while (!items_.empty()) {
        delete items_.back();
    }
}

// An item in a tree without a menu has no one to tell, so its properties can be set freely before
// it is added.
void TMenuItem::changed() {
    if (TMenu* menu = GetParentMenu()) {
        menu->MenuChanged(this);
    }
}

void TMenuItem::SetCaption(const String& Value) {
    if (Value != caption_) {
        caption_ = Value;
        changed();
    }
}

void TMenuItem::SetChecked(bool Value) {
    if (Value == checked_) {
        return;
    }
    checked_ = Value;
    // A checked radio item unchecks the others of its group among its siblings.
    if (Value && radioItem_ && parent_ != nullptr) {
        for (TMenuItem* sibling : parent_->items_) {
            if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_) {
                // Written directly and not through SetChecked, so the whole switch reports one
                // change. Unchecking an item checks no other, so a group can be left with none
                // checked.
                sibling->checked_ = false;
            }
        }
    }
    changed();
}

void TMenuItem::SetDefault(bool Value) {
    if (Value == default_) {
        return;
    }
    if (Value && parent_ != nullptr) {
        // Clears the mark on all siblings, whatever their group, before this item takes it.
        for (TMenuItem* sibling : parent_->items_) {
            sibling->default_ = false;
        }
    }
    default_ = Value;
    changed();
}

void TMenuItem::SetEnabled(bool Value) {
    if (Value != enabled_) {
        enabled_ = Value;
        changed();
    }
}

void TMenuItem::SetVisible(bool Value) {
    if (Value != visible_) {
        visible_ = Value;
        changed();
    }
}

void TMenuItem::SetShortCut(TShortCut Value) {
    if (Value != shortCut_) {
        shortCut_ = Value;
        changed();
    }
}

void TMenuItem::SetImageIndex(int Value) {
    if (Value != imageIndex_) {
        imageIndex_ = Value;
        changed();
    }
}

TBasicAction* TMenuItem::Action() const {
    return actionLink_ ? actionLink_->Action() : nullptr;
}

// Passing null drops the link but leaves the values copied from the action in place. Otherwise the
// link is created once and reused for later actions.
void TMenuItem::SetAction(TBasicAction* Value) {
    if (Value == nullptr) {
        actionLink_.reset();
        return;
    }
    if (!actionLink_) {
        actionLink_ = std::make_unique<TMenuActionLink>(this);
    }
    actionLink_->SetAction(Value);
    actionLink_->OnChange = MethodOf<&TMenuItem::actionChangedHandler>(this);
    // While the action is still loading, only properties at their defaults are filled, so values
    // already set on the item survive.
    ActionChange(Value, Value->ComponentState().Contains(csLoading));
    // Asks to be told when the action is destroyed; Notification then drops the link before it can
    // dangle.
    Value->FreeNotification(this);
}

// Copies the action's properties into the item. With CheckDefaults, a value that differs from its
// default is kept: an item with caption "Save" and image index -1 keeps the caption and takes the
// action's image. Without it, everything is overwritten.
void TMenuItem::ActionChange(TObject* Sender, bool CheckDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(Sender);
    if (action == nullptr) {
        return;
    }
    if (!CheckDefaults || caption_.empty()) {
        SetCaption(action->Caption());
    }
    if (!CheckDefaults || !checked_) {
        SetChecked(action->Checked());
    }
    if (!CheckDefaults || enabled_) {
        SetEnabled(action->Enabled());
    }
    if (!CheckDefaults || hint_.empty()) {
        SetHint(action->Hint());
    }
    if (!CheckDefaults || imageIndex_ == -1) {
        SetImageIndex(action->ImageIndex());
    }
    if (!CheckDefaults || shortCut_ == scNone) {
        SetShortCut(action->ShortCut());
    }
    if (!CheckDefaults || visible_) {
        SetVisible(action->Visible());
    }
    if (!CheckDefaults || !OnClick) {
        OnClick = action->OnExecute;
    }
}

TMenuItem* TMenuItem::Items(int Index) const {
    if (Index < 0 || Index >= Count()) {
        throw EListError(Format(SListIndexError, {Index}));
    }
    return items_[static_cast<size_t>(Index)];
}

// An item without a parent, such as a menu's root, has index -1.
int TMenuItem::MenuIndex() const {
    return parent_ != nullptr ? parent_->IndexOf(const_cast<TMenuItem*>(this)) : -1;
}

void TMenuItem::SetMenuIndex(int Value) {
    if (parent_ == nullptr) {
        return;
    }
    // Remove clears parent_, so the parent is remembered first.
    TMenuItem* parent = parent_;
    parent->Remove(this);
    // Count is taken after the removal. Moving the first of three items to 5 clamps to 2, which is
    // the end of the remaining two. The menu hears of two changes, the removal and the insertion.
    parent->Insert(std::clamp(Value, 0, parent->Count()), this);
}

void TMenuItem::Add(TMenuItem* Item) {
    Insert(Count(), Item);
}

// An item can have only one parent, so it must be removed from the old one first. From here on
// this item deletes it, unless it is taken out again.
void TMenuItem::Insert(int Index, TMenuItem* Item) {
    if (Item->parent_ != nullptr) {
        throw EInvalidOperation("Menu inserted twice");
    }
    if (Index < 0 || Index > Count()) {
        throw EListError(Format(SListIndexError, {Index}));
    }
    items_.insert(items_.begin() + Index, Item);
    Item->parent_ = this;
    changed();
}

// Only detaches the item and does not destroy it; whoever calls this must see to its lifetime.
// Items checks the index before anything is erased.
void TMenuItem::Delete(int Index) {
    TMenuItem* item = Items(Index);
    items_.erase(items_.begin() + Index);
    item->parent_ = nullptr;
    changed();
}

void TMenuItem::Remove(TMenuItem* Item) {
    const int index = IndexOf(Item);
    if (index < 0) {
        throw EInvalidOperation("Sub-menu is not in menu");
    }
    Delete(index);
}

int TMenuItem::IndexOf(TMenuItem* Item) const {
    const auto at = std::find(items_.begin(), items_.end(), Item);
    return at == items_.end() ? -1 : static_cast<int>(at - items_.begin());
}

// Destroys the children, unlike Delete. Each destructor shortens items_ through Remove.
void TMenuItem::Clear() {
    while (!items_.empty()) {
        delete items_.back();
    }
}

// Searches direct children only and returns the first match. Hotkey marks and letter case are
// ignored, so "open" finds "&Open".
TMenuItem* TMenuItem::Find(const String& ACaption) const {
    const String wanted = StripHotkey(ACaption);
    for (TMenuItem* item : items_) {
        if (SameText(StripHotkey(item->caption_), wanted)) {
            return item;
        }
    }
    return nullptr;
}

// Climbs to the top of the tree. The result is null when that top item is not a menu's root.
TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* item = this;
    while (item->parent_ != nullptr) {
        item = item->parent_;
    }
    return item->menu_;
}

void TMenuItem::Click() {
    if (!enabled_) {
        return;
    }
    // An item with an action takes its check mark from the action, so it is not toggled here.
    if (autoCheck_ && !(actionLink_ && actionLink_->Action() != nullptr)) {
        SetChecked(!checked_);
    }
    TBasicAction* action = Action();
    // An OnClick of the item's own wins over the action. If it equals the action's OnExecute, the
    // action is executed through the link instead, except at design time, when the handler is
    // called directly.
    if (OnClick && action != nullptr && !(OnClick == action->OnExecute)) {
        OnClick(this);
    } else if (!ComponentState().Contains(csDesigning) && action != nullptr) {
        actionLink_->Execute(this);
    } else if (OnClick) {
        OnClick(this);
    }
}

void TMenuItem::InitiateAction() {
    if (actionLink_) {
        actionLink_->Update();
    }
}

void TMenuItem::InitiateActions() {
    // Walks a copy, because an action's update may add or remove items and so invalidate iterators
    // into items_.
    for (TMenuItem* item : std::vector<TMenuItem*>(items_)) {
        item->InitiateAction();
    }
}

// Items at the top level name the menu as their parent, which keeps the root item hidden;
// SetParentComponent maps the menu back to its root.
TComponent* TMenuItem::GetParentComponent() const {
    if (parent_ != nullptr && parent_->menu_ != nullptr) {
        return parent_->menu_;
    }
    return parent_;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
    // Insert refuses an item that still has a parent, so the old one is left first. A Value that
    // is neither a menu nor an item leaves this one detached.
    if (parent_ != nullptr) {
        parent_->Remove(this);
    }
    if (Value == nullptr) {
        return;
    }
    if (Value->InheritsFrom(TMenu::classRecord())) {
        static_cast<TMenu*>(Value)->Items()->Add(this);
    } else if (Value->InheritsFrom(TMenuItem::classRecord())) {
        static_cast<TMenuItem*>(Value)->Add(this);
    }
}

void TMenuItem::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && actionLink_ && AComponent == actionLink_->Action()) {
        actionLink_.reset();
    }
}

// TMenu

VCL_PUBLISH(TMenu, "Menus") {
    VCL_PROPERTY(Images);
}

// The root has no owner component; the unique_ptr alone destroys it. Setting menu_ on it is what
// lets GetParentMenu answer for the whole tree.
TMenu::TMenu(TComponent* AOwner)
    : TComponent(AOwner), items_(std::make_unique<TMenuItem>(nullptr)) {
    items_->menu_ = this;
}

TMenu::~TMenu() {
    // The tree is destroyed while the menu's other members still exist, since removing top-level
    // items still calls back through menu_. By now those calls reach only TMenu::MenuChanged.
    items_.reset();
}

// The free notification moves from the old list to the new one, so Notification can clear images_
// if the list is destroyed first. The null source says that no single item changed.
void TMenu::SetImages(TCustomImageList* Value) {
    if (images_ != nullptr) {
        images_->RemoveFreeNotification(this);
    }
    images_ = Value;
    if (images_ != nullptr) {
        images_->FreeNotification(this);
    }
    MenuChanged(nullptr);
}

void TMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == images_) {
        images_ = nullptr;
    }
}

void TMenu::MenuChanged(TMenuItem*) {}

TMenuItem* TMenu::FindItem(int Value, TFindItemKind Kind) const {
    // A std::function lets the lambda call itself. The search goes depth first, an item before its
    // children, so the first match in menu order wins. The root is skipped, and scNone matches
    // nothing.
    const std::function<TMenuItem*(TMenuItem*)> find = [&](TMenuItem* item) -> TMenuItem* {
        if (Kind == fkShortCut && item != items_.get() && item->ShortCut() == Value &&
            Value != scNone) {
            return item;
        }
        for (TMenuItem* child : item->items_) {
            if (TMenuItem* found = find(child)) {
                return found;
            }
        }
        return nullptr;
    };
    return find(items_.get());
}

// Returns true when the key is used up, which includes the case where a disabled parent or item
// keeps the click from happening.
bool TMenu::IsShortCut(TWMKey& Message) {
    const TShortCut shortCut = ShortCutFromMessage(Message);
    if (shortCut == scNone) {
        return false;
    }
    // Clicks the items the shortcut's item lies in, outermost first, then the item; when a
    // click moved or removed the shortcut, looks again.
    for (int attempts = 0; attempts < 8; ++attempts) {
        TMenuItem* item = FindItem(shortCut, fkShortCut);
        if (item == nullptr) {
            return false;
        }
        std::vector<TMenuItem*> chain;
        // Runs from the direct parent up to the root, inserting at the front. For an item in File
        // > Recent the chain is root, File, Recent.
        for (TMenuItem* p = item->Parent(); p != nullptr; p = p->Parent()) {
            chain.insert(chain.begin(), p);
        }
        bool disabled = false;
        for (TMenuItem* p : chain) {
            if (!p->Enabled()) {
                disabled = true;
                break;
            }
            // Parents are clicked because their handlers may fill or change the submenu, just as
            // if it had been opened.
            p->InitiateAction();
            p->Click();
        }
        if (disabled) {
            return true;
        }
        // Only the address is compared, since a parent's click may have destroyed the item.
        if (FindItem(shortCut, fkShortCut) != item) {
            continue;
        }
        item->InitiateAction();
        // Tested after InitiateAction, which may have just enabled or disabled the item.
        if (item->Enabled()) {
            item->Click();
        }
        return true;
    }
    // After eight rounds in which the shortcut kept moving, the key counts as used although its
    // item was not clicked.
    return true;
}

// TMainMenu

VCL_PUBLISH(TMainMenu, "Menus") {}

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

TMainMenu::~TMainMenu() {
    if (form_ != nullptr) {
        // The form is told to let go of the menu before the base destructor takes the items down.
        form_->SetMenu(nullptr);
    }
}

// Until the menu is attached to a form, changes to it send no message.
void TMainMenu::MenuChanged(TMenuItem* Source) {
    TMenu::MenuChanged(Source);
    if (form_ != nullptr) {
        form_->Perform(CM_MENUCHANGED, 0, 0);
    }
}

// TPopupMenu

VCL_PUBLISH(TPopupMenu, "Menus") {
    VCL_PROPERTY(Alignment);
    VCL_PROPERTY(AutoPopup);
    VCL_EVENT(OnPopup);
}

namespace {

TPopupResponder& popupResponder() {
    // Built on first use, so it is ready even when another file's static initialization calls
    // SetPopupResponder.
    static TPopupResponder responder;
    return responder;
}

} // namespace

// Returns the previous responder so the caller can put it back later. An empty one restores the
// real popup menu.
TPopupResponder SetPopupResponder(TPopupResponder Responder) {
    return std::exchange(popupResponder(), std::move(Responder));
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {
    // IsShortCut clicks the root before its submenus, so this handler also runs when a shortcut is
    // looked up in a popup menu.
    items_->OnClick = MethodOf<&TPopupMenu::rootClick>(this);
}

TPopupMenu::~TPopupMenu() = default;

// Registers for the component's destruction, so Notification can clear popupComponent_ before it
// dangles.
void TPopupMenu::SetPopupComponent(TComponent* Value) {
    if (popupComponent_ != nullptr) {
        popupComponent_->RemoveFreeNotification(this);
    }
    popupComponent_ = Value;
    if (popupComponent_ != nullptr) {
        popupComponent_->FreeNotification(this);
    }
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TMenu::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == popupComponent_) {
        popupComponent_ = nullptr;
    }
}

void TPopupMenu::DoPopup(TObject* Sender) {
    if (OnPopup) {
        OnPopup(Sender);
    }
}

// Runs the menu from opening to click. OnPopup comes before the action updates, so top-level items
// it adds are refreshed too. A null choice means nothing was picked.
void TPopupMenu::Popup(int X, int Y) {
    popupPoint_ = {X, Y};
    DoPopup(this);
    items_->InitiateActions();
    TMenuItem* chosen = nullptr;
    // An installed responder picks the item in place of the menu on screen.
    if (popupResponder()) {
        chosen = popupResponder()(this, popupPoint_);
    } else {
        chosen = vcl::detail::execPopupMenu(this, popupPoint_);
    }
    if (chosen != nullptr) {
        chosen->Click();
    }
}

// Drops each single "&" and turns a doubled one into one: "&File" gives "File" and "R&&D" gives
// "R&D". A lone "&" at the end is dropped as well.
String StripHotkey(const String& Text) {
    String result;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '&') {
            if (i + 1 < Text.size() && Text[i + 1] == '&') {
                result += '&';
                ++i;
            }
            continue;
        }
        result += Text[i];
    }
    return result;
}
