/*
 * Paints a strip of tabs above a display area and tracks the selection for two kinds of control:
 * one whose tabs are the entries of a string list, and one whose tabs are child pages. The base
 * class asks its subclass for the count, captions, images and selected index through virtual
 * methods, and caches the resulting rectangles until tabsChanged drops them. Mouse clicks and
 * arrow keys go through chooseTab, which asks for permission, selects, refreshes and then
 * notifies. A sheet and its page control point at each other, so sheets join and leave through
 * SetPageControl, which updates both sides.
 */
#include "vcl/widgets/TabControl.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/Drawing.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/VirtualKeys.h"

#include <algorithm>

namespace {

constexpr int FrameInset = 4;
constexpr int TabMargin = 2;

} // namespace

// TCustomTabControl

VCL_PUBLISH(TCustomTabControl, "ComCtrls") {}

TCustomTabControl::TCustomTabControl(TComponent* AOwner) : TCustomControl(AOwner) {
    controlStyle_ = {csAcceptsControls, csDoubleClicks, csOpaque};
    defaultBounds(0, 0, 289, 193);
    SetTabStop(true);
    imagesLink_.OnChange = MethodOf<&TCustomTabControl::imagesChanged>(this);
}

void TCustomTabControl::SetMultiLine(bool Value) {
    multiLine_ = Value;
    tabsChanged();
}

void TCustomTabControl::SetTabHeight(int Value) {
    tabHeight_ = Value;
    tabsChanged();
}

void TCustomTabControl::SetTabWidth(int Value) {
    tabWidth_ = Value;
    tabsChanged();
}

void TCustomTabControl::SetStyle(TTabStyle Value) {
    style_ = Value;
    tabsChanged();
}

void TCustomTabControl::SetImages(TCustomImageList* Value) {
    SetImageListProperty(images_, Value, imagesLink_, this);
    tabsChanged();
}

void TCustomTabControl::imagesChanged(TObject*) {
    tabsChanged();
}

// Forgets the image list when it is destroyed, since layout and Paint would otherwise go through a
// dangling pointer.
void TCustomTabControl::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == images_) {
        images_ = nullptr;
    }
}

void TCustomTabControl::FontChanged(TObject* Sender) {
    TCustomControl::FontChanged(Sender);
    tabsChanged();
}

// The cache has to be dropped before Realign, because aligning the children asks DisplayRect for
// the area, and that reads layout().
void TCustomTabControl::tabsChanged() {
    layoutValid_ = false;
    Realign();
    Invalidate();
}

// A positive TabHeight wins; otherwise the height follows the font, with 6 pixels of padding. The
// canvas font is assigned first so that the measurement uses the control's own font.
int TCustomTabControl::rowHeight() {
    if (tabHeight_ > 0) {
        return tabHeight_;
    }
    Canvas()->Font()->Assign(Font());
    return Canvas()->TextHeight("0") + 6;
}

// Computes the tab rectangles on the first request after tabsChanged and answers from the cache
// afterwards. The returned reference points at the member, so its contents change with the next
// recomputation.
const TCustomTabControl::Layout& TCustomTabControl::layout() {
    if (layoutValid_) {
        return layout_;
    }
    layout_ = Layout{};
    const int count = tabCount();
    layoutValid_ = true;
    if (count == 0) {
        return layout_;
    }
    Canvas()->Font()->Assign(Font());
    const int height = rowHeight();
    // At least 1, so that a very narrow control still gives a usable limit. A width of 289 leaves
    // 285.
    const int available = std::max(Width() - 2 * TabMargin, 1);
    // Widths, then rows of tabs that fit the width (one row unless MultiLine).
    std::vector<int> widths;
    for (int i = 0; i < count; ++i) {
        // The hotkey marker is stripped because it takes no room on screen. A fixed TabWidth
        // replaces the measured text and its 12 pixels of padding, but an image still adds its own
        // width.
        int w = tabWidth_ > 0 ? tabWidth_ : Canvas()->TextWidth(StripHotkey(tabCaption(i))) + 12;
        if (images_ != nullptr && tabImage(i) >= 0) {
            w += images_->Width() + 2;
        }
        widths.push_back(w);
    }
    std::vector<std::vector<int>> rows(1);
    int x = 0;
    for (int i = 0; i < count; ++i) {
        // The test x > 0 keeps a tab wider than the whole strip in a row of its own instead of
        // leaving an empty row before it. With 100 available and widths 60, 50 and 30, the second
        // tab wraps (110 > 100) and the third joins it (80).
        if (multiLine_ && x > 0 && x + widths[i] > available) {
            rows.emplace_back();
            x = 0;
        }
        rows.back().push_back(i);
        x += widths[i];
    }
    // The selected tab's row lies next to the display area.
    const int selected = tabIndex();
    // Rows are placed from top to bottom, so the last one touches the display area. With rows
    // {0,1}, {2,3}, {4,5} and tab 2 selected, the order becomes {0,1}, {4,5}, {2,3}. The row is
    // copied before the erase, which would invalidate the iterator.
    if (selected >= 0) {
        const auto at = std::find_if(rows.begin(), rows.end(), [&](const std::vector<int>& r) {
            return std::find(r.begin(), r.end(), selected) != r.end();
        });
        if (at != rows.end()) {
            std::vector<int> row = *at;
            rows.erase(at);
            rows.push_back(row);
        }
    }
    // Rectangles are stored by tab index, not by row order, so callers can use an index directly
    // even after a row has moved.
    layout_.tabs.assign(static_cast<size_t>(count), TRect{});
    for (size_t r = 0; r < rows.size(); ++r) {
        int left = TabMargin;
        const int top = TabMargin + static_cast<int>(r) * height;
        for (int i : rows[r]) {
            layout_.tabs[static_cast<size_t>(i)] = Rect(left, top, left + widths[i], top + height);
            left += widths[i];
        }
    }
    layout_.rows = static_cast<int>(rows.size());
    layout_.tabsHeight = TabMargin + layout_.rows * height;
    return layout_;
}

TRect TCustomTabControl::TabRect(int Index) {
    const Layout& l = layout();
    if (Index < 0 || Index >= static_cast<int>(l.tabs.size())) {
        return TRect{};
    }
    return l.tabs[static_cast<size_t>(Index)];
}

// Right and bottom edges are exclusive, so a point on the border of two neighbours belongs to the
// right one alone. The slight enlargement of the selected tab in Paint plays no part here.
int TCustomTabControl::IndexOfTabAt(int X, int Y) {
    const Layout& l = layout();
    for (size_t i = 0; i < l.tabs.size(); ++i) {
        const TRect& r = l.tabs[i];
        if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Starts below the rows and, for tsTabs, steps inside the painted frame. A control of 289 by 193
// with one row of 20 has tabsHeight 22, which gives (4, 26, 285, 189). The final clamps keep a
// control smaller than its tabs from producing a negative width or height.
TRect TCustomTabControl::DisplayRect() {
    const int top = layout().tabsHeight;
    TRect rect = Rect(0, top, Width(), Height());
    if (style_ == tsTabs) {
        rect.Left += FrameInset;
        rect.Top += FrameInset;
        rect.Right -= FrameInset;
        rect.Bottom -= FrameInset;
    }
    rect.Right = std::max(rect.Right, rect.Left);
    rect.Bottom = std::max(rect.Bottom, rect.Top);
    return rect;
}

// Replaces the client rectangle handed in, so that aligned children such as the sheets stay clear
// of the tabs.
void TCustomTabControl::AdjustClientRect(TRect& Rect) {
    Rect = DisplayRect();
}

void TCustomTabControl::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
    const Layout& l = layout();
    if (style_ == tsTabs) {
        TRect frame = Rect(0, l.tabsHeight, Width(), Height());
        DrawEdge(canvas, frame, EdgeRaised);
    }
    const int selected = tabIndex();
    canvas->Font()->Assign(Font());
    for (int i = 0; i < static_cast<int>(l.tabs.size()); ++i) {
        TRect r = l.tabs[static_cast<size_t>(i)];
        const bool isSelected = i == selected;
        if (style_ == tsTabs) {
            if (isSelected) {
                // The selected tab grows by 2 pixels on three sides and by 1 downwards. Its row
                // ends at tabsHeight, where the frame begins, so the extra pixel covers the
                // frame's top line and joins the tab to the area. The frame must therefore be
                // drawn before the tabs.
                r = Rect(r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 1);
            }
            canvas->Brush()->SetColor(Color());
            canvas->FillRect(r);
            canvas->Pen()->SetColor(clBtnHighlight);
            canvas->MoveTo(r.Left, r.Bottom - 1);
            canvas->LineTo(r.Left, r.Top + 2);
            canvas->LineTo(r.Left + 2, r.Top);
            canvas->LineTo(r.Right - 2, r.Top);
            canvas->Pen()->SetColor(cl3DDkShadow);
            canvas->MoveTo(r.Right - 1, r.Top + 1);
            canvas->LineTo(r.Right - 1, r.Bottom);
            canvas->Pen()->SetColor(clBtnShadow);
            canvas->MoveTo(r.Right - 2, r.Top + 1);
            canvas->LineTo(r.Right - 2, r.Bottom);
        } else {
            TRect edge = r;
            // With tsFlatButtons an unselected tab gets no edge; with tsButtons it gets a raised
            // one.
            if (isSelected || style_ == tsButtons) {
                DrawEdge(canvas, edge, isSelected ? EdgeSunken : EdgeRaised);
            }
        }
        TRect text = r;
        if (images_ != nullptr && tabImage(i) >= 0) {
            images_->Draw(canvas, text.Left + 6, text.Top + (text.Height() - images_->Height()) / 2,
                          tabImage(i), Enabled());
            // Takes off exactly what layout() added for the image, so the caption is centred in
            // the space measured for it.
            text.Left += images_->Width() + 2;
        }
        // A clear brush lets the text leave the background alone; the solid style is restored for
        // the next tab's fill.
        canvas->Brush()->SetStyle(bsClear);
        if (Enabled()) {
            DrawText(canvas, tabCaption(i), text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        } else {
            DrawDisabledText(canvas, tabCaption(i), text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        }
        canvas->Brush()->SetStyle(bsSolid);
        if (isSelected && Focused()) {
            canvas->DrawFocusRect(Rect(r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 2));
        }
    }
}

// The answer starts as true, so a missing handler, or one that leaves the parameter alone, permits
// the change.
bool TCustomTabControl::CanChange() {
    bool allow = true;
    if (OnChanging) {
        OnChanging(this, allow);
    }
    return allow;
}

void TCustomTabControl::Change() {
    if (OnChange) {
        OnChange(this);
    }
}

// The path for changes made by the user. An index outside the tabs or equal to the current one is
// dropped before CanChange, so OnChanging is not asked about a change that cannot happen. OnChange
// comes last and sees the new selection.
void TCustomTabControl::chooseTab(int Index) {
    if (Index < 0 || Index >= tabCount() || Index == tabIndex() || !CanChange()) {
        return;
    }
    selectTabByUser(Index);
    tabsChanged();
    Change();
}

void TCustomTabControl::defaultWindowProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_LBUTTONDOWN: {
        // The inherited handling runs first; the tab under the mouse is looked up and chosen
        // afterwards.
        TCustomControl::defaultWindowProc(Message);
        const auto& mouse = reinterpret_cast<TWMMouse&>(Message);
        const int index = IndexOfTabAt(mouse.XPos, mouse.YPos);
        if (index >= 0) {
            if (CanFocus() && !Focused()) {
                SetFocus();
            }
            chooseTab(index);
        }
        return;
    }
    case WM_KEYDOWN: {
        const auto& key = reinterpret_cast<TWMKey&>(Message);
        if (key.CharCode == VK_LEFT || key.CharCode == VK_UP) {
            // The arrows don't wrap round: chooseTab rejects -1 and the count. With nothing
            // selected, the index is -1, so Right goes to tab 0 and Left does nothing.
            chooseTab(tabIndex() - 1);
            return;
        }
        if (key.CharCode == VK_RIGHT || key.CharCode == VK_DOWN) {
            chooseTab(tabIndex() + 1);
            return;
        }
        break;
    }
    default:
        break;
    }
    TCustomControl::defaultWindowProc(Message);
}

// TTabControl

VCL_PUBLISH(TTabControl, "ComCtrls") {
    VCL_PROPERTY(HotTrack);
    VCL_PROPERTY(Images);
    VCL_PROPERTY(MultiLine);
    VCL_PROPERTY(Style);
    VCL_PROPERTY(TabHeight);
    VCL_PROPERTY(TabIndex);
    VCL_PROPERTY(TabPosition);
    VCL_PROPERTY(Tabs);
    VCL_PROPERTY(TabWidth);
    VCL_EVENT(OnChange);
    VCL_EVENT(OnChanging);
}

TTabControl::TTabControl(TComponent* AOwner)
    : TCustomTabControl(AOwner), tabs_(std::make_unique<TStringList>()) {
    tabs_->OnChange = MethodOf<&TTabControl::tabsListChanged>(this);
}

TTabControl::~TTabControl() {
    // The list is destroyed after this body has run, so it is detached first and can't call back
    // into a control that is being taken apart.
    tabs_->OnChange = nullptr;
}

void TTabControl::tabsListChanged(TObject*) {
    // Shortening the list moves the selection to the last entry; an empty list gives 0 - 1, which
    // is -1, meaning none.
    if (tabIndex_ >= tabs_->Count()) {
        tabIndex_ = tabs_->Count() - 1;
    }
    tabsChanged();
}

void TTabControl::SetTabIndex(int Value) {
    // An index out of range clears the selection rather than failing.
    if (Value < -1 || Value >= tabs_->Count()) {
        Value = -1;
    }
    if (Value != tabIndex_) {
        tabIndex_ = Value;
        tabsChanged();
    }
}

// Stores the index without a refresh, because chooseTab has checked the range and calls
// tabsChanged itself.
void TTabControl::selectTabByUser(int Index) {
    tabIndex_ = Index;
}

// TTabSheet

VCL_PUBLISH(TTabSheet, "ComCtrls") {
    VCL_PROPERTY(ImageIndex);
    VCL_PROPERTY(PageIndex);
    VCL_PROPERTY(TabVisible);
}

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
    controlStyle_ = controlStyle_ + TControlStyle{csAcceptsControls, csNoDesignVisible};
    // A sheet starts hidden and is shown by SetActivePage, so adding several pages doesn't show
    // them on top of one another.
    defaultVisible(false);
    SetAlign(alClient);
}

TTabSheet::~TTabSheet() {
    // Leaves the page control while this is still a whole sheet, so that the control can pick
    // another active page.
    SetPageControl(nullptr);
}

// Moves the sheet between page controls. The old one is left first, which clears pageControl_. The
// parent is set before insertPage, because that call may activate the sheet at once, bringing it
// to the front and showing it.
void TTabSheet::SetPageControl(TPageControl* Value) {
    if (Value == pageControl_) {
        return;
    }
    if (pageControl_ != nullptr) {
        pageControl_->removePage(this);
    }
    SetParent(Value);
    if (Value != nullptr) {
        Value->insertPage(this);
    }
}

// A page control as parent has to go through SetPageControl, or the sheet would be a child window
// without an entry among the pages. The class check is what makes the static_cast valid.
void TTabSheet::SetParentComponent(TComponent* Value) {
    if (Value != nullptr && Value->InheritsFrom(TPageControl::classRecord())) {
        SetPageControl(static_cast<TPageControl*>(Value));
    } else {
        TWinControl::SetParentComponent(Value);
    }
}

int TTabSheet::PageIndex() const {
    if (pageControl_ == nullptr) {
        return -1;
    }
    for (int i = 0; i < pageControl_->PageCount(); ++i) {
        if (pageControl_->Pages(i) == this) {
            return i;
        }
    }
    return -1;
}

void TTabSheet::SetPageIndex(int Value) {
    if (pageControl_ != nullptr) {
        pageControl_->movePage(this, Value);
    }
}

// Counts the visible tabs before this one. With pages A, B and C and B's tab hidden, C has
// PageIndex 2 but TabIndex 1, and B has -1.
int TTabSheet::TabIndex() const {
    if (pageControl_ == nullptr || !tabVisible_) {
        return -1;
    }
    int index = 0;
    for (int i = 0; i < pageControl_->PageCount(); ++i) {
        TTabSheet* page = pageControl_->Pages(i);
        if (page == this) {
            return index;
        }
        if (page->tabVisible_) {
            ++index;
        }
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool Value) {
    tabVisible_ = Value;
    if (pageControl_ != nullptr) {
        pageControl_->pagesChanged();
    }
}

void TTabSheet::SetImageIndex(int Value) {
    imageIndex_ = Value;
    if (pageControl_ != nullptr) {
        pageControl_->pagesChanged();
    }
}

void TTabSheet::TextChanged() {
    TWinControl::TextChanged();
    if (pageControl_ != nullptr) {
        pageControl_->pagesChanged();
    }
}

// TPageControl

VCL_PUBLISH(TPageControl, "ComCtrls") {
    VCL_MESSAGE(CM_DIALOGKEY, CMDialogKey);
    VCL_PROPERTY(ActivePage);
    VCL_PROPERTY(HotTrack);
    VCL_PROPERTY(Images);
    VCL_PROPERTY(MultiLine);
    VCL_PROPERTY(Style);
    VCL_PROPERTY(TabHeight);
    VCL_PROPERTY(TabPosition);
    VCL_PROPERTY(TabWidth);
    VCL_EVENT(OnChange);
    VCL_EVENT(OnChanging);
}

TPageControl::TPageControl(TComponent* AOwner) : TCustomTabControl(AOwner) {}

TPageControl::~TPageControl() {
    // Clears the back pointers, so that a sheet destroyed later doesn't call removePage on a
    // control that is gone.
    for (TTabSheet* page : pages_) {
        page->pageControl_ = nullptr;
    }
}

TTabSheet* TPageControl::Pages(int Index) const {
    if (Index < 0 || Index >= PageCount()) {
        throw EListError(Format(SListIndexError, {Index}));
    }
    return pages_[static_cast<size_t>(Index)];
}

void TPageControl::insertPage(TTabSheet* Page) {
    pages_.push_back(Page);
    Page->pageControl_ = this;
    Page->FreeNotification(this);
    // The first page becomes active at once, except during loading, when Loaded makes the choice
    // after the streamed properties are in place.
    if (activePage_ == nullptr && !ComponentState().Contains(csLoading)) {
        SetActivePage(Page);
    }
    tabsChanged();
}

void TPageControl::removePage(TTabSheet* Page) {
    pages_.erase(std::remove(pages_.begin(), pages_.end(), Page), pages_.end());
    Page->pageControl_ = nullptr;
    if (activePage_ == Page) {
        // Cleared before the search so that SetActivePage has no old page to hide. The search
        // starts from nothing and finds the first page with a visible tab, or null when there is
        // none.
        activePage_ = nullptr;
        SetActivePage(FindNextPage(nullptr, true, true));
    }
    tabsChanged();
}

void TPageControl::movePage(TTabSheet* Page, int Index) {
    const auto at = std::find(pages_.begin(), pages_.end(), Page);
    if (at == pages_.end()) {
        return;
    }
    pages_.erase(at);
    // The clamp comes after the erase, so Index is the position in the finished list. Moving A to
    // 2 in A, B, C leaves B, C, allows 0 to 2, and gives B, C, A.
    Index = std::clamp(Index, 0, PageCount());
    pages_.insert(pages_.begin() + Index, Page);
    tabsChanged();
}

void TPageControl::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomTabControl::Notification(AComponent, Operation);
    if (Operation == opRemove) {
        pages_.erase(std::remove(pages_.begin(), pages_.end(), AComponent), pages_.end());
        if (activePage_ == AComponent) {
            activePage_ = nullptr;
        }
    }
}

int TPageControl::ActivePageIndex() const {
    return activePage_ != nullptr ? activePage_->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int Value) {
    SetActivePage(Value >= 0 && Value < PageCount() ? pages_[static_cast<size_t>(Value)] : nullptr);
}

// Ignores a page that belongs elsewhere; null leaves no page active. The new page is raised and
// shown before the old one is hidden, so the area isn't bare in between. An old page that has
// already left this control is not touched.
void TPageControl::SetActivePage(TTabSheet* Value) {
    if (Value != nullptr && Value->pageControl_ != this) {
        return;
    }
    if (Value == activePage_) {
        return;
    }
    TTabSheet* old = activePage_;
    activePage_ = Value;
    if (Value != nullptr) {
        Value->BringToFront();
        Value->SetVisible(true);
    }
    if (old != nullptr && old->pageControl_ == this) {
        old->SetVisible(false);
    }
    tabsChanged();
}

// Walks round the pages from the one after CurPage, or before it when going back. Without a start
// page, start is set so that the first step lands on page 0 going forward ((count - 1 + 1) %
// count) or on the last going back. The walk takes count steps and so ends at CurPage itself,
// which is returned when no other page qualifies.
TTabSheet* TPageControl::FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) {
    if (pages_.empty()) {
        return nullptr;
    }
    const int count = PageCount();
    int start = CurPage != nullptr ? CurPage->PageIndex() : -1;
    if (start < 0) {
        start = GoForward ? count - 1 : 0;
    }
    int i = start;
    for (int n = 0; n < count; ++n) {
        i = GoForward ? (i + 1) % count : (i + count - 1) % count;
        TTabSheet* page = pages_[static_cast<size_t>(i)];
        if (!CheckTabVisible || page->TabVisible()) {
            return page;
        }
    }
    return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward) {
    TTabSheet* page = FindNextPage(activePage_, GoForward, true);
    // The search may come back to the active page; that is tested before CanChange so that no
    // event fires without a change.
    if (page != nullptr && page != activePage_ && CanChange()) {
        SetActivePage(page);
        Change();
    }
}

// Translates a tab number, which skips pages with hidden tabs, into a page. Null for a number out
// of range, which the caption and image lookups turn into an empty string and -1.
TTabSheet* TPageControl::visiblePage(int TabIndex) const {
    int index = 0;
    for (TTabSheet* page : pages_) {
        if (page->TabVisible()) {
            if (index == TabIndex) {
                return page;
            }
            ++index;
        }
    }
    return nullptr;
}

int TPageControl::tabCount() const {
    return static_cast<int>(
        std::count_if(pages_.begin(), pages_.end(), [](TTabSheet* p) { return p->TabVisible(); }));
}

String TPageControl::tabCaption(int Index) const {
    TTabSheet* page = visiblePage(Index);
    return page != nullptr ? page->Caption() : String();
}

int TPageControl::tabImage(int Index) const {
    TTabSheet* page = visiblePage(Index);
    return page != nullptr ? page->ImageIndex() : -1;
}

int TPageControl::tabIndex() const {
    return activePage_ != nullptr ? activePage_->TabIndex() : -1;
}

void TPageControl::selectTabByUser(int Index) {
    SetActivePage(visiblePage(Index));
}

void TPageControl::Loaded() {
    TCustomTabControl::Loaded();
    // The tabs select their first one when nothing else was chosen.
    if (activePage_ == nullptr) {
        SetActivePage(FindNextPage(nullptr, true, true));
    }
}

void TPageControl::CMDialogKey(TWMKey& Message) {
    TWinControl* focused = Screen->ActiveControl();
    // A negative GetKeyState means that the key is down, so Shift being up turns forward. The
    // result is set even if there was no other page to go to, which marks the key as handled.
    if (Message.CharCode == VK_TAB && GetKeyState(VK_CONTROL) < 0 && focused != nullptr &&
        (focused == this || ContainsControl(focused))) {
        SelectNextPage(GetKeyState(VK_SHIFT) >= 0);
        Message.Result = 1;
        return;
    }
    dispatchFrom(inherited::classRecord(), &Message);
}

void TPageControl::AlignControls(TControl* AControl, TRect& Rect) {
    TCustomTabControl::AlignControls(AControl, Rect);
}
