#pragma once

#include "vcl/core/MethodPointer.h"
#include "vcl/core/Persistent.h"
#include "vcl/core/PointsAndRects.h"

class TCanvas;
class TStream;

/**
 * A picture of some kind (bitmap, icon, or a registered format): its size, whether it draws
 * transparently, and loading and saving through streams, which the kinds implement.
 */
class TGraphic : public TPersistent {
    VCL_CLASS(TGraphic, TPersistent)
public:
    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual void SetWidth(int Value) = 0;
    virtual int Height() const = 0;
    virtual void SetHeight(int Value) = 0;
    virtual bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool Value);
    bool Modified() const { return modified_; }
    void SetModified(bool Value);

    /** Reads the file (an ANSI path) through LoadFromStream; EFOpenError when it cannot. */
    virtual void LoadFromFile(const String& FileName);
    /** Writes SaveToStream's bytes to the file, replacing it atomically. */
    virtual void SaveToFile(const String& FileName);
    /** Reads the picture from the stream's position to its end. */
    virtual void LoadFromStream(TStream* Stream) = 0;
    virtual void SaveToStream(TStream* Stream) = 0;
    /** Reads the picture as a form resource stores it ("Data"); the default is
     *  LoadFromStream, a bitmap's data is a 32-bit size and the BMP file. */
    virtual void ReadData(TStream* Stream);
    /** "Data = {...}" of a form resource. */
    bool ReadDefinedProperty(const String& Name, const FormValue& Value) override;

    TNotifyEvent OnChange;

protected:
    friend class TCanvas;
    /** Draws the whole picture into the rectangle of the canvas, stretched to fit. */
    virtual void Draw(TCanvas* ACanvas, const TRect& Rect) = 0;
    /** Marks the picture modified and fires OnChange. */
    virtual void Changed(TObject* Sender);

private:
    bool transparent_ = false;
    bool modified_ = false;
};

/** A graphic class, as picture formats are registered with: a record inheriting TGraphic. */
using TGraphicClass = TClass;
