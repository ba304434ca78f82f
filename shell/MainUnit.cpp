/*
 * Runs the editor's main window from start to end and passes events between its panes. FormCreate
 * builds in a fixed order: the database, the work folder, the map tree and the map, then the panes
 * that borrow them, and last the project manager, whose callbacks use all of these. While a
 * project is open, the panes report through events and the handlers here pass the change to the
 * other panes, the actions and the status bar. Closing first asks about modified maps, and
 * FormDestroy then releases what FormCreate made. A flag outside the window records an
 * out-of-memory end, so that the work folder survives it.
 */
#include "shell/MainUnit.h"

#include "data/BusyCursor.h"
#include "data/DataBaseObj.h"
#include "data/GR_CharSet.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "foundation/CBTHooker.h"
#include "foundation/FormArranger.h"
#include "foundation/HelperUtils.h"
#include "foundation/HelperUtilsForms.h"
#include "foundation/Routines.h"
#include "foundation/RuntimeData.h"
#include "foundation/SmartSplitter.h"
#include "mapeditor/ChipSelector.h"
#include "mapeditor/MapTreeView.h"
#include "mapeditor/MapEditor.h"
#include "eventeditor/EventManager.h"
#include "media/Sonvex.h"
#include "platform/widgets/MessageBox.h"
#include "shell/ShellConsts.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FileNames.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/core/Format.h"
#include "vcl/core/IniFile.h"
#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/ApplicationEvents.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/MouseCapture.h"
#include "vcl/widgets/Panel.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/StatusBar.h"
#include "vcl/widgets/ToolBar.h"

#include <climits>

VCL_PUBLISH(THintWindowEx, "MainUnit") {}

// The published names tie the form resource to this class: components go to the fields and event
// handlers to the methods. A rename here therefore has to be made in the form resource too.
VCL_PUBLISH(TFormVekMain, "MainUnit") {
    VCL_FIELD(ToolBar1);
    VCL_FIELD(Panel1);
    VCL_FIELD(ToolBar2);
    VCL_FIELD(Panel3);
    VCL_FIELD(Splitter2);
    VCL_FIELD(Panel2);
    VCL_FIELD(Splitter1);
    VCL_FIELD(StatusBar);
    VCL_FIELD(FormArranger);
    VCL_FIELD(ActionList);
    VCL_FIELD(MainMenu);
    VCL_FIELD(CBTHooker1);
    VCL_FIELD(ApplicationEvents1);
    VCL_FIELD(Action_ProjectNew);
    VCL_FIELD(Action_ProjectOpen);
    VCL_FIELD(Action_ProjectClose);
    VCL_FIELD(Action_ProjectPack);
    VCL_FIELD(Action_ShowInExplorer);
    VCL_FIELD(Action_Exit);
    VCL_FIELD(Action_MapSave);
    VCL_FIELD(Action_MapRevert);
    VCL_FIELD(Action_MapModeLayer1);
    VCL_FIELD(Action_MapModeLayer2);
    VCL_FIELD(Action_MapModeEvent);
    VCL_FIELD(Action_MapScale1);
    VCL_FIELD(Action_MapScale2);
    VCL_FIELD(Action_MapScale3);
    VCL_FIELD(Action_MapScale4);
    VCL_FIELD(Action_ToolDataBase);
    VCL_FIELD(Action_ToolMaterial);
    VCL_FIELD(Action_ToolSelectMusic);
    VCL_FIELD(Action_ToolFind);
    VCL_FIELD(Action_GameTestPlay);
    VCL_FIELD(Action_GameFullScreen);
    VCL_FIELD(Action_GameShowTitle);
    VCL_FIELD(Action_HelpContents);
    VCL_FIELD(Action_HelpAbout);
    VCL_FIELD(Action_MapToolUndo);
    VCL_FIELD(Action_MapToolSelect);
    VCL_FIELD(Action_MapToolZoom);
    VCL_FIELD(Action_MapToolPen);
    VCL_FIELD(Action_MapToolRect);
    VCL_FIELD(Action_MapToolEllipse);
    VCL_FIELD(Action_MapToolSeedFill);
    VCL_METHOD(FormCreate);
    VCL_METHOD(FormDestroy);
    VCL_METHOD(FormShow);
    VCL_METHOD(FormCloseQuery);
    VCL_METHOD(ApplicationEvents1Hint);
    VCL_METHOD(ApplicationEvents1ShowHint);
    VCL_METHOD(ApplicationEvents1Exception);
    VCL_METHOD(ApplicationEvents1Deactivate);
    VCL_METHOD(CreateProjectFiles);
    VCL_METHOD(LoadProjectData);
    VCL_METHOD(FreeProjectData);
    VCL_METHOD(Action_ProjectNewExecute);
    VCL_METHOD(Action_ProjectOpenExecute);
    VCL_METHOD(Action_ProjectCloseExecute);
    VCL_METHOD(Action_ShowInExplorerExecute);
    VCL_METHOD(Action_ExitExecute);
    VCL_METHOD(Action_MapSaveExecute);
    VCL_METHOD(Action_MapRevertExecute);
    VCL_METHOD(Action_MapModeExecute);
    VCL_METHOD(Action_MapScaleExecute);
    VCL_METHOD(Action_MapToolExecute);
    VCL_METHOD(Action_GameFullScreenExecute);
    VCL_METHOD(Action_GameShowTitleExecute);
    VCL_METHOD(Action_HelpContentsExecute);
    VCL_METHOD(Action_HelpAboutExecute);
    VCL_METHOD(Action_MapToolUndoExecute);
    VCL_MESSAGE(WM_GETMINMAXINFO, WMGetMinMaxInfo);
    VCL_MESSAGE(WM_SETCURSOR, WMSetCursor);
}

TFormVekMain* FormVekMain = nullptr;

namespace {

/** The application's tag while the program runs as the editor (the data layer asks it). */
constexpr NativeInt EditorTag = 666;
/** The smallest size the user can give the main window. */
constexpr int MinimumTrackWidth = 720;
constexpr int MinimumTrackHeight = 573;

// The two bindings are read at different times: this one at each run of its action,
// projectEventsSource once in FormCreate.
TShowInExplorerEntry showInExplorerEntry = nullptr;
TProjectEventsSource projectEventsSource = nullptr;
// Kept outside the window because KeepWorkFolderAtExit may be asked after the window has been
// destroyed.
bool keepWorkFolder = false;

/** The project folder, the program's folder and the boxes as the database's project load
 *  and save need them. */
class EditorProjectHost : public TDataBaseProjectHost {
public:
    // The leading :: is needed: without it the name would mean this method and not the global
    // folder.
    String ProjectFolder() override { return ::ProjectFolder; }
    String ProgramFolder() override {
        String folder;
        GetExeFolder(folder);
        return folder;
    }
    // Only Yes counts as agreement; any other result of the box is false.
    bool AskWarning(const String& Text) override {
        return ShowMessageBox(Text, platform::MB_YESNO | platform::MB_ICONEXCLAMATION, nullptr) ==
               platform::IDYES;
    }
    void ShowError(const String& Text) override { ShowErrorBox(Text, nullptr); }
};

// The file name is appended directly, so ProjectFolder must end with a path delimiter. The path is
// then resolved against the case the file has on disk, and both the load and the store of the
// settings use the result.
String projectSettingsFile() {
    return resolvePathCase(ProjectFolder + ProjectSettingsFileName);
}

} // namespace

void SetShowInExplorerEntry(TShowInExplorerEntry Entry) {
    showInExplorerEntry = Entry;
}

// Takes effect only if called before FormCreate runs; the window does not look at it again
// afterwards.
void SetProjectEventsSource(TProjectEventsSource Source) {
    projectEventsSource = Source;
}

bool KeepWorkFolderAtExit() {
    return keepWorkFolder;
}

THintWindowEx::THintWindowEx(TComponent* AOwner) : THintWindow(AOwner) {
    Canvas()->Font()->SetName("MS UI Gothic");
}

// The host is made here because FormCreate lends it to the database; FormCreate must therefore not
// run before this initializer has finished.
TFormVekMain::TFormVekMain(TComponent* AOwner)
    : TFormVekBase(AOwner), projectHost_(std::make_unique<EditorProjectHost>()) {}

TFormVekMain::TFormVekMain(TComponent* AOwner, TCreateNew)
    : TFormVekBase(AOwner, TCreateNew{}), projectHost_(std::make_unique<EditorProjectHost>()) {}

// Defined here and not in the header, where TDataBaseProjectHost is only declared: the unique_ptr
// needs the complete type to delete it.
TFormVekMain::~TFormVekMain() = default;

void TFormVekMain::FormCreate(TObject* /*Sender*/) {
    keepWorkFolder = false;
    SetCaption(Application->Title());
    Application->SetHelpFile(ChangeFileExt(Application->ExeName(), ".hlp"));
    // The pause is in milliseconds, so INT_MAX is more than 24 days: in practice a hint stays
    // until something other than the timeout hides it.
    Application->SetHintHidePause(INT_MAX);
    Application->SetHintWindowClass(THintWindowEx::classRecord());
    // The map editor and the tile palette use these slot numbers for their tools.
    for (int slot = 1; slot <= 9; ++slot) {
        // The slot number is also the number in the resource name: slot 3 gets CURSOR3. Positive
        // slots leave the class library's own cursors alone, which use zero and negative numbers.
        Screen->SetCursors(slot, LoadCursor(Format("CURSOR%d", {slot})));
    }
    Application->SetTag(EditorTag);
    SonvexCreate();
    SonvexOpenWave();
    DataBase = new TVekDataBase();
    // The database gets a plain pointer and does not own the host. FormDestroy deletes the
    // database while this window, and so the host, still exists.
    DataBase->SetProjectHost(projectHost_.get());

    String workFolder;
    GetTempFolder(workFolder);
    TempMapFolder = workFolder + "Vorn_TEMP";
    // Deleted and made again, so that map copies left by an earlier run cannot be mistaken for
    // those of this one.
    DeleteFolderTree(TempMapFolder);
    ForceDirectories(TempMapFolder);

    // Both objects must exist before createPanes, which copies their pointers into the panes.
    MapTree = new TVekMapTree();
    Map = new TVekMap(0);
    createPanes();

    FullScreenOption = GetFullScreenFlag();
    ShowTitleOption = GetShowTitleFlag();
    Action_GameFullScreen->SetChecked(FullScreenOption);
    Action_GameShowTitle->SetChecked(ShowTitleOption);

    // Set before LoadPlacement, so that a placement restored there has the last word over this
    // width.
    SetWidth(800);
    FormArranger->LoadPlacement(false);
    EditorResized(MapEditor);

    ProjectManager = new TProjectManager(this);
    // The source replaces all three events together; one it leaves empty is not filled with the
    // window's own method.
    if (projectEventsSource != nullptr) {
        const TProjectEvents events = projectEventsSource(this);
        ProjectManager->OnCreateProject = events.OnCreateProject;
        ProjectManager->OnOpenProject = events.OnOpenProject;
        ProjectManager->OnCloseProject = events.OnCloseProject;
    } else {
        ProjectManager->OnCreateProject = MethodOf<&TFormVekMain::CreateProjectFiles>(this);
        ProjectManager->OnOpenProject = MethodOf<&TFormVekMain::LoadProjectData>(this);
        ProjectManager->OnCloseProject = MethodOf<&TFormVekMain::FreeProjectData>(this);
    }
    // Must come after the events are bound and the panes exist: opening a project loads the
    // database and fills the map tree panel, the palette and the map editor.
    ProjectManager->ReopenLastProject();
    // The project's title reaches the application's title while this window is not yet the
    // main form: the caption follows it here.
    SetCaption(Application->Title());

    Show();
    // Only a window in its normal state is moved back onto the screen; a maximized or minimized
    // one is left as it is.
    if (WindowState() == wsNormal) {
        KeepFormOnScreen(this);
    }
}

void TFormVekMain::FormDestroy(TObject* /*Sender*/) {
    // After an agreed close this is the second call, since FormCloseQuery has already made one; it
    // also serves an end that never passed through FormCloseQuery.
    SonvexFree();
    // Not closed: OpenedProjectFolder keeps naming the project for the next start.
    delete ProjectManager;
    // From here on IsProjectOpen answers false instead of reading a deleted object.
    ProjectManager = nullptr;
    // After an out-of-memory end the working copies of edited maps are all that is left of
    // them: the folder stays.
    if (!keepWorkFolder && !TempMapFolder.empty()) {
        DeleteFolderTree(TempMapFolder);
    }
    // The panes were only lent the map and the map tree, so deleting both is this window's task.
    delete Map;
    Map = nullptr;
    delete MapTree;
    MapTree = nullptr;
    delete DataBase;
    DataBase = nullptr;
    FormArranger->SavePlacement();
    // During the run the options live in the two fields; they go back here to where FormCreate
    // read them.
    SetFullScreenFlag(FullScreenOption);
    SetShowTitleFlag(ShowTitleOption);
}

void TFormVekMain::FormShow(TObject* /*Sender*/) {
    // Sets the enabled states at once, so the window does not first appear with stale ones until
    // the application becomes idle.
    UpdateActions();
}

bool TFormVekMain::CloseProjectQuery() {
    if (!IsProjectOpen()) {
        return true;
    }
    // Kept outside the try block, so that a settings error swallowed below does not change the
    // answer already found.
    bool result = true;
    // Only the settings file's creation error passes silently: the editor then closes
    // without having stored its mode and scale.
    try {
        if (MapTreePanel->IsModified()) {
            switch (ShowMessageBox(ansiFromUtf8(SAskSaveMaps),
                                   platform::MB_YESNOCANCEL | platform::MB_ICONEXCLAMATION,
                                   Handle())) {
            case platform::IDYES:
                // A failed save keeps the project open: closing would delete the work folder
                // that holds the only copies of the edited maps.
                try {
                    MapTreePanel->SaveAll();
                } catch (const Exception& E) {
                    ShowErrorBox(Format(ansiFromUtf8(SMapSaveFailed), {E.Message()}), Handle());
                }
                // The panel is asked again rather than relying on the absence of an exception: if
                // any map is still modified, the close is refused.
                result = !MapTreePanel->IsModified();
                break;
            case platform::IDCANCEL:
                result = false;
                break;
            // The answer No comes here: the result stays true and the changes are not saved.
            default:
                break;
            }
        } else {
            // Reached only when no map is modified. After the answer No the tree file is not
            // written here.
            MapTree->SaveToFile();
        }
        // Runs after every answer, Cancel and a failed save included.
        storeEditorSettings();
    } catch (const EFCreateError&) {
    }
    return result;
}

// The audio engine is freed only once the close is agreed, so a cancelled close leaves it working.
void TFormVekMain::FormCloseQuery(TObject* /*Sender*/, bool& CanClose) {
    CanClose = CloseProjectQuery();
    if (CanClose) {
        SonvexFree();
    }
}

// Stores the scale as the number of halvings from 32 pixels per tile: 16 gives 1, 8 gives 2 and 4
// gives 3. Both 32 and "none chosen" give 0. LoadProjectData turns the number back into a scale
// action, so the two mappings must change together.
void TFormVekMain::storeEditorSettings() {
    const int mode = MapEditMode();
    int zoom = 0;
    switch (MapScale()) {
    case 4:
        zoom = 3;
        break;
    case 8:
        zoom = 2;
        break;
    case 16:
        zoom = 1;
        break;
    default:
        break;
    }
    TIniFile ini(projectSettingsFile());
    // Mode 3, no editing, is stored as 0, so the project reopens in the lower layer and not in a
    // state where nothing can be edited.
    ini.WriteInteger(ProjectSettingsSection, "MapEditMode", mode == 1 || mode == 2 ? mode : 0);
    ini.WriteInteger(ProjectSettingsSection, "MapEditZoom", zoom);
    ini.UpdateFile();
}

// The pointer is tested because the question can come before FormCreate has made the manager or
// after FormDestroy has deleted it.
bool TFormVekMain::IsProjectOpen() const {
    return ProjectManager != nullptr && ProjectManager->Opened;
}

void TFormVekMain::LoadProjectData(TObject* Sender, bool& Accept) {
    Repaint();
    if (Map->CharSetGraphic) {
        Map->CharSetGraphic->Clear();
    }
    // A project that cannot be read leaves nothing of itself behind.
    try {
        DataBase->LoadProjectDatabase();
        MapTreePanel->LoadMapTree();
    } catch (...) {
        // The same cleanup as for a normal close, so FreeProjectData must cope with a project that
        // is only partly loaded.
        FreeProjectData(Sender);
        // The error goes on to the caller, and Accept keeps the value it came with.
        throw;
    }
    ChipSelector->ResetSelections();

    TIniFile ini(projectSettingsFile());
    // A missing file or key reads as 0, which means the lower layer and 32 pixels per tile. Values
    // outside the known ones end up there too. A stored zoom of 2, for example, runs
    // Action_MapScale3, the action for 8 pixels per tile.
    const int mode = ini.ReadInteger(ProjectSettingsSection, "MapEditMode", 0);
    const int zoom = ini.ReadInteger(ProjectSettingsSection, "MapEditZoom", 0);
    for (TAction* action :
         {Action_MapModeLayer1, Action_MapModeLayer2, Action_MapModeEvent, Action_MapScale1,
          Action_MapScale2, Action_MapScale3, Action_MapScale4}) {
        // Enabled by hand because the actions are executed right below, before the idle-time rules
        // of UpdateActions have had a chance to run.
        action->SetEnabled(true);
    }
    (mode == 1   ? Action_MapModeLayer2
     : mode == 2 ? Action_MapModeEvent
                 : Action_MapModeLayer1)
        ->Execute();
    (zoom == 1   ? Action_MapScale2
     : zoom == 2 ? Action_MapScale3
     : zoom == 3 ? Action_MapScale4
                 : Action_MapScale1)
        ->Execute();
    // The tool is not among the stored settings; each project starts with the pen.
    Action_MapToolPen->SetEnabled(true);
    Action_MapToolPen->Execute();
    Accept = true;
}

// Empties the data first and then puts the panes into a state without a map. Status panel 0 is
// left alone, as it shows the hint and nothing of the project.
void TFormVekMain::FreeProjectData(TObject* /*Sender*/) {
    DataBase->ResetDatabase();
    MapTreePanel->ClearAll();
    MapEditor->SetEditMode(TFormMapEditor::ModeNone);
    ChipSelector->SetMode(3);
    Map->ClearChipSetGraphic();
    MapTitle.clear();
    setStatusText(1, String());
    setStatusText(2, String());
}

bool TFormVekMain::MapsModified() const {
    // Before createPanes there is no panel, and so nothing that could be modified.
    return MapTreePanel != nullptr && MapTreePanel->IsModified();
}

// Each pane gets its data and its handlers before it is shown. The panes keep copies of the Map
// and MapTree pointers, so a project change must refill these objects and not replace them.
void TFormVekMain::createPanes() {
    MapEditor = TFormMapEditor::Create(this);
    MapEditor->SetParent(this);
    MapEditor->SetAlign(alClient);
    MapEditor->MapTree = MapTree;
    MapEditor->Map = Map;
    MapEditor->OnResize = MethodOf<&TFormVekMain::EditorResized>(this);
    MapEditor->OnScaleChange = MethodOf<&TFormVekMain::ScaleChanged>(this);
    MapEditor->OnCursorMove = MethodOf<&TFormVekMain::MapCursorMoved>(this);
    MapEditor->OnChipPicked = MethodOf<&TFormVekMain::ChipPicked>(this);
    MapEditor->OnModeToggle = MethodOf<&TFormVekMain::LayerChanged>(this);
    MapEditor->Show();

    ChipSelector = TFormChipSelector::Create(this);
    ChipSelector->SetParent(Panel3);
    ChipSelector->SetAlign(alClient);
    ChipSelector->Map = Map;
    ChipSelector->OnSelect = MethodOf<&TFormVekMain::PaletteSelected>(this);
    ChipSelector->Show();

    MapTreePanel = TFormMapTree::Create(this);
    MapTreePanel->SetParent(Panel2);
    MapTreePanel->SetAlign(alClient);
    MapTreePanel->MapTree = MapTree;
    MapTreePanel->Map = Map;
    MapTreePanel->OnMapSelected = MethodOf<&TFormVekMain::MapTreeSelected>(this);
    MapTreePanel->Show();

    // The pane is as wide as the palette inside the bevel of its panel, so the palette's page
    // shows whole without a horizontal scroll bar.
    TRect inside = Panel3->ClientRect();
    Panel3->AdjustClientRect(inside);
    // The difference between the panel's width and the inside width is what the bevel takes: a
    // Panel3 of 210 with 206 inside adds 4 pixels to the palette's width.
    Panel1->SetClientWidth(ChipSelector->Width() + Panel3->Width() - inside.Width());
}

void TFormVekMain::MapTreeSelected(TObject* /*Sender*/) {
    // Without a current item the old title stays. An area shows the name of its direct parent, and
    // the root, being neither map nor area, leaves the title empty.
    if (TVekMapTreeItem* item = MapTree->GetCurrentMap()) {
        MapTitle.clear();
        if (item->ItemType == mtMap) {
            MapTitle = item->Name;
        } else if (item->ItemType == mtArea) {
            if (TVekMapTreeItem* parent = MapTree->FindItem(item->ParentID)) {
                MapTitle = parent->Name;
            }
        }
    }
    // After the map properties changed the open map, the canvas stays where it was.
    MapEditor->KeepScrollPosition = MapTreePanel->PropertiesApplied;
    try {
        MapEditor->MapOpened();
    } catch (...) {
        MapEditor->KeepScrollPosition = 0;
        throw;
    }
    // Reset on success as well as on failure, so that the next map opened does not inherit the old
    // scroll position.
    MapEditor->KeepScrollPosition = 0;
    ChipSelector->MapChanged();
}

void TFormVekMain::PaletteSelected(TObject* /*Sender*/) {
    TRect selection;
    ChipSelector->GetSelection(selection);
    // A negative left edge means that nothing is selected, as in the rectangle LayerChanged sets;
    // the pen block then keeps its tiles.
    if (selection.Left < 0) {
        return;
    }
    // The palette writes straight into the map editor's own block, so the editor must be told
    // afterwards that it changed.
    ChipSelector->GetSelectedChips(MapEditor->GetCurrentChip());
    MapEditor->CurrentChipChanged();
}

TVekCurrentChip& TFormVekMain::CurrentChip() {
    return MapEditor->GetCurrentChip();
}

void TFormVekMain::MapCursorMoved(TObject* /*Sender*/) {
    ShowCursorCell(MapEditor->CursorCell.X, MapEditor->CursorCell.Y);
}

// Handles only the two tile layers, 0 and 1; in any other mode no action runs, but the palette's
// selection is still cleared.
void TFormVekMain::LayerChanged(TObject* /*Sender*/) {
    for (int mode = 0; mode <= 1; ++mode) {
        if (MapEditor->EditMode == mode) {
            TAction* action = mode == 0 ? Action_MapModeLayer1 : Action_MapModeLayer2;
            action->SetEnabled(true);
            action->Execute();
        }
    }
    ChipSelector->SetSelection(Rect(-1, -1, -1, -1));
}

void TFormVekMain::EditorResized(TObject* /*Sender*/) {
    // The canvas is sized while it is placed, before the panel exists; FormCreate runs this
    // again once every pane is in place.
    if (MapTreePanel == nullptr) {
        return;
    }
    MapTreePanel->EditorViewWidth = MapEditor->MapFrame->ClientWidth();
    MapTreePanel->EditorViewHeight = MapEditor->MapFrame->ClientHeight();
}

void TFormVekMain::ChipPicked(TObject* /*Sender*/) {
    ChipSelector->SelectChips(MapEditor->GetCurrentChip());
}

// Clears all four checks before setting one. Halving 32 by the index gives the scale: index 2 is
// 32 >> 2 = 8, which checks Action_MapScale3. A scale outside 32, 16, 8 and 4 leaves all of them
// unchecked.
void TFormVekMain::ScaleChanged(TObject* /*Sender*/) {
    TAction* const actions[] = {Action_MapScale1, Action_MapScale2, Action_MapScale3,
                                Action_MapScale4};
    for (TAction* action : actions) {
        action->SetChecked(false);
    }
    for (int i = 0; i < 4; ++i) {
        if (MapEditor->Scale == (32 >> i)) {
            actions[i]->SetChecked(true);
        }
    }
}

void TFormVekMain::ShowCursorCell(int X, int Y) {
    String cell;
    // The upper bounds are exclusive: on a map 20 tiles wide, X = 19 shows its cell and X = 20
    // leaves the cell text empty.
    if (X >= 0 && X < Map->Width && Y >= 0 && Y < Map->Height) {
        cell = Format(SCursorCell, {X, Y});
    }
    const String& title = Map->Width == 0 ? ProjectFolder : MapTitle;
    String text = title + " " + cell;
    if (MapEditor->EditMode == TFormMapEditor::ModeEvents) {
        String name;
        MapEditor->MapEventManager->GetNameAt(X, Y, name);
        text += " " + name;
    }
    setStatusText(2, text);
    // Paint messages wait until the queue has nothing else, so without this the text would lag
    // behind a steady stream of mouse moves.
    StatusBar->Repaint();
}

void TFormVekMain::setStatusText(int Panel, const String& Text) {
    StatusBar->Panels()->Items(Panel)->SetText(Text);
}

void TFormVekMain::ApplicationEvents1Hint(TObject* /*Sender*/) {
    // A drag in another window (the palette's, a dialog's) keeps its own text out of here.
    const HWND capture = GetCapture();
    if (capture != nullptr && capture != Handle()) {
        return;
    }
    setStatusText(0, Application->Hint());
}

void TFormVekMain::ApplicationEvents1ShowHint(String& /*HintStr*/, bool& CanShow,
                                              THintInfo& /*HintInfo*/) {
    // No hint pops up during a drag. GetCapture sees only the windows of this thread, so a drag in
    // another program does not count.
    CanShow = GetCapture() == nullptr;
}

void TFormVekMain::ApplicationEvents1Exception(TObject* /*Sender*/, Exception* E) {
    // Running out of memory ends the program; any other exception is reported and the editor goes
    // on.
    if (dynamic_cast<EOutOfMemory*>(E) != nullptr) {
        // Set before the text is built and the box is shown, because either could fail in its
        // turn, and FormDestroy must find the flag set to spare the work folder.
        keepWorkFolder = true;
        String text = ansiFromUtf8(SMemoryExhausted);
        if (IsProjectOpen() && MapsModified()) {
            text += "\r" + Format(ansiFromUtf8(SUnsavedMapsKept), {TempMapFolder});
        }
        ShowErrorBox(text, nullptr);
        Application->Terminate();
        return;
    }
    ShowErrorBox(E->Message(), Handle());
}

void TFormVekMain::ApplicationEvents1Deactivate(TObject* /*Sender*/) {
    // A drag in progress ends when another application becomes active.
    MapEditor->EndMouseAction();
    ChipSelector->EndMouseAction();
}

void TFormVekMain::WMGetMinMaxInfo(TWMGetMinMaxInfo& Message) {
    // The base handles the message first, so that the minimum size written afterwards is the one
    // that stands.
    dispatchFrom(TFormVekBase::classRecord(), &Message);
    Message.MinMaxInfo->ptMinTrackSize = Point(MinimumTrackWidth, MinimumTrackHeight);
}

// The editor is tested for null because the message can arrive before createPanes has made it.
// Whether or not the frame is hidden, the message goes on to the base class.
void TFormVekMain::WMSetCursor(TWMSetCursor& Message) {
    // While a window holds the mouse the system sends no cursor question; ours does, naming
    // the window of the canvas's capture, which must not end a stroke's cursor frame.
    if (MapEditor != nullptr && GetCapture() == nullptr &&
        Message.CursorWnd != MapEditor->GetCanvasHandle()) {
        MapEditor->HideCursorFrame();
    }
    dispatchFrom(TFormVekBase::classRecord(), &Message);
}

void TFormVekMain::Action_ShowInExplorerExecute(TObject* /*Sender*/) {
    if (showInExplorerEntry != nullptr) {
        showInExplorerEntry();
    }
}
