#include "ostrel/Changelogs.h"

namespace ostrel {

// A new note goes above the closing entry and next to the others of its version, since a version
// whose notes were split up would get its heading twice. The array has external linkage only
// because the header declares it extern first; a const array would otherwise be private to its
// source file.
const ChangelogEntry EditorChangelog[] = {
    {1, 1, 2, 0, "Comments can now have an arbitrary length."},
    {1, 1, 2, 0, "Event commands are shown in colours by kind; the colours can be switched off."},
    {1, 1, 2, 0, "Many dialogs can now be resized, and their lists grow with them."},
    {1, 1, 2, 0, "Five new event commands for the runtime engine's extensions."},
    {1, 1, 2, 0, "Pictures can be cut from sprite sheets and played as animations."},
    {1, 1, 2, 0, "The project folder can be opened from the Project menu."},
    {1, 1, 2, 0,
     "Pasting event commands into an event of the other kind (map or common event versus "
     "battle event) now asks whether the unsupported commands shall be kept."},
    {1, 1, 2, 0, "Every running editor keeps its own work folder."},
    {1, 1, 2, 0, "The material manager lists its folders with a description of each."},
    {1, 1, 1, 0, "Automatic changelog display and engine upgrade process."},
    {1, 1, 1, 0, "Projects keep a shortcut file that opens them in the editor."},
    {1, 1, 1, 0, "The game title of the open project is shown in the window title."},
    {1, 1, 1, 0, "Help opens in the HTML help viewer."},
    {1, 1, 1, 0, "Projects of the older product and of newer editors are recognised when opened."},
    {1, 1, 0, 0, "Support for multiple projects opened in parallel."},
    {1, 1, 0, 0, "A project that is open in another editor is not opened a second time."},
    {1, 1, 0, 0, "New projects receive the runtime extension library."},
    {1, 1, 0, 0, "Game disks carry the runtime extension library."},
    {1, 1, 0, 0, "The status bar shows the project folder while no map is open."},
    {1, 1, 0, 0, "New pixel fonts for the event command lists."},
    {1, 0, 5, 0, "First release of the editor extension."},
    {0, 0, 0, 0, ""},
};

const ChangelogEntry RuntimeChangelog[] = {
    {1, 1, 2, 1, "The frame rate display no longer flickers in full screen mode."},
    {1, 1, 2, 0, "Pictures can be shown from sprite sheets, cell by cell or as animations."},
    {1, 1, 2, 0, "Pictures can be bound to the map so that they scroll with it."},
    {1, 1, 2, 0, "Pictures can be drawn below or above the message window and the map layers."},
    {1, 1, 2, 0, "Picture names can carry the value of a variable."},
    {1, 1, 2, 0, "[!] Pictures erased by a range of numbers are now erased at once."},
    {1, 1, 2, 0, "The volume dialog changes the game's own volume only."},
    {1, 1, 2, 0, "The options dialog remembers the last page that was open."},
    {1, 1, 2, 0, "Smoother scaling of the game picture in window mode."},
    {1, 1, 2, 0, "The game window can be zoomed to three and four times its size."},
    {1, 1, 2, 0, "Battles can run at a faster speed."},
    {1, 1, 2, 0, "Hero names in messages can be replaced by the text of a variable."},
    {1, 1, 2, 0, "[!] Variables shown in messages keep their sign."},
    {1, 1, 2, 0,
     "The game keeps the keys that were held when it started from counting as pressed."},
    {1, 1, 2, 0, "Faster start of games with many maps."},
    {1, 1, 1, 0, "New options dialog, opened with F5 or from the window menu."},
    {1, 1, 1, 0, "The frame rate can be shown in the window title or on the game picture."},
    {1, 1, 1, 0, "Full screen mode keeps the picture's proportions with black borders."},
    {1, 1, 1, 0, "Full screen mode scales the picture by whole multiples where it fits."},
    {1, 1, 1, 0, "New volume dialog."},
    {1, 1, 1, 0, "[!] Video settings are kept per user instead of per game."},
    {1, 1, 1, 0, "The game window stays on top only in full screen mode."},
    {1, 1, 1, 0, "Movies are placed in the middle of the game picture."},
    {1, 1, 1, 0, "A second renderer for graphics cards that draw slowly."},
    {1, 1, 0, 1, "The game no longer ends when the window is moved during a movie."},
    {1, 1, 0, 0, "[!] The game now opens in windowed mode by default."},
    {1, 1, 0, 0, "The window can be zoomed to twice its size."},
    {1, 1, 0, 0, "Full screen mode uses the desktop's resolution."},
    {1, 1, 0, 0, "Pressing F4 switches between window and full screen mode."},
    {1, 1, 0, 0, "The game title is read from the project's settings file."},
    {1, 1, 0, 0, "[!] The runtime engine now needs its extension library Pavane.dll."},
    {1, 1, 0, 0, "Test plays and battle tests start in the window mode chosen in the editor."},
    {1, 1, 0, 0, "Battle tests show the chosen terrain's battle background."},
    {1, 1, 0, 0, "Faster drawing of maps with many events."},
    {1, 1, 0, 0, "The mouse pointer is hidden in full screen mode."},
    {1, 1, 0, 0, "Games no longer stop when another window takes the focus."},
    {1, 0, 9, 1, "Fixed a crash when a battle animation had no frames."},
    {1, 0, 8, 0, "Support for larger battle animation cells (128 x 128 pixels)."},
    {1, 0, 5, 0, "Support for MP3 music files."},
    {1, 0, 5, 0, "Support for PNG pictures with transparency."},
    {1, 0, 5, 0, "Support for panoramas in the compressed XYZ format."},
    {1, 0, 5, 0, "Sound effects may be compressed wave files."},
    {0, 0, 0, 0, ""},
};

std::string ChangeNotesText(const ChangelogEntry* List, Version Old, Version New) {
    std::string text;
    bool anyShown = false;
    Version lastShown = 0;
    for (const ChangelogEntry* entry = List; entry->version() != 0; ++entry) {
        const Version version = entry->version();
        if (!(Old < version && version <= New)) {
            continue;
        }
        // A heading is due at the first note shown and wherever the version differs from that of
        // the note shown before it.
        if (!anyShown || version != lastShown) {
            // Text is empty only before the first heading, which is why that one gets no blank
            // line above it.
            if (!text.empty()) {
                text += "\r\n";
            }
            text += "v" + FormatVersion(version) + ":\r\n";
        }
        anyShown = true;
        lastShown = version;
        text += " * ";
        std::string rest = entry->Note;
        // Each round removes at least one character, so the loop ends even for a note that begins
        // with a blank or has none at all.
        while (rest.size() >= ChangeNoteWidth) {
            // The search starts at index 88, so a piece, including the blank it ends with, has at
            // most 89 characters. The editor's note on pasting event commands has 153: its blank
            // at index 89 lies too far right, the one at 82 is found, and cut becomes 83. The
            // remaining 70 characters are below the limit and form the last line.
            const size_t blank = rest.rfind(' ', ChangeNoteWidth - 2);
            const size_t cut = blank == std::string::npos ? ChangeNoteWidth - 1 : blank + 1;
            // The three blanks bring the next piece under the first one, which follows the three
            // characters of " * ".
            text += rest.substr(0, cut) + "\r\n   ";
            rest.erase(0, cut);
        }
        text += rest + "\r\n";
    }
    return text;
}

} // namespace ostrel
