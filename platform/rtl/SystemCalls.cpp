#include "SystemCalls.h"

#include <fcntl.h>
#include <unistd.h>

namespace rtl {

namespace {

// open takes its mode as a variable argument, which a pointer cannot stand for.
int OpenFile(const char* path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

constexpr TFileCalls SystemFileCalls{::close, ::pread, ::pwrite, OpenFile};

} // namespace

TFileCalls& FileCalls()
{
    static TFileCalls calls = SystemFileCalls;
    return calls;
}

void RestoreFileCalls()
{
    FileCalls() = SystemFileCalls;
}

} // namespace rtl
