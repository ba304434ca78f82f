#pragma once

#include "data/MapEditUtils.h"
#include "foundation/VekBase.h"
#include "shell/ProjManager.h"
#include "vcl/widgets/HintWindow.h"

#include <memory>

class TAction;
class TActionList;
class TApplicationEvents;
class TCBTHooker;
class TDataBaseProjectHost;
class TFormArranger;
class TFormChipSelector;
class TFormMapTree;
class TFormMapEditor;
class TMainMenu;
class TPanel;
class TSmartSplitter;
class TStatusBar;
class TToolBar;
class TVekMap;
class TVekMapTree;
struct THintInfo;

/** The editor's hint window: a hint window drawing in the font "MS UI Gothic". */
class THintWindowEx : public THintWindow {
    VCL_CLASS(THintWindowEx, THintWindow)
public:
    explicit THintWindowEx(TComponent* AOwner);
};

/**
 * The main window (TFormVekMain.form): the main menu and the two tool bars over the actions
 * of its action list, the pane of the map editor (the form's client area), the left pane with
 * the tile palette (Panel3) above the map tree panel (Panel2), and the status bar: the long
 * hint in panel 0, the edit mode in panel 1, the map's title and the cursor cell in panel 2.
 *
 * It owns the map tree and the open map, the database object and the audio engine for the
 * whole run, keeps the work folder's Vorn_TEMP empty from its creation to its destruction,
 * decides whether the editor may close, and shows every exception that reaches the message
 * loop.
 *
 * The map editor fills the client area, the tile palette Panel3 and the map tree panel Panel2;
 * each is lent the map tree and the open map and tells the main window what happened through
 * the pane events below.
 */
class TFormVekMain : public TFormVekBase {
    VCL_CLASS(TFormVekMain, TFormVekBase)
public:
    explicit TFormVekMain(TComponent* AOwner);
    TFormVekMain(TComponent* AOwner, TCreateNew);
    ~TFormVekMain() override;

    // Components of the form resource.
    TToolBar* ToolBar1 = nullptr;
    TPanel* Panel1 = nullptr;
    TToolBar* ToolBar2 = nullptr;
    TPanel* Panel3 = nullptr;
    TSmartSplitter* Splitter2 = nullptr;
    TPanel* Panel2 = nullptr;
    TSmartSplitter* Splitter1 = nullptr;
    TStatusBar* StatusBar = nullptr;
    TFormArranger* FormArranger = nullptr;
    TActionList* ActionList = nullptr;
    TMainMenu* MainMenu = nullptr;
    TCBTHooker* CBTHooker1 = nullptr;
    TApplicationEvents* ApplicationEvents1 = nullptr;

    TAction* Action_ProjectNew = nullptr;
    TAction* Action_ProjectOpen = nullptr;
    TAction* Action_ProjectClose = nullptr;
    TAction* Action_ProjectPack = nullptr;
    TAction* Action_ShowInExplorer = nullptr;
    TAction* Action_Exit = nullptr;
    TAction* Action_MapSave = nullptr;
    TAction* Action_MapRevert = nullptr;
    TAction* Action_MapModeLayer1 = nullptr;
    TAction* Action_MapModeLayer2 = nullptr;
    TAction* Action_MapModeEvent = nullptr;
    TAction* Action_MapScale1 = nullptr;
    TAction* Action_MapScale2 = nullptr;
    TAction* Action_MapScale3 = nullptr;
    TAction* Action_MapScale4 = nullptr;
    TAction* Action_ToolDataBase = nullptr;
    TAction* Action_ToolMaterial = nullptr;
    TAction* Action_ToolSelectMusic = nullptr;
    TAction* Action_ToolFind = nullptr;
    TAction* Action_GameTestPlay = nullptr;
    TAction* Action_GameFullScreen = nullptr;
    TAction* Action_GameShowTitle = nullptr;
    TAction* Action_HelpContents = nullptr;
    TAction* Action_HelpAbout = nullptr;
    TAction* Action_MapToolUndo = nullptr;
    TAction* Action_MapToolSelect = nullptr;
    TAction* Action_MapToolZoom = nullptr;
    TAction* Action_MapToolPen = nullptr;
    TAction* Action_MapToolRect = nullptr;
    TAction* Action_MapToolEllipse = nullptr;
    TAction* Action_MapToolSeedFill = nullptr;

    // Own fields.
    /** The work folder's "Vorn_TEMP", without a trailing delimiter. */
    String TempMapFolder;
    /** The three panes, owned as components. */
    TFormMapEditor* MapEditor = nullptr;
    TFormChipSelector* ChipSelector = nullptr;
    TFormMapTree* MapTreePanel = nullptr;
    /** Opens, creates and closes the projects; owned. */
    TProjectManager* ProjectManager = nullptr;
    /** The map tree and the open map, lent to the panes. */
    TVekMapTree* MapTree = nullptr;
    TVekMap* Map = nullptr;
    /** The name before the cursor cell in status panel 2. */
    String MapTitle;
    /** The test-play options (registry values FullScreenFlag and ShowTitleFlag). */
    bool FullScreenOption = false;
    bool ShowTitleOption = false;

    // Handlers of the form resource.
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void ApplicationEvents1Hint(TObject* Sender);
    void ApplicationEvents1ShowHint(String& HintStr, bool& CanShow, THintInfo& HintInfo);
    void ApplicationEvents1Exception(TObject* Sender, Exception* E);
    void ApplicationEvents1Deactivate(TObject* Sender);

    void Action_ProjectNewExecute(TObject* Sender);
    void Action_ProjectOpenExecute(TObject* Sender);
    void Action_ProjectCloseExecute(TObject* Sender);
    void Action_ShowInExplorerExecute(TObject* Sender);
    void Action_ExitExecute(TObject* Sender);
    void Action_MapSaveExecute(TObject* Sender);
    void Action_MapRevertExecute(TObject* Sender);
    void Action_MapModeExecute(TObject* Sender);
    void Action_MapScaleExecute(TObject* Sender);
    void Action_MapToolExecute(TObject* Sender);
    void Action_GameFullScreenExecute(TObject* Sender);
    void Action_GameShowTitleExecute(TObject* Sender);
    void Action_HelpContentsExecute(TObject* Sender);
    void Action_HelpAboutExecute(TObject* Sender);
    void Action_MapToolUndoExecute(TObject* Sender);

    /** The enable rules of the actions; the class library runs them whenever the
     *  application becomes idle. */
    void UpdateActions() override;

    /**
     * True when the editor may close or the project may be closed: nothing to ask with no
     * project open; modified maps are saved, discarded or the close is cancelled as the user
     * answers, and a save that fails keeps the project open and says why. The map editor's
     * mode and scale go to the project's Vorn_RT.ini whatever the answer.
     */
    bool CloseProjectQuery();

    /**
     * The project manager's callbacks, with ProjectFolder naming the project: make a new
     * project's folders and first files (Accept false when a folder or a template could not
     * be made), load the project's database and map tree and restore the edit mode and scale
     * it was left in (a load that fails frees what it loaded), or free the project's data.
     */
    void CreateProjectFiles(TObject* Sender, const String& Title, bool& Accept);
    void LoadProjectData(TObject* Sender, bool& Accept);
    void FreeProjectData(TObject* Sender);
    /** Whether a project is open: the project manager's Opened. */
    bool IsProjectOpen() const;

    // Pane events, each with its pane as Sender.
    /** The open map or the tree changed: the title follows the current item, the canvas
     *  and the palette show the map. */
    void MapTreeSelected(TObject* Sender);
    /** The palette's selection becomes the pen block (nothing while none is selected). */
    void PaletteSelected(TObject* Sender);
    /** The map tree panel keeps the canvas frame's client size to centre areas in it. */
    void EditorResized(TObject* Sender);
    /** A block was picked from the map: one tile with a palette cell selects that cell, any
     *  other block selects none. */
    void ChipPicked(TObject* Sender);
    /** The scale action of the canvas's scale is the checked one. */
    void ScaleChanged(TObject* Sender);
    /** Status panel 2 for the map editor's cursor cell (ShowCursorCell). */
    void MapCursorMoved(TObject* Sender);
    /** A right double click on the canvas switched the layer: its mode action follows and the
     *  palette selects nothing. */
    void LayerChanged(TObject* Sender);
    /** The pen block the palette fills: the map editor's block of the current mode. */
    TVekCurrentChip& CurrentChip();
    /**
     * Status panel 2 for the map editor's cursor at cell (X, Y): the title (MapTitle, or the
     * project folder while no map is loaded), a blank and the cell while it lies on the map,
     * in event mode a blank and the name of what stands there; repainted at once.
     */
    void ShowCursorCell(int X, int Y);

    /** The edit mode the map editor is in: 0 lower layer, 1 upper layer, 2 events, 3 none. */
    int MapEditMode() const;
    /** The map editor's scale in pixels per tile (32, 16, 8, 4); 0 when none is chosen. */
    int MapScale() const;
    /** Whether maps were changed since they were last saved. */
    bool MapsModified() const;

protected:
    void WMGetMinMaxInfo(TWMGetMinMaxInfo& Message);
    /** Outside the canvas the map editor's cursor frame goes. */
    void WMSetCursor(TWMSetCursor& Message);

private:
    /** Creates the three panes in their places and lends them the map tree and the map. */
    void createPanes();
    /** Writes MapEditMode and MapEditZoom to the project's Vorn_RT.ini. */
    void storeEditorSettings();
    /** Checks Action and unchecks the other actions of its group. */
    void checkOneOf(TAction* Action, std::initializer_list<TAction*> Group);
    void setStatusText(int Panel, const String& Text);

    std::unique_ptr<TDataBaseProjectHost> projectHost_;
};

/** The main window. */
extern TFormVekMain* FormVekMain;

/**
 * What opens the project folder in the desktop's file manager (the extension library's
 * entry, bound by the program at start-up); unbound, the action does nothing.
 */
using TShowInExplorerEntry = void (*)();
void SetShowInExplorerEntry(TShowInExplorerEntry Entry);

/**
 * The project manager's three events as the program routes them (through the extension
 * library, which checks the project and calls the main window's own operations back); set
 * before the main window is made. Unbound, the events are the main window's own
 * CreateProjectFiles, LoadProjectData and FreeProjectData.
 */
struct TProjectEvents {
    TCreateProjectEvent OnCreateProject;
    TOpenProjectEvent OnOpenProject;
    TNotifyEvent OnCloseProject;
};
using TProjectEventsSource = TProjectEvents (*)(TFormVekMain* MainForm);
void SetProjectEventsSource(TProjectEventsSource Source);

/**
 * True after the editor ended on an out-of-memory error: the work folder with the working
 * copies of edited maps must then stay where it is.
 */
bool KeepWorkFolderAtExit();
