// The file rules where only a shortened system call reaches them: a name that becomes a
// link or a file between its look-up and its open is looked up again, and a write that
// writes nothing is a full disk, never the end of the bytes.

#include "FileAccess.h"
#include "Ganchos.h"
#include "SystemCalls.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Read(const std::string& path)
{
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "(none)";
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return bytes;
}

void Write(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

// What another program does to the name at the moment of the first open with the flag.
struct TChange {
    int Flag = 0;
    std::function<void()> Change;
};

TChange Meanwhile;

int OpenAfterAChange(const char* path, int flags, mode_t mode)
{
    if (Meanwhile.Change && (flags & Meanwhile.Flag)) {
        const std::function<void()> change = std::move(Meanwhile.Change);
        Meanwhile = TChange();
        change();
    }
    return ::open(path, flags, mode);
}

class FileAccessTest : public ::testing::Test {
protected:
    std::string Name(const char* name) const { return Folder.filePath(name).toStdString(); }

    QTemporaryDir Folder;
};

} // namespace

// Between following a name's links and opening it, another program may make the name a
// link, or create the file that was missing: the name is followed again, and the file it
// leads to now is the one opened.
TEST_F(FileAccessTest, ANameThatChangesBetweenItsLookUpAndItsOpenIsLookedUpAgain)
{
    Write(Name("outro.vrl"), "outro");
    const struct {
        const char* Name;
        bool Exists; // the name is a file before
        TChange Change;
        const char* Opened;
    } cases[] = {
        {"a file that became a link",
         true,
         {O_NOFOLLOW,
          [this] {
              ::unlink(Name("nome.vrl").c_str());
              ASSERT_EQ(::symlink("outro.vrl", Name("nome.vrl").c_str()), 0);
          }},
         "outro.vrl"},
        {"a missing file that another program created",
         false,
         {O_CREAT, [this] { Write(Name("nome.vrl"), "dele"); }},
         "nome.vrl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ::unlink(Name("nome.vrl").c_str());
        if (c.Exists)
            Write(Name("nome.vrl"), "nome");
        Meanwhile = c.Change;
        rtl::FileCalls().Open = OpenAfterAChange;
        rtl::TOpenedFile file;
        const int error = rtl::OpenToWrite(Name("nome.vrl"), file);
        RestaurarGanchos();
        EXPECT_FALSE(Meanwhile.Change) << "the name did not change";
        ASSERT_EQ(error, 0) << std::strerror(error);
        EXPECT_EQ(file.Target, Name(c.Opened));
        EXPECT_FALSE(file.Created);
        struct stat opened {};
        struct stat named {};
        ASSERT_EQ(::fstat(file.Fd, &opened), 0);
        ASSERT_EQ(::stat(Name(c.Opened).c_str(), &named), 0);
        EXPECT_EQ(opened.st_ino, named.st_ino);
        ::close(file.Fd);
    }
}

namespace {

// How the system's write answers: at most Most bytes a call, or nothing at the Nth call.
struct TWrites {
    std::size_t Most = 0;
    int NothingAt = 0; // 0: never
    bool InterruptFirst = false;
    int Calls = 0;
};

TWrites Writes;

ssize_t ShortenedWrite(int fd, const void* data, std::size_t size, off_t offset)
{
    ++Writes.Calls;
    if (Writes.InterruptFirst && Writes.Calls == 1) {
        errno = EINTR;
        return -1;
    }
    if (Writes.Calls == Writes.NothingAt)
        return 0;
    return ::pwrite(fd, data, Writes.Most ? std::min(size, Writes.Most) : size, offset);
}

} // namespace

// The system may write fewer bytes than asked, or be interrupted: the rest follows in as
// many calls as it takes. A write that writes nothing means there is no room: the file is
// not replaced, the old one stays whole and nothing is left beside it.
TEST_F(FileAccessTest, AWriteThatWritesNothingIsAFullDiskAndShortWritesGoOn)
{
    const std::string bytes(100000, 'n');
    const struct {
        const char* Name;
        TWrites Writes;
        int Error;
    } cases[] = {
        {"a thousand bytes a call", {1000, 0, false, 0}, 0},
        {"interrupted first", {0, 0, true, 0}, 0},
        {"nothing written at the first call", {0, 1, false, 0}, ENOSPC},
        {"nothing written after some bytes", {1000, 3, false, 0}, ENOSPC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Write(Name("velho.vrl"), "velho");
        Writes = c.Writes;
        rtl::FileCalls().WriteAt = ShortenedWrite;
        const int error = rtl::ReplaceFile(Name("velho.vrl"), bytes.data(), bytes.size());
        RestaurarGanchos();
        EXPECT_EQ(error, c.Error) << std::strerror(error);
        EXPECT_EQ(Read(Name("velho.vrl")), c.Error ? std::string("velho") : bytes);
        EXPECT_EQ(QDir(Folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"velho.vrl"});
    }
}

// The reset after every test puts the system's opens and writes back.
TEST_F(FileAccessTest, TheResetPutsTheSystemsOpenAndWriteBack)
{
    const rtl::TFileCalls system = rtl::FileCalls();
    rtl::FileCalls().Open = [](const char*, int, mode_t) { return -1; };
    rtl::FileCalls().WriteAt = [](int, const void*, std::size_t, off_t) -> ssize_t { return 0; };
    RestaurarGanchos();
    EXPECT_EQ(rtl::FileCalls().Open, system.Open);
    EXPECT_EQ(rtl::FileCalls().WriteAt, &::pwrite);
    const std::string bytes = "de novo";
    ASSERT_EQ(rtl::ReplaceFile(Name("de_novo.vrl"), bytes.data(), bytes.size()), 0);
    EXPECT_EQ(Read(Name("de_novo.vrl")), bytes);
}
