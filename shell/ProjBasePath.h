#pragma once

#include "foundation/VekBase.h"

class TButton;
class TEdit;
class TFolderView;
class TTreeNode;

/**
 * The base-folder dialog: a folder tree and the path it chose, which can also be typed. OK
 * is enabled only for the absolute path of an existing folder. On OK a removable drive of
 * floppy size or a drive that is not there refuses the path; a folder that went away in the
 * meantime is made again when the user agrees.
 */
class TFormProjectBasePath : public TFormVekBase {
    VCL_CLASS(TFormProjectBasePath, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;

    TFolderView* FolderView1 = nullptr;
    TEdit* Edit1 = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonCancel = nullptr;

    /** In: the folder shown first. Out, after mrOk: the chosen folder with a trailing
     *  delimiter. */
    String Path;

    void FormShow(TObject* Sender);
    void FolderView1Change(TObject* Sender, TTreeNode* Node);
    void Edit1Change(TObject* Sender);
    void ButtonOkClick(TObject* Sender);
};

/**
 * Shows the base-folder dialog over Owner (a form), centred on it, starting at Path; answers
 * true after OK with Path the chosen folder.
 */
bool ChooseProjectBasePath(TCustomForm* Owner, String& Path);
