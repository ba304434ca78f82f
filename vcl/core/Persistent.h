#pragma once

#include "vcl/core/Object.h"

struct FormValue;

/** An object that can be copied from another with Assign and published to form resources. */
class TPersistent : public TObject {
    VCL_CLASS(TPersistent, TObject)
public:
    /**
     * Copies Source into this object. The default asks Source to AssignTo this; when
     * neither knows the other, EConvertError "Cannot assign a <source> to a <this>".
     */
    virtual void Assign(TPersistent* Source);
    virtual String GetNamePath() const;
    /**
     * Reads a property that the class stores itself rather than publishes, as the form
     * reader meets it (TStrings reads "Strings"). False when the class has no such
     * property; EReadError for a value it cannot take.
     */
    virtual bool ReadDefinedProperty(const String& Name, const FormValue& Value);

protected:
    virtual void AssignTo(TPersistent* Dest) const;
    [[noreturn]] void AssignError(const TPersistent* Source) const;
};
