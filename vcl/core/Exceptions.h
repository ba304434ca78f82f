#pragma once

#include "vcl/core/SystemTypes.h"

#include <exception>

/**
 * The class library's exception base. Message is ANSI text; what() gives the same bytes.
 * Raise with `throw EReadError(SReadError)` or `throw Exception(Format(...))`.
 */
class Exception : public std::exception {
public:
    explicit Exception(String Msg, int AHelpContext = 0)
        : message_(std::move(Msg)), helpContext_(AHelpContext) {}
    ~Exception() override;

    const String& Message() const { return message_; }
    void SetMessage(String Value) { message_ = std::move(Value); }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int Value) { helpContext_ = Value; }

    const char* what() const noexcept override { return message_.c_str(); }
    /** The exception's class name, as the application's exception display names it. */
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    String message_;
    int helpContext_ = 0;
};

/** Declares an exception class derived from Parent with Parent's constructors. */
#define VCL_DECLARE_EXCEPTION(Name, Parent)                                                        \
    class Name : public Parent {                                                                   \
    public:                                                                                        \
        using Parent::Parent;                                                                      \
        const char* ClassName() const noexcept override { return #Name; }                          \
    };

/** The silent exception: the application's handler shows nothing for it. */
VCL_DECLARE_EXCEPTION(EAbort, Exception)
VCL_DECLARE_EXCEPTION(EAbstractError, Exception)
VCL_DECLARE_EXCEPTION(EAssertionFailed, Exception)
VCL_DECLARE_EXCEPTION(EConvertError, Exception)
VCL_DECLARE_EXCEPTION(EInvalidCast, Exception)
VCL_DECLARE_EXCEPTION(EInvalidOperation, Exception)
VCL_DECLARE_EXCEPTION(EInvalidPointer, Exception)
VCL_DECLARE_EXCEPTION(EOutOfMemory, Exception)
VCL_DECLARE_EXCEPTION(EOutOfResources, Exception)
VCL_DECLARE_EXCEPTION(EInOutError, Exception)
VCL_DECLARE_EXCEPTION(EOSError, Exception)
VCL_DECLARE_EXCEPTION(EWin32Error, EOSError)

VCL_DECLARE_EXCEPTION(EIntError, Exception)
VCL_DECLARE_EXCEPTION(EDivByZero, EIntError)
VCL_DECLARE_EXCEPTION(ERangeError, EIntError)
VCL_DECLARE_EXCEPTION(EIntOverflow, EIntError)
VCL_DECLARE_EXCEPTION(EMathError, Exception)
VCL_DECLARE_EXCEPTION(EInvalidOp, EMathError)
VCL_DECLARE_EXCEPTION(EZeroDivide, EMathError)
VCL_DECLARE_EXCEPTION(EOverflow, EMathError)

VCL_DECLARE_EXCEPTION(EStreamError, Exception)
VCL_DECLARE_EXCEPTION(EFileStreamError, EStreamError)
VCL_DECLARE_EXCEPTION(EFCreateError, EFileStreamError)
VCL_DECLARE_EXCEPTION(EFOpenError, EFileStreamError)
VCL_DECLARE_EXCEPTION(EFilerError, EStreamError)
VCL_DECLARE_EXCEPTION(EReadError, EFilerError)
VCL_DECLARE_EXCEPTION(EWriteError, EFilerError)
VCL_DECLARE_EXCEPTION(EClassNotFound, EFilerError)
VCL_DECLARE_EXCEPTION(EMethodNotFound, EFilerError)
VCL_DECLARE_EXCEPTION(EInvalidImage, EFilerError)
VCL_DECLARE_EXCEPTION(EResNotFound, Exception)
VCL_DECLARE_EXCEPTION(EParserError, Exception)

VCL_DECLARE_EXCEPTION(EListError, Exception)
VCL_DECLARE_EXCEPTION(EStringListError, Exception)
VCL_DECLARE_EXCEPTION(EComponentError, Exception)
VCL_DECLARE_EXCEPTION(EPropertyError, Exception)
VCL_DECLARE_EXCEPTION(EIniFileException, Exception)
VCL_DECLARE_EXCEPTION(ERegistryException, Exception)

// Raised by picture readers and writers (plain C++ codecs build on this library).
VCL_DECLARE_EXCEPTION(EInvalidGraphic, Exception)
VCL_DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception)

/** Raises the silent EAbort. */
[[noreturn]] void Abort();
