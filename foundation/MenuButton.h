#pragma once

#include "vcl/widgets/GraphicControl.h"

class TCustomImageList;
class TPopupMenu;

/** How a menu button is drawn: up, disabled, pressed under the mouse, or latched (Down). */
enum TMenuButtonState { mbsUp, mbsDisabled, mbsDown, mbsExclusive };

/**
 * A tool button showing one picture of an image list, with a latched Down state (set by its
 * owner or its action's Checked; there is no grouping) and an optional drop-down menu, which
 * opens below it on the press. Without a menu it clicks when the left button is released over
 * it. Flat buttons show their edge only under the mouse, while pressed or latched. A double
 * click fires OnDblClick only while the button is Down.
 */
class TMenuButton : public TGraphicControl {
    VCL_CLASS(TMenuButton, TGraphicControl)
public:
    explicit TMenuButton(TComponent* AOwner);

    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* Value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int Value);
    TPopupMenu* DropdownMenu() const { return dropdownMenu_; }
    void SetDropdownMenu(TPopupMenu* Value);
    bool Down() const { return down_; }
    /** Latches or releases the button and repaints it. */
    void SetDown(bool Value);
    bool Flat() const { return flat_; }
    void SetFlat(bool Value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool Value);

    TMenuButtonState State() const { return state_; }
    bool MouseInControl() const { return mouseInControl_; }

    void Click() override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void ActionChange(TObject* Sender, bool CheckDefaults) override;
    TControlActionLink* CreateActionLink() override;

    void WMLButtonDblClk(TWMMouse& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMMouseEnter(TCMMouseEnter& Message);
    void CMMouseLeave(TCMMouseLeave& Message);
    void CMTextChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMSysColorChange(TMessage& Message);

private:
    /** Sets the mouse-inside flag from the control under the mouse cursor (flat buttons). */
    void updateTracking();
    bool inside(int X, int Y) const;

    TCustomImageList* images_ = nullptr;
    int imageIndex_ = -1;
    TPopupMenu* dropdownMenu_ = nullptr;
    bool down_ = false;
    bool flat_ = false;
    bool transparent_ = true;
    TMenuButtonState state_ = mbsUp;
    bool mouseInControl_ = false;
    bool dragging_ = false;
};

/** The action link of a menu button: the action's Checked is its Down, and its ImageIndex. */
class TMenuButtonActionLink : public TControlActionLink {
    VCL_CLASS(TMenuButtonActionLink, TControlActionLink)
public:
    using TControlActionLink::TControlActionLink;

    bool IsCheckedLinked() override;
    bool IsImageIndexLinked() override;
    void SetChecked(bool Value) override;
    void SetImageIndex(int Value) override;

private:
    TMenuButton* button() const { return static_cast<TMenuButton*>(client_); }
};
