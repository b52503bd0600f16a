#pragma once
// The file calls that tests make fail or come up short, in one place: the design model's
// project file closes and reads through them, and the platform's file rules open and
// write through them. RestoreFileCalls puts the system's back.

#include <cstddef>
#include <sys/types.h>

namespace rtl {

struct TFileCalls {
    int (*Close)(int fd);
    ssize_t (*ReadAt)(int fd, void* buffer, std::size_t size, off_t offset);
    ssize_t (*WriteAt)(int fd, const void* data, std::size_t size, off_t offset);
    int (*Open)(const char* path, int flags, mode_t mode);
};

TFileCalls& FileCalls();
void RestoreFileCalls();

} // namespace rtl
