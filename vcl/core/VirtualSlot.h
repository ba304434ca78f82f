#pragma once

#include "vcl/core/Exceptions.h"
#include "vcl/core/Object.h"
#include "vcl/core/RtlConsts.h"

#include <utility>

template <class Signature>
class TVirtualSlot;

/**
 * A call through an overridable virtual slot of a class record, so that classes made at
 * run time (whose records override the slot) and C++ subclasses (whose slot code runs
 * their C++ override) both answer:
 *
 *   bool TFormEvCmdBase::Execute(TVekEventScriptList* Lines) {
 *       static const TVirtualSlot<bool(TVekEventScriptList*)> slot(&classRecord, "Execute");
 *       return slot(this, Lines);
 *   }
 *
 * with VCL_VIRTUAL_SLOT(Execute, DoExecute) in the class's VCL_PUBLISH block. An empty slot
 * raises EAbstractError.
 */
template <class R, class... Args>
class TVirtualSlot<R(Args...)> {
public:
    using Code = R (*)(TObject* Self, Args...);

    TVirtualSlot(TClass (*declaringClass)(), const char* name)
        : index_(declaringClass()->virtualSlotIndex(name)) {
        if (index_ < 0) {
            throw EInvalidOperation(String("No virtual slot ") + name);
        }
    }

    int index() const { return index_; }

    R operator()(TObject* self, Args... args) const {
        const TMethodCode code = self->ClassType()->virtualSlotCode(index_);
        if (code == nullptr) {
            throw EAbstractError(SAbstractError);
        }
        return reinterpret_cast<Code>(code)(self, std::forward<Args>(args)...);
    }

private:
    int index_;
};
