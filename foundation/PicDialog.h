#pragma once

#include "vcl/widgets/Dialogs.h"

#include <memory>

class TLabel;
class TPaintBox;
class TPanel;
class TPicture;

/**
 * An open dialog of fixed size (no ofEnableSizing) that opens centred over its owner's window
 * (the main form's when its owner is no form), kept inside the maximised-window area.
 */
class TCenterOpenDialog : public TOpenDialog {
    VCL_CLASS(TCenterOpenDialog, TOpenDialog)
public:
    explicit TCenterOpenDialog(TComponent* AOwner);

protected:
    /** OnShow, then the window, laid out but not yet shown, is centred. */
    void DoShow() override;
};

/** The centred dialog as a save dialog, asking before it takes an existing file. */
class TCenterSaveDialog : public TCenterOpenDialog {
    VCL_CLASS(TCenterSaveDialog, TCenterOpenDialog)
public:
    explicit TCenterSaveDialog(TComponent* AOwner);
    bool Execute() override { return DoExecute(true); }
};

/**
 * Where the picture dialog's preview draws a picture in a box of the given size: unscaled and
 * centred when it fits; else stretched from the box's top-left corner, the full width for a
 * picture at least as wide as high (its height scaled with the width, rounded), else the full
 * height.
 */
TRect PreviewPictureRect(int PictureWidth, int PictureHeight, int BoxWidth, int BoxHeight);

/**
 * The centred open dialog with a preview of the chosen picture beside the file list (its
 * panel PicturePanel from the resource TOpenPictureDialogEx.form, placed right of the standard
 * controls while it runs, unless ofOldStyleDialog): PictureLabel reads "Image" and, for a
 * picture that loads (every format TPicture knows), " (WxH)" with its size; PaintBox shows it
 * (see PreviewPictureRect), or "(无)" without one. OnTypeChange fires only when the type
 * really changed; closing hides the application's hint.
 *
 * Made with TOpenPictureDialogEx::Create (or read from a form resource), which reads the
 * preview's resource; Execute raises EInvalidOperation for one made otherwise.
 */
class TOpenPictureDialogEx : public TCenterOpenDialog {
    VCL_CLASS(TOpenPictureDialogEx, TCenterOpenDialog)
public:
    explicit TOpenPictureDialogEx(TComponent* AOwner);
    ~TOpenPictureDialogEx() override;

    bool Execute() override;
    /** The picture previewed (no graphic when none loads). */
    TPicture* Picture() const { return picture_.get(); }

    TPanel* PicturePanel = nullptr;
    TLabel* PictureLabel = nullptr;
    TPanel* PaintPanel = nullptr;
    TPaintBox* PaintBox = nullptr;

    void PaintBoxPaint(TObject* Sender);

protected:
    /** Gives the preview the window's client area right of the standard controls (4 pixels
     *  below the top) and empties it; then OnShow and the centring. */
    void DoShow() override;
    /** Previews FileName when it names an existing file; then OnSelectionChange. */
    void DoSelectionChange() override;
    /** OnTypeChange, when FilterIndex differs from the last one seen. */
    void DoTypeChange() override;
    /** OnClose, then the application's hint is hidden. */
    void DoClose() override;

private:
    void showPicture(const String& FileName);

    std::unique_ptr<TPicture> picture_;
    int lastFilterIndex_ = 0;
};
