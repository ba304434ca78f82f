/*
 * Collects source and destination paths and hands them to the platform layer as one file
 * operation. Copy goes through Execute, which builds a fresh request from the two lists and the
 * options on each call, so the lists stay filled and a second run repeats the same work.
 */
#include "foundation/FileOperation.h"

#include "platform/widgets/FileOperation.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/WinControl.h"

class QWidget;

VCL_PUBLISH(TFileOperation, "FileOperation") {
    VCL_PROPERTY(Options);
}

TFileOperation::TFileOperation(TComponent* AOwner)
    : TComponent(AOwner), source_(std::make_unique<TStringList>()),
      destination_(std::make_unique<TStringList>()) {}

TFileOperation::~TFileOperation() = default;

void TFileOperation::SetSource(const String& Path) {
    source_->Clear();
    source_->Add(Path);
}

void TFileOperation::SetDestination(const String& Path) {
    destination_->Clear();
    destination_->Add(Path);
}

unsigned TFileOperation::FlagsOf(TFileOperationOptions Options) {
    static constexpr unsigned flags[] = {
        platform::FOF_MULTIDESTFILES, platform::FOF_SILENT,        platform::FOF_RENAMEONCOLLISION,
        platform::FOF_NOCONFIRMATION, platform::FOF_ALLOWUNDO,     platform::FOF_FILESONLY,
        platform::FOF_NOCONFIRMMKDIR, platform::FOF_NOERRORUI,
    };
    unsigned result = 0;
    // The option's ordinal is the index into the table, so the table must keep the order of the
    // enum. For foSilent and foAllowUndo the result is flags[1] | flags[4]; an empty set gives 0.
    for (int option = foMultiDestFiles; option <= foNoErrorUI; ++option) {
        if (Options.Contains(static_cast<TFileOperationOption>(option))) {
            result |= flags[option];
        }
    }
    return result;
}

bool TFileOperation::Execute(unsigned Operation) {
    platform::FileOperationRequest request;
    request.operation = Operation;
    for (int i = 0; i < source_->Count(); ++i) {
        // The lists hold ANSI text while the request takes UTF-8, so each path is converted on the
        // way.
        request.from.push_back(utf8FromAnsi(source_->Get(i)));
    }
    for (int i = 0; i < destination_->Count(); ++i) {
        request.to.push_back(utf8FromAnsi(destination_->Get(i)));
    }
    request.flags = FlagsOf(options_);
    HWND owner = nullptr;
    // The cast also yields null for a component without an owner, which then falls to the
    // application's window.
    if (auto* control = dynamic_cast<TWinControl*>(Owner())) {
        owner = control->Handle();
    } else {
        owner = Application->Handle();
    }
    // The handle's value is itself taken as the widget pointer; nothing is looked up here.
    request.owner = reinterpret_cast<QWidget*>(owner);
    return !platform::runFileOperation(request).anyOperationsAborted;
}

bool TFileOperation::Copy() {
    return Execute(platform::FO_COPY);
}
