#include "vcl/widgets/Dialogs.h"

#include "platform/widgets/MessageBox.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FileNames.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/core/Format.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/GuiText.h"
#include "vcl/widgets/Screen.h"

#include <QDir>
#include <QFileDialog>

#include <utility>

VCL_PUBLISH(TCommonDialog, "Dialogs") {
    VCL_PROPERTY(HelpContext);
    VCL_EVENT(OnClose);
    VCL_EVENT(OnShow);
}

void TCommonDialog::DoShow() {
    if (OnShow) {
        OnShow(this);
    }
}

void TCommonDialog::DoClose() {
    if (OnClose) {
        OnClose(this);
    }
}

namespace {

TFileDialogResponder& responder() {
    static TFileDialogResponder slot;
    return slot;
}

QString qtFilter(const std::vector<std::pair<String, String>>& filters) {
    QStringList parts;
    for (const auto& [text, patterns] : filters) {
        QString pattern = vcl::qtText(patterns);
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        parts << vcl::qtText(text) + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return parts.join(QStringLiteral(";;"));
}

std::optional<TFileDialogAnswer> showFileDialog(const TFileDialogRequest& request) {
    QWidget* owner = nullptr;
    if (Screen.exists() && Screen->ActiveCustomForm() != nullptr) {
        owner = Screen->ActiveCustomForm()->widget();
    }
    QFileDialog dialog(owner, vcl::qtText(request.title),
                       QString::fromStdString(utf8FromAnsi(request.initialDir)));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The overwrite question is asked by the class library, in its words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save            ? QFileDialog::AnyFile
                       : request.multiSelect   ? QFileDialog::ExistingFiles
                       : request.fileMustExist ? QFileDialog::ExistingFile
                                               : QFileDialog::AnyFile);
    const QString filter = qtFilter(request.filters);
    if (!filter.isEmpty()) {
        dialog.setNameFilter(filter);
        const QStringList names = filter.split(QStringLiteral(";;"));
        if (request.filterIndex >= 1 && request.filterIndex <= names.size()) {
            dialog.selectNameFilter(names.at(request.filterIndex - 1));
        }
    }
    if (!request.fileName.empty()) {
        dialog.selectFile(QString::fromStdString(utf8FromAnsi(request.fileName)));
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    TFileDialogAnswer answer;
    for (const QString& file : dialog.selectedFiles()) {
        answer.files.push_back(ansiFromUtf8(file.toStdString()));
    }
    const QStringList names = filter.split(QStringLiteral(";;"));
    answer.filterIndex = static_cast<int>(names.indexOf(dialog.selectedNameFilter())) + 1;
    return answer;
}

} // namespace

TFileDialogResponder SetFileDialogResponder(TFileDialogResponder Responder) {
    return std::exchange(responder(), std::move(Responder));
}

VCL_PUBLISH(TOpenDialog, "Dialogs") {
    VCL_PROPERTY(DefaultExt);
    VCL_PROPERTY(FileName);
    VCL_PROPERTY(Filter);
    VCL_PROPERTY(FilterIndex);
    VCL_PROPERTY(InitialDir);
    VCL_PROPERTY(Options);
    VCL_PROPERTY(Title);
    VCL_EVENT(OnCanClose);
}

VCL_PUBLISH(TSaveDialog, "Dialogs") {}

TOpenDialog::TOpenDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), files_(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

std::vector<std::pair<String, String>> TOpenDialog::parseFilter(const String& Filter) {
    std::vector<std::pair<String, String>> pairs;
    std::vector<String> parts;
    String current;
    for (char c : Filter) {
        if (c == '|') {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        pairs.emplace_back(parts[i], parts[i + 1]);
    }
    return pairs;
}

bool TOpenDialog::acceptName(const String&) {
    return true;
}

bool TOpenDialog::Execute() {
    TFileDialogRequest request;
    request.save = isSaveDialog();
    request.title = title_;
    request.initialDir = initialDir_.empty() ? GetCurrentDir() : initialDir_;
    request.fileName = fileName_;
    request.filters = parseFilter(filter_);
    request.filterIndex = filterIndex_;
    request.multiSelect = options_.Contains(ofAllowMultiSelect);
    request.fileMustExist = options_.Contains(ofFileMustExist);
    DoShow();
    for (;;) {
        const std::optional<TFileDialogAnswer> answer =
            responder() ? responder()(request) : showFileDialog(request);
        if (!answer || answer->files.empty()) {
            DoClose();
            return false;
        }
        std::vector<String> files = answer->files;
        for (String& file : files) {
            // A name without an extension gets the default one.
            if (!defaultExt_.empty() && ExtractFileExt(file).empty()) {
                file += "." + defaultExt_;
            }
        }
        if (!acceptName(files.front())) {
            request.fileName = files.front();
            continue;
        }
        bool canClose = true;
        if (OnCanClose) {
            fileName_ = files.front();
            OnCanClose(this, canClose);
        }
        if (!canClose) {
            continue;
        }
        fileName_ = files.front();
        files_->Clear();
        for (const String& file : files) {
            files_->Add(file);
        }
        filterIndex_ = answer->filterIndex > 0 ? answer->filterIndex : filterIndex_;
        DoClose();
        return true;
    }
}

bool TSaveDialog::acceptName(const String& Name) {
    if (!Options().Contains(ofOverwritePrompt) || !FileExists(Name)) {
        return true;
    }
    const String text =
        Format("%s already exists.\nDo you want to replace it?", {ExtractFileName(Name)});
    const String caption = Title().empty() ? String("Save As") : Title();
    return Application->MessageBox(text, caption,
                                   platform::MB_YESNO | platform::MB_ICONWARNING |
                                       platform::MB_DEFBUTTON2) == platform::IDYES;
}

void ShowMessage(const String& Msg) {
    Application->MessageBox(Msg, Application->Title(), platform::MB_OK);
}
