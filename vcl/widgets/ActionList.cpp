/*
 * Connects actions, the links of their clients and the lists that hold the actions. A property
 * change in an action goes first to its TActionLink clients through tellLinks, is then stored, and
 * is finally announced by Change. Execution goes from a link or a matching shortcut to the action,
 * which offers itself to its list and to Application before firing its own handler. Links and
 * actions point at each other, as do lists and actions, without owning one another, so each
 * destructor undoes its ties and the register and add methods keep both sides in step.
 */
#include "vcl/widgets/ActionList.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/ShortCuts.h"

#include <algorithm>

VCL_PUBLISH(TBasicActionLink, "Classes") {}

TBasicActionLink::TBasicActionLink(TObject*) {}

TBasicActionLink::~TBasicActionLink() {
    if (action_ != nullptr) {
        action_->UnRegisterChanges(this);
    }
}

void TBasicActionLink::SetAction(TBasicAction* Value) {
    if (Value == action_) {
        return;
    }
    if (action_ != nullptr) {
        action_->UnRegisterChanges(this);
    }
    // UnRegisterChanges has cleared action_ by now, so the new value must be stored after it, not
    // before.
    action_ = Value;
    if (action_ != nullptr) {
        action_->RegisterChanges(this);
    }
}

bool TBasicActionLink::Execute(TComponent* AComponent) {
    if (action_ == nullptr) {
        return false;
    }
    action_->SetActionComponent(AComponent);
    // The destructor clears the component on every way out, also when a handler throws, so
    // ActionComponent does not outlast the run.
    struct Reset {
        TBasicAction* action;
        ~Reset() { action->SetActionComponent(nullptr); }
    } reset{action_};
    return action_->Execute();
}

bool TBasicActionLink::Update() {
    return action_ != nullptr && action_->Update();
}

void TBasicActionLink::Change() {
    if (OnChange) {
        OnChange(this);
    }
}

VCL_PUBLISH(TBasicAction, "Classes") {
    VCL_EVENT(OnExecute);
    VCL_EVENT(OnUpdate);
}

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

TBasicAction::~TBasicAction() {
    // SetAction(nullptr) calls back into UnRegisterChanges, which removes the link from clients_;
    // that is what shortens the list and ends the loop. An override of SetAction must therefore
    // still reach the base method.
    while (!clients_.empty()) {
        clients_.back()->SetAction(nullptr);
    }
}

bool TBasicAction::Execute() {
    if (OnExecute) {
        OnExecute(this);
        return true;
    }
    return false;
}

bool TBasicAction::Update() {
    if (OnUpdate) {
        OnUpdate(this);
        return true;
    }
    return false;
}

bool TBasicAction::HandleShortCut() {
    return Execute();
}

void TBasicAction::RegisterChanges(TBasicActionLink* Value) {
    Value->action_ = this;
    // Registering a link twice keeps one entry, so it is told of each change once.
    if (std::find(clients_.begin(), clients_.end(), Value) == clients_.end()) {
        clients_.push_back(Value);
    }
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* Value) {
    const auto at = std::find(clients_.begin(), clients_.end(), Value);
    // A link that is not registered here keeps its action_, which may belong to another action.
    if (at != clients_.end()) {
        clients_.erase(at);
        Value->action_ = nullptr;
    }
}

void TBasicAction::Change() {
    // Handlers may register or unregister links while this runs, which would invalidate iterators
    // over clients_. A link added meanwhile is not told in this round.
    const std::vector<TBasicActionLink*> snapshot = clients_;
    for (TBasicActionLink* link : snapshot) {
        link->Change();
    }
}

VCL_PUBLISH(TContainedAction, "ActnList") {
    VCL_PROPERTY(Category);
}

TContainedAction::TContainedAction(TComponent* AOwner) : TBasicAction(AOwner) {}

TContainedAction::~TContainedAction() {
    // Leaves the list while this is still a TContainedAction, so the list's OnChange fires during
    // destruction.
    SetActionList(nullptr);
}

void TContainedAction::SetActionList(TCustomActionList* Value) {
    if (Value == actionList_) {
        return;
    }
    // The old list goes first: RemoveAction clears actionList_, and AddAction then sets it to the
    // new one. A null Value just leaves the action without a list.
    if (actionList_ != nullptr) {
        actionList_->RemoveAction(this);
    }
    if (Value != nullptr) {
        Value->AddAction(this);
    }
}

int TContainedAction::Index() const {
    if (actionList_ == nullptr) {
        return -1;
    }
    for (int i = 0; i < actionList_->ActionCount(); ++i) {
        if (actionList_->Actions(i) == this) {
            return i;
        }
    }
    return -1;
}

bool TContainedAction::Execute() {
    // The chain stops at the first one that returns true, so a list or application handler that
    // reports the action as handled keeps the action's own OnExecute from firing.
    return (actionList_ != nullptr && actionList_->ExecuteAction(this)) ||
           Application->ExecuteAction(this) || TBasicAction::Execute();
}

bool TContainedAction::Update() {
    return (actionList_ != nullptr && actionList_->UpdateAction(this)) ||
           Application->UpdateAction(this) || TBasicAction::Update();
}

void TContainedAction::SetParentComponent(TComponent* Value) {
    // A parent of another class is ignored and the current list stays. The class test also makes
    // the static_cast valid.
    if (Value != nullptr && Value->InheritsFrom(TCustomActionList::classRecord())) {
        SetActionList(static_cast<TCustomActionList*>(Value));
    }
}

TComponent* TContainedAction::GetParentComponent() const {
    return actionList_;
}

VCL_PUBLISH(TCustomAction, "ActnList") {}

VCL_PUBLISH(TAction, "ActnList") {
    VCL_PROPERTY(AutoCheck);
    VCL_PROPERTY(Caption);
    VCL_PROPERTY(Checked);
    VCL_PROPERTY(Enabled);
    VCL_PROPERTY(GroupIndex);
    VCL_PROPERTY(HelpContext);
    VCL_PROPERTY(Hint);
    VCL_PROPERTY(ImageIndex);
    VCL_PROPERTY(ShortCut);
    VCL_PROPERTY(Visible);
}

TCustomAction::TCustomAction(TComponent* AOwner) : TContainedAction(AOwner) {}

namespace {

// Tells every client link of the action a new value (before the action keeps it, so a link
// can compare its client with the old value), then the action's OnChange listeners.
template <class F>
void tellLinks(const std::vector<TBasicActionLink*>& clients, F f) {
    // The copy keeps the loop valid when a client changes its action in response. Links that are
    // not TActionLink are skipped here and hear of the change through Change alone.
    const std::vector<TBasicActionLink*> snapshot = clients;
    for (TBasicActionLink* link : snapshot) {
        if (auto* actionLink = dynamic_cast<TActionLink*>(link)) {
            f(actionLink);
        }
    }
}

} // namespace

// The setters below follow the same order. Going from "Open" to "Save", a link receives "Save"
// while Caption() still returns "Open", so it can recognise a client that still shows "Open" as
// following the action. Setting an equal value does nothing, which also stops a client that writes
// the value back from looping.
void TCustomAction::SetCaption(const String& Value) {
    if (Value != caption_) {
        tellLinks(clients(), [&](TActionLink* l) { l->SetCaption(Value); });
        caption_ = Value;
        Change();
    }
}

void TCustomAction::SetChecked(bool Value) {
    if (Value == checked_) {
        return;
    }
    tellLinks(clients(), [&](TActionLink* l) { l->SetChecked(Value); });
    // Stored before the group is visited, so handlers of the other actions already see this one as
    // checked.
    checked_ = Value;
    // Checking one action of a group unchecks the others of its list.
    if (Value && groupIndex_ > 0 && ActionList() != nullptr) {
        for (int i = 0; i < ActionList()->ActionCount(); ++i) {
            auto* other = dynamic_cast<TCustomAction*>(ActionList()->Actions(i));
            if (other != nullptr && other != this && other->groupIndex_ == groupIndex_) {
                // Unchecking does not enter the group branch, so the recursion is one level deep.
                // With A checked in group 1, checking B runs A's Change before B's. Group 0, the
                // default, means no group.
                other->SetChecked(false);
            }
        }
    }
    Change();
}

void TCustomAction::SetEnabled(bool Value) {
    if (Value != enabled_) {
        tellLinks(clients(), [&](TActionLink* l) { l->SetEnabled(Value); });
        enabled_ = Value;
        Change();
    }
}

void TCustomAction::SetHint(const String& Value) {
    if (Value != hint_) {
        tellLinks(clients(), [&](TActionLink* l) { l->SetHint(Value); });
        hint_ = Value;
        Change();
    }
}

void TCustomAction::SetImageIndex(TImageIndex Value) {
    if (Value != imageIndex_) {
        tellLinks(clients(), [&](TActionLink* l) { l->SetImageIndex(Value); });
        imageIndex_ = Value;
        Change();
    }
}

void TCustomAction::SetShortCut(TShortCut Value) {
    if (Value != shortCut_) {
        tellLinks(clients(), [&](TActionLink* l) { l->SetShortCut(Value); });
        shortCut_ = Value;
        Change();
    }
}

void TCustomAction::SetVisible(bool Value) {
    if (Value != visible_) {
        tellLinks(clients(), [&](TActionLink* l) { l->SetVisible(Value); });
        visible_ = Value;
        Change();
    }
}

void TCustomAction::SetHelpContext(int Value) {
    if (Value != helpContext_) {
        tellLinks(clients(), [&](TActionLink* l) { l->SetHelpContext(Value); });
        helpContext_ = Value;
        Change();
    }
}

void TCustomAction::SetGroupIndex(int Value) {
    // TActionLink has no setter for the group, so there is nothing to tell the links before
    // storing it.
    if (Value != groupIndex_) {
        groupIndex_ = Value;
        Change();
    }
}

bool TCustomAction::Execute() {
    // OnUpdate handlers get the chance to enable or disable the action just before enabled_ is
    // tested.
    Update();
    if (!enabled_) {
        return false;
    }
    if (autoCheck_) {
        // Toggled before the handlers run, so they read the new Checked state.
        SetChecked(!checked_);
    }
    return TContainedAction::Execute();
}

VCL_PUBLISH(TActionLink, "ActnList") {}

TCustomAction* TActionLink::customAction() const {
    return dynamic_cast<TCustomAction*>(action_);
}

// The base tests ask only whether the action has such state at all; comparing the client's value
// is left to derived links. tellLinks calls the Set... methods without asking these tests, so an
// override that takes a value over has to ask for itself.
bool TActionLink::IsCaptionLinked() {
    return customAction() != nullptr;
}
bool TActionLink::IsCheckedLinked() {
    return customAction() != nullptr;
}
bool TActionLink::IsEnabledLinked() {
    return customAction() != nullptr;
}
bool TActionLink::IsHelpContextLinked() {
    return customAction() != nullptr;
}
bool TActionLink::IsHintLinked() {
    return customAction() != nullptr;
}
bool TActionLink::IsImageIndexLinked() {
    return customAction() != nullptr;
}
bool TActionLink::IsShortCutLinked() {
    return customAction() != nullptr;
}
bool TActionLink::IsVisibleLinked() {
    return customAction() != nullptr;
}
bool TActionLink::IsOnExecuteLinked() {
    // OnExecute exists on every TBasicAction, so no TCustomAction is needed here.
    return action_ != nullptr;
}

VCL_PUBLISH(TCustomActionList, "ActnList") {}

VCL_PUBLISH(TActionList, "ActnList") {
    VCL_PROPERTY(Images);
    VCL_EVENT(OnChange);
    VCL_EVENT(OnExecute);
    VCL_EVENT(OnUpdate);
}

TCustomActionList::TCustomActionList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomActionList::~TCustomActionList() {
    // SetActionList(nullptr) calls RemoveAction, which shortens actions_ and ends the loop. It
    // also clears each action's pointer to this list, and OnChange fires once per action removed.
    while (!actions_.empty()) {
        actions_.back()->SetActionList(nullptr);
    }
}

TContainedAction* TCustomActionList::Actions(int Index) const {
    if (Index < 0 || Index >= ActionCount()) {
        throw EListError(Format(SListIndexError, {Index}));
    }
    return actions_[static_cast<size_t>(Index)];
}

void TCustomActionList::AddAction(TContainedAction* Action) {
    if (std::find(actions_.begin(), actions_.end(), Action) == actions_.end()) {
        actions_.push_back(Action);
    }
    // Asks to be told when the action is destroyed; Notification then drops the entry.
    Action->FreeNotification(this);
    Action->actionList_ = this;
    if (OnChange) {
        OnChange(this);
    }
}

void TCustomActionList::RemoveAction(TContainedAction* Action) {
    const auto at = std::find(actions_.begin(), actions_.end(), Action);
    if (at != actions_.end()) {
        actions_.erase(at);
        Action->actionList_ = nullptr;
        if (OnChange) {
            OnChange(this);
        }
    }
}

void TCustomActionList::SetImages(TCustomImageList* Value) {
    // The request must be withdrawn from the old image list before its pointer is overwritten.
    if (images_ != nullptr) {
        images_->RemoveFreeNotification(this);
    }
    images_ = Value;
    if (images_ != nullptr) {
        images_->FreeNotification(this);
    }
}

bool TCustomActionList::IsShortCut(TWMKey& Message) {
    const TShortCut shortCut = ShortCutFromMessage(Message);
    // Actions without a shortcut hold scNone, so without this test a key that yields none would
    // run the first of them.
    if (shortCut == scNone) {
        return false;
    }
    for (TContainedAction* action : std::vector<TContainedAction*>(actions_)) {
        auto* custom = dynamic_cast<TCustomAction*>(action);
        if (custom != nullptr && custom->ShortCut() == shortCut) {
            // The first match in list order decides: if it returns false, for instance because it
            // is disabled, later actions with the same shortcut are not tried.
            return custom->HandleShortCut();
        }
    }
    return false;
}

bool TCustomActionList::ExecuteAction(TBasicAction* Action) {
    // Stays false unless the handler sets it, so a handler that merely observes lets the action go
    // on to Application and its own event.
    bool handled = false;
    if (OnExecute) {
        OnExecute(Action, handled);
    }
    return handled;
}

bool TCustomActionList::UpdateAction(TBasicAction* Action) {
    bool handled = false;
    if (OnUpdate) {
        OnUpdate(Action, handled);
    }
    return handled;
}

void TCustomActionList::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) {
        if (AComponent == images_) {
            // Forgets the image list as it goes, so that a later SetImages does not call into a
            // destroyed object.
            images_ = nullptr;
        }
        const auto at = std::find(actions_.begin(), actions_.end(), AComponent);
        if (at != actions_.end()) {
            actions_.erase(at);
        }
    }
}
