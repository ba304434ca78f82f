/*
 * Builds the ownership tree of components and keeps names, published fields and cross references
 * in step as components arrive, are renamed and go. The insert and remove helpers change the
 * owner's list and the member's owner pointer together; InsertComponent and RemoveComponent wrap
 * them with the name check, the field update and the notification. On destruction a component
 * marks itself and its children, tells the components on its free-notification list, deletes its
 * children and then leaves its owner. Free-notification links are held at both ends, so either one
 * can go first.
 */
#include "vcl/core/Component.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/core/StringRoutines.h"

#include <algorithm>

VCL_PUBLISH(TComponent, "Classes") {
    VCL_PROPERTY(Name);
    VCL_PROPERTY(Tag);
}

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner != nullptr) {
        AOwner->InsertComponent(this);
    }
}

TComponent::~TComponent() {
    Destroying();
    // A notified component usually asks to be forgotten, which shortens the list.
    while (!freeNotifies_.empty()) {
        TComponent* other = freeNotifies_.back();
        // Taken off before the call: the base Notification in the other component calls
        // RemoveFreeNotification back on this one, which then finds nothing to erase and stops.
        freeNotifies_.pop_back();
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    if (owner_ != nullptr) {
        owner_->RemoveComponent(this);
    }
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount()) {
        throw EListError(Format(SListIndexError, {Index}));
    }
    return components_[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const {
    if (owner_ == nullptr) {
        return -1;
    }
    const auto& list = owner_->components_;
    const auto at = std::find(list.begin(), list.end(), this);
    return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
    // Several components may be unnamed, so an empty name matches none of them.
    if (AName.empty()) {
        return nullptr;
    }
    for (TComponent* component : components_) {
        if (SameText(component->name_, AName)) {
            return component;
        }
    }
    return nullptr;
}

void TComponent::SetName(const String& NewName) {
    // The comparison is exact, so a change of case alone carries on to the rename.
    if (name_ == NewName) {
        return;
    }
    if (!NewName.empty() && !IsValidIdent(NewName)) {
        throw EComponentError(Format(SInvalidName, {NewName}));
    }
    if (owner_ != nullptr) {
        owner_->ValidateRename(this, name_, NewName);
        // Refuse a name whose published field cannot hold this component before renaming.
        const TPublishedField* field = owner_->ClassType()->findField(NewName);
        const TClass fieldClass = field ? field->FieldClass() : nullptr;
        if (!NewName.empty() && fieldClass != nullptr && !InheritsFrom(fieldClass)) {
            throw EInvalidCast(SInvalidCast);
        }
    } else {
        ValidateRename(nullptr, name_, NewName);
    }
    // SetReference finds the field through name_, so the old field must be cleared before
    // ChangeName and the new one set after it.
    SetReference(false);
    ChangeName(NewName);
    SetReference(true);
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName,
                                const String& NewName) {
    // A case-only change skips the search, because FindComponent ignores case and would report the
    // component as a duplicate of itself.
    if (AComponent != nullptr && !SameText(CurName, NewName) && AComponent->owner_ == this &&
        FindComponent(NewName) != nullptr) {
        throw EComponentError(Format(SDuplicateName, {NewName}));
    }
}

void TComponent::SetReference(bool Enable) {
    if (owner_ == nullptr || name_.empty()) {
        return;
    }
    if (const TPublishedField* field = owner_->ClassType()->findField(name_)) {
        field->set(owner_, Enable ? this : nullptr);
    }
}

void TComponent::insert(TComponent* AComponent) {
    components_.push_back(AComponent);
    AComponent->owner_ = this;
}

void TComponent::remove(TComponent* AComponent) {
    AComponent->owner_ = nullptr;
    components_.erase(std::remove(components_.begin(), components_.end(), AComponent),
                      components_.end());
}

void TComponent::InsertComponent(TComponent* AComponent) {
    ValidateRename(AComponent, String(), AComponent->name_);
    insert(AComponent);
    AComponent->SetReference(true);
    // This only turns the flag on; an owner that is not designing leaves the component's flag as
    // it was.
    if (state_.Contains(csDesigning)) {
        AComponent->SetDesigning(true);
    }
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    ValidateRename(AComponent, AComponent->name_, String());
    // The notice goes out while the component is still listed and has its owner, so it receives
    // the notice too and handlers can still find it by name.
    Notification(AComponent, opRemove);
    AComponent->SetReference(false);
    remove(AComponent);
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* instance = components_.back();
        // Components marked csFreeNotification, and those of an inline owner being designed, get
        // the full removal with its notices to the siblings. The rest leave quietly, which saves a
        // walk over the remaining components for each one.
        if (instance->state_.Contains(csFreeNotification) ||
            (state_.Contains(csDesigning) && state_.Contains(csInline))) {
            RemoveComponent(instance);
        } else {
            remove(instance);
        }
        // Both branches have cleared owner_, so the destructor does not call RemoveComponent a
        // second time.
        delete instance;
    }
}

void TComponent::BeforeDestruction() {
    Destroying();
}

void TComponent::Destroying() {
    // BeforeDestruction and the destructor both come here; the flag makes a repeated call return
    // without walking the children again.
    if (!state_.Contains(csDestroying)) {
        state_.Include(csDestroying);
        for (TComponent* component : components_) {
            component->Destroying();
        }
    }
}

// The notice travels down the subtree because each child's base method repeats this walk, so an
// override that does not call the base method cuts off its own children.
void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent != nullptr) {
        RemoveFreeNotification(AComponent);
    }
    // A component may delete others while being notified; walk a snapshot of live ones.
    const std::vector<TComponent*> snapshot = components_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (std::find(components_.begin(), components_.end(), *it) != components_.end()) {
            (*it)->Notification(AComponent, Operation);
        }
    }
}

void TComponent::FreeNotification(TComponent* AComponent) {
    // Two components with the same owner need no link, since the owner's Notification reaches
    // both. For them the flag set below matters: it makes DestroyComponents send that notice.
    if (owner_ == nullptr || AComponent->owner_ != owner_) {
        if (std::find(freeNotifies_.begin(), freeNotifies_.end(), AComponent) ==
            freeNotifies_.end()) {
            freeNotifies_.push_back(AComponent);
            // Links the other end as well. Its call back to this component finds AComponent
            // already listed, which ends the recursion, so the push has to come first.
            AComponent->FreeNotification(this);
        }
    }
    state_.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    const auto at = std::find(freeNotifies_.begin(), freeNotifies_.end(), AComponent);
    if (at != freeNotifies_.end()) {
        freeNotifies_.erase(at);
        // The entry is erased before crossing to the other end, so the call that comes back finds
        // nothing and stops.
        AComponent->RemoveFreeNotification(this);
    }
}

void TComponent::setComponentState(TComponentStateFlag Flag, bool On) {
    if (On) {
        state_.Include(Flag);
    } else {
        state_.Exclude(Flag);
    }
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
    setComponentState(csDesigning, Value);
    if (SetChildren) {
        for (TComponent* component : components_) {
            component->SetDesigning(Value);
        }
    }
}

void TComponent::Loaded() {
    state_.Exclude(csLoading);
}

String TComponent::GetNamePath() const {
    return name_.empty() ? TPersistent::GetNamePath() : name_;
}
