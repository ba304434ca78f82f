#pragma once

#include "vcl/widgets/GraphicControl.h"

/**
 * The small window a hint shows in: a pop-up tool window with a one-pixel raised edge,
 * in Color (the application's hint colour) with its text in the canvas's font, shown above
 * every other window without taking the activation. The application makes one of its hint
 * window class (Application->HintWindowClass()) for the hints of its controls; descendants
 * change the canvas's font, the size (CalcHintRect) or the painting (Paint).
 */
class THintWindow : public TCustomControl {
    VCL_CLASS(THintWindow, TCustomControl)
public:
    explicit THintWindow(TComponent* AOwner);
    ~THintWindow() override;

    /**
     * The rectangle, at (0, 0), the hint needs with its lines broken to at most MaxWidth
     * pixels: the text's extent in the canvas's font, 6 pixels wider and 2 higher.
     */
    virtual TRect CalcHintRect(int MaxWidth, const String& AHint, void* AData);
    /** Shows the hint in the rectangle (screen coordinates), moved inside the screen. */
    virtual void ActivateHint(TRect Rect, const String& AHint);
    /** ActivateHint with data for a descendant that shows more than text. */
    virtual void ActivateHintData(const TRect& Rect, const String& AHint, void* AData);
    /** Hides the window by destroying it; the next ActivateHint makes it again. */
    void ReleaseHandle();
    /** True for a message that ends a shown hint: a key, a button press, a wheel turn,
     *  an activation or a command. */
    virtual bool IsHintMsg(const TMessage& Msg);
    /** True while the window shows. */
    bool hintShowing() const;

protected:
    /** A pop-up with a border (WS_POPUP, WS_BORDER) that is a tool window kept on top and
     *  shown without activation (WS_EX_TOOLWINDOW, WS_EX_TOPMOST, WS_EX_NOACTIVATE). */
    void CreateParams(TCreateParams& Params) override;
    /** The mouse goes through the window to what lies beneath it. */
    void CreateWnd() override;
    /** The text at (2, 2) of the client area, broken into lines at its width, in the
     *  canvas's font with the colour clInfoText. */
    void Paint() override;
    /** The one-pixel raised edge. */
    void PaintFrame(TCanvas* WindowCanvas) override;
    /** A new text sizes the window to it (outside ActivateHint). */
    void TextChanged() override;

private:
    bool activating_ = false;
};

/** A class reference to THintWindow or a descendant. */
using THintWindowClass = TClass;
