#pragma once

#include "MapEditorTestSupport.h"
#include "OwnedObject.h"
#include "mapeditor/MapTreeView.h"
#include "vcl/widgets/Form.h"

namespace mapeditor_test {

/**
 * The map tree panel as the main window docks it: in a host window of the given size (its
 * owner), filling it, lent the project's tree and map, shown. The caller hooks OnMapSelected
 * and loads the tree.
 */
class MapTreePanelHost {
public:
    MapTreePanelHost(TestProject& project, int width, int height) {
        host->SetBounds(0, 0, width, height);
        panel = TFormMapTree::Create(host.get());
        panel->SetParent(host.get());
        panel->SetAlign(alClient);
        panel->MapTree = &project.tree;
        panel->Map = &project.map;
        panel->Show();
        host->Show();
    }

    /** The node of the item ID; nil when none shows it. */
    TTreeNode* node(Integer id) const {
        TTreeNodes* nodes = panel->TreeView1->Items();
        for (int i = 0; i < nodes->Count(); ++i) {
            if (static_cast<TVekMapTreeItem*>(nodes->Item(i)->Data())->ID == id) {
                return nodes->Item(i);
            }
        }
        return nullptr;
    }

    Owned<TForm> host{TForm::Create(nullptr, TCreateNew{})};
    TFormMapTree* panel = nullptr;
};

} // namespace mapeditor_test
