#pragma once

#include "vcl/widgets/Form.h"

class TImageListEx;

/**
 * The data module of the main window: the images of its actions, menus and tool buttons
 * (ImageListEx1, 16 x 16) with their disabled forms (ImageListEx2). Both lists are filled
 * from the strips compiled into the program ("IMAGELISTEX1", "IMAGELISTEX2") as the module
 * is read, so they hold their pictures before anything refers to them.
 */
class TDataModule1 : public TDataModule {
    VCL_CLASS(TDataModule1, TDataModule)
public:
    using TDataModule::TDataModule;

    TImageListEx* ImageListEx1 = nullptr;
    TImageListEx* ImageListEx2 = nullptr;

    void DataModuleCreate(TObject* Sender);

protected:
    void Loaded() override;
};

/** The data module of the editor; made after the main window. */
extern TDataModule1* DataModule1;
