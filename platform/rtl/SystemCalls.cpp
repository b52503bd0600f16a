#include "SystemCalls.h"

#include <unistd.h>

namespace rtl {

namespace {
constexpr TFileCalls SystemFileCalls{::close, ::pread};
}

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
