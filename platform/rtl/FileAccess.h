#pragma once
// The rules every file of the program is opened and written by. Nothing waits: a named
// pipe without a writer opens at once. The permission bits bind every user, the
// superuser too: a file without a read bit is not read, one without a write bit is not
// written, and a folder without a write bit takes no new file. A name that is a
// symbolic link stands for the file it leads to, which is the one written or created.
// Plain POSIX; failures are errno values, which each caller turns into its own texts. The
// files are opened and written through FileCalls (SystemCalls.h), which tests replace.

#include <cstddef>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace rtl {

// Beside the errno values: the name is no regular file (a named pipe, a device, a folder).
constexpr int NotRegularFile = -1;

// Some user may read / write by these bits.
bool HasReadBit(mode_t mode);
bool HasWriteBit(mode_t mode);

// The folder of a path: "." for a bare name.
std::string FolderOf(const std::string& path);

// Writes every byte at the offset, as many calls as it takes; 0 or the errno of the call
// that failed (ENOSPC for one that wrote nothing).
int WriteAll(int fd, const char* data, std::size_t size, off_t at);

// Where a name leads: the symbolic links of its last part followed to the name they end
// at, which need not exist yet. 0, or ELOOP for a chain that never ends.
int FollowLinks(const std::string& path, std::string& target);

// A file opened by the rules. The caller closes Fd.
struct TOpenedFile {
    int Fd = -1;
    struct stat Info {};
    std::string Target; // the name opened, its links followed
    bool Created = false;
};

// An existing file, for reading; a folder is refused with EISDIR.
int OpenToRead(const std::string& path, TOpenedFile& file);

// For reading and writing without shortening it; a name that leads nowhere is created
// empty, in a folder that must exist (ENOENT otherwise) and take it.
int OpenToWrite(const std::string& path, TOpenedFile& file);

// Takes away a file that OpenToWrite created, when its name still holds that file (after
// a write that failed: a failed save leaves nothing behind).
void RemoveCreated(const TOpenedFile& file);

// Puts size bytes in place of a regular file's content, or in a new file. The old
// content stays whole when the write fails (a full disk): the bytes go to a new file
// beside it that then takes its name, keeping its mode and owner. A file with more than
// one name is written in place instead, so that every name keeps it, when the system
// sets aside the room for the new bytes first; without that the link gives way.
int ReplaceFile(const std::string& path, const char* data, std::size_t size);

// Writes one piece of a file's bytes after the pieces before it: 0 or the errno of the
// write.
using TPut = std::function<int(const char* data, std::size_t size)>;
// Hands a file's bytes to put piece by piece, in order. Returns 0 once all are put, the
// error put gave, or a nonzero value of its own that leaves the file as it was.
using TPieceWriter = std::function<int(const TPut& put)>;

// The same, the bytes coming from write as it makes them, so that no room of the file's
// size is needed.
int ReplaceFile(const std::string& path, const TPieceWriter& write);

} // namespace rtl
