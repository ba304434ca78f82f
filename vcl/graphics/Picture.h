#pragma once

#include "vcl/core/MethodPointer.h"
#include "vcl/core/Persistent.h"
#include "vcl/graphics/Graphic.h"

#include <memory>

class TBitmap;
class TIcon;

/**
 * A picture of any registered format: it holds one graphic (owned) and loads files by their
 * extension through the classes registered for them ("bmp" TBitmap and "ico" TIcon from the
 * start; the programs register more).
 */
class TPicture : public TPersistent {
    VCL_CLASS(TPicture, TPersistent)
public:
    TPicture();
    ~TPicture() override;

    TGraphic* Graphic() const { return graphic_.get(); }
    /** Holds a copy of the graphic (a new instance of its class); nil empties the picture. */
    void SetGraphic(TGraphic* Value);
    /** The graphic as a bitmap; a picture holding something else gets a new empty bitmap. */
    TBitmap* Bitmap();
    void SetBitmap(TBitmap* Value);
    /** The graphic as an icon; a picture holding something else gets a new empty icon. */
    TIcon* Icon();
    void SetIcon(TIcon* Value);
    int Width() const;
    int Height() const;

    /**
     * Loads the file with the class registered for its extension (compared without regard to
     * case); EInvalidGraphic "Unknown picture file extension (.ext)" when there is none. The
     * picture is unchanged when loading fails.
     */
    void LoadFromFile(const String& FileName);
    void SaveToFile(const String& FileName);
    void Assign(TPersistent* Source) override;
    /** "Data = {...}" of a form resource: the graphic's class name (a length byte and the
     *  name), then the graphic's data (see TGraphic::ReadData). */
    bool ReadDefinedProperty(const String& Name, const FormValue& Value) override;

    TNotifyEvent OnChange;

    /**
     * Registers a graphic class for a file extension (without the dot); a later registration
     * of an extension takes precedence. EInvalidGraphic when the class is no graphic class.
     */
    static void RegisterFileFormat(const String& AExtension, const String& ADescription,
                                   TGraphicClass AGraphicClass);
    /** Removes every extension registered for the class. */
    static void UnregisterGraphicClass(TGraphicClass AClass);
    /** The class registered for an extension (without the dot), or null. */
    static TGraphicClass graphicClassFor(const String& AExtension);

protected:
    void AssignTo(TPersistent* Dest) const override;

private:
    void take(TGraphic* graphic);
    void changed(TObject* Sender);
    template <class T>
    T* as();

    std::unique_ptr<TGraphic> graphic_;
};
