#pragma once

#include "vcl/core/Persistent.h"
#include "vcl/core/Sets.h"
#include "vcl/core/TypInfo.h"

#include <string_view>
#include <vector>

enum TComponentStateFlag {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance
};
using TComponentState = TSet<TComponentStateFlag>;

enum TOperation { opInsert, opRemove };

/**
 * A named component with an owner. The owner keeps its components in creation order and
 * deletes them, the last made first, when it is deleted; naming a component stores it in
 * the owner's published field of that name (and clears that field when it is renamed,
 * removed or deleted).
 *
 * Notification(AComponent, opInsert / opRemove) reaches the owner and its components
 * while AComponent is being constructed or destroyed, so it is not a whole C++ object
 * then: tell classes apart with InheritsFrom (the class record is right all the time),
 * not dynamic_cast. A class whose components refer back to its members calls
 * DestroyComponents() first thing in its destructor.
 */
class TComponent : public TPersistent {
    VCL_CLASS(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const String& Name() const { return name_; }
    /** EComponentError for a name that is not an identifier or that another component of
     *  the owner has. */
    void SetName(const String& NewName);
    NativeInt Tag() const { return tag_; }
    void SetTag(NativeInt Value) { tag_ = Value; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    /** The owned component at Index, in creation order; EListError outside the list. */
    TComponent* Components(int Index) const;
    /** This component's index among its owner's components (-1 without owner). */
    int ComponentIndex() const;
    /** The owned component of that name, ignoring case; nil when none. */
    TComponent* FindComponent(std::string_view AName) const;

    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    /** Deletes the owned components, the last created first. */
    void DestroyComponents();
    void Destroying();

    /** AComponent gets Notification(this, opRemove) when this component is deleted (and
     *  the other way round). */
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    TComponentState ComponentState() const { return state_; }
    /** Sets or clears a state flag (the form reader marks reading and loading). */
    void setComponentState(TComponentStateFlag Flag, bool On);
    void SetDesigning(bool Value, bool SetChildren = true);

    /** Marks the component and its components as being destroyed. */
    void BeforeDestruction() override;
    /** Runs after the form reader has read the component's properties. */
    virtual void Loaded();
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    /** Takes the component it is nested in within a form resource (a control's parent, an
     *  action's list, a menu item's parent item); the default ignores it. */
    virtual void SetParentComponent(TComponent* Value) { (void)Value; }
    String GetNamePath() const override;

protected:
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    virtual void ValidateRename(TComponent* AComponent, const String& CurName,
                                const String& NewName);
    virtual void ChangeName(const String& NewName) { name_ = NewName; }
    /** Stores this component in (Enable) or clears it from the owner's published field. */
    void SetReference(bool Enable);

private:
    void insert(TComponent* AComponent);
    void remove(TComponent* AComponent);

    TComponent* owner_ = nullptr;
    String name_;
    NativeInt tag_ = 0;
    TComponentState state_;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
};
