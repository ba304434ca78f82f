#pragma once

#include "vcl/widgets/Dialogs.h"

#include <memory>

class TControl;
class TGraphic;
class TLabel;
class TPaintBox;
class TPanel;
class TPicture;

/**
 * Where a preview shows a picture in a box: at its own size when it fits, else scaled down
 * to the box keeping its proportions (at least one pixel each way); centred either way.
 */
TRect fitPictureRect(int PictureWidth, int PictureHeight, int BoxWidth, int BoxHeight);

// The parts of a picture preview beside a file dialog's list, for the dialogs that have one.

/** While the dialog runs with a template, gives Preview the window's client area right of the
 *  standard controls, 4 pixels below the top. */
void PlacePreview(TOpenDialog* Dialog, TControl* Preview);
/** Loads the picture of an existing file (every format TPicture knows); false, the picture
 *  emptied, when FileName names no file or the file holds no picture that loads. */
bool LoadPreviewPicture(TPicture* Picture, const String& FileName);
/** Paints the box in its colour with the graphic where Place puts it (stretched when Place
 *  has another size), or with NoneText in its middle when there is no graphic. */
void PaintPreview(TPaintBox* Box, TGraphic* Graphic, const String& NoneText,
                  TRect (*Place)(int PictureWidth, int PictureHeight, int BoxWidth, int BoxHeight));

/**
 * The open dialog with a preview of the chosen picture beside the file list (its template,
 * PicturePanel, from the resource TOpenPictureDialog.form): PictureLabel reads "Image" and,
 * for a picture that loads, " (WxH)" with its size; PaintBox in PaintPanel shows it, as it
 * is when it fits and scaled down keeping its proportions when it does not, centred either
 * way, and "(None)" when no picture loads. Pictures load through TPicture, so every
 * registered format shows; a file that does not load only empties the preview.
 *
 * Made with TOpenPictureDialog::Create (or read from a form resource), which reads the
 * preview's resource; Execute raises EInvalidOperation for one made otherwise.
 */
class TOpenPictureDialog : public TOpenDialog {
    VCL_CLASS(TOpenPictureDialog, TOpenDialog)
public:
    explicit TOpenPictureDialog(TComponent* AOwner);
    ~TOpenPictureDialog() override;

    /** Shows the preview beside the standard controls, unless ofOldStyleDialog. */
    bool Execute() override;
    /** The picture previewed (empty when none loads). */
    TPicture* Picture() const { return picture_.get(); }

    TPanel* PicturePanel = nullptr;
    TLabel* PictureLabel = nullptr;
    TPanel* PaintPanel = nullptr;
    TPaintBox* PaintBox = nullptr;

    void PaintBoxPaint(TObject* Sender);

protected:
    /** Gives the preview the window's client area right of the standard controls (4 pixels
     *  below the top) and empties it. */
    void DoShow() override;
    /** Previews FileName when it names an existing file. */
    void DoSelectionChange() override;

private:
    void showPicture(const String& FileName);

    std::unique_ptr<TPicture> picture_;
};
