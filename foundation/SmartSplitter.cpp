/*
 * Keeps the control next to a splitter at a share of its parent's client size. The state shared by
 * all paths is percentage_: a drag computes and applies it, while a resize of the form either
 * applies it or reads it back from the neighbour's present size. Neighbour and space are looked up
 * afresh each time, so no layout is cached. The form's OnResize is chained at construction or
 * after loading, and put back by the destructor.
 */
#include "foundation/SmartSplitter.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Form.h"

#include <algorithm>
#include <cmath>

VCL_PUBLISH(TSmartSplitter, "SmartSplitter") {
    VCL_PROPERTY(AutoResize);
    VCL_PROPERTY(MinSize);
    VCL_PROPERTY(Percentage);
    VCL_EVENT(OnMoved);
}

namespace {

bool holds(const TRect& rect, int x, int y) {
    return x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
}

// Top and bottom alignment measure heights; every other value falls to widths, so callers rely on
// Neighbour() returning null for alignments that have no side.
bool vertical(TAlign align) {
    return align == alTop || align == alBottom;
}

} // namespace

TSmartSplitter::TSmartSplitter(TComponent* AOwner) : TWinControl(AOwner) {
    defaultBounds(0, 0, 4, 4);
    SetAlign(alLeft);
    SetCursor(crSizeWE);
    if (AOwner == nullptr || !AOwner->ComponentState().Contains(csLoading)) {
        hookOwnerForm();
    }
}

TSmartSplitter::~TSmartSplitter() {
    // The form's OnResize holds a pointer to this object, so the handler found when hooking is put
    // back before the object goes.
    if (hookedForm_ != nullptr) {
        hookedForm_->OnResize = previousFormResize_;
    }
}

void TSmartSplitter::Loaded() {
    TWinControl::Loaded();
    // The form's own OnResize is bound while it is read: the chain starts after that.
    hookOwnerForm();
}

void TSmartSplitter::hookOwnerForm() {
    auto* form = dynamic_cast<TCustomForm*>(Owner());
    // Hooking twice would save this splitter's own handler as the previous one, and
    // ownerFormResized() would then call itself without end.
    if (form == nullptr || hookedForm_ != nullptr || ComponentState().Contains(csDesigning)) {
        return;
    }
    hookedForm_ = form;
    previousFormResize_ = form->OnResize;
    form->OnResize = MethodOf<&TSmartSplitter::ownerFormResized>(this);
}

void TSmartSplitter::ownerFormResized(TObject* Sender) {
    if (previousFormResize_) {
        previousFormResize_(Sender);
    }
    if (autoResize_) {
        ApplyPercentage();
    } else {
        percentageFromNeighbour();
    }
}

TControl* TSmartSplitter::Neighbour() const {
    TWinControl* parent = Parent();
    if (parent == nullptr) {
        return nullptr;
    }
    // One point just outside the splitter's top left corner decides the neighbour. With alLeft and
    // Left 100 it is x 99; with alRight and a width of 4 it is x 104, because right edges are
    // exclusive.
    TPoint beyond;
    switch (Align()) {
    case alTop:
        beyond = Point(Left(), Top() - 1);
        break;
    case alBottom:
        beyond = Point(Left(), Top() + Height());
        break;
    case alLeft:
        beyond = Point(Left() - 1, Top());
        break;
    case alRight:
        beyond = Point(Left() + Width(), Top());
        break;
    default:
        return nullptr;
    }
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* control = parent->Controls(i);
        if (control != this && holds(control->BoundsRect(), beyond.X, beyond.Y)) {
            return control;
        }
    }
    return nullptr;
}

int TSmartSplitter::neighbourSize(const TControl* Neighbour) const {
    return vertical(Align()) ? Neighbour->Height() : Neighbour->Width();
}

int TSmartSplitter::Space() const {
    TWinControl* parent = Parent();
    TControl* neighbour = Neighbour();
    if (parent == nullptr || neighbour == nullptr) {
        return 0;
    }
    const bool topBottom = vertical(Align());
    int space = topBottom ? parent->ClientHeight() : parent->ClientWidth();
    // The splitter counts among the aligned controls too. A client width of 400 with a left
    // neighbour of 100 and a splitter of 4 leaves 296, and adding the neighbour back gives a space
    // of 396.
    for (int i = 0; i < parent->ControlCount(); ++i) {
        const TControl* control = parent->Controls(i);
        const TAlign align = control->Align();
        if (topBottom && (align == alTop || align == alBottom)) {
            space -= control->Height();
        } else if (!topBottom && (align == alLeft || align == alRight)) {
            space -= control->Width();
        }
    }
    return space + neighbourSize(neighbour);
}

int TSmartSplitter::clampedSize(int Size, int Space) const {
    const int minimum = static_cast<int>(minSize_);
    // The minimum is applied last, so it wins when both limits cannot hold: a space of 50 with a
    // minimum of 30 caps the size at 20, then raises it to 30.
    return std::max(std::min(Size, Space - minimum), minimum);
}

void TSmartSplitter::ApplyPercentage() {
    TControl* neighbour = Neighbour();
    if (neighbour == nullptr) {
        return;
    }
    const int space = Space();
    const int size = clampedSize(static_cast<int>(std::nearbyint(space * percentage_ / 100.0)), space);
    TWinControl* parent = Parent();
    // Alignment is held back while the neighbour changes, and the catch block restores it, since
    // each DisableAlign needs its EnableAlign even when a setter throws.
    parent->DisableAlign();
    try {
        const int change = size - neighbourSize(neighbour);
        switch (Align()) {
        case alTop:
            neighbour->SetHeight(size);
            break;
        case alBottom:
            // The top moves by the growth so that the bottom edge stays put: top 200 and height
            // 100 growing to 120 give top 180. The alRight case does the same with the left edge.
            neighbour->SetBounds(neighbour->Left(), neighbour->Top() - change, neighbour->Width(),
                                 size);
            break;
        case alLeft:
            neighbour->SetWidth(size);
            break;
        case alRight:
            neighbour->SetBounds(neighbour->Left() - change, neighbour->Top(), size,
                                 neighbour->Height());
            break;
        default:
            break;
        }
    } catch (...) {
        parent->EnableAlign();
        throw;
    }
    parent->EnableAlign();
}

void TSmartSplitter::percentageFromNeighbour() {
    TControl* neighbour = Neighbour();
    const int space = Space();
    if (neighbour == nullptr || space <= 0) {
        return;
    }
    // The neighbour itself is not resized here. A width of 99 in a space of 396 is stored as 25
    // percent.
    percentage_ = clampedSize(neighbourSize(neighbour), space) * 100.0 / space;
}

void TSmartSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TWinControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft) {
        pressedAt_ = Point(X, Y);
        dragging_ = true;
    }
}

void TSmartSplitter::MouseMove(TShiftState Shift, int X, int Y) {
    TWinControl::MouseMove(Shift, X, Y);
    if (!dragging_ || !MouseCapture()) {
        return;
    }
    TControl* neighbour = Neighbour();
    const int space = Space();
    if (neighbour == nullptr || space <= 0) {
        return;
    }
    // X and Y are relative to the splitter, which follows the neighbour after each step, so the
    // difference is the distance still to go and not the whole drag. Pressed at 2 and moved to 12,
    // it adds 10 to the size.
    const int dx = X - pressedAt_.X;
    const int dy = Y - pressedAt_.Y;
    int size = neighbourSize(neighbour);
    switch (Align()) {
    case alTop:
        size += dy;
        break;
    case alBottom:
        size -= dy;
        break;
    case alLeft:
        size += dx;
        break;
    case alRight:
        size -= dx;
        break;
    default:
        return;
    }
    percentage_ = clampedSize(size, space) * 100.0 / space;
    ApplyPercentage();
}

void TSmartSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TWinControl::MouseUp(Button, Shift, X, Y);
    if (Button == mbLeft && dragging_) {
        // The flag is cleared before the event, so a handler already sees the drag as finished. A
        // press released without movement fires OnMoved too.
        dragging_ = false;
        if (OnMoved) {
            OnMoved(this);
        }
    }
}
