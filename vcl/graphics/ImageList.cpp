/*
 * Keeps pictures of one size, each with a mask, in a store reached through a handle; cuts bitmaps
 * into such pictures and draws them plain or embossed. The store is made when first needed, and
 * until then the list answers from its own width and height and a count of zero. Adding, clearing
 * and changing the store end in Change, which tells the registered links and then OnChange. Lists
 * and links hold plain pointers to each other, so both sides must be set and cleared together.
 */
#include "vcl/graphics/ImageList.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/GraphicsConsts.h"

#include <algorithm>

// The store behind a handle: the pictures and their size.
struct TImageListHandle {
    int width = 16;
    int height = 16;
    std::vector<TCustomImageList::Picture> images;
};

HIMAGELIST ImageList_Create(int Width, int Height) {
    if (Width < 1 || Height < 1) {
        throw EInvalidOperation(SInvalidImageSize);
    }
    auto* store = new TImageListHandle;
    store->width = Width;
    store->height = Height;
    return store;
}

void ImageList_Destroy(HIMAGELIST Handle) {
    delete Handle;
}

VCL_PUBLISH(TChangeLink, "ImgList") {}

TChangeLink::~TChangeLink() {
    if (sender_ != nullptr) {
        sender_->UnRegisterChanges(this);
    }
}

void TChangeLink::Change() {
    if (OnChange) {
        OnChange(sender_);
    }
}

VCL_PUBLISH(TCustomImageList, "ImgList") {
    VCL_PROPERTY(Height);
    VCL_PROPERTY(ShareImages);
    VCL_PROPERTY(Width);
    VCL_EVENT(OnChange);
}

VCL_PUBLISH(TImageList, "Controls") {}

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomImageList::~TCustomImageList() {
    // Links may outlive the list. Clearing their sender keeps their destructors from calling into
    // a list that is gone.
    for (TChangeLink* link : links_) {
        link->SetSender(nullptr);
    }
    releaseStore();
}

// Even reading Handle can create the store, which is why handle_ and madeHere_ are mutable.
// madeHere_ records that this list must destroy it, whatever ShareImages says.
HIMAGELIST TCustomImageList::store() const {
    if (handle_ == nullptr) {
        handle_ = ImageList_Create(width_, height_);
        madeHere_ = true;
    }
    return handle_;
}

void TCustomImageList::releaseStore() {
    // ShareImages is read at the moment of release, not when the store was given, so changing it
    // in between decides the store's fate. madeHere_ is reset below so that a store set next
    // counts as a given one.
    if (handle_ != nullptr && (madeHere_ || !shareImages_)) {
        ImageList_Destroy(handle_);
    }
    handle_ = nullptr;
    madeHere_ = false;
}

int TCustomImageList::Width() const {
    // The store's size goes before width_, because another list on the same store may have resized
    // it: after that list sets 24, this one answers 24 though its width_ is still 16.
    return handle_ != nullptr ? handle_->width : width_;
}

int TCustomImageList::Height() const {
    return handle_ != nullptr ? handle_->height : height_;
}

int TCustomImageList::Count() const {
    return handle_ != nullptr ? static_cast<int>(handle_->images.size()) : 0;
}

// Refuses a bad size before changing anything. The pictures held have the old size and must go;
// the new size is in place before Clear, so listeners that hear its Change already see it.
void TCustomImageList::resize(int Width, int Height) {
    if (Width < 1 || Height < 1) {
        throw EInvalidOperation(SInvalidImageSize);
    }
    width_ = Width;
    height_ = Height;
    if (handle_ != nullptr) {
        handle_->width = Width;
        handle_->height = Height;
    }
    Clear();
}

void TCustomImageList::SetWidth(int Value) {
    if (Value != Width()) {
        resize(Value, Height());
    }
}

void TCustomImageList::SetHeight(int Value) {
    if (Value != Height()) {
        resize(Width(), Value);
    }
}

void TCustomImageList::SetHandle(HIMAGELIST Value) {
    // Setting the present handle again must do nothing, since releaseStore could destroy the very
    // store that is to be kept.
    if (Value == handle_) {
        return;
    }
    releaseStore();
    handle_ = Value;
    if (Value != nullptr) {
        // Remembered so that the list keeps this size if the store is later taken away and a new
        // one has to be made.
        width_ = Value->width;
        height_ = Value->height;
    }
    Change();
}

void TCustomImageList::RegisterChanges(TChangeLink* Value) {
    // The old list must let go first: its UnRegisterChanges sets the sender to null, which would
    // undo SetSender if it ran afterwards. A null link, or one already registered here, changes
    // nothing.
    if (Value != nullptr && Value->Sender() != nullptr && Value->Sender() != this) {
        Value->Sender()->UnRegisterChanges(Value); // a link follows one list at a time
    }
    if (Value != nullptr && std::find(links_.begin(), links_.end(), Value) == links_.end()) {
        Value->SetSender(this);
        links_.push_back(Value);
    }
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Value) {
    const auto found = std::find(links_.begin(), links_.end(), Value);
    if (found != links_.end()) {
        links_.erase(found);
        Value->SetSender(nullptr);
    }
}

void SetImageListProperty(TCustomImageList*& Field, TCustomImageList* Value, TChangeLink& Link,
                          TComponent* Client) {
    // Must run before Field is overwritten, while the old list can still be reached. Registering
    // does not fire the link, so a client that has to redraw for the new list must see to it
    // itself.
    if (Field != nullptr) {
        Field->UnRegisterChanges(&Link);
    }
    Field = Value;
    if (Value != nullptr) {
        Value->RegisterChanges(&Link);
        Value->FreeNotification(Client);
    }
}

void TCustomImageList::Change() {
    // A link may unregister itself while it hears the change.
    const std::vector<TChangeLink*> links = links_;
    for (TChangeLink* link : links) {
        // The copy may hold a link that an earlier handler unregistered or destroyed. Only the
        // pointer is compared with the current links, so such a link is skipped without being
        // touched.
        if (std::find(links_.begin(), links_.end(), link) != links_.end()) {
            link->Change();
        }
    }
    if (OnChange) {
        OnChange(this);
    }
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
    const int width = Width();
    const int height = Height();
    if (Image == nullptr || Image->Width() < width) {
        return -1;
    }
    const vcl::PixelSurface& source = Image->surface();
    const TColorRef mask =
        MaskColor == clDefault ? source.colorAt(0, source.height() - 1) : ColorToRGB(MaskColor);
    // Taken before anything is added, as it becomes the answer. With 5 pictures of width 16 and a
    // bitmap 50 wide, 50 / 16 = 3 pictures are added, the last 2 columns are dropped, and the
    // result is 5.
    const int first = Count();
    const HIMAGELIST pictures = store();
    for (int piece = 0; piece < Image->Width() / width; ++piece) {
        Picture added{vcl::PixelSurface(width, height, pf32bit),
                      vcl::PixelSurface(width, height, pf1bit)};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int sx = piece * width + x;
                // The bitmap has no such row, so the pixel is only masked out and its colour is
                // not read.
                if (y >= source.height()) {
                    added.mask.setPixel(x, y, 1);
                    continue;
                }
                const TColorRef color = source.colorAt(sx, y);
                added.pixels.setPixel(x, y, added.pixels.valueOf(color));
                added.mask.setPixel(x, y, color == mask ? 1 : 0);
            }
        }
        pictures->images.push_back(std::move(added));
    }
    Change();
    return first;
}

void TCustomImageList::Clear() {
    if (handle_ != nullptr) {
        handle_->images.clear();
    }
    Change();
}

const TCustomImageList::Picture& TCustomImageList::picture(int Index) const {
    // Count is 0 without a store, so any index throws here before store() would make one.
    if (Index < 0 || Index >= Count()) {
        throw EInvalidOperation(SImageIndexError);
    }
    return store()->images[size_t(Index)];
}

const vcl::PixelSurface& TCustomImageList::imagePixels(int Index) const {
    return picture(Index).pixels;
}

const vcl::PixelSurface& TCustomImageList::imageMask(int Index) const {
    return picture(Index).mask;
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) {
    // Called only for its index check, so that a bad index throws whatever a subclass does in
    // DoDraw.
    picture(Index);
    DoDraw(Index, Canvas, X, Y, Enabled);
}

void TCustomImageList::DoDraw(int Index, TCanvas* Canvas, int X, int Y, bool Enabled) {
    const Picture& image = picture(Index);
    const int width = Width();
    const int height = Height();
    const TRect source = Rect(0, 0, width, height);
    if (Enabled) {
        Canvas->drawSurface(image.pixels, source, Bounds(X, Y, width, height), cmSrcCopy,
                            std::nullopt, &image.mask);
        return;
    }
    // The embossed shape: a mask that lets through only opaque pixels that are not white.
    vcl::PixelSurface shape(width, height, pf1bit);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool ink =
                image.mask.pixel(x, y) == 0 && image.pixels.colorAt(x, y) != RGB(255, 255, 255);
            shape.setPixel(x, y, ink ? 0 : 1);
        }
    }
    vcl::PixelSurface paint(width, height, pf32bit);
    paint.fill(paint.valueOf(ColorToRGB(clBtnHighlight)));
    // The highlight goes first and the shadow over it: where the two shifted shapes overlap the
    // shadow wins, and the highlight shows only along the right and lower edges.
    Canvas->drawSurface(paint, source, Bounds(X + 1, Y + 1, width, height), cmSrcCopy, std::nullopt,
                        &shape);
    paint.fill(paint.valueOf(ColorToRGB(clBtnShadow)));
    Canvas->drawSurface(paint, source, Bounds(X, Y, width, height), cmSrcCopy, std::nullopt,
                        &shape);
}
