/*
 * Keeps a collection of panels and paints them, or one simple text, along the bottom of a form. A
 * change to a panel goes through Changed to the collection's Update, which invalidates the bar,
 * and the next Paint draws everything again from the stored values. PanelRect supplies the layout
 * for both standard and owner-drawn panels. The bar owns the collection, which holds a plain
 * pointer back to it.
 */
#include "vcl/widgets/StatusBar.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Drawing.h"
#include "vcl/widgets/Form.h"

// TStatusPanel

VCL_PUBLISH(TStatusPanel, "ComCtrls") {
    VCL_PROPERTY(Alignment);
    VCL_PROPERTY(Bevel);
    VCL_PROPERTY(Style);
    VCL_PROPERTY(Text);
    VCL_PROPERTY(Width);
}

TStatusPanel::TStatusPanel(TCollection* Collection) : TCollectionItem(Collection) {}

void TStatusPanel::Assign(TPersistent* Source) {
    // The fields are copied directly and reported once, rather than once for each setter. A source
    // of another type is left to the base class.
    if (auto* other = dynamic_cast<TStatusPanel*>(Source)) {
        text_ = other->text_;
        width_ = other->width_;
        alignment_ = other->alignment_;
        bevel_ = other->bevel_;
        style_ = other->style_;
        Changed(false);
        return;
    }
    TCollectionItem::Assign(Source);
}

void TStatusPanel::SetText(const String& Value) {
    // An equal text is ignored, so code that sets the same status over and over causes no
    // repainting.
    if (Value != text_) {
        text_ = Value;
        Changed(false);
    }
}

void TStatusPanel::SetWidth(int Value) {
    width_ = Value;
    // True reports that the change concerns more than this item: a new width moves the panels to
    // its right.
    Changed(true);
}

void TStatusPanel::SetAlignment(TAlignment Value) {
    alignment_ = Value;
    Changed(false);
}

void TStatusPanel::SetBevel(TStatusPanelBevel Value) {
    bevel_ = Value;
    Changed(false);
}

void TStatusPanel::SetStyle(TStatusPanelStyle Value) {
    style_ = Value;
    Changed(false);
}

// TStatusPanels

VCL_PUBLISH(TStatusPanels, "ComCtrls") {}

TStatusPanels::TStatusPanels(TStatusBar* StatusBar)
    : TCollection(TStatusPanel::classRecord()), statusBar_(StatusBar) {}

void TStatusPanels::Update(TCollectionItem*) {
    // The pointer is null for a collection made without a bar, which then has nothing to repaint.
    if (statusBar_ != nullptr) {
        statusBar_->Invalidate();
    }
}

// TStatusBar

VCL_PUBLISH(TStatusBar, "ComCtrls") {
    VCL_PROPERTY(Panels);
    VCL_PROPERTY(SimplePanel);
    VCL_PROPERTY(SimpleText);
    VCL_PROPERTY(SizeGrip);
    VCL_EVENT(OnDrawPanel);
}

TStatusBar::TStatusBar(TComponent* AOwner)
    : TCustomControl(AOwner), panels_(std::make_unique<TStatusPanels>(this)) {
    // csOpaque holds because Paint fills the whole client area first.
    controlStyle_ = {csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
    defaultBounds(0, 0, 150, 19);
    defaultColor(clBtnFace, false);
    SetAlign(alBottom);
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimplePanel(bool Value) {
    simplePanel_ = Value;
    Invalidate();
}

void TStatusBar::SetSimpleText(const String& Value) {
    simpleText_ = Value;
    Invalidate();
}

void TStatusBar::SetSizeGrip(bool Value) {
    sizeGrip_ = Value;
    Invalidate();
}

// Walks the panels, adding up widths, and leaves a gap of 2 above and to the right of each. With a
// client width of 300 and panels of 50 and 80, the first spans 0 to 48 and the second 50 to 298,
// its own width being ignored. An index outside the collection gives an empty rectangle.
TRect TStatusBar::PanelRect(int Index) const {
    int left = 0;
    const int count = panels_->Count();
    for (int i = 0; i < count; ++i) {
        const int width = panels_->Items(i)->Width();
        // The last panel reaches the end of the bar.
        const int right = i == count - 1 ? ClientWidth() : left + width;
        if (i == Index) {
            return Rect(left, 2, right - 2, ClientHeight());
        }
        left += width;
    }
    return TRect{};
}

void TStatusBar::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
    canvas->Font()->Assign(Font());
    // The rectangle is taken by value, so the insets made here do not reach the caller.
    const auto drawPanel = [&](TRect rect, const String& text, TAlignment alignment,
                               TStatusPanelBevel bevel) {
        if (bevel != pbNone) {
            Frame3D(canvas, rect, bevel == pbLowered ? clBtnShadow : clBtnHighlight,
                    bevel == pbLowered ? clBtnHighlight : clBtnShadow, 1);
        }
        rect.Left += 2;
        rect.Right -= 2;
        unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        if (alignment == taCenter) {
            flags |= DT_CENTER;
        } else if (alignment == taRightJustify) {
            flags |= DT_RIGHT;
        }
        canvas->Brush()->SetStyle(bsClear);
        DrawText(canvas, text, rect, flags);
        canvas->Brush()->SetStyle(bsSolid);
    };
    // A bar without panels also shows the simple text, but without the lowered bevel.
    if (simplePanel_ || panels_->Count() == 0) {
        drawPanel(Rect(0, 2, ClientWidth(), ClientHeight()), simpleText_, taLeftJustify,
                  simplePanel_ ? pbLowered : pbNone);
    } else {
        for (int i = 0; i < panels_->Count(); ++i) {
            TStatusPanel* panel = panels_->Items(i);
            const TRect rect = PanelRect(i);
            // An owner-draw panel without a handler is drawn like a text panel. A handler finds
            // the background filled and the bar's font selected.
            if (panel->Style() == psOwnerDraw && OnDrawPanel) {
                OnDrawPanel(this, panel, rect);
            } else {
                drawPanel(rect, panel->Text(), panel->Alignment(), panel->Bevel());
            }
        }
    }
    // The size grip, when the form can be resized.
    TCustomForm* form = GetParentForm(this);
    if (sizeGrip_ && form != nullptr && form->BorderStyle() == bsSizeable) {
        const int right = ClientWidth() - 1;
        const int bottom = ClientHeight() - 1;
        // Draws three diagonal ridges, each one light line and two dark ones, with d being 3, 7
        // and 11. With right 299 and bottom 18, the first light line runs from (296, 18) to (300,
        // 14).
        for (int i = 0; i < 3; ++i) {
            const int d = 3 + 4 * i;
            canvas->Pen()->SetColor(clBtnHighlight);
            canvas->MoveTo(right - d, bottom);
            canvas->LineTo(right + 1, bottom - d - 1);
            canvas->Pen()->SetColor(clBtnShadow);
            canvas->MoveTo(right - d + 1, bottom);
            canvas->LineTo(right + 1, bottom - d);
            canvas->MoveTo(right - d + 2, bottom);
            canvas->LineTo(right + 1, bottom - d + 1);
        }
    }
}
