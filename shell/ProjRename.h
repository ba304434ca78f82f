#pragma once

#include "foundation/VekBase.h"

class TButton;
class TGroupBox;
class TOverEdit;

/**
 * The rename dialog of a project under the base folder: its folder name and its game title.
 * OK renames the folder when its name changed (a name ProjectFolderNameIsValid refuses, or a
 * rename that fails, says so and keeps the dialog open), then hands the project's full path
 * and title to the project-rename entry (the extension's traces of the project, then the
 * title written into the project's settings file).
 */
class TFormProjectRename : public TFormVekBase {
    VCL_CLASS(TFormProjectRename, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;

    TGroupBox* GroupBox1 = nullptr;
    TOverEdit* OverEdit1 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TOverEdit* OverEdit2 = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonCancel = nullptr;

    /** In: the project's names; out, after mrOk: the new ones. */
    String FolderName;
    String GameTitle;

    void FormShow(TObject* Sender);
    void ButtonOkClick(TObject* Sender);
};

/**
 * What renaming a project does once its folder has its new name (Folder: the full path
 * under that name, without a trailing delimiter): the program binds the extension's rename
 * entry, which writes the title itself; unbound, the title goes into the project's
 * settings file.
 */
using TRenameProjectEntry = void (*)(const String& Folder, const String& Title);
void SetRenameProjectEntry(TRenameProjectEntry Entry);
