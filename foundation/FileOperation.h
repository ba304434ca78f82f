#pragma once

#include "vcl/core/Component.h"
#include "vcl/core/StringList.h"

#include <memory>

enum TFileOperationOption {
    foMultiDestFiles,
    foSilent,
    foRenameOnCollision,
    foNoConfirmation,
    foAllowUndo,
    foFilesOnly,
    foNoConfirmMkdir,
    foNoErrorUI
};
VCL_ENUM_NAMES(TFileOperationOption, "foMultiDestFiles", "foSilent", "foRenameOnCollision",
               "foNoConfirmation", "foAllowUndo", "foFilesOnly", "foNoConfirmMkdir",
               "foNoErrorUI")
using TFileOperationOptions = TSet<TFileOperationOption>;

/**
 * A list of source paths and a list of destination paths, and one shell operation on them
 * with the shell's own progress window, questions and error boxes (Options tells which it
 * skips). The owner's window, when the owner is a windowed control, or else the application's
 * window owns them.
 */
class TFileOperation : public TComponent {
    VCL_CLASS(TFileOperation, TComponent)
public:
    explicit TFileOperation(TComponent* AOwner);
    ~TFileOperation() override;

    TStrings* Source() const { return source_.get(); }
    TStrings* Destination() const { return destination_.get(); }
    TFileOperationOptions Options() const { return options_; }
    void SetOptions(TFileOperationOptions Value) { options_ = Value; }

    /** Empties the source list and puts the one path in it. */
    void SetSource(const String& Path);
    /** Empties the destination list and puts the one path in it. */
    void SetDestination(const String& Path);

    /**
     * Runs the operation (the shell's FO_ code; FO_COPY = 2 is the one there is): true unless
     * the user cancelled it. A failure the shell shows in its error box, without a cancel,
     * still answers true.
     */
    virtual bool Execute(unsigned Operation);
    /** Execute(FO_COPY). */
    bool Copy();

    /** The shell's flags for the options, in the order of the option list. */
    static unsigned FlagsOf(TFileOperationOptions Options);

private:
    std::unique_ptr<TStringList> source_;
    std::unique_ptr<TStringList> destination_;
    TFileOperationOptions options_;
};
