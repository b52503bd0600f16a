#pragma once
// The platform's own texts, each written here once: the messages of its errors, in the
// words of the system it stands in for. A "%s" stands for the value that With puts in.

#include <string>

namespace PlatformText {

inline constexpr const char* NotAFloat = "'%s' is not a valid floating point value";
inline constexpr const char* NotAnInteger = "'%s' is not a valid integer value";
inline constexpr const char* BadFormat = "Format '%s' invalid or incompatible with argument";
inline constexpr const char* FloatOverflow = "Floating point overflow";
inline constexpr const char* InvalidFloatOp = "Invalid floating point operation";

inline constexpr const char* FileNotFound = "File not found";
inline constexpr const char* InvalidFilename = "Invalid filename";
inline constexpr const char* TooManyOpenFiles = "Too many open files";
inline constexpr const char* FileAccessDenied = "File access denied";
inline constexpr const char* ReadBeyondEnd = "Read beyond end of file";
inline constexpr const char* DiskFull = "Disk full";
inline constexpr const char* IoError = "I/O error %s";

inline constexpr const char* NoDefaultPrinter = "There is no default printer currently selected";
inline constexpr const char* PrinterNotValid = "Printer selected is not valid";
inline constexpr const char* NotAcceptingJobs = "Destination \"%s\" is not accepting jobs.";

// Every text above, for the test that no other unit writes one of them again.
inline constexpr const char* All[] = {NotAFloat,        NotAnInteger,    BadFormat,       FloatOverflow,
                                      InvalidFloatOp,   FileNotFound,    InvalidFilename, TooManyOpenFiles,
                                      FileAccessDenied, ReadBeyondEnd,   DiskFull,        IoError,
                                      NoDefaultPrinter, PrinterNotValid, NotAcceptingJobs};

// The text with its "%s" replaced by value.
std::string With(const char* text, const std::string& value);

} // namespace PlatformText
