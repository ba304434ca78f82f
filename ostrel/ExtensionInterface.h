#pragma once

#include "ostrel/common/WindowOperations.h"

#include <cstddef>
#include <cstdint>

// What the editor and its extension library Ostrel hand each other: the entries Ostrel
// exports, the start-up data the editor passes to MerelInitialize, and the table of editor
// operations Ostrel calls back. Both sides compile this header; Ostrel includes no header of
// the editor, so everything it shows or calls back goes through the table.
//
// Texts: paths, message texts and captions are UTF-8; the contents of editor string
// variables are the bytes the editor keeps (its ANSI code page). Editor objects (forms,
// controls, class records, string variables) pass as opaque addresses.

namespace platform {
struct TextOutRequest;
}

namespace ostrel {

/** The address at which a program or shared object is loaded; 0 for none. */
using ModuleHandle = uintptr_t;
/** Code of a published method, message handler or virtual slot, as a script names it. */
using CodeAddress = void (*)();
/** A class record of the editor's class library. */
using EditorClass = const void*;
/** Any other editor object Ostrel passes back without looking inside. */
using EditorObject = void*;

/**
 * A dialog procedure of the library, with messages in the system's numbering (DialogInit,
 * DialogCommand, DialogClose, DialogApp and above); answers nonzero for a message it handled.
 */
using DialogProcedure = intptr_t (*)(WindowHandle Dialog, uint32_t Message, uintptr_t WParam,
                                     intptr_t LParam);
inline constexpr uint32_t DialogClose = 0x0010;
/** LParam: the parameter given to ShowDialog. */
inline constexpr uint32_t DialogInit = 0x0110;
/** WParam: the item number of the clicked button. */
inline constexpr uint32_t DialogCommand = 0x0111;
inline constexpr uint32_t DialogApp = 0x8000;

/**
 * The editor operations Ostrel calls back, filled in by the editor before MerelInitialize.
 * Every entry is set; all are called on the main thread.
 */
struct EditorHost {
    /** sizeof(EditorHost) as the editor was built with; a shorter table is refused. */
    size_t Size = 0;

    // Editor string variables ("var Text" arguments).
    /** The variable's text, zero-terminated; valid until the variable changes. */
    const char* (*StringText)(const void* Variable) = nullptr;
    /** Gives the variable a copy of Text, which the editor owns; null Text empties it. */
    void (*AssignString)(void* Variable, const char* Text) = nullptr;

    // Folder routines of the editor.
    /** Creates the folder and its missing parents. */
    void (*ForceDirectories)(const char* Path) = nullptr;
    /** Deletes the folder with everything in it; reports nothing. */
    void (*DeleteFolderTree)(const char* Path) = nullptr;

    // What Ostrel shows.
    /** A message box over Owner (null: no owner) with the MB_ flags; answers the button id. */
    int (*MessageBox)(EditorObject Owner, const char* Text, const char* Caption,
                      unsigned Flags) = nullptr;
    /** The window that has the focus now, as an owner of boxes; null when none. */
    EditorObject (*ActiveWindow)() = nullptr;
    /** Installs the font file for this process only; answers a handle, 0 when it failed. */
    uintptr_t (*InstallFont)(const uint8_t* Data, size_t Size) = nullptr;
    /** A font of the face and character height (negative: pixels) for Ostrel's text boxes;
     *  answers a handle that lives as long as the process, 0 when it failed. */
    uintptr_t (*CreateFont)(const char* Face, int Height, int Weight) = nullptr;

    // Class records, for the class-modification engine.
    /** The class whose self slot lies at Address; null when none (Address is not read). */
    EditorClass (*ClassOfSelfSlot)(const void* Address) = nullptr;
    /** The location that holds the class's own address. */
    const void* (*SelfSlotOf)(EditorClass Class) = nullptr;
    const char* (*ClassName)(EditorClass Class) = nullptr;
    const char* (*UnitName)(EditorClass Class) = nullptr;
    /** Bytes of an instance of the class. */
    size_t (*InstanceSize)(EditorClass Class) = nullptr;
    /** A new class made from Parent's record, with ExtraSize bytes of instance data. */
    EditorClass (*CreateClass)(const char* Name, EditorClass Parent, size_t ExtraSize,
                               const char* UnitName) = nullptr;
    /** Puts Code into the virtual slot at Index, extending a shorter table. */
    void (*OverrideVirtualSlot)(EditorClass Class, size_t Index, CodeAddress Code) = nullptr;
    /** Appends a published field, a published method or a message handler. */
    void (*AddField)(EditorClass Class, const char* Name, EditorClass FieldClass) = nullptr;
    void (*AddMethod)(EditorClass Class, const char* Name, CodeAddress Code) = nullptr;
    void (*AddMessageHandler)(EditorClass Class, uint16_t Id, CodeAddress Code) = nullptr;
    /** The module whose image defines the class's code; 0 for classes made at run time. */
    ModuleHandle (*FindClassModule)(EditorClass Class) = nullptr;

    // Text of the editor.
    /** The system's own text output, as it was before the editor took the entry over. */
    bool (*DefaultTextOut)(const platform::TextOutRequest* Request) = nullptr;
    /** The command-to-text converter: Text (an editor string variable) := the text of the
     *  event script line. */
    void (*GetCommandText)(EditorObject Converter, const void* Line, void* Text) = nullptr;

    // Globals and members of the class library.
    /** The main form; null while there is none. */
    EditorObject (*MainForm)() = nullptr;
    /** The open project's folder with a trailing delimiter; empty when none is open. */
    const char* (*ProjectFolder)() = nullptr;
    /** Sets Application.Title, and the main form's caption when there is a main form. */
    void (*SetProductTitles)(const char* Title) = nullptr;

    // Windows: the class library's window functions, for the utility library's window
    // routines. Window handles are the class library's; icons are TIcon objects.
    WindowOperations Windows;

    // Projects, the library's dialogs and the keyboard.
    /** The main window's own project operations (its published CreateProjectFiles,
     *  LoadProjectData and FreeProjectData), with the project manager as sender. The game
     *  title is the editor's text (its ANSI code page). Exceptions of the editor pass
     *  through to the project manager. */
    void (*CreateProjectFiles)(EditorObject MainForm, EditorObject Manager, const char* GameTitle,
                               bool* Accept) = nullptr;
    void (*LoadProjectData)(EditorObject MainForm, EditorObject Manager, bool* Accept) = nullptr;
    void (*FreeProjectData)(EditorObject MainForm, EditorObject Manager) = nullptr;
    /** Empties the editor's ProjectFolder. */
    void (*ClearProjectFolder)() = nullptr;
    /** True while a Shift key is held down now. */
    bool (*ShiftDown)() = nullptr;
    /**
     * Shows the editor's form of the library's dialog number modally over the form of Owner
     * (a control; null: none)
     * and answers the result given to EndDialog; -1 for a number the editor has no form of.
     * The procedure gets DialogInit with Param before the form shows (a dialog ended then
     * never shows), DialogCommand with the item number of a clicked push button, DialogClose
     * when the user closes the window, and the messages posted to the dialog.
     */
    intptr_t (*ShowDialog)(int32_t Dialog, EditorObject Owner, DialogProcedure Procedure,
                           intptr_t Param) = nullptr;
    /** Ends the dialog with the result once its procedure returns. */
    bool (*EndDialog)(WindowHandle Dialog, intptr_t Result) = nullptr;
    /** Queues a message of DialogApp or above for the dialog's procedure. */
    bool (*PostDialogMessage)(WindowHandle Dialog, uint32_t Message, uintptr_t WParam,
                              intptr_t LParam) = nullptr;
    /** True for a ticked check box. */
    bool (*IsButtonChecked)(WindowHandle Button) = nullptr;
    /** The window with the keyboard focus; 0 for none. */
    WindowHandle (*FocusedWindow)() = nullptr;
    void (*FocusWindow)(WindowHandle Window) = nullptr;
    /** Gives the window a font of CreateFont. */
    void (*SetWindowFont)(WindowHandle Window, uintptr_t Font) = nullptr;
    /** Lets the user close the dialog through its frame, or not. */
    void (*EnableCloseCommand)(WindowHandle Dialog, bool Enable) = nullptr;
    /** Shows the picture file's bytes (a BMP) in the picture item of that number. */
    bool (*SetDialogPicture)(WindowHandle Dialog, int32_t Id, const uint8_t* Data,
                             size_t Size) = nullptr;
};

// Message box flags and answers, in the system's numbering.
inline constexpr unsigned MbOk = 0x0;
inline constexpr unsigned MbOkCancel = 0x1;
inline constexpr unsigned MbYesNo = 0x4;
inline constexpr unsigned MbIconError = 0x10;
inline constexpr unsigned MbIconWarning = 0x30;
inline constexpr int IdOk = 1;
inline constexpr int IdYes = 6;

/** The start-up mode the editor's loader passes; 1 stops the editor with Ostrel's message. */
inline constexpr int32_t StartupModeEditor = 2;
inline constexpr int32_t StartupModeRefused = 1;

/**
 * What MerelInitialize's Script argument points at in mode 2: the editor's operations, its
 * class-modification script (a block of ScriptSize bytes), and the class slots that the
 * script's created classes are stored in.
 */
struct ExtensionStartup {
    const EditorHost* Host = nullptr;
    const uint8_t* Script = nullptr;
    size_t ScriptSize = 0;
    const void** ClassSlots = nullptr;
    size_t ClassSlotCount = 0;
};

// The exports, in the order the editor binds them. Yes/no answers are 1 and 0.
using MerelInitializeEntry = uint8_t (*)(int32_t Mode, const void* Script);
using HookWinHelpEntry = int32_t (*)(EditorObject Window, const char* HelpFile, uint32_t Command,
                                     uintptr_t Data);
using HookGetEventCommandStringEntry = void (*)(EditorObject Converter, const void* Line,
                                                void* Text);
using HookExtTextOutEntry = int32_t (*)(const platform::TextOutRequest* Request);
using MaterialBaseGetRealFolderNameEntry = void (*)(void* Text);
using GetScriptListBGColorEntry = uint32_t (*)(int32_t Row, uint32_t Color);
// The project hooks: game titles are the editor's text (its ANSI code page), the folder a
// path without a trailing delimiter.
using HookOnCreateProjectEntry = void (*)(EditorObject MainForm, EditorObject Manager,
                                          const char* GameTitle, bool* Accept);
using HookOnLoadProjectEntry = void (*)(EditorObject MainForm, EditorObject Manager, bool* Accept);
using HookOnFreeProjectEntry = void (*)(EditorObject MainForm, EditorObject Manager);
using OnRenameProjectEntry = void (*)(const char* ProjectFolder, const char* GameTitle);
using HookGetTempPathEntry = uint32_t (*)(uint32_t BufferLength, char* Buffer);
using ShowScriptPasteWarningEntry = uint8_t (*)();
using ShowInExplorerEntry = void (*)();
using FindClassHInstanceExEntry = ModuleHandle (*)(EditorClass Class);
using SpritesheetAnimationAreaPaintEntry = void (*)(EditorObject Dialog);
using GetSpritesheetDashBoxTextEntry = void (*)(EditorObject Dialog, void* Text);
using ShowPicMagicNameHandlerEntry = void (*)(EditorObject Dialog);
using GetPicEventTextEntry = void (*)(const void* Line, void* Text);
using HandleShutdownEntry = void (*)();
using OnCustomFormUpdateShowingEntry = void (*)(EditorObject Control);
using OnCustomFormDoShowEntry = void (*)(EditorObject Form);
using OnControlResizeEntry = void (*)(EditorObject Control);
using ButtonExpertClickEntry = int32_t (*)(EditorObject Page);

/** The file name the editor loads the library by, from its own folder. */
inline constexpr const char* LibraryFileName = "Ostrel.dll";

} // namespace ostrel
