/*
 * Lays out and paints text and bevels on a canvas. DrawText cuts the text into lines, strips the
 * '&' marks, wraps if asked, and then either measures or paints the resulting list. Edges are
 * built from one-pixel Frame3D rings, each shrinking the rectangle that the next one uses. The
 * canvas's pen and font are shared with the caller: the text routines put back the colours they
 * change, while Frame3D leaves its pen settings behind.
 */
#include "vcl/widgets/Drawing.h"

#include "vcl/core/AnsiText.h"
#include "vcl/graphics/Canvas.h"

#include <algorithm>
#include <vector>

namespace {

struct Line {
    String text;
    int accel = -1; // byte index of the access key in text, or -1
};

// Takes the '&' marks out of a line, remembering where the access key is.
Line stripPrefix(const String& raw, bool prefix) {
    Line line;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (prefix && raw[i] == '&') {
            if (i + 1 < raw.size() && raw[i + 1] == '&') {
                line.text += '&';
                ++i;
                continue;
            }
            // The index counts bytes of the stripped text: "Sa&ve" becomes "Save" with accel 2. A
            // later mark replaces an earlier one, and a single mark at the end names no key.
            if (i + 1 < raw.size()) {
                line.accel = static_cast<int>(line.text.size());
            }
            continue;
        }
        line.text += raw[i];
    }
    return line;
}

// Returns at least one line, even for empty text, and a closing line end adds an empty last line.
// CR LF is one break. With singleLine the line ends vanish without leaving a blank.
std::vector<String> splitLines(const String& text, bool singleLine) {
    std::vector<String> lines;
    if (singleLine) {
        String one;
        for (char c : text) {
            if (c != '\r' && c != '\n') {
                one += c;
            }
        }
        lines.push_back(one);
        return lines;
    }
    String current;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            lines.push_back(current);
            current.clear();
        } else {
            current += text[i];
        }
    }
    lines.push_back(current);
    return lines;
}

// Breaks a line at blanks, or between characters where a word alone is too wide, so that
// each piece fits the width.
std::vector<String> wrap(TCanvas* canvas, const String& line, int width) {
    std::vector<String> out;
    size_t start = 0;
    while (start < line.size()) {
        size_t end = start;
        size_t lastBreak = String::npos;
        while (end < line.size()) {
            const size_t next = nextCharIndex(line, end);
            // Measures the whole piece so far, not one character. The end > start test lets the
            // first character through even when it is too wide; without it the outer loop could
            // stay in place forever.
            if (canvas->TextWidth(line.substr(start, next - start)) > width && end > start) {
                break;
            }
            if (line[end] == ' ') {
                lastBreak = end;
            }
            end = next;
        }
        // With room for five equally wide characters, "ab cdefg" overflows at 'f' of the first
        // piece's tail and goes back to the blank at index 2, giving "ab" and "cdefg". With no
        // blank to go back to, the cut falls between characters.
        if (end < line.size() && lastBreak != String::npos && lastBreak > start) {
            end = lastBreak;
        }
        String piece = line.substr(start, end - start);
        while (!piece.empty() && piece.back() == ' ') {
            piece.pop_back();
        }
        out.push_back(piece);
        start = end;
        while (start < line.size() && line[start] == ' ') {
            ++start;
        }
    }
    if (out.empty()) {
        out.emplace_back();
    }
    return out;
}

} // namespace

int DrawText(TCanvas* Canvas, const String& Text, TRect& Rect, unsigned Flags) {
    const bool single = Flags & DT_SINGLELINE;
    std::vector<String> raw = splitLines(Text, single);
    std::vector<Line> lines;
    const int width = Rect.Width();
    for (const String& r : raw) {
        if ((Flags & DT_WORDBREAK) && !single) {
            for (const String& piece :
                 wrap(Canvas, stripPrefix(r, !(Flags & DT_NOPREFIX)).text, std::max(width, 1))) {
                lines.push_back({piece, -1});
            }
            if (!(Flags & DT_NOPREFIX)) {
                // The access key keeps its place only when the line did not wrap.
                const Line whole = stripPrefix(r, true);
                if (!lines.empty() && lines.back().text == whole.text) {
                    lines.back().accel = whole.accel;
                }
            }
        } else {
            lines.push_back(stripPrefix(r, !(Flags & DT_NOPREFIX)));
        }
    }
    const int lineHeight = Canvas->TextHeight("0");
    const int height = lineHeight * static_cast<int>(lines.size());
    // The wrapping above used the incoming width, so a caller measuring wrapped text must set
    // Rect.Right beforehand.
    if (Flags & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines) {
            widest = std::max(widest, Canvas->TextWidth(line.text));
        }
        Rect.Right = Rect.Left + widest;
        Rect.Bottom = Rect.Top + height;
        return height;
    }
    int y = Rect.Top;
    // Only a single line is placed vertically; other text starts at the top. With DT_VCENTER a
    // 13-pixel line in a 25-pixel rectangle starts 6 pixels down.
    if (single && (Flags & DT_VCENTER)) {
        y = Rect.Top + (Rect.Height() - lineHeight) / 2;
    } else if (single && (Flags & DT_BOTTOM)) {
        y = Rect.Bottom - lineHeight;
    }
    for (const Line& line : lines) {
        const int w = Canvas->TextWidth(line.text);
        int x = Rect.Left;
        if (Flags & DT_CENTER) {
            x = Rect.Left + (Rect.Width() - w) / 2;
        } else if (Flags & DT_RIGHT) {
            x = Rect.Right - w;
        }
        if (Flags & DT_NOCLIP) {
            Canvas->TextOut(x, y, line.text);
        } else {
            Canvas->TextRect(Rect, x, y, line.text);
        }
        if (line.accel >= 0) {
            // The key's left and right edges come from measuring the text before it and the text
            // through it. The underline takes the font's colour, so the pen's own is saved and put
            // back.
            const size_t at = static_cast<size_t>(line.accel);
            const int left = x + Canvas->TextWidth(line.text.substr(0, at));
            const int right =
                x + Canvas->TextWidth(line.text.substr(0, nextCharIndex(line.text, at)));
            const int underline = y + lineHeight - 2;
            const TColor saved = Canvas->Pen()->Color();
            Canvas->Pen()->SetColor(Canvas->Font()->Color());
            Canvas->MoveTo(left, underline);
            Canvas->LineTo(right, underline);
            Canvas->Pen()->SetColor(saved);
        }
        y += lineHeight;
    }
    return height;
}

void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetStyle(psSolid);
    // Right and Bottom lie just outside the rectangle, so they step in to the last drawable pixels
    // and step out again at the end. (0, 0, 10, 10) with Width 1 is drawn at 0 and 9 and comes
    // back as (1, 1, 9, 9).
    Rect.Bottom -= 1;
    Rect.Right -= 1;
    while (Width > 0) {
        --Width;
        Canvas->Pen()->SetColor(TopColor);
        Canvas->MoveTo(Rect.Left, Rect.Bottom);
        Canvas->LineTo(Rect.Left, Rect.Top);
        Canvas->LineTo(Rect.Right, Rect.Top);
        // Drawn second, so BottomColor takes the top-right and bottom-left corners that both
        // strokes touch.
        Canvas->Pen()->SetColor(BottomColor);
        Canvas->MoveTo(Rect.Right, Rect.Top);
        Canvas->LineTo(Rect.Right, Rect.Bottom);
        Canvas->LineTo(Rect.Left - 1, Rect.Bottom);
        Rect.Left += 1;
        Rect.Top += 1;
        Rect.Right -= 1;
        Rect.Bottom -= 1;
    }
    Rect.Bottom += 1;
    Rect.Right += 1;
}

// The second ring lands inside the first because Rect has already shrunk: (0, 0, 20, 20) ends as
// (2, 2, 18, 18) for the two-ring kinds.
void DrawEdge(TCanvas* Canvas, TRect& Rect, TEdgeKind Kind) {
    switch (Kind) {
    case EdgeRaised:
        Frame3D(Canvas, Rect, cl3DLight, cl3DDkShadow, 1);
        Frame3D(Canvas, Rect, clBtnHighlight, clBtnShadow, 1);
        break;
    case EdgeSunken:
        Frame3D(Canvas, Rect, clBtnShadow, clBtnHighlight, 1);
        Frame3D(Canvas, Rect, cl3DDkShadow, cl3DLight, 1);
        break;
    case EdgeEtched:
        Frame3D(Canvas, Rect, clBtnShadow, clBtnHighlight, 1);
        Frame3D(Canvas, Rect, clBtnHighlight, clBtnShadow, 1);
        break;
    case EdgeBump:
        Frame3D(Canvas, Rect, clBtnHighlight, clBtnShadow, 1);
        Frame3D(Canvas, Rect, clBtnShadow, clBtnHighlight, 1);
        break;
    case EdgeRaisedOuter:
        Frame3D(Canvas, Rect, clBtnHighlight, clBtnShadow, 1);
        break;
    case EdgeSunkenOuter:
        Frame3D(Canvas, Rect, clBtnShadow, clBtnHighlight, 1);
        break;
    }
}

// The order matters, as the shadow copy must lie over the highlight. All four sides move, so
// centred and right-aligned text shifts by exactly one pixel too.
void DrawDisabledText(TCanvas* Canvas, const String& Text, TRect Rect, unsigned Flags) {
    const TColor saved = Canvas->Font()->Color();
    TRect shifted = Rect;
    shifted.Left += 1;
    shifted.Top += 1;
    shifted.Right += 1;
    shifted.Bottom += 1;
    Canvas->Font()->SetColor(clBtnHighlight);
    DrawText(Canvas, Text, shifted, Flags);
    Canvas->Font()->SetColor(clBtnShadow);
    DrawText(Canvas, Text, Rect, Flags);
    Canvas->Font()->SetColor(saved);
}
