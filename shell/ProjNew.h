#pragma once

#include "foundation/VekBase.h"

class TButton;
class TDashBox;
class TGroupBox;
class TOverEdit;

/**
 * The new-project dialog: the folder name (a free "ProjectN" proposed), the game title
 * ("未命名" proposed) and the base folder, which the dash box changes through the base-folder
 * dialog. OK makes the project folder under the base folder and ends with mrOk; a name
 * ProjectFolderNameIsValid refuses, or a folder that cannot be made (one that is there
 * already included), says so and keeps the dialog open.
 */
class TFormProjectNew : public TFormVekBase {
    VCL_CLASS(TFormProjectNew, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;

    TGroupBox* GroupBox1 = nullptr;
    TOverEdit* OverEdit1 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TOverEdit* OverEdit2 = nullptr;
    TGroupBox* GroupBox3 = nullptr;
    TDashBox* DashBox1 = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonCancel = nullptr;

    /** After mrOk: the folder made and the game title. */
    String FolderName() const;
    String GameTitle() const;

    void FormShow(TObject* Sender);
    void DashBox1Click(TObject* Sender);
    void ButtonOkClick(TObject* Sender);
};

/** "Project" followed by the smallest n >= 1 for which no such folder is in Base. */
String FreeProjectFolderName(const String& Base);
