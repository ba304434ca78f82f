#pragma once

#include "vcl/widgets/TreeView.h"

/** The kinds of volume a folder tree shows. */
enum TDisplayDrive { ddRemovable, ddFixed, ddRemote, ddCDRom, ddRamDisk, ddUnknown };
VCL_ENUM_NAMES(TDisplayDrive, "ddRemovable", "ddFixed", "ddRemote", "ddCDRom", "ddRamDisk",
               "ddUnknown")
using TDisplayDrives = TSet<TDisplayDrive>;

/**
 * A tree of the file system's folders, hidden ones included, each level read when it is
 * first expanded: at the top the home folder, the root folder and the mounted volumes (those
 * of a kind in DisplayDrives). Folders sort as the file system's names, ignoring case. A
 * linked folder that leads back to a folder above it (or to itself) is left out, so the tree
 * has no endless branch and expanding all of it ends.
 *
 * GetPath gives the selected folder's path; SetPath selects the folder of a path, expanding
 * its ancestors, or clears the selection when the path is no folder of the tree.
 */
class TFolderView : public TTreeView {
    VCL_CLASS(TFolderView, TTreeView)
public:
    explicit TFolderView(TComponent* AOwner);
    ~TFolderView() override;

    TDisplayDrives DisplayDrives() const { return displayDrives_; }
    /** A change rebuilds the tree. */
    void SetDisplayDrives(TDisplayDrives Value);

    /** Path := the selected folder's path; left as it is without a selection. */
    void GetPath(String& Path);
    /** Selects the folder of Path (absolute); none when it is no folder of the tree. */
    void SetPath(const String& Path);
    /** The folder of a node (ANSI, no trailing delimiter but for the root). */
    String NodePath(const TTreeNode* Node) const;
    /** Empties the tree, adds the top level, selects its first node and expands it. */
    void Rebuild();

protected:
    void Loaded() override;
    void CreateWnd() override;
    bool CanExpand(TTreeNode* Node) override;
    void Delete(TTreeNode* Node) override;

    void WMRButtonDown(TWMMouse& Message);

private:
    struct Folder;
    void addPlaces();
    void addChildren(TTreeNode* Parent);
    TTreeNode* addFolderNode(TTreeNode* Parent, Folder* Data, const String& Text, int Image,
                             int SelectedImage);
    static Folder* folderOf(const TTreeNode* Node);
    std::string nodePathUtf8(const TTreeNode* Node) const;

    TDisplayDrives displayDrives_{ddRemovable, ddFixed, ddRemote, ddCDRom, ddRamDisk};
    bool built_ = false;
};
