/*
 * Gives the archive tests their temporary folders, repeatable test data, a sample project tree and
 * two ways to run the archiver: through the library's entry point or as a separate process. A test
 * typically builds a tree, packs and unpacks it by one of these ways, and compares the maps that
 * treeOf makes of both folders. Data depends only on size and seed, so a failure can be repeated.
 * Most failures of the helpers themselves are thrown as exceptions, not returned.
 */
#include "LhaTestSupport.h"

#include "outside/unlha32/Unlha.h"
#include "platform/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lhatest {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/lha-test-XXXXXX";
    // mkdtemp replaces the six X in place and creates the folder in the same step, so two test
    // runs at once cannot get the same one.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports a failed removal there and does not throw, which a
    // destructor must not do.
    std::error_code error;
    fs::remove_all(path_, error);
}

void writeFile(const std::string& path, const Bytes& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

void writeFile(const std::string& path, const std::string& text) {
    writeFile(path, Bytes(text.begin(), text.end()));
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readText(const std::string& path) {
    const Bytes bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

Bytes randomBytes(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes out(size);
    for (auto& byte : out) {
        // Takes the low 8 bits of a draw. The standard fixes the sequence of mt19937, so a seed
        // gives the same bytes on every platform.
        byte = static_cast<uint8_t>(random());
    }
    return out;
}

Bytes textBytes(size_t size, uint32_t seed) {
    static const char* const kWords[] = {"map",    "event", "hero",    "switch", "battle", "the",
                                         "of",     "a",     "castle",  "gold",   "potion", "say",
                                         "Hello!", "\n",    "monster", "level",  "12",     "350"};
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < size) {
        // A plain remainder also keeps the text the same everywhere; the library's distributions
        // may differ between implementations.
        text += kWords[random() % std::size(kWords)];
        text += ' ';
    }
    // The last word usually runs past the size and is cut here.
    text.resize(size);
    return Bytes(text.begin(), text.end());
}

const std::vector<std::string> kMaterialFolders = {
    "Backdrop", "Battle",        "CharSet",      "ChipSet", "FaceSet", "GameOver", "Monster",
    "Movie",    "Music",         "Panorama",     "Picture", "Sound",   "System",   "Title",
    "Battle2",  "BattleCharSet", "BattleWeapon", "Frame",   "System2"};

void makeProjectTree(const std::string& root, uint32_t seed) {
    for (const std::string& folder : kMaterialFolders) {
        // Every folder is made, though only some receive files below, so the tree also contains
        // empty folders that an archive has to preserve.
        fs::create_directories(root + "/" + folder);
    }
    for (int i = 0; i < 30; ++i) {
        // Sizes run from 200 to 3013 bytes. The offsets added to the seed differ for all generated
        // files, so no two share a random sequence; a new file needs an unused offset.
        writeFile(root + "/CharSet/hero" + std::to_string(i) + ".png",
                  randomBytes(200 + 97 * i, seed + i));
    }
    for (int i = 0; i < 10; ++i) {
        writeFile(root + "/Sound/empty" + std::to_string(i) + ".wav", Bytes{});
        writeFile(root + "/System/small" + std::to_string(i) + ".txt",
                  textBytes(1 + i * 13, seed + 100 + i));
    }
    writeFile(root + "/Music/theme song.mid", randomBytes(70000, seed + 200));
    writeFile(root + "/Movie/opening.avi", textBytes(1 << 20, seed + 201));
    writeFile(root + "/Picture/Town/Inn/sign board.bmp", textBytes(30000, seed + 202));
    fs::create_directories(root + "/Picture/Town/Empty");
    for (int map = 1; map <= 12; ++map) {
        char name[32];
        // The number is padded to four digits, so map 1 becomes Map0001.lmu.
        std::snprintf(name, sizeof name, "/Map%04d.lmu", map);
        writeFile(root + name, textBytes(500 + map * 300, seed + 300 + map));
    }
    writeFile(root + "/Vorn_RT.ldb", textBytes(40000, seed + 400));
    writeFile(root + "/Vorn_RT.lmt", textBytes(900, seed + 401));
    writeFile(root + "/Vorn_RT.ini", "[Vorn_RT]\nFullPackageFlag=1\n");
    writeFile(root + "/Vorn_RT.exe", randomBytes(5000, seed + 402));
    // Adds the execute bits for owner and group and keeps the existing permissions, so the tree
    // has one file whose mode differs from the rest.
    fs::permissions(root + "/Vorn_RT.exe", fs::perms::owner_exec | fs::perms::group_exec,
                    fs::perm_options::add);
    writeFile(root + "/Pavane.dll", randomBytes(3000, seed + 403));
}

// Maps each path, relative and with forward slashes, to the file's content or to a marker for
// folders and links, so two trees can be compared with ==.
std::map<std::string, std::string> treeOf(const std::string& folder) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).generic_string();
        // Links have to be tested first, because is_directory follows them and would report a link
        // to a folder as a folder.
        if (entry.is_symlink()) {
            tree[relative] = "<link>";
        } else if (entry.is_directory()) {
            tree[relative] = "<folder>";
        } else {
            tree[relative] = readText(entry.path().string());
        }
    }
    return tree;
}

void* unlhaLibrary() {
    // Loaded on the first call and shared by the later ones. If loading throws, the variable stays
    // uninitialised and the next call tries again.
    static void* handle = [] {
        void* loaded = dlopen(UNLHA32_PATH, RTLD_NOW | RTLD_LOCAL);
        if (loaded == nullptr) {
            throw std::runtime_error(std::string("cannot load UNLHA32.DLL: ") + dlerror());
        }
        return loaded;
    }();
    return handle;
}

UnlhaResult callUnlha(const std::string& commandLine) {
    const auto unlha = reinterpret_cast<UnlhaFunction>(dlsym(unlhaLibrary(), kUnlhaEntryName));
    if (unlha == nullptr) {
        throw std::runtime_error("UNLHA32.DLL has no entry Unlha");
    }
    // Filled with a visible character and not with zeros, so the output ends properly only if the
    // library writes its own closing zero.
    std::vector<char> buffer(8192, '\x7F');
    UnlhaResult result;
    result.code = unlha(nullptr, commandLine.c_str(), buffer.data(), buffer.size());
    result.output = buffer.data();
    return result;
}

ToolResult runTool(const std::vector<std::string>& arguments, const std::string& folder) {
    int pipeFds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the tool; the copies made as 1 and 2
    // below do not carry the flag and stay open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A tool that asks a question reads end of file at once and does not wait for input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    // Changes the folder in the child alone. A relative program path is looked up from there, and
    // PATH is not searched, so the first argument must be a path.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        // The pointers borrow from the arguments, which must stay unchanged until the spawn; the
        // cast only satisfies its signature.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this end stays open here, the read loop below would never see the end of the output.
    close(pipeFds[1]);
    ToolResult result;
    if (failed != 0) {
        close(pipeFds[0]);
        result.output = "cannot start " + arguments[0];
        return result;
    }
    char chunk[4096];
    ssize_t count;
    // Reads to the end before waiting: a tool that fills the pipe would block, and waiting for it
    // first would never finish.
    while ((count = read(pipeFds[0], chunk, sizeof chunk)) > 0) {
        result.output.append(chunk, static_cast<size_t>(count));
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A tool ended by a signal has no exit code and gives -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string q(const std::string& argument) {
    return platform::quoteCommandLineArgument(argument);
}

} // namespace lhatest
