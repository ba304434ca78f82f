/*
 * Reads and writes the game title in a project's settings file, and does small integer work on
 * rectangles, scrolling speed and range labels. Both title routines get their path from
 * settingsFileOf, so they reach the same file, and each opens its own TIniFile, so nothing is kept
 * between calls. The rectangle helpers hand their result back through a reference parameter.
 */
#include "foundation/Routines.h"

#include "foundation/FoundationConsts.h"
#include "foundation/HelperUtils.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Conversions.h"
#include "vcl/core/IniFile.h"

#include <algorithm>

namespace {

String settingsFileOf(const String& Folder) {
    return resolvePathCase(AddPathDelimiter(Folder) + ProjectSettingsFileName);
}

} // namespace

void ReadGameTitle(const String& Folder, String& Title) {
    TIniFile ini(settingsFileOf(Folder));
    Title = ini.ReadString(ProjectSettingsSection, "GameTitle", ansiFromUtf8(SDefaultGameTitle));
}

void WriteGameTitle(const String& Folder, const String& Title) {
    TIniFile ini(settingsFileOf(Folder));
    ini.WriteString(ProjectSettingsSection, "GameTitle", Title);
    ini.UpdateFile();
}

// The new rectangle is complete before it is assigned, so Result may be the same object as Rect.
void ScaleRect(const TRect& Rect, int Factor, TRect& Result) {
    Result = {Rect.Left * Factor, Rect.Top * Factor, Rect.Right * Factor, Rect.Bottom * Factor};
}

// The added 1 makes right and bottom exclusive: (5,2) and (3,4) give (3,2,6,5), and two equal
// points give one cell.
void RectFromPoints(const TPoint& P1, const TPoint& P2, TRect& Rect) {
    Rect = {std::min(P1.X, P2.X), std::min(P1.Y, P2.Y), std::max(P1.X, P2.X) + 1,
            std::max(P1.Y, P2.Y) + 1};
}

void FitRectCentered(const TRect& Area, const TRect& ImageSize, TRect& Dest) {
    const int64_t areaWidth = Area.Right;
    const int64_t areaHeight = Area.Bottom;
    int64_t width = ImageSize.Right;
    int64_t height = ImageSize.Bottom;
    if (width > areaWidth || height > areaHeight) {
        // aW / aH > w / h compared as aW * h > w * aH: the same answer without dividing by a
        // zero side. The products are taken in 64 bits, so huge pictures cannot wrap.
        if (areaWidth * height > width * areaHeight) {
            // An image of 200 x 400 in an area of 100 x 100 comes here (40000 > 20000) and becomes
            // 50 x 100, placed at left 25, top 0.
            width = height != 0 ? width * areaHeight / height : 0;
            height = areaHeight;
        } else {
            height = width != 0 ? height * areaWidth / width : 0;
            width = areaWidth;
        }
    }
    const int left = static_cast<int>((areaWidth - width) / 2);
    const int top = static_cast<int>((areaHeight - height) / 2);
    Dest = Bounds(left, top, static_cast<int>(width), static_cast<int>(height));
}

Integer HalveAndClamp(Integer Value) {
    return ClampInt(Value / 2, 0, 20);
}

void FormatRange(Integer A, Integer B, String& Text) {
    Text = A == B ? IntToStr(A) : IntToStr(A) + ansiFromUtf8(SRangeSeparator) + IntToStr(B);
}
