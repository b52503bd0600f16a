#include "FileAccess.h"

#include "SystemCalls.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <vector>

#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif

namespace rtl {

namespace {

// As many links as the system follows in one name.
constexpr int MaxLinks = 40;
// Rounds of open-or-create when another program creates or removes the name meanwhile.
constexpr int MaxRounds = 8;

int Fail(int fd, int error)
{
    ::close(fd);
    return error;
}

// A new file goes into an existing folder with a write bit.
int CheckFolderTakesNewFile(const std::string& target)
{
    struct stat folder {};
    if (::stat(FolderOf(target).c_str(), &folder) != 0)
        return errno;
    if (!S_ISDIR(folder.st_mode))
        return ENOTDIR;
    return HasWriteBit(folder.st_mode) ? 0 : EACCES;
}

int CloseWritten(int fd)
{
    const int synced = ::fsync(fd) == 0 ? 0 : errno;
    const int closed = ::close(fd) == 0 || errno == EINTR ? 0 : errno;
    return synced ? synced : closed;
}

#ifdef __linux__
// The room for size bytes set aside in an existing file, so that writing them over it
// cannot run out of disk. EOPNOTSUPP where the file system cannot promise that.
int Reserve(int fd, std::size_t size)
{
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0)
        return 0;
    return errno == ENOSYS || errno == EINVAL ? EOPNOTSUPP : errno;
}
#else
int Reserve(int, std::size_t)
{
    return EOPNOTSUPP;
}
#endif

int OverwriteInPlace(int fd, const char* data, std::size_t size, off_t oldSize)
{
    if (const int error = Reserve(fd, size)) {
        // What a reservation that ran out of room set aside past the end goes again; its
        // own error is the one to tell.
        if (error != EOPNOTSUPP && ::ftruncate(fd, oldSize) != 0) {
        }
        return error;
    }
    if (const int error = WriteAll(fd, data, size, 0))
        return error;
    return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

// The mode a new file gets from the user's file-creation mask; read without changing the
// mask where the system tells it, since another thread may create a file meanwhile.
mode_t NewFileMode()
{
    mode_t mask = 0;
    bool known = false;
    if (const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC); fd >= 0) {
        char status[4096];
        const auto n = ::read(fd, status, sizeof status - 1);
        ::close(fd);
        if (n > 0) {
            status[n] = '\0';
            if (const char* line = std::strstr(status, "\nUmask:")) {
                char* end = nullptr;
                mask = static_cast<mode_t>(std::strtoul(line + 7, &end, 8));
                known = end != line + 7;
            }
        }
    }
    if (!known) {
        mask = ::umask(077);
        ::umask(mask);
    }
    return 0666 & ~mask;
}

// A name beside the target that no other file has, for the owner alone: no one else
// opens it while it is being written, whatever the final mode.
int CreateBeside(const std::string& target, std::string& temporary)
{
    static std::mt19937 random(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                               static_cast<unsigned>(::getpid()));
    const std::string folder = FolderOf(target);
    const std::string name = target.substr(target.find_last_of('/') + 1);
    for (int round = 0; round < 100; ++round) {
        temporary = folder;
        temporary.append("/.").append(name).append(".").append(std::to_string(random() % 1000000000u)).append(".tmp");
        const int fd = FileCalls().Open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd >= 0 ? fd : -errno;
    }
    return -EEXIST;
}

// The bytes into a new file beside the target, which then takes the target's name with
// the old file's mode and owner, or a new file's mode.
int WriteAndRename(const std::string& target, const TPieceWriter& write, const struct stat* old)
{
    if (const int error = CheckFolderTakesNewFile(target))
        return error;
    std::string temporary;
    const int fd = CreateBeside(target, temporary);
    if (fd < 0)
        return -fd;
    int error = 0;
    // Only the superuser may give a file away; anyone else's copy is theirs.
    if (old && ::fchown(fd, old->st_uid, old->st_gid) != 0 && errno != EPERM)
        error = errno;
    if (!error) {
        off_t at = 0;
        error = write([fd, &at](const char* data, std::size_t size) {
            const int failed = WriteAll(fd, data, size, at);
            at += static_cast<off_t>(size);
            return failed;
        });
    }
    // The final mode once the bytes are in, and before the name (a change of owner
    // would clear the set-id bits, so it comes first).
    if (!error && ::fchmod(fd, old ? old->st_mode & 07777 : NewFileMode()) != 0)
        error = errno;
    const int closed = CloseWritten(fd);
    if (!error)
        error = closed;
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error)
        ::unlink(temporary.c_str());
    return error;
}

TPieceWriter Whole(const char* data, std::size_t size)
{
    return [data, size](const TPut& put) { return put(data, size); };
}

} // namespace

int WriteAll(int fd, const char* data, std::size_t size, off_t at)
{
    std::size_t done = 0;
    while (done < size) {
        const auto n = FileCalls().WriteAt(fd, data + done, size - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

bool HasReadBit(mode_t mode)
{
    return (mode & (S_IRUSR | S_IRGRP | S_IROTH)) != 0;
}

bool HasWriteBit(mode_t mode)
{
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

int FollowLinks(const std::string& path, std::string& target)
{
    std::string name = path;
    for (int hop = 0; hop <= MaxLinks; ++hop) {
        struct stat info {};
        // A name that cannot be looked at is left to the open, which says why.
        if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            target = name;
            return 0;
        }
        std::vector<char> link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const auto n = ::readlink(name.c_str(), link.data(), link.size());
        if (n < 0)
            return errno;
        if (static_cast<std::size_t>(n) == link.size())
            continue; // it grew meanwhile: look again
        const std::string to(link.data(), static_cast<std::size_t>(n));
        name = !to.empty() && to[0] == '/' ? to : FolderOf(name).append("/").append(to);
    }
    return ELOOP;
}

int OpenToRead(const std::string& path, TOpenedFile& file)
{
    const int fd = FileCalls().Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return Fail(fd, errno);
    if (S_ISDIR(info.st_mode))
        return Fail(fd, EISDIR);
    if (!HasReadBit(info.st_mode))
        return Fail(fd, EACCES);
    file = TOpenedFile{fd, info, path, false};
    return 0;
}

int OpenToWrite(const std::string& path, TOpenedFile& file)
{
    for (int round = 0; round < MaxRounds; ++round) {
        std::string target;
        if (const int error = FollowLinks(path, target))
            return error;
        int fd = FileCalls().Open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0);
        bool created = false;
        if (fd < 0 && errno == ENOENT) {
            if (const int error = CheckFolderTakesNewFile(target))
                return error;
            fd = FileCalls().Open(target.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0666);
            created = fd >= 0;
        }
        // A link or a file that came or went since the name was followed: again.
        if (fd < 0 && (errno == ELOOP || errno == EEXIST || errno == ENOENT))
            continue;
        if (fd < 0)
            return errno;
        struct stat info {};
        if (::fstat(fd, &info) != 0)
            return Fail(fd, errno);
        if (!HasWriteBit(info.st_mode))
            return Fail(fd, EACCES);
        file = TOpenedFile{fd, info, target, created};
        return 0;
    }
    return ELOOP;
}

void RemoveCreated(const TOpenedFile& file)
{
    struct stat now {};
    if (file.Created && ::lstat(file.Target.c_str(), &now) == 0 && now.st_dev == file.Info.st_dev &&
        now.st_ino == file.Info.st_ino)
        ::unlink(file.Target.c_str());
}

int ReplaceFile(const std::string& path, const char* data, std::size_t size)
{
    return ReplaceFile(path, Whole(data, size));
}

int ReplaceFile(const std::string& path, const TPieceWriter& write)
{
    std::string target;
    if (const int error = FollowLinks(path, target))
        return error;
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return errno;
        return WriteAndRename(target, write, nullptr);
    }
    if (!S_ISREG(info.st_mode))
        return NotRegularFile;
    // Opened to write, so that the system checks the user's right to it as well.
    const int fd = FileCalls().Open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    if (::fstat(fd, &info) != 0)
        return Fail(fd, errno);
    if (!S_ISREG(info.st_mode))
        return Fail(fd, NotRegularFile);
    if (!HasWriteBit(info.st_mode))
        return Fail(fd, EACCES);
    if (info.st_nlink <= 1) {
        ::close(fd);
        return WriteAndRename(target, write, &info);
    }
    // In place the room is set aside for the whole content before a byte of it goes in,
    // so the pieces are gathered first.
    std::string bytes;
    if (const int error = write([&bytes](const char* data, std::size_t size) {
            bytes.append(data, size);
            return 0;
        }))
        return Fail(fd, error);
    const int error = OverwriteInPlace(fd, bytes.data(), bytes.size(), info.st_size);
    if (error != EOPNOTSUPP) {
        const int closed = CloseWritten(fd);
        return error ? error : closed;
    }
    ::close(fd);
    return WriteAndRename(target, Whole(bytes.data(), bytes.size()), &info);
}

} // namespace rtl
