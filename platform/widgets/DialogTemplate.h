#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/** A dialog template that cannot be read; the message names the line. */
class DialogTemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class DialogControlKind {
    GroupBox,
    Label,
    RadioButton,
    CheckBox,
    PushButton,
    /** The push button Enter presses. */
    DefaultPushButton,
    /** An etched horizontal line. */
    Separator,
    /** A horizontal track bar. */
    TrackBar,
};

/** One control; position and size in dialog units. */
struct DialogControlTemplate {
    DialogControlKind Kind = DialogControlKind::Label;
    int Id = 0;
    std::string Text; // UTF-8
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    /** Starts a group: radio buttons from here to the next control that starts one choose
     *  among themselves. */
    bool StartsGroup = false;
    bool Disabled = false;
    /** Track bars: a tick mark below the bar at every tick frequency. */
    bool Ticks = false;
};

/**
 * A dialog resource: its caption, font and controls, laid out in dialog units (a quarter
 * of the font's average character width across, an eighth of its height down).
 *
 * The text form, one statement a line:
 *
 *   DIALOG <id> <width> <height>
 *   CAPTION "<text>"
 *   FONT <points> "<face>"
 *   <KIND> <id> "<text>" <x> <y> <width> <height> [GROUP] [DISABLED] [TICKS]
 *   END
 *
 * KIND is GROUPBOX, LABEL, RADIOBUTTON, CHECKBOX, PUSHBUTTON, DEFPUSHBUTTON, SEPARATOR or
 * TRACKBAR. Texts are quoted; \" \\ and \t stand for a quote, a backslash and a tab. Blank
 * lines and lines starting with "//" are skipped.
 */
struct DialogTemplate {
    int Id = 0;
    std::string Caption; // UTF-8
    int FontPoints = 9;
    std::string FontFace; // UTF-8
    int Width = 0;
    int Height = 0;
    std::vector<DialogControlTemplate> Controls;

    /** Reads the text form (UTF-8); DialogTemplateError for anything else. */
    static DialogTemplate parse(std::string_view Text);

    /** The control of an id; null when there is none. */
    const DialogControlTemplate* control(int Id) const;
};

} // namespace platform
