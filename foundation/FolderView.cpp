/*
 * Shows folders as a tree that is read from disk one level at a time. Each node's Data points to a
 * Folder record holding one name and the folder's identity, and a path is put together by climbing
 * from the node to its top-level place. Rebuild adds the places; expanding a node passes through
 * CanExpand, which has addChildren read its subfolders the first time. SetPath relies on the same
 * route, expanding level by level as it walks down. Names stay in UTF-8 inside and become ANSI
 * only for labels and callers.
 */
#include "foundation/FolderView.h"

#include "platform/Drives.h"
#include "platform/Folders.h"
#include "platform/SpecialFolders.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/VirtualKeys.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

VCL_PUBLISH(TFolderView, "FolderView") {
    VCL_PROPERTY(DisplayDrives);
    VCL_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown);
}

namespace {

namespace fs = std::filesystem;

// The pictures of the strip FOLDERVIEW, in its order.
enum Picture {
    picFolder,
    picOpenFolder,
    picHome,
    picFixed,
    picRemovable,
    picCDRom,
    picRemote,
    picRamDisk,
};

TDisplayDrive displayDriveOf(platform::VolumeKind kind) {
    switch (kind) {
    case platform::VolumeKind::Removable:
        return ddRemovable;
    case platform::VolumeKind::Fixed:
        return ddFixed;
    case platform::VolumeKind::Remote:
        return ddRemote;
    case platform::VolumeKind::CdRom:
        return ddCDRom;
    case platform::VolumeKind::RamDisk:
        return ddRamDisk;
    case platform::VolumeKind::Unknown:
        break;
    }
    // Unknown volumes end up here, and DisplayDrives leaves this kind out by default, so they show
    // only when it is asked for.
    return ddUnknown;
}

Picture pictureOf(TDisplayDrive drive) {
    switch (drive) {
    case ddRemovable:
        return picRemovable;
    case ddRemote:
        return picRemote;
    case ddCDRom:
        return picCDRom;
    case ddRamDisk:
        return picRamDisk;
    default:
        // Fixed volumes and unknown ones share this picture.
        return picFixed;
    }
}

int compareIgnoringCase(const std::string& a, const std::string& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        // The cast is needed because tolower is undefined for negative char values, which bytes of
        // non-ASCII names can be.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    // When one name is the start of the other, the shorter sorts first: "Doc" comes before "docs".
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// A path as its parts: lexically normal, absolute, without a trailing separator.
std::vector<std::string> partsOf(const fs::path& path) {
    std::vector<std::string> parts;
    for (const fs::path& part : path) {
        // A trailing separator yields an empty last part, which is dropped: "/srv/data/" gives
        // "/", "srv" and "data", the root counting as a part.
        if (!part.empty()) {
            parts.push_back(part.string());
        }
    }
    return parts;
}

} // namespace

// The record is allocated with new and belongs to its node; Delete frees it when the node goes, or
// the destructor does for nodes still there.
struct TFolderView::Folder {
    std::string name; // the name in its parent folder; a top-level place's absolute path
    platform::FolderIdentity identity;
};

TFolderView::TFolderView(TComponent* AOwner) : TTreeView(AOwner) {
    defaultBounds(0, 0, 121, 97);
    SetTabStop(true);
    // The tree must not sort by itself: the places keep the order of addPlaces, and addChildren
    // sorts the folders before adding them.
    SetSortType(stNone);
    SetReadOnly(true);
    SetShowRoot(true);
    auto* images = TImageList::Create(this);
    TBitmap strip;
    strip.LoadFromResourceName("FOLDERVIEW");
    images->AddMasked(&strip, clDefault);
    SetImages(images);
}

TFolderView::~TFolderView() {
    // The nodes go in the base class, where this class's deletion no longer runs.
    for (int i = 0; i < Items()->Count(); ++i) {
        TTreeNode* node = Items()->Item(i);
        delete folderOf(node);
        // The pointer is cleared so that the base class finds no freed record when it removes the
        // nodes.
        node->SetData(nullptr);
    }
}

TFolderView::Folder* TFolderView::folderOf(const TTreeNode* Node) {
    return Node != nullptr ? static_cast<Folder*>(Node->Data()) : nullptr;
}

void TFolderView::Delete(TTreeNode* Node) {
    delete folderOf(Node);
    Node->SetData(nullptr);
    TTreeView::Delete(Node);
}

void TFolderView::SetDisplayDrives(TDisplayDrives Value) {
    if (Value == displayDrives_) {
        return;
    }
    displayDrives_ = Value;
    // While a form is being read the rebuild is left to Loaded, so the tree is not built once for
    // the property and again afterwards.
    if (!ComponentState().Contains(csLoading)) {
        Rebuild();
    }
}

void TFolderView::Loaded() {
    TTreeView::Loaded();
    Rebuild();
}

void TFolderView::CreateWnd() {
    TTreeView::CreateWnd();
    // A tree made in code builds itself with its first window; one read from a form did when
    // it was loaded.
    if (!built_ && !ComponentState().Contains(csLoading)) {
        Rebuild();
    }
}

void TFolderView::Rebuild() {
    if (ComponentState().Contains(csDesigning)) {
        return;
    }
    // Set before the work starts, so that CreateWnd does not start a second build.
    built_ = true;
    Items()->BeginUpdate();
    try {
        Items()->Clear();
        addPlaces();
    } catch (...) {
        // BeginUpdate needs its EndUpdate on the failing way out too, or the tree would stay
        // locked against updates.
        Items()->EndUpdate();
        throw;
    }
    Items()->EndUpdate();
    if (TTreeNode* first = Items()->GetFirstNode()) {
        first->SetSelected(true);
        // Expanding goes through CanExpand, so this is what reads the first place's folders.
        first->Expand(false);
    }
}

TTreeNode* TFolderView::addFolderNode(TTreeNode* Parent, Folder* Data, const String& Text,
                                      int Image, int SelectedImage) {
    TTreeNode* node = Parent != nullptr ? Items()->AddChildObject(Parent, Text, Data)
                                        : Items()->AddObject(nullptr, Text, Data);
    node->SetImageIndex(Image);
    node->SetSelectedIndex(SelectedImage);
    // This asks the disk only whether there is a subfolder, which is enough to offer expansion
    // without reading the level. It must follow the insertion, because the path is found through
    // the node's parent and Data.
    node->SetHasChildren(platform::hasSubfolder(nodePathUtf8(node)));
    return node;
}

void TFolderView::addPlaces() {
    struct Place {
        std::string path;
        String text;
        Picture picture;
    };
    std::vector<Place> places{
        {platform::homeFolder(), "主文件夹"_ansi, picHome},
        {"/", "文件系统"_ansi, picFixed},
    };
    for (const platform::Volume& volume : platform::userVolumes()) {
        const TDisplayDrive drive = displayDriveOf(volume.kind);
        if (displayDrives_.Contains(drive)) {
            places.push_back({volume.mountPoint,
                              ansiFromUtf8(fs::path(volume.mountPoint).filename().string()),
                              pictureOf(drive)});
        }
    }
    for (const Place& place : places) {
        // A place whose identity cannot be had gets no node.
        if (const auto identity = platform::folderIdentity(place.path)) {
            addFolderNode(nullptr, new Folder{place.path, *identity}, place.text, place.picture,
                          place.picture);
        }
    }
}

void TFolderView::addChildren(TTreeNode* Parent) {
    const std::string folder = nodePathUtf8(Parent);
    Screen->SetCursor(crHourGlass);
    try {
        std::vector<platform::FolderEntry> entries = platform::subfolders(folder);
        // A folder reached again below itself (through a link) would make the branch endless.
        const auto above = [&](const platform::FolderIdentity& identity) {
            // The climb starts at Parent itself, so a link that leads to the very folder
            // containing it is caught as well.
            for (const TTreeNode* n = Parent; n != nullptr; n = n->Parent()) {
                if (folderOf(n)->identity == identity) {
                    return true;
                }
            }
            return false;
        };
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            const int order = compareIgnoringCase(a.name, b.name);
            // Names that differ only in case fall back to a plain comparison, which keeps their
            // order fixed: "Data" comes before "data".
            return order != 0 ? order < 0 : a.name < b.name;
        });
        for (platform::FolderEntry& entry : entries) {
            if (!above(entry.identity)) {
                // The label is made first, because the next statement moves the name out of the
                // entry.
                const String text = ansiFromUtf8(entry.name);
                addFolderNode(Parent, new Folder{std::move(entry.name), entry.identity}, text,
                              picFolder, picOpenFolder);
            }
        }
    } catch (...) {
        Screen->SetCursor(crDefault);
        throw;
    }
    Screen->SetCursor(crDefault);
}

bool TFolderView::CanExpand(TTreeNode* Node) {
    // Only a node without children is read, so collapsing and expanding again uses the nodes
    // already there.
    if (Node->HasChildren() && Node->Count() == 0 && folderOf(Node) != nullptr) {
        addChildren(Node);
    }
    return TTreeView::CanExpand(Node);
}

std::string TFolderView::nodePathUtf8(const TTreeNode* Node) const {
    std::vector<const std::string*> names;
    for (const TTreeNode* n = Node; n != nullptr; n = n->Parent()) {
        if (const Folder* folder = folderOf(n)) {
            names.push_back(&folder->name);
        }
    }
    if (names.empty()) {
        return std::string();
    }
    fs::path path(*names.back());
    // The names were gathered from the node upwards, so they are joined from the back: "data",
    // "srv", "/" gives "/srv/data". The last one is a place's absolute path, which makes the
    // result absolute.
    for (auto it = names.rbegin() + 1; it != names.rend(); ++it) {
        path /= **it;
    }
    return path.string();
}

String TFolderView::NodePath(const TTreeNode* Node) const {
    return ansiFromUtf8(nodePathUtf8(Node));
}

void TFolderView::GetPath(String& Path) {
    if (TTreeNode* selected = Selected()) {
        Path = NodePath(selected);
    }
}

void TFolderView::SetPath(const String& Path) {
    std::error_code error;
    fs::path wanted(utf8FromAnsi(Path));
    if (!wanted.empty() && wanted.is_relative()) {
        // A relative path is taken from the current directory. On failure the result is an empty
        // path, which has no parts and so clears the selection below.
        wanted = fs::absolute(wanted, error);
    }
    const std::vector<std::string> parts = partsOf(wanted.lexically_normal());
    if (parts.empty() || !platform::folderIdentity(wanted.string())) {
        SetSelected(nullptr);
        return;
    }
    // The top-level place holding the path with the most of its parts.
    TTreeNode* node = nullptr;
    size_t matched = 0;
    for (TTreeNode* place = Items()->GetFirstNode(); place != nullptr;
         place = place->getNextSibling()) {
        const std::vector<std::string> placeParts = partsOf(fs::path(folderOf(place)->name));
        // With places "/" (1 part) and "/media/disk" (3 parts), the path "/media/disk/music" picks
        // the second, and the walk goes on at part 3, "music". Of two places with equally many
        // parts the first stays. The size test must come before std::equal, which would otherwise
        // read past the end of parts.
        if (placeParts.size() <= parts.size() && (node == nullptr || placeParts.size() > matched) &&
            std::equal(placeParts.begin(), placeParts.end(), parts.begin())) {
            node = place;
            matched = placeParts.size();
        }
    }
    for (size_t i = matched; node != nullptr && i < parts.size(); ++i) {
        // The children exist only once the node has been expanded, so this must come before the
        // search among them.
        node->Expand(false);
        TTreeNode* exact = nullptr;
        TTreeNode* likeIt = nullptr;
        int alike = 0;
        for (TTreeNode* child = node->getFirstChild(); child != nullptr;
             child = child->getNextSibling()) {
            const std::string& name = folderOf(child)->name;
            if (name == parts[i]) {
                exact = child;
                break;
            }
            if (compareIgnoringCase(name, parts[i]) == 0) {
                likeIt = child;
                ++alike;
            }
        }
        // An exact name wins. Otherwise a name differing only in case is taken if it is the only
        // one: "data" finds "Data", but with "DATA" beside it neither is chosen, the walk ends and
        // the selection is cleared.
        node = exact != nullptr ? exact : alike == 1 ? likeIt : nullptr;
    }
    SetSelected(node);
}

void TFolderView::WMRButtonDown(TWMMouse& Message) {
    // Only the event: the tree's own right-button handling is left out.
    if (!ControlStyle().Contains(csNoStdEvents)) {
        MouseDown(mbRight, KeysToShiftState(static_cast<Word>(Message.Keys)), Message.XPos,
                  Message.YPos);
    }
}
