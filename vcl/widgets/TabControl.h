#pragma once

#include "vcl/core/StringList.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/GraphicControl.h"

#include <memory>
#include <vector>

class TCustomImageList;
class TPageControl;

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
VCL_ENUM_NAMES(TTabPosition, "tpTop", "tpBottom", "tpLeft", "tpRight")
enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };
VCL_ENUM_NAMES(TTabStyle, "tsTabs", "tsButtons", "tsFlatButtons")

using TTabChangingEvent = TMethodPointer<void(TObject* Sender, bool& AllowChange)>;

/**
 * The tabs along the top of a framed area, painted on the canvas. A click on a tab (or Left
 * and Right while it has the focus) asks OnChanging, selects the tab and fires OnChange;
 * setting the index from code fires neither. With MultiLine the tabs wrap into rows and the
 * selected tab's row moves next to the area, as the system's tab control does.
 */
class TCustomTabControl : public TCustomControl {
    VCL_CLASS(TCustomTabControl, TCustomControl)
public:
    explicit TCustomTabControl(TComponent* AOwner);

    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool Value);
    int TabHeight() const { return tabHeight_; }
    void SetTabHeight(int Value);
    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int Value);
    TTabPosition TabPosition() const { return tabPosition_; }
    void SetTabPosition(TTabPosition Value) { tabPosition_ = Value; }
    TTabStyle Style() const { return style_; }
    void SetStyle(TTabStyle Value);
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool Value) { hotTrack_ = Value; }
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* Value);

    /** The area inside the frame and below the tabs, in client coordinates. */
    TRect DisplayRect();
    /** The rectangle of a shown tab, or an empty one. */
    TRect TabRect(int Index);
    /** The tab at a client point, or -1. */
    int IndexOfTabAt(int X, int Y);
    void AdjustClientRect(TRect& Rect) override;
    LRESULT dialogCode() const override { return DLGC_WANTARROWS; }

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;

protected:
    /** The captions of the tabs shown. */
    virtual int tabCount() const = 0;
    virtual String tabCaption(int Index) const = 0;
    virtual int tabImage(int /*Index*/) const { return -1; }
    virtual int tabIndex() const = 0;
    /** Selects a tab for the user (after CanChange); answers whether it changed. */
    virtual void selectTabByUser(int Index) = 0;
    virtual bool CanChange();
    virtual void Change();
    void Paint() override;
    void defaultWindowProc(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void FontChanged(TObject* Sender) override;
    /** The tabs changed: lays them out again and repaints. */
    void tabsChanged();
    void chooseTab(int Index);

private:
    struct Layout {
        std::vector<TRect> tabs;
        int rows = 0;
        int tabsHeight = 0;
    };
    const Layout& layout();
    int rowHeight();
    void imagesChanged(TObject* Sender);

    bool multiLine_ = false;
    int tabHeight_ = 0;
    int tabWidth_ = 0;
    TTabPosition tabPosition_ = tpTop;
    TTabStyle style_ = tsTabs;
    bool hotTrack_ = false;
    TCustomImageList* images_ = nullptr;
    TChangeLink imagesLink_;
    bool layoutValid_ = false;
    Layout layout_;
};

/** A tab control: Tabs are captions, TabIndex the selected one (-1: none). */
class TTabControl : public TCustomTabControl {
    VCL_CLASS(TTabControl, TCustomTabControl)
public:
    explicit TTabControl(TComponent* AOwner);
    ~TTabControl() override;

    TStrings* Tabs() const { return tabs_.get(); }
    void SetTabs(TStrings* Value) { tabs_->Assign(Value); }
    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int Value);

protected:
    int tabCount() const override { return tabs_->Count(); }
    String tabCaption(int Index) const override { return tabs_->Get(Index); }
    int tabIndex() const override { return tabIndex_; }
    void selectTabByUser(int Index) override;

private:
    void tabsListChanged(TObject*);
    std::unique_ptr<TStringList> tabs_;
    int tabIndex_ = -1;
};

/** A page of a page control: its caption is the tab's, its controls show while it is the
 *  active page. */
class TTabSheet : public TWinControl {
    VCL_CLASS(TTabSheet, TWinControl)
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* Value);
    int PageIndex() const;
    void SetPageIndex(int Value);
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool Value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int Value);
    /** The index among the visible tabs, or -1. */
    int TabIndex() const;

    void SetParentComponent(TComponent* Value) override;

protected:
    void TextChanged() override;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
    int imageIndex_ = -1;
};

/** Pages behind tabs; the active page fills the display area and the others are hidden. */
class TPageControl : public TCustomTabControl {
    VCL_CLASS(TPageControl, TCustomTabControl)
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int Index) const;
    TTabSheet* ActivePage() const { return activePage_; }
    void SetActivePage(TTabSheet* Value);
    int ActivePageIndex() const;
    void SetActivePageIndex(int Value);
    TTabSheet* FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible);
    void SelectNextPage(bool GoForward);

    // Used by the sheets.
    void insertPage(TTabSheet* Page);
    void removePage(TTabSheet* Page);
    void movePage(TTabSheet* Page, int Index);
    void pagesChanged() { tabsChanged(); }

protected:
    int tabCount() const override;
    String tabCaption(int Index) const override;
    int tabImage(int Index) const override;
    int tabIndex() const override;
    void selectTabByUser(int Index) override;
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;
    /** Ctrl+Tab and Ctrl+Shift+Tab turn the pages while the focus is inside. */
    void CMDialogKey(TWMKey& Message);

private:
    TTabSheet* visiblePage(int TabIndex) const;
    std::vector<TTabSheet*> pages_;
    TTabSheet* activePage_ = nullptr;
};
