/*
 * Declares a tool bar window and the windowless buttons placed on it, with the enums their
 * properties use. The bar keeps what its buttons share, such as button size, image lists and the
 * flat and caption flags, while a button keeps its own style, image index and down state and
 * reaches the bar through a private accessor. The bar's setters have their bodies elsewhere,
 * whereas a few button setters just store their value inline.
 */
#pragma once

#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/GraphicControl.h"

class TCustomImageList;
class TPopupMenu;
class TToolBar;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
/* The strings carry no values, so they have to stand in the same order as the enumerators; a style
   added in the middle needs its name at the same place here. */
VCL_ENUM_NAMES(TToolButtonStyle, "tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator",
               "tbsDivider")

enum TEdgeBorder { ebLeft, ebTop, ebRight, ebBottom };
VCL_ENUM_NAMES(TEdgeBorder, "ebLeft", "ebTop", "ebRight", "ebBottom")
using TEdgeBorders = TSet<TEdgeBorder>;
enum TEdgeStyle { esNone, esRaised, esLowered };
VCL_ENUM_NAMES(TEdgeStyle, "esNone", "esRaised", "esLowered")

/** A button of a tool bar: its image from the bar's images, checked ones stay down. */
class TToolButton : public TGraphicControl {
    VCL_CLASS(TToolButton, TGraphicControl)
public:
    explicit TToolButton(TComponent* AOwner);

    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle Value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int Value);
    bool Down() const { return down_; }
    void SetDown(bool Value);
    bool Grouped() const { return grouped_; }
    /* Stores the flag and nothing else: there is no repaint and no look at neighbouring buttons,
       so a button that is already down stays down. */
    void SetGrouped(bool Value) { grouped_ = Value; }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool Value) { allowAllUp_ = Value; }
    TPopupMenu* DropdownMenu() const { return dropdownMenu_; }
    void SetDropdownMenu(TPopupMenu* Value) { dropdownMenu_ = Value; }
    void Click() override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /* The two mouse handlers are not overrides. Such a method is reached by message number, once
       it is registered with VCL_MESSAGE as the tree view does for CMEnter. */
    void CMMouseEnter(TCMMouseEnter& Message);
    void CMMouseLeave(TCMMouseLeave& Message);
    void ActionChange(TObject* Sender, bool CheckDefaults) override;
    void SetParentComponent(TComponent* Value) override;

private:
    TToolBar* toolBar() const;
    TToolButtonStyle style_ = tbsButton;
    /* -1 lies below the first index of an image list, so a new button refers to no image. */
    int imageIndex_ = -1;
    bool down_ = false;
    bool grouped_ = false;
    bool allowAllUp_ = false;
    bool pressed_ = false;
    bool hot_ = false;
    TPopupMenu* dropdownMenu_ = nullptr;
};

/**
 * A bar of buttons and other controls laid out left to right in their order, each button
 * ButtonWidth x ButtonHeight, wrapping to further rows when Wrapable. Flat bars raise a
 * button only under the mouse.
 */
class TToolBar : public TCustomControl {
    VCL_CLASS(TToolBar, TCustomControl)
public:
    explicit TToolBar(TComponent* AOwner);

    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int Value);
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int Value);
    bool Flat() const { return flat_; }
    void SetFlat(bool Value);
    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool Value);
    bool Wrapable() const { return wrapable_; }
    void SetWrapable(bool Value);
    int Indent() const { return indent_; }
    void SetIndent(int Value);
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* Value);
    TCustomImageList* DisabledImages() const { return disabledImages_; }
    void SetDisabledImages(TCustomImageList* Value);
    TEdgeBorders EdgeBorders() const { return edgeBorders_; }
    void SetEdgeBorders(TEdgeBorders Value);
    TEdgeStyle EdgeInner() const { return edgeInner_; }
    void SetEdgeInner(TEdgeStyle Value);
    TEdgeStyle EdgeOuter() const { return edgeOuter_; }
    void SetEdgeOuter(TEdgeStyle Value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool Value);

    int ButtonCount() const;
    TToolButton* Buttons(int Index) const;

    void AlignControls(TControl* AControl, TRect& Rect) override;
    TRect BorderInsets() const override;

protected:
    void Paint() override;
    void PaintFrame(TCanvas* WindowCanvas) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void imagesChanged(TObject* Sender);

    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
    bool flat_ = false;
    bool showCaptions_ = false;
    bool wrapable_ = true;
    int indent_ = 0;
    TCustomImageList* images_ = nullptr;
    TCustomImageList* disabledImages_ = nullptr;
    /* Held by value, so the links live exactly as long as the bar and need a complete type here,
       unlike the image lists, which are plain pointers. Each list has a link of its own. */
    TChangeLink imagesLink_;
    TChangeLink disabledImagesLink_;
    TEdgeBorders edgeBorders_{ebTop};
    TEdgeStyle edgeInner_ = esRaised;
    TEdgeStyle edgeOuter_ = esLowered;
    bool autoSize_ = false;
    bool arranging_ = false;
};
