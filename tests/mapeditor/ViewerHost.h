#pragma once

#include "MapEditorTestSupport.h"
#include "OwnedObject.h"
#include "mapeditor/MapViewer.h"
#include "vcl/widgets/Form.h"

namespace mapeditor_test {

/**
 * A borderless host window whose client area a map view of the given class fills, lent the
 * project's map tree and map; the view's frame gets the client size asked for.
 */
template <class View>
struct ViewHost {
    Owned<TForm> host{TForm::Create(nullptr, TCreateNew{})};
    View* view = nullptr;

    ViewHost(TestProject& project, int frameWidth, int frameHeight) {
        host->SetBorderStyle(bsNone);
        host->SetBounds(0, 0, frameWidth, frameHeight);
        view = View::Create(host.get());
        view->SetParent(host.get());
        view->SetAlign(alClient);
        view->MapTree = &project.tree;
        view->Map = &project.map;
        view->Show();
        host->Show();
        setFrameClientSize(frameWidth, frameHeight);
    }
    /** Sizes the host so that the view's frame has this client size (no scroll bars shown). */
    void setFrameClientSize(int width, int height) {
        const int borderX = view->MapFrame->Width() - view->MapFrame->ClientWidth();
        const int borderY = view->MapFrame->Height() - view->MapFrame->ClientHeight();
        host->SetBounds(0, 0, width + borderX, height + borderY);
    }
};

} // namespace mapeditor_test
