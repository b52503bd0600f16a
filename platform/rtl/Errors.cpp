/*
 * Turns file error numbers into exceptions carrying both the number and its message text.
 */
#include "Errors.h"

EInOutError::EInOutError(int errorCode) : Exception(TextFor(errorCode)), ErrorCode(errorCode)
{}

std::string EInOutError::TextFor(int errorCode)
{
    switch (errorCode) {
    case FileNotFound:
        return PlatformText::FileNotFound;
    case InvalidFilename:
        return PlatformText::InvalidFilename;
    case TooManyOpenFiles:
        return PlatformText::TooManyOpenFiles;
    case AccessDenied:
        return PlatformText::FileAccessDenied;
    case ReadBeyondEnd:
        return PlatformText::ReadBeyondEnd;
    case DiskFull:
        return PlatformText::DiskFull;
    default:
        // Any other code, such as 7, reads "I/O error 7".
        return PlatformText::With(PlatformText::IoError, std::to_string(errorCode));
    }
}

EInOutError EInOutError::FromSystemError(int systemError)
{
    // Skips TextFor, so a system number equal to one of the codes, such as 2, still gets the
    // generic I/O text.
    return EInOutError(systemError, PlatformText::With(PlatformText::IoError, std::to_string(systemError)));
}
