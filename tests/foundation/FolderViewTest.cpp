/*
 * Drives the folder tree on a real form against real folders on disk. Each test builds its own
 * TreeForm, whose constructor makes the folders and one plain file before the form is shown; the
 * test then acts through SetPath, Expand or a simulated press and reads the outcome from the nodes
 * and GetPath. Paths pass through the tree in the ANSI code page, so expectations are converted
 * from UTF-8 the same way. The popup responder is process-wide, and the test that replaces it puts
 * it back.
 */
#include "foundation/FolderView.h"

#include "HostForm.h"
#include "ScratchFolder.h"
#include "WidgetInput.h"
#include "platform/SpecialFolders.h"
#include "vcl/core/AnsiText.h"
#include "vcl/widgets/Menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchFolder;

struct Events : TObject {
    std::vector<std::string> log;
    void mouseDown(TObject*, TMouseButton button, TShiftState, int, int) {
        log.push_back(button == mbRight ? "down right" : "down");
    }
};

struct TreeForm : HostForm {
    TFolderView* tree = add<TFolderView>(10, 10, 300, 280);
    ScratchFolder scratch;

    TreeForm() {
        // Missing parents are made too, so the first entry yields three levels. The mixed case and
        // the leading dot give the sorting and hidden-folder checks something to tell apart.
        for (const char* folder : {"alpha/beta/gamma", "alpha/Delta", "alpha/.hidden", "Zeta"}) {
            fs::create_directories(scratch.file(folder));
        }
        std::ofstream(scratch.file("alpha/file.txt")) << "not a folder";
        form->Show();
    }
    // An empty name stands for the scratch folder itself, which lets the tests select the parent
    // of "alpha" and "Zeta".
    String path(const std::string& relative) const {
        return ansiFromUtf8(relative.empty() ? scratch.path() : scratch.file(relative));
    }
    String selectedPath() const {
        // The preset text tells an untouched argument from a real path.
        String path = "(none)";
        tree->GetPath(path);
        return path;
    }
};

// Reads direct children only, in the order the tree holds them; a node without children gives an
// empty list.
std::vector<std::string> childTexts(TTreeNode* node) {
    std::vector<std::string> texts;
    for (TTreeNode* child = node->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
        texts.push_back(child->Text());
    }
    return texts;
}

TEST(FolderView, StartsWithTheHomeFolderAndTheRootSelectingAndOpeningTheFirst) {
    TreeForm f;
    EXPECT_EQ(f.tree->Width(), 300);
    EXPECT_TRUE(f.tree->ReadOnly());
    EXPECT_TRUE(f.tree->ShowRoot());
    EXPECT_EQ(f.tree->DisplayDrives(),
              (TDisplayDrives{ddRemovable, ddFixed, ddRemote, ddCDRom, ddRamDisk}));
    TTreeNode* home = f.tree->Items()->GetFirstNode();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->Text(), "主文件夹"_ansi);
    EXPECT_EQ(f.tree->NodePath(home), ansiFromUtf8(platform::homeFolder()));
    EXPECT_TRUE(home->Selected());
    EXPECT_EQ(f.selectedPath(), ansiFromUtf8(platform::homeFolder()));
    TTreeNode* root = home->getNextSibling();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(f.tree->NodePath(root), "/");
    EXPECT_TRUE(root->HasChildren());
    // The root must offer its contents without having been opened: HasChildren is true while the
    // node is still collapsed.
    EXPECT_FALSE(root->Expanded());
}

TEST(FolderView, SetPathSelectsADeepFolderAndGetPathGivesItBack) {
    TreeForm f;
    for (const std::string relative : {"alpha/beta/gamma", "alpha/Delta", "Zeta", ""}) {
        f.tree->SetPath(f.path(relative));
        TTreeNode* node = f.tree->Selected();
        ASSERT_NE(node, nullptr) << relative;
        EXPECT_EQ(f.selectedPath(), f.path(relative));
        // Starts at the parent because only the ancestors must be open for the selected node to be
        // seen; the node itself may stay collapsed.
        for (TTreeNode* up = node->Parent(); up != nullptr; up = up->Parent()) {
            EXPECT_TRUE(up->Expanded()) << relative;
        }
    }
    // Trailing separators and parts that climb mean the same folder.
    f.tree->SetPath(f.path("alpha/beta/") );
    EXPECT_EQ(f.selectedPath(), f.path("alpha/beta"));
    // "beta/.." cancels out, so this names alpha/Delta, and GetPath must give the shortened form
    // rather than the text passed in.
    f.tree->SetPath(f.path("alpha/beta/../Delta"));
    EXPECT_EQ(f.selectedPath(), f.path("alpha/Delta"));
}

TEST(FolderView, ShowsFoldersOnlyHiddenOnesIncludedSortedIgnoringCase) {
    TreeForm f;
    f.tree->SetPath(f.path("alpha"));
    TTreeNode* alpha = f.tree->Selected();
    ASSERT_NE(alpha, nullptr);
    alpha->Expand(false);
    // Plain byte order would put "Delta" before "beta", since capitals come first; this order
    // shows that case is ignored. The missing "file.txt" shows that files are left out.
    EXPECT_EQ(childTexts(alpha), (std::vector<std::string>{".hidden", "beta", "Delta"}));
    TTreeNode* beta = alpha->getFirstChild()->getNextSibling();
    EXPECT_TRUE(beta->HasChildren());
    // ".hidden" is empty, so it must not offer to open, while "beta" holds "gamma".
    EXPECT_FALSE(alpha->getFirstChild()->HasChildren());
}

TEST(FolderView, SetPathOfNoFolderClearsTheSelection) {
    TreeForm f;
    for (const std::string missing : {"nothing/here", "alpha/file.txt"}) {
        // Selecting a real folder in each round makes sure the null selection below comes from the
        // failing call and not from the round before.
        f.tree->SetPath(f.path("alpha"));
        ASSERT_NE(f.tree->Selected(), nullptr);
        f.tree->SetPath(f.path(missing));
        EXPECT_EQ(f.tree->Selected(), nullptr) << missing;
        // Without a selection GetPath leaves its argument alone.
        EXPECT_EQ(f.selectedPath(), "(none)");
    }
    f.tree->SetPath("");
    EXPECT_EQ(f.tree->Selected(), nullptr);
}

TEST(FolderView, LinksThatLoopNeitherShowNorHangTheTree) {
    TreeForm f;
    // Link targets are relative to the folder that holds the link: "up" leads to the scratch
    // folder, "here" to alpha itself, "self" to nothing but itself, and "toBeta" from Zeta across
    // to alpha/beta.
    fs::create_directory_symlink("..", f.scratch.file("alpha/up"));
    fs::create_directory_symlink(".", f.scratch.file("alpha/here"));
    fs::create_directory_symlink("self", f.scratch.file("alpha/self"));
    fs::create_directory_symlink("../alpha/beta", f.scratch.file("Zeta/toBeta"));
    f.tree->SetPath(f.path(""));
    TTreeNode* top = f.tree->Selected();
    ASSERT_NE(top, nullptr);
    // Opens all levels below, which would not end if the tree followed "up" or "here".
    top->Expand(true);
    TTreeNode* alpha = top->getFirstChild();
    ASSERT_EQ(alpha->Text(), "alpha");
    // Only the link that leads sideways shows; it is a folder like any other.
    EXPECT_EQ(childTexts(alpha), (std::vector<std::string>{".hidden", "beta", "Delta"}));
    f.tree->SetPath(f.path("Zeta/toBeta/gamma"));
    // The path keeps the name of the link; it is not resolved to alpha/beta/gamma.
    EXPECT_EQ(f.selectedPath(), f.path("Zeta/toBeta/gamma"));
    // A path through a looping link names no folder of the tree.
    f.tree->SetPath(f.path("alpha/up/alpha/beta"));
    EXPECT_EQ(f.tree->Selected(), nullptr);
    f.tree->SetPath(f.path("alpha/self"));
    EXPECT_EQ(f.tree->Selected(), nullptr);
}

TEST(FolderView, TheRightButtonOnlyReportsThePress) {
    TreeForm f;
    Events events;
    f.tree->OnMouseDown = MethodOf<&Events::mouseDown>(&events);
    auto* menu = TPopupMenu::Create(f.form.get());
    f.tree->SetPopupMenu(menu);
    int popups = 0;
    // The responder stands in for showing a menu, and its null answer means that no item was
    // chosen. It refers to the local counter, so the previous responder has to be back before this
    // test returns.
    const TPopupResponder previous = SetPopupResponder([&](TPopupMenu*, TPoint) -> TMenuItem* {
        ++popups;
        return nullptr;
    });
    input::press(f.tree, 20, 5, input::Button::Right);
    EXPECT_EQ(events.log, (std::vector<std::string>{"down right"}));
    EXPECT_EQ(popups, 0);
    SetPopupResponder(previous);
}

TEST(FolderView, ChangingTheDrivesShownRebuildsTheTree) {
    TreeForm f;
    f.tree->SetPath(f.path("alpha/beta"));
    f.tree->SetDisplayDrives({ddFixed});
    EXPECT_EQ(f.tree->DisplayDrives(), TDisplayDrives{ddFixed});
    // The old selection does not survive the rebuild: the tree starts again at its first node, the
    // home folder, as it does when new.
    EXPECT_EQ(f.tree->Selected(), f.tree->Items()->GetFirstNode());
    EXPECT_EQ(f.selectedPath(), ansiFromUtf8(platform::homeFolder()));
}

} // namespace
