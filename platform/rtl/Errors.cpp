#include "Errors.h"

EInOutError::EInOutError(int errorCode) : Exception(TextFor(errorCode)), ErrorCode(errorCode) {}

std::string EInOutError::TextFor(int errorCode)
{
    switch (errorCode) {
    case FileNotFound: return "File not found";
    case InvalidFilename: return "Invalid filename";
    case TooManyOpenFiles: return "Too many open files";
    case AccessDenied: return "File access denied";
    case ReadBeyondEnd: return "Read beyond end of file";
    case DiskFull: return "Disk full";
    default: return "I/O error " + std::to_string(errorCode);
    }
}

EInOutError EInOutError::FromSystemError(int systemError)
{
    return EInOutError(systemError, "I/O error " + std::to_string(systemError));
}
