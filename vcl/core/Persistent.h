#pragma once

#include "vcl/core/Object.h"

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

protected:
    virtual void AssignTo(TPersistent* Dest) const;
    [[noreturn]] void AssignError(const TPersistent* Source) const;
};
