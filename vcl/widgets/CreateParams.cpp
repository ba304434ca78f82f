/*
 * Computes a window's outer rectangle from its client area by adding up the system metrics of the
 * parts that the style bits ask for.
 */
#include "vcl/widgets/CreateParams.h"

#include "vcl/widgets/SystemMetrics.h"

bool AdjustWindowRectEx(TRect& Rect, DWORD Style, bool Menu, DWORD ExStyle) {
    int frameX = 0;
    int frameY = 0;
    // Just one frame counts, the sizing frame first; the edges below add to it.
    if ((Style & WS_THICKFRAME) != 0) {
        frameX = GetSystemMetrics(SM_CXSIZEFRAME);
        frameY = GetSystemMetrics(SM_CYSIZEFRAME);
    } else if ((Style & WS_DLGFRAME) != 0 || (ExStyle & WS_EX_DLGMODALFRAME) != 0) {
        frameX = GetSystemMetrics(SM_CXFIXEDFRAME);
        frameY = GetSystemMetrics(SM_CYFIXEDFRAME);
    } else if ((Style & WS_BORDER) != 0) {
        frameX = GetSystemMetrics(SM_CXBORDER);
        frameY = GetSystemMetrics(SM_CYBORDER);
    }
    if ((ExStyle & WS_EX_CLIENTEDGE) != 0) {
        frameX += GetSystemMetrics(SM_CXEDGE);
        frameY += GetSystemMetrics(SM_CYEDGE);
    }
    if ((ExStyle & WS_EX_STATICEDGE) != 0) {
        frameX += GetSystemMetrics(SM_CXBORDER);
        frameY += GetSystemMetrics(SM_CYBORDER);
    }
    int top = frameY;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together (0x00C00000), so both bits must be set; a
    // test against zero would give a plain bordered window a caption.
    if ((Style & WS_CAPTION) == WS_CAPTION) {
        top += GetSystemMetrics((ExStyle & WS_EX_TOOLWINDOW) != 0 ? SM_CYSMCAPTION : SM_CYCAPTION);
    }
    if (Menu) {
        top += GetSystemMetrics(SM_CYMENU);
    }
    Rect.Left -= frameX;
    Rect.Top -= top;
    Rect.Right += frameX;
    Rect.Bottom += frameY;
    return true;
}
