#pragma once

#include "data/LD_MapTree.h"

#include <vector>

/** The IDs of the tree's maps in tree order. */
inline std::vector<Integer> orderOf(const TVekMapTree& tree) {
    std::vector<Integer> ids;
    for (const TVekMapTreeItem* item : tree.TreeOrder) {
        ids.push_back(item->ID);
    }
    return ids;
}

/** Adds map ID under Parent with the given type, name and expanded flag. */
inline TVekMapTreeItem* addItem(TVekMapTree& tree, Integer parent, Integer ID, Byte type,
                                const String& name, Byte expanded = 0) {
    TVekMapTreeItem* item = tree.AddMap(parent, ID);
    item->ItemType = type;
    item->Name = name;
    item->Expanded = expanded;
    return item;
}
