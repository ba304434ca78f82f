#pragma once

#include "vcl/core/Component.h"
#include "vcl/core/MethodPointer.h"
#include "vcl/graphics/Colors.h"
#include "vcl/graphics/PixelSurface.h"

#include <vector>

class TBitmap;
class TCanvas;
class TCustomImageList;

/** The pictures behind an image list, which several lists may share (an image list's Handle). */
struct TImageListHandle;
using HIMAGELIST = TImageListHandle*;

/** Makes an empty picture store of Width x Height pictures; whoever makes it destroys it. */
HIMAGELIST ImageList_Create(int Width, int Height);
void ImageList_Destroy(HIMAGELIST Handle);

/**
 * How a control hears that an image list it shows changed: the control registers the link
 * with the list (RegisterChanges); the list calls Change, which fires OnChange with the list.
 * A link unregisters itself when it is destroyed; a list going away unregisters its links.
 */
class TChangeLink : public TObject {
    VCL_CLASS(TChangeLink, TObject)
public:
    TChangeLink() = default;
    ~TChangeLink() override;
    TCustomImageList* Sender() const { return sender_; }
    void SetSender(TCustomImageList* Value) { sender_ = Value; }
    virtual void Change();

    TNotifyEvent OnChange;

private:
    TCustomImageList* sender_ = nullptr;
};

/**
 * A list of pictures of one size, each with a mask, drawn by index. Changing Width or Height
 * empties the list. Disabled drawing shows the picture's shape embossed: every opaque pixel
 * that is not white is drawn in clBtnHighlight one pixel right and down, then in clBtnShadow
 * in place.
 *
 * The pictures live in a store the list's Handle names, made when first needed; SetHandle puts
 * another store behind the list, as when several lists show one store of the system's. With
 * ShareImages the list never destroys a store it was given (neither when it is freed nor when
 * given another); without, it does. A store the list made itself goes with it.
 * Every change (pictures added, the list emptied, another store) reaches the registered change
 * links, then OnChange.
 */
class TCustomImageList : public TComponent {
    VCL_CLASS(TCustomImageList, TComponent)
public:
    explicit TCustomImageList(TComponent* AOwner);
    ~TCustomImageList() override;

    int Width() const;
    void SetWidth(int Value);
    int Height() const;
    void SetHeight(int Value);
    int Count() const;
    bool ShareImages() const { return shareImages_; }
    void SetShareImages(bool Value) { shareImages_ = Value; }
    HIMAGELIST Handle() const { return store(); }
    void SetHandle(HIMAGELIST Value);

    /**
     * Adds the pictures of Image, cut from left to right into pieces of the list's width (rows
     * below the list's height are left out, missing rows are transparent); pixels of MaskColor
     * become transparent, clDefault meaning the colour of the bitmap's bottom-left pixel.
     * Answers the index of the first added picture, -1 when Image is narrower than the list.
     */
    int AddMasked(TBitmap* Image, TColor MaskColor);
    void Clear();
    /** Draws picture Index with its top-left corner at (X, Y); EInvalidOperation "Invalid
     *  ImageList Index" for an index that does not exist. */
    void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled = true);

    void RegisterChanges(TChangeLink* Value);
    void UnRegisterChanges(TChangeLink* Value);

    /** The pixels (pf32bit) and mask (pf1bit, 1 where transparent) of a picture, for the widget
     *  layer; EInvalidOperation for an index that does not exist. */
    const vcl::PixelSurface& imagePixels(int Index) const;
    const vcl::PixelSurface& imageMask(int Index) const;

    /** Fires when pictures are added or the list is emptied. */
    TNotifyEvent OnChange;

protected:
    /** Draws one picture; subclasses change how (a second list for disabled pictures). */
    virtual void DoDraw(int Index, TCanvas* Canvas, int X, int Y, bool Enabled);
    virtual void Change();

private:
    struct Picture {
        vcl::PixelSurface pixels;
        vcl::PixelSurface mask;
    };
    const Picture& picture(int Index) const;
    void resize(int Width, int Height);
    /** The store, made when there is none. */
    HIMAGELIST store() const;
    void releaseStore();
    friend struct TImageListHandle;

    mutable HIMAGELIST handle_ = nullptr;
    mutable bool madeHere_ = false;
    int width_ = 16; // the size a store made here gets
    int height_ = 16;
    bool shareImages_ = false;
    std::vector<TChangeLink*> links_;
};

/**
 * Points a component's image-list property at Value: Link moves from the old list to the new
 * one (so Client hears the new list's changes) and Client hears when the new list is freed.
 */
void SetImageListProperty(TCustomImageList*& Field, TCustomImageList* Value, TChangeLink& Link,
                          TComponent* Client);

class TImageList : public TCustomImageList {
    VCL_CLASS(TImageList, TCustomImageList)
public:
    using TCustomImageList::TCustomImageList;
};
