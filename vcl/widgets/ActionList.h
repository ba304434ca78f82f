#pragma once

#include "vcl/core/Component.h"
#include "vcl/core/MethodPointer.h"
#include "vcl/widgets/ControlTypes.h"
#include "vcl/widgets/Messages.h"

#include <vector>

class TBasicAction;
class TCustomActionList;
class TCustomImageList;

using TImageIndex = int;

/**
 * The tie between an action and a client (control, menu item). The action tells its links
 * when its properties change; a link decides what the client takes over.
 */
class TBasicActionLink : public TObject {
    VCL_CLASS(TBasicActionLink, TObject)
public:
    explicit TBasicActionLink(TObject* AClient);
    ~TBasicActionLink() override;

    TBasicAction* Action() const { return action_; }
    virtual void SetAction(TBasicAction* Value);
    /** Runs the action for the client. */
    virtual bool Execute(TComponent* AComponent = nullptr);
    virtual bool Update();

    TNotifyEvent OnChange;

protected:
    friend class TBasicAction;
    virtual void Change();

    TBasicAction* action_ = nullptr;
};

/** A command with an execute and an update handler, shared by controls and menu items. */
class TBasicAction : public TComponent {
    VCL_CLASS(TBasicAction, TComponent)
public:
    explicit TBasicAction(TComponent* AOwner);
    ~TBasicAction() override;

    /** Fires OnExecute; false when there is none. */
    virtual bool Execute();
    /** Fires OnUpdate; false when there is none. */
    virtual bool Update();
    /** What a shortcut of the action does: Execute. */
    virtual bool HandleShortCut();
    /** The component whose click started the action, while it runs. */
    TComponent* ActionComponent() const { return actionComponent_; }
    void SetActionComponent(TComponent* Value) { actionComponent_ = Value; }

    void RegisterChanges(TBasicActionLink* Value);
    void UnRegisterChanges(TBasicActionLink* Value);

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

protected:
    virtual void Change();
    const std::vector<TBasicActionLink*>& clients() const { return clients_; }

private:
    std::vector<TBasicActionLink*> clients_;
    TComponent* actionComponent_ = nullptr;
};

/** An action that belongs to an action list. */
class TContainedAction : public TBasicAction {
    VCL_CLASS(TContainedAction, TBasicAction)
public:
    explicit TContainedAction(TComponent* AOwner);
    ~TContainedAction() override;

    TCustomActionList* ActionList() const { return actionList_; }
    void SetActionList(TCustomActionList* Value);
    const String& Category() const { return category_; }
    void SetCategory(const String& Value) { category_ = Value; }
    int Index() const;

    /** The list's OnExecute first, then the action's own. */
    bool Execute() override;
    /** The list's OnUpdate first, then the action's own. */
    bool Update() override;
    void SetParentComponent(TComponent* Value) override;
    bool HasParent() const override { return actionList_ != nullptr; }
    TComponent* GetParentComponent() const override;

private:
    friend class TCustomActionList;
    TCustomActionList* actionList_ = nullptr;
    String category_;
};

/**
 * An action with the state its clients show: Caption, Checked, Enabled, Hint ("short|long"),
 * ImageIndex, ShortCut, Visible, HelpContext, GroupIndex. Changes reach the clients whose
 * value was the action's.
 */
class TCustomAction : public TContainedAction {
    VCL_CLASS(TCustomAction, TContainedAction)
public:
    explicit TCustomAction(TComponent* AOwner);

    const String& Caption() const { return caption_; }
    void SetCaption(const String& Value);
    bool Checked() const { return checked_; }
    void SetChecked(bool Value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool Value);
    const String& Hint() const { return hint_; }
    void SetHint(const String& Value);
    TImageIndex ImageIndex() const { return imageIndex_; }
    void SetImageIndex(TImageIndex Value);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut Value);
    bool Visible() const { return visible_; }
    void SetVisible(bool Value);
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int Value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int Value);
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool Value) { autoCheck_ = Value; }

    /** Updates, then runs the action when it is enabled (AutoCheck toggles Checked first). */
    bool Execute() override;

private:
    String caption_;
    bool checked_ = false;
    bool enabled_ = true;
    String hint_;
    TImageIndex imageIndex_ = -1;
    TShortCut shortCut_ = scNone;
    bool visible_ = true;
    int helpContext_ = 0;
    int groupIndex_ = 0;
    bool autoCheck_ = false;
};

class TAction : public TCustomAction {
    VCL_CLASS(TAction, TCustomAction)
public:
    using TCustomAction::TCustomAction;
};

/** The link of a client that shows an action's state; each Set... runs when that part is
 *  linked (the client's value equals the action's). */
class TActionLink : public TBasicActionLink {
    VCL_CLASS(TActionLink, TBasicActionLink)
public:
    using TBasicActionLink::TBasicActionLink;

    virtual bool IsCaptionLinked();
    virtual bool IsCheckedLinked();
    virtual bool IsEnabledLinked();
    virtual bool IsHelpContextLinked();
    virtual bool IsHintLinked();
    virtual bool IsImageIndexLinked();
    virtual bool IsShortCutLinked();
    virtual bool IsVisibleLinked();
    virtual bool IsOnExecuteLinked();

    virtual void SetCaption(const String&) {}
    virtual void SetChecked(bool) {}
    virtual void SetEnabled(bool) {}
    virtual void SetHelpContext(int) {}
    virtual void SetHint(const String&) {}
    virtual void SetImageIndex(int) {}
    virtual void SetShortCut(TShortCut) {}
    virtual void SetVisible(bool) {}
    virtual void SetOnExecute(TNotifyEvent) {}

protected:
    TCustomAction* customAction() const;
};

using TActionEvent = TMethodPointer<void(TBasicAction* Action, bool& Handled)>;

/** A list of actions; its shortcuts work while a control of its form has the focus. */
class TCustomActionList : public TComponent {
    VCL_CLASS(TCustomActionList, TComponent)
public:
    explicit TCustomActionList(TComponent* AOwner);
    ~TCustomActionList() override;

    int ActionCount() const { return static_cast<int>(actions_.size()); }
    TContainedAction* Actions(int Index) const;
    void AddAction(TContainedAction* Action);
    void RemoveAction(TContainedAction* Action);
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* Value);

    /** Runs the action whose shortcut the key is; true when one took it. */
    virtual bool IsShortCut(TWMKey& Message);
    /** OnExecute of the list for an action; true when it handled the action. */
    virtual bool ExecuteAction(TBasicAction* Action);
    /** OnUpdate of the list for an action; true when it handled the update. */
    virtual bool UpdateAction(TBasicAction* Action);

    TActionEvent OnExecute;
    TActionEvent OnUpdate;
    TNotifyEvent OnChange;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    std::vector<TContainedAction*> actions_;
    TCustomImageList* images_ = nullptr;
};

class TActionList : public TCustomActionList {
    VCL_CLASS(TActionList, TCustomActionList)
public:
    using TCustomActionList::TCustomActionList;
};
