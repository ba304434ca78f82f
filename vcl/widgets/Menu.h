#pragma once

#include "vcl/core/Component.h"
#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/ControlTypes.h"
#include "vcl/widgets/Messages.h"

#include <functional>
#include <memory>
#include <vector>

class TMenu;
class TMenuItem;
class TCustomImageList;
class TCustomForm;

/** The link of a menu item to its action: caption, checked, enabled, hint, image, shortcut,
 *  visible and click. */
class TMenuActionLink : public TActionLink {
    VCL_CLASS(TMenuActionLink, TActionLink)
public:
    explicit TMenuActionLink(TObject* AClient);

    bool IsCaptionLinked() override;
    bool IsCheckedLinked() override;
    bool IsEnabledLinked() override;
    bool IsHintLinked() override;
    bool IsImageIndexLinked() override;
    bool IsShortCutLinked() override;
    bool IsVisibleLinked() override;
    bool IsOnExecuteLinked() override;
    void SetCaption(const String& Value) override;
    void SetChecked(bool Value) override;
    void SetEnabled(bool Value) override;
    void SetHint(const String& Value) override;
    void SetImageIndex(int Value) override;
    void SetShortCut(TShortCut Value) override;
    void SetVisible(bool Value) override;
    void SetOnExecute(TNotifyEvent Value) override;

private:
    TMenuItem* client_;
};

/**
 * A menu item: caption ("&" marks the access key, "-" makes a separator), shortcut,
 * checked, default (drawn bold), enabled, visible, image, hint, tag and OnClick, with items
 * of its own. A hidden item keeps its shortcut. Deleting an item deletes its items.
 */
class TMenuItem : public TComponent {
    VCL_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const String& Caption() const { return caption_; }
    void SetCaption(const String& Value);
    bool Checked() const { return checked_; }
    void SetChecked(bool Value);
    bool Default() const { return default_; }
    void SetDefault(bool Value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool Value);
    bool Visible() const { return visible_; }
    void SetVisible(bool Value);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut Value);
    const String& Hint() const { return hint_; }
    void SetHint(const String& Value) { hint_ = Value; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int Value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(Byte Value) { groupIndex_ = Value; }
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool Value) { radioItem_ = Value; }
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool Value) { autoCheck_ = Value; }
    TBasicAction* Action() const;
    void SetAction(TBasicAction* Value);
    bool IsLine() const { return caption_ == "-"; }

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int Index) const;
    TMenuItem* Parent() const { return parent_; }
    int MenuIndex() const;
    void SetMenuIndex(int Value);
    void Add(TMenuItem* Item);
    void Insert(int Index, TMenuItem* Item);
    void Delete(int Index);
    void Remove(TMenuItem* Item);
    int IndexOf(TMenuItem* Item) const;
    void Clear();
    /** The item whose caption (without '&') is Caption, ignoring case; nil when none. */
    TMenuItem* Find(const String& ACaption) const;
    /** The menu the item belongs to, or nil. */
    TMenu* GetParentMenu() const;

    /** Runs the item when it is enabled: AutoCheck, then OnClick or the action. */
    virtual void Click();
    virtual void InitiateAction();
    /** Runs the action updates of the items (before a submenu opens). */
    void InitiateActions();

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

    TNotifyEvent OnClick;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    virtual void ActionChange(TObject* Sender, bool CheckDefaults);
    void changed();

private:
    friend class TMenu;
    friend class TMenuActionLink;
    void actionChangedHandler(TObject* Sender) { ActionChange(Sender, false); }

    String caption_;
    bool checked_ = false;
    bool default_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    TShortCut shortCut_ = scNone;
    String hint_;
    int imageIndex_ = -1;
    Byte groupIndex_ = 0;
    bool radioItem_ = false;
    bool autoCheck_ = false;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr; // set on a menu's root item
    std::unique_ptr<TMenuActionLink> actionLink_;
};

enum TFindItemKind { fkCommand, fkHandle, fkShortCut };

/** A menu: its items (a root item holding them) and the shortcuts they answer. */
class TMenu : public TComponent {
    VCL_CLASS(TMenu, TComponent)
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;

    TMenuItem* Items() const { return items_.get(); }
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* Value);
    /**
     * Runs the item whose shortcut the key is, hidden items included: the items it lies in
     * are clicked first (a popup menu's root runs OnPopup), then the item when it is enabled.
     * True when an item has the shortcut (a disabled one swallows the key).
     */
    bool IsShortCut(TWMKey& Message);
    TMenuItem* FindItem(int Value, TFindItemKind Kind) const;

    /** The menu's items changed (the widget layer rebuilds what it shows). */
    virtual void MenuChanged(TMenuItem* Source);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    std::unique_ptr<TMenuItem> items_;

private:
    TCustomImageList* images_ = nullptr;
};

/** The menu bar of the form whose Menu it is. */
class TMainMenu : public TMenu {
    VCL_CLASS(TMainMenu, TMenu)
public:
    explicit TMainMenu(TComponent* AOwner);
    ~TMainMenu() override;
    void MenuChanged(TMenuItem* Source) override;

    /** The form showing the menu, or nil (set by the form). */
    TCustomForm* form() const { return form_; }
    void setForm(TCustomForm* Form) { form_ = Form; }

private:
    TCustomForm* form_ = nullptr;
};

enum TPopupAlignment { paLeft, paRight, paCenter };
VCL_ENUM_NAMES(TPopupAlignment, "paLeft", "paRight", "paCenter")

/**
 * A popup menu: Popup shows it at a screen point after OnPopup; a right click (or the menu
 * key) on a control whose PopupMenu it is opens it when AutoPopup is set, with
 * PopupComponent the control. Its shortcuts work while a control it belongs to has the
 * focus, each after OnPopup, so enable rules set there hold for them too.
 */
class TPopupMenu : public TMenu {
    VCL_CLASS(TPopupMenu, TMenu)
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    virtual void Popup(int X, int Y);
    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool Value) { autoPopup_ = Value; }
    TComponent* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TComponent* Value);
    TPopupAlignment Alignment() const { return alignment_; }
    void SetAlignment(TPopupAlignment Value) { alignment_ = Value; }
    TPoint PopupPoint() const { return popupPoint_; }

    TNotifyEvent OnPopup;

protected:
    virtual void DoPopup(TObject* Sender);
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void rootClick(TObject* Sender) { DoPopup(Sender); }

    bool autoPopup_ = true;
    TComponent* popupComponent_ = nullptr;
    TPopupAlignment alignment_ = paLeft;
    TPoint popupPoint_;
};

/**
 * Chooses the item of a shown popup menu instead of the user (headless tests): answers the
 * item to click, or nil for a menu closed without a choice. An empty responder shows real
 * menus. Answers the previous responder.
 */
using TPopupResponder = std::function<TMenuItem*(TPopupMenu* Menu, TPoint Point)>;
TPopupResponder SetPopupResponder(TPopupResponder Responder);

/** The caption without its '&' access marks ("&&" stays one '&'). */
String StripHotkey(const String& Text);
