#pragma once

#include "vcl/core/MethodPointer.h"
#include "vcl/core/SystemTypes.h"

#include <functional>
#include <memory>

class TComponent;
class TCustomForm;
class TVekEventItem;
class TVekEventScriptList;
class TVekMap;
class TVekMapTree;

// The windows the map-event manager opens: the event editor, the transfer command's dialog
// and the vehicle chooser. Each lives in a unit of its own that binds it here at start-up, so
// the manager needs none of them to be built; an unbound window is not opened and its
// operation changes nothing.

/** The event editor window, as the manager fills it, shows it and takes the event back. */
class TMapEventEditorWindow {
public:
    virtual ~TMapEventEditorWindow() = default;
    /** The window, centred on its owner before it shows. */
    virtual TCustomForm* Form() = 0;
    /** The map tree, the map and the ID of the event being edited. */
    virtual void SetContext(TVekMapTree* MapTree, TVekMap* Map, Integer EventID) = 0;
    /** The working copy the window edits; it belongs to the window. */
    virtual TVekEventItem* EventItem() = 0;
    virtual void SetApplyEnabled(bool Enabled) = 0;
    /** Called on OK and on Apply, with the window as sender. */
    virtual void SetOnApply(TNotifyEvent Event) = 0;
    /** Shows the window modally; answers its modal result. */
    virtual int ShowModal() = 0;
};

/** The dialog of the transfer command (code 10810), as a command dialog runs. */
class TTransferCommandDialog {
public:
    virtual ~TTransferCommandDialog() = default;
    virtual TCustomForm* Form() = 0;
    /**
     * The lines it edits (its result after OK), and the event, map tree and map its lists
     * name; all borrowed.
     */
    virtual void SetContext(TVekEventScriptList* Lines, Integer EventID, TVekEventItem* EventItem,
                            TVekMapTree* MapTree, TVekMap* Map) = 0;
    /** Shows the dialog modally; true on OK, the lines then holding the command. */
    virtual bool Execute() = 0;
    /** A picker inside changed and applied names of switches or variables. */
    virtual bool Changed() = 0;
};

/** Makes the event editor window with the owner. */
using TMapEventEditorMaker = std::function<std::unique_ptr<TMapEventEditorWindow>(TComponent*)>;
/** Makes the transfer command's dialog with the owner. */
using TTransferDialogMaker = std::function<std::unique_ptr<TTransferCommandDialog>(TComponent*)>;
/**
 * Shows the vehicle chooser with the owner, centred on it; answers the vehicle chosen (1 small
 * ship, 2 big ship, 3 airship), or 0 when it was cancelled.
 */
using TVehicleChooser = std::function<Integer(TComponent*)>;

/** Each binds its window; an empty one unbinds it. */
void BindMapEventEditor(TMapEventEditorMaker Maker);
void BindTransferDialog(TTransferDialogMaker Maker);
void BindVehicleChooser(TVehicleChooser Chooser);

const TMapEventEditorMaker& MapEventEditorMaker();
const TTransferDialogMaker& TransferDialogMaker();
const TVehicleChooser& VehicleChooser();
