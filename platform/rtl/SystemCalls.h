#pragma once
// The file calls of the design model's project file, in one place so that tests can make
// them fail or come up short; RestoreFileCalls puts the system's back.

#include <cstddef>
#include <sys/types.h>

namespace rtl {

struct TFileCalls {
    int (*Close)(int fd);
    ssize_t (*ReadAt)(int fd, void* buffer, std::size_t size, off_t offset);
};

TFileCalls& FileCalls();
void RestoreFileCalls();

} // namespace rtl
