#pragma once
// Run-time errors of the platform. Handlers never catch them: they travel up to the
// application's default error handler, which shows what() (UTF-8) in a message box.
//
// The one error convention: inside the platform, POSIX helpers may return an errno value
// (0 when they succeed) to the platform code that called them; every function a window
// calls reports a failure by raising one of these, never by a status, a sentinel or a
// message handed back. A bool that a window reads is an answer (a dialog or a progress
// window cancelled), not an error.

#include "PlatformTexts.h"

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    const char* what() const noexcept override { return FMessage.c_str(); }
    const std::string& Message() const noexcept { return FMessage; }

private:
    std::string FMessage;
};

// PlatformText::NotAFloat, PlatformText::NotAnInteger
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Input/output error of a file routine: the error number and its text.
class EInOutError : public Exception {
public:
    // One of the codes below, with its text.
    explicit EInOutError(int errorCode);
    // Any other failure of the system: PlatformText::IoError with the system's error number.
    static EInOutError FromSystemError(int systemError);

    int ErrorCode;

    // Codes with a text of their own; every other code reads PlatformText::IoError.
    static constexpr int FileNotFound = 2;
    static constexpr int InvalidFilename = 3;
    static constexpr int TooManyOpenFiles = 4;
    static constexpr int AccessDenied = 5;
    static constexpr int ReadBeyondEnd = 100;
    static constexpr int DiskFull = 101;

    static std::string TextFor(int errorCode);

private:
    EInOutError(int errorCode, std::string text) : Exception(std::move(text)), ErrorCode(errorCode) {}
};

// Floating-point errors: a result that leaves the range of a double, or a NaN.
class EOverflow : public Exception {
public:
    EOverflow() : Exception(PlatformText::FloatOverflow) {}
};

class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception(PlatformText::InvalidFloatOp) {}
};

// Printing without any printer installed.
class EPrinter : public Exception {
public:
    using Exception::Exception;
    static EPrinter NoDefaultPrinter() { return EPrinter(PlatformText::NoDefaultPrinter); }
};
