#pragma once

#include "vcl/core/Component.h"
#include "vcl/widgets/HintWindow.h"

class TFont;

/** The hint window of a TMobileHint. */
class TMobileHintWindow : public THintWindow {
    VCL_CLASS(TMobileHintWindow, THintWindow)
public:
    using THintWindow::THintWindow;
};

/**
 * A hint its owner shows at any point with any text, just below the mouse cursor (the pages
 * that drag things show where the thing is). It hides when the application is deactivated
 * and when the component goes.
 */
class TMobileHint : public TComponent {
    VCL_CLASS(TMobileHint, TComponent)
public:
    explicit TMobileHint(TComponent* AOwner);
    ~TMobileHint() override;

    /** The hint window's font; setting copies it. */
    TFont* Font() const;
    void SetFont(TFont* Value);
    TMobileHintWindow* HintWindow() const { return hintWindow_; }

    /**
     * Shows Text (lines broken at most at the screen's width) in the application's hint colour
     * at Point (screen coordinates) moved down by the height the mouse cursor shows below its
     * hot spot.
     */
    void ShowHintAt(TPoint Point, const String& Text);
    /** Hides the hint, gives the application its own deactivation handler back and releases
     *  the mouse capture, whoever holds it. */
    void HideHint();

private:
    void applicationDeactivate(TObject* Sender);

    TMobileHintWindow* hintWindow_ = nullptr;
    TNotifyEvent previousDeactivate_;
    bool hooked_ = false;
};
