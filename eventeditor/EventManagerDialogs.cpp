/*
 * Keeps the three window factories that are bound at start-up and that the map-event manager
 * fetches when it needs a window; unbound ones are empty functions, which it tests before calling.
 */
#include "eventeditor/EventManagerDialogs.h"

#include <utility>

namespace {

TMapEventEditorMaker& editorMaker() {
    // Built on first use, so binding works even during static initialisation of another unit.
    static TMapEventEditorMaker maker;
    return maker;
}

TTransferDialogMaker& transferMaker() {
    static TTransferDialogMaker maker;
    return maker;
}

TVehicleChooser& vehicleChooser() {
    static TVehicleChooser chooser;
    return chooser;
}

} // namespace

void BindMapEventEditor(TMapEventEditorMaker Maker) {
    editorMaker() = std::move(Maker);
}

void BindTransferDialog(TTransferDialogMaker Maker) {
    transferMaker() = std::move(Maker);
}

void BindVehicleChooser(TVehicleChooser Chooser) {
    vehicleChooser() = std::move(Chooser);
}

const TMapEventEditorMaker& MapEventEditorMaker() {
    return editorMaker();
}

const TTransferDialogMaker& TransferDialogMaker() {
    return transferMaker();
}

const TVehicleChooser& VehicleChooser() {
    return vehicleChooser();
}
