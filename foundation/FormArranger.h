#pragma once

#include "vcl/core/Component.h"

class TCustomForm;

/**
 * Keeps its form's window placement in the registry: the binary value named after the form
 * followed by "_Placement", under HKEY_CURRENT_USER\Software\<KeyName>, 44 bytes as the
 * system's placement record holds them (little-endian).
 */
class TFormArranger : public TComponent {
    VCL_CLASS(TFormArranger, TComponent)
public:
    explicit TFormArranger(TComponent* AOwner);

    const String& KeyName() const { return keyName_; }
    void SetKeyName(const String& Value) { keyName_ = Value; }

    /**
     * Gives the form the stored placement, when the key exists (it is not made) and holds the
     * value; with Restore False only its position and size, the form's state and visibility
     * staying as they are. A missing value, or one that is no 44-byte record, changes
     * nothing; a position on no screen is moved onto one.
     */
    void LoadPlacement(bool Restore);
    /** Stores the form's placement (making the key when it is missing). */
    void SavePlacement();

    /** The value's name: the owner form's name and "_Placement". */
    String ValueName() const;

private:
    TCustomForm* form() const;

    String keyName_;
};
