#pragma once

#include "vcl/core/Collection.h"
#include "vcl/widgets/GraphicControl.h"

class TStatusBar;

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
VCL_ENUM_NAMES(TStatusPanelBevel, "pbNone", "pbLowered", "pbRaised")
enum TStatusPanelStyle { psText, psOwnerDraw };
VCL_ENUM_NAMES(TStatusPanelStyle, "psText", "psOwnerDraw")

/** A panel of a status bar: its text, width, alignment and bevel. */
class TStatusPanel : public TCollectionItem {
    VCL_CLASS(TStatusPanel, TCollectionItem)
public:
    explicit TStatusPanel(TCollection* Collection);
    void Assign(TPersistent* Source) override;

    const String& Text() const { return text_; }
    void SetText(const String& Value);
    int Width() const { return width_; }
    void SetWidth(int Value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);
    TStatusPanelBevel Bevel() const { return bevel_; }
    void SetBevel(TStatusPanelBevel Value);
    TStatusPanelStyle Style() const { return style_; }
    void SetStyle(TStatusPanelStyle Value);

private:
    String text_;
    int width_ = 50;
    TAlignment alignment_ = taLeftJustify;
    TStatusPanelBevel bevel_ = pbLowered;
    TStatusPanelStyle style_ = psText;
};

/** The panels of a status bar. */
class TStatusPanels : public TCollection {
    VCL_CLASS(TStatusPanels, TCollection)
public:
    explicit TStatusPanels(TStatusBar* StatusBar = nullptr);
    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
    TStatusPanel* Items(int Index) const {
        return static_cast<TStatusPanel*>(TCollection::Items(Index));
    }

protected:
    void Update(TCollectionItem* Item) override;

private:
    TStatusBar* statusBar_;
};

using TDrawPanelEvent =
    TMethodPointer<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect)>;

/**
 * A status bar painted on its canvas: panels left to right, each its Width wide and the last
 * to the end, or one simple text (SimplePanel). Texts show at once on Repaint.
 */
class TStatusBar : public TCustomControl {
    VCL_CLASS(TStatusBar, TCustomControl)
public:
    explicit TStatusBar(TComponent* AOwner);
    ~TStatusBar() override;

    TStatusPanels* Panels() const { return panels_.get(); }
    void SetPanels(TStatusPanels* Value) { panels_->Assign(Value); }
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool Value);
    const String& SimpleText() const { return simpleText_; }
    void SetSimpleText(const String& Value);
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool Value);
    /** The rectangle of a panel in client coordinates. */
    TRect PanelRect(int Index) const;

    TDrawPanelEvent OnDrawPanel;

protected:
    void Paint() override;

private:
    std::unique_ptr<TStatusPanels> panels_;
    bool simplePanel_ = false;
    String simpleText_;
    bool sizeGrip_ = true;
};
