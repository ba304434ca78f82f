/*
 * Carries out a shell-style copy in two passes. The request's sources are first paired with their
 * targets and flattened into a list of steps; only then are the steps performed in order, so a
 * missing source or a folder copied into itself stops the operation before anything is written.
 * Questions and error boxes go through showMessageBox, and progress goes either to a callback
 * installed with setFileOperationProgress or to a Qt progress window. A failure, a cancelled
 * question or a cancelled progress ends the remaining steps, and what was already copied stays in
 * place.
 */
#include "platform/widgets/FileOperation.h"

#include "platform/FileCopy.h"
#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QProgressDialog>
#include <QString>

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace platform {
namespace {

// Values for FileOperationResult::error. They must stay nonzero, because 0 reports success.
enum : int {
    ErrorFileNotFound = 2,
    ErrorAccessDenied = 5,
    ErrorBadArguments = 87,
    ErrorNotSupported = 50,
    ErrorCannotMakeFolder = 82,
    ErrorIntoItself = 0x76,
};

// The installed progress callback, shared by every operation in the process. An empty one means
// the progress window is used.
FileOperationProgress& progressSlot() {
    static FileOperationProgress slot;
    return slot;
}

// Keeps only the last part of the path, so messages show "a.txt" for "/tmp/a.txt".
std::string quoted(const std::string& path) {
    return "“" + fs::path(path).filename().string() + "”";
}

// One step of a copy: a folder to make or a file (or link) to copy.
struct Step {
    // Link is used only for a link that leads to a folder. A link to a file, or to nothing, is
    // planned as File and goes through copyFile.
    enum Kind { Folder, File, Link } kind;
    fs::path source;
    fs::path target;
};

// State of one operation. An object is meant for a single run(), since result_ and skipped_ are
// not reset, and the request is held by reference and must outlive it.
class Copier {
public:
    explicit Copier(const FileOperationRequest& request) : request_(request) {}

    // Pairs, plans, then performs. A false from any helper means stop; the reason is already in
    // result_, either as an error code or as the aborted flag.
    FileOperationResult run() {
        std::vector<std::pair<fs::path, fs::path>> pairs;
        if (!pairUp(pairs)) {
            return result_;
        }
        std::vector<Step> steps;
        for (const auto& [source, target] : pairs) {
            if (!plan(source, target, steps)) {
                return result_;
            }
        }
        startProgress(steps);
        for (size_t i = 0; i < steps.size(); ++i) {
            if (!advance(steps[i], i) || !perform(steps[i])) {
                break;
            }
        }
        progress_.reset();
        return result_;
    }

private:
    bool flag(unsigned f) const { return (request_.flags & f) != 0; }

    // Records the code even when FOF_NOERRORUI hides the box. It returns false so that callers can
    // stop with "return fail(...)", and it leaves anyOperationsAborted alone, because a failure is
    // not a cancellation.
    bool fail(int code, const std::string& text) {
        result_.error = code;
        if (!flag(FOF_NOERRORUI)) {
            showMessageBox(text, "复制文件时出错",
                           MB_ICONERROR, request_.owner);
        }
        return false;
    }

    void abort() { result_.anyOperationsAborted = true; }

    /** Yes: go on; No: skip this one; Cancel: stop (counted as cancelled). */
    int ask(const std::string& text, const std::string& caption) {
        if (flag(FOF_NOCONFIRMATION)) {
            return IDYES;
        }
        // The box is owned by the progress window while there is one, as that window is
        // application modal.
        const int answer = showMessageBox(text, caption, MB_YESNOCANCEL | MB_ICONQUESTION,
                                          progress_ ? progress_.get() : request_.owner);
        // Anything but Yes or No counts as Cancel, which is also what a closed Yes/No/Cancel box
        // answers.
        if (answer != IDYES && answer != IDNO) {
            abort();
        }
        return answer;
    }

    /** The sources with wildcards resolved. */
    bool expand(const std::string& from, std::vector<fs::path>& sources, bool& wildcard) {
        const fs::path path(from);
        const std::string pattern = path.filename().string();
        wildcard = pattern.find_first_of("*?") != std::string::npos;
        if (!wildcard) {
            std::error_code ec;
            // symlink_status looks at the link itself, so a link whose destination is gone still
            // counts as an existing source.
            if (!fs::exists(fs::symlink_status(path, ec))) {
                return fail(ErrorFileNotFound, "无法复制 " +
                                                   quoted(from) +
                                                   "：找不到指定的文件。");
            }
            sources.push_back(path);
            return true;
        }
        // A bare pattern such as "*.txt" has no parent path and is looked up in the current
        // folder.
        const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
        std::error_code ec;
        std::vector<fs::path> matches;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            // fnmatch answers 0 for a match; FNM_CASEFOLD makes "*.TXT" match "a.txt" too.
            if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) {
                continue;
            }
            std::error_code typeError;
            if (flag(FOF_FILESONLY) && entry.is_directory(typeError)) {
                continue;
            }
            matches.push_back(entry.path());
        }
        // Directory iteration has no defined order; sorting makes the order of steps and questions
        // repeatable. A pattern that matches nothing adds no sources and is not an error.
        std::sort(matches.begin(), matches.end());
        sources.insert(sources.end(), matches.begin(), matches.end());
        return true;
    }

    // Fills pairs with one source and its full target each. An unsupported operation sets the
    // error without showing a box.
    bool pairUp(std::vector<std::pair<fs::path, fs::path>>& pairs) {
        if (request_.operation != FO_COPY) {
            result_.error = ErrorNotSupported;
            return false;
        }
        const bool multi = flag(FOF_MULTIDESTFILES);
        // Too few destinations would leave request_.to[i] out of range below. Surplus ones are
        // ignored.
        if (multi && request_.to.size() < request_.from.size()) {
            return fail(ErrorBadArguments,
                        "目标的数目与源的数目不符。");
        }
        const fs::path single =
            request_.to.empty() || request_.to[0].empty() ? fs::path(".") : fs::path(request_.to[0]);
        // All sources are expanded before any pair is made, because one wildcard anywhere turns
        // the single destination into a folder for every source.
        std::vector<std::vector<fs::path>> expanded;
        bool anyWildcard = false;
        for (const std::string& from : request_.from) {
            std::vector<fs::path> sources;
            bool wildcard = false;
            if (!expand(from, sources, wildcard)) {
                return false;
            }
            anyWildcard = anyWildcard || wildcard;
            expanded.push_back(std::move(sources));
        }
        std::error_code ec;
        for (size_t i = 0; i < expanded.size(); ++i) {
            for (const fs::path& source : expanded[i]) {
                if (multi) {
                    const fs::path target(request_.to[i]);
                    // A wildcard that matched several files cannot give them all one name, so its
                    // destination is then taken as a folder. With exactly one match the
                    // destination is the full target name.
                    pairs.emplace_back(source, expanded[i].size() > 1 ? target / source.filename()
                                                                      : target);
                } else {
                    // Copying "a.txt" to "b" gives "b/a.txt" when b is an existing folder, and a
                    // file named "b" otherwise. Several sources or a wildcard always go into "b",
                    // even if it has yet to be made.
                    const bool intoFolder = fs::is_directory(single, ec) || anyWildcard ||
                                            request_.from.size() > 1;
                    pairs.emplace_back(source, intoFolder ? single / source.filename() : single);
                }
            }
        }
        return true;
    }

    /** The steps that copy source to target; a folder goes with all it holds. */
    bool plan(const fs::path& source, const fs::path& target, std::vector<Step>& steps) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(source, ec);
        if (fs::is_symlink(status)) {
            // symlink_status above told that this is a link; is_directory follows it to see where
            // it leads. Neither kind of link is descended into, so a link back to a parent cannot
            // make the recursion endless.
            const bool folderLink = fs::is_directory(source, ec);
            steps.push_back({folderLink ? Step::Link : Step::File, source, target});
            return true;
        }
        if (!fs::is_directory(status)) {
            steps.push_back({Step::File, source, target});
            return true;
        }
        // weakly_canonical also accepts a target that does not exist yet, and resolves links and
        // ".." so that the two paths compare part by part.
        const fs::path canonicalSource = fs::weakly_canonical(source, ec);
        const fs::path canonicalTarget = fs::weakly_canonical(target, ec);
        const auto [end, ignored] = std::mismatch(canonicalSource.begin(), canonicalSource.end(),
                                                  canonicalTarget.begin(), canonicalTarget.end());
        // All of the source's parts were matched, so the target is the source or lies below it.
        // With source /a/b, the target /a/b/c is refused, while /a/bc differs at the second name
        // and passes.
        if (end == canonicalSource.end()) {
            return fail(ErrorIntoItself,
                        "无法复制 " + quoted(source.string()) +
                            "：目标文件夹是源文件夹的子文件夹。");
        }
        // The folder comes before its contents, so it is made, or noted as skipped, before perform
        // reaches any child. An empty folder is copied too.
        steps.push_back({Step::Folder, source, target});
        std::vector<fs::path> children;
        for (const fs::directory_entry& entry : fs::directory_iterator(source, ec)) {
            children.push_back(entry.path());
        }
        std::sort(children.begin(), children.end());
        for (const fs::path& child : children) {
            if (!plan(child, target / child.filename(), steps)) {
                return false;
            }
        }
        return true;
    }

    // Leaves progress_ null when the window is unwanted, a callback follows the steps, or there is
    // no QApplication to show widgets with.
    void startProgress(const std::vector<Step>& steps) {
        if (flag(FOF_SILENT) || progressSlot() ||
            qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
            return;
        }
        progress_ = std::make_unique<QProgressDialog>(
            QString(), QString::fromUtf8("取消"), 0,
            static_cast<int>(steps.size()), request_.owner);
        progress_->setWindowTitle(QString::fromUtf8("正在复制..."));
        progress_->setWindowModality(Qt::ApplicationModal);
        // A copy expected to finish within half a second shows no window.
        progress_->setMinimumDuration(500);
        // The window must not close or reset itself; run() destroys it when the steps end.
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
    }

    /** Shows the step in the progress; false when the user cancelled. */
    bool advance(const Step& step, size_t index) {
        // The callback wins over the window. It is called for each step reached, folders included,
        // before any question about that step.
        if (const FileOperationProgress& follow = progressSlot()) {
            if (!follow(step.source.string(), step.target.string())) {
                abort();
                return false;
            }
            return true;
        }
        if (progress_) {
            progress_->setLabelText(QString::fromStdString(step.source.filename().string()));
            // For a modal dialog setValue also processes pending events, which is how a click on
            // Cancel gets noticed; wasCanceled must therefore be read after it.
            progress_->setValue(static_cast<int>(index));
            if (progress_->wasCanceled()) {
                abort();
                return false;
            }
        }
        return true;
    }

    /** Makes the target's folder, asking first unless told not to; false to stop. */
    bool makeFolder(const fs::path& folder, bool& skip) {
        std::error_code ec;
        if (fs::is_directory(folder, ec)) {
            return true;
        }
        if (!flag(FOF_NOCONFIRMMKDIR)) {
            const int answer = ask("文件夹 " + quoted(folder.string()) +
                                       " 不存在。\n\n是否创建该文件夹？",
                                   "确认创建文件夹");
            if (answer == IDNO) {
                // No is not a stop: true with skip set tells the caller to pass over this item and
                // go on.
                skip = true;
                return true;
            }
            if (answer != IDYES) {
                return false;
            }
        }
        fs::create_directories(folder, ec);
        // Success is judged by whether the folder is there now. create_directories also makes
        // missing parents.
        if (!fs::is_directory(folder, ec)) {
            return fail(ErrorCannotMakeFolder,
                        "无法创建文件夹 " +
                            quoted(folder.string()) + "。");
        }
        return true;
    }

    /** A name beside Target that is not taken: "name (2).ext", "name (3).ext", ... */
    static fs::path freeName(const fs::path& target) {
        std::error_code ec;
        for (int n = 2;; ++n) {
            fs::path candidate = target.parent_path() / (target.stem().string() + " (" +
                                                          std::to_string(n) + ")" +
                                                          target.extension().string());
            if (!fs::exists(fs::symlink_status(candidate, ec))) {
                return candidate;
            }
        }
    }

    // Performs one step; true means go on, also when the step was skipped. The step is taken by
    // value because a rename changes its target.
    bool perform(Step step) {
        std::error_code ec;
        bool skip = false;
        if (step.kind == Step::Folder) {
            if (!makeFolder(step.target, skip)) {
                return false;
            }
            if (skip) {
                // Remembered so that the folder's contents, which follow in the list, are passed
                // over without further questions.
                skipped_.push_back(step.target);
            }
            return true;
        }
        for (const fs::path& folder : skipped_) {
            const auto [end, ignored] =
                std::mismatch(folder.begin(), folder.end(), step.target.begin(), step.target.end());
            // Every part of the skipped folder begins the target, so the target lies inside it.
            // Comparing parts rather than text keeps "x/ab" from counting as inside "x/a".
            if (end == folder.end()) {
                return true;
            }
        }
        // Needed for a file named directly in the request, whose destination folder has no step of
        // its own. A bare target name has an empty parent, which stands for the current folder.
        if (!makeFolder(step.target.parent_path().empty() ? fs::path(".")
                                                          : step.target.parent_path(),
                        skip)) {
            return false;
        }
        if (skip) {
            return true;
        }
        if (fs::exists(fs::symlink_status(step.target, ec))) {
            // Renaming takes precedence over asking, so with this flag no replace question
            // appears.
            if (flag(FOF_RENAMEONCOLLISION)) {
                step.target = freeName(step.target);
            } else {
                const int answer =
                    ask("此位置已经包含名为 " +
                            quoted(step.target.string()) +
                            " 的文件。\n\n是否替换它？",
                        "确认文件替换");
                if (answer == IDNO) {
                    return true;
                }
                if (answer != IDYES) {
                    return false;
                }
            }
        }
        if (step.kind == Step::Link) {
            // A linked folder is copied as the link, never followed (it may lead back).
            fs::remove(step.target, ec);
            // The name has to be cleared first, since a link cannot be created over an existing
            // entry. ec now holds the outcome of this call alone, so a failed removal shows up
            // here as a failed copy.
            fs::copy_symlink(step.source, step.target, ec);
            if (!ec) {
                return true;
            }
        } else if (copyFile(step.source.string(), step.target.string())) {
            return true;
        }
        return fail(ErrorAccessDenied,
                    "无法复制 " + quoted(step.source.string()) +
                        "：无法读取源文件或写入目标文件。");
    }

    const FileOperationRequest& request_;
    FileOperationResult result_;
    std::unique_ptr<QProgressDialog> progress_;
    // Target folders the user declined to make.
    std::vector<fs::path> skipped_;
};

} // namespace

// Each call gets its own Copier, so no result or skipped folder carries over to the next
// operation.
FileOperationResult runFileOperation(const FileOperationRequest& request) {
    return Copier(request).run();
}

// Hands back the previous callback so that a caller can put it back later.
FileOperationProgress setFileOperationProgress(FileOperationProgress progress) {
    return std::exchange(progressSlot(), std::move(progress));
}

} // namespace platform
