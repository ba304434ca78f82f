#pragma once

#include "foundation/VekBase.h"

class TButton;
class TDashBox;
class TGroupBox;
class TImage;
class TImageList;
class TListView;

/**
 * The open dialog: the projects of the base folder (its folders holding the runtime player,
 * by folder name, with their game titles), the base folder, which the dash box changes, and
 * the buttons that rename and delete the chosen project. OK, or a double click on a project,
 * ends with mrOk and ChosenName naming it.
 */
class TFormProjectOpen : public TFormVekBase {
    VCL_CLASS(TFormProjectOpen, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;

    TGroupBox* GroupBox1 = nullptr;
    TListView* ListView1 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TDashBox* DashBox1 = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonCancel = nullptr;
    TButton* ButtonRename = nullptr;
    TButton* ButtonDelete = nullptr;
    TImage* Image1 = nullptr;
    TImageList* ImageList1 = nullptr;

    /** After mrOk: the chosen project's folder name. */
    const String& ChosenName() const { return chosenName_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void ListView1DblClick(TObject* Sender);
    void ButtonOkClick(TObject* Sender);
    void DashBox1Click(TObject* Sender);
    void ButtonRenameClick(TObject* Sender);
    void ButtonDeleteClick(TObject* Sender);

    /** Lists the projects of the base folder afresh and selects the first. */
    void RefreshList();

private:
    /** Selects the item of that caption and scrolls it into view. */
    void selectProject(const String& Name);

    String chosenName_;
};
