/*
 * Runs a test body in a forked child process and brings its outcome back as text through a pipe.
 * NoFilho forks. The child may mount a private tmpfs through MontarDisco, may drop root, arms an
 * alarm, runs the body with exceptions turned into text, writes that text to the pipe and exits.
 * The parent reads the pipe to its end, reaps the child and returns the text, or "died" for a bad
 * exit. Failures to mount carry the Salto prefix, which MotivoDoSalto strips, while EncherDisco
 * fills the disk that a child mounted.
 */
#include "Filho.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The same prefix marks every skip from MontarDisco and is what MotivoDoSalto looks for, so the
// two must stay in step.
const std::string Salto = "skip: ";

// Writes the whole text in one write to a file that already exists (no O_CREAT), as the /proc
// mapping files take it; it gives false when the open fails or the write is short.
bool Escrever(const std::string& arquivo, const std::string& texto)
{
    const int fd = ::open(arquivo.c_str(), O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, texto.data(), texto.size()) == static_cast<ssize_t>(texto.size());
    ::close(fd);
    return ok;
}

// A mount namespace of the child's own, so that the disk is gone when the child is. Not
// as root, a user namespace first, in which the child is root over the test's files.
std::string MontarDisco(const TFilho& filho)
{
    // Read before unshare: inside a new user namespace, until the maps are written, the ids no
    // longer read as the test's own.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        // The superuser may create a mount namespace directly, without a user namespace.
        if (::unshare(CLONE_NEWNS) != 0)
            return Salto + "no mount namespace: " + std::strerror(errno);
    } else if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !Escrever("/proc/self/setgroups", "deny") ||
               !Escrever("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
               !Escrever("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
        // setgroups gets "deny" before gid_map is written, as the kernel requires of an
        // unprivileged writer; each map makes id 0 inside the namespace stand for the test's own
        // id alone (count 1).
        return Salto + "no user and mount namespace: " + std::strerror(errno);
    }
    // Making every mount private, recursively, keeps the tmpfs below from propagating back into
    // the parent's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return Salto + "mounts cannot be made private: " + std::strerror(errno);
    // With the default of 64 KiB the options read "size=65536,mode=0777"; the open mode lets the
    // child still write after it drops to 65534.
    const std::string opcoes = "size=" + std::to_string(filho.BytesDoDisco) + ",mode=0777";
    if (::mount("tmpfs", filho.Disco.c_str(), "tmpfs", 0, opcoes.c_str()) != 0)
        return Salto + "tmpfs cannot be mounted: " + std::strerror(errno);
    // An empty text means the disk is mounted.
    return std::string();
}

std::string NoProcessoFilho(const TFilho& filho, const std::function<std::string()>& corpo)
{
    if (!filho.Disco.empty()) {
        std::string falha = MontarDisco(filho);
        if (!falha.empty())
            return falha;
    }
    // Dropping comes after the mount, which needs the rights; setgid goes before setuid, since a
    // process that is no longer root cannot change its group.
    if (filho.SemPrivilegios && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        return "could not drop root";
    ::alarm(10); // a call that waits ends the child, not the test
    // No exception may leave the child, which is a copy of the whole test process; each one
    // becomes the child's result text.
    try {
        return corpo();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "other exception";
    }
}

} // namespace

std::string NoFilho(const TFilho& filho, const std::function<std::string()>& corpo)
{
    int canal[2];
    if (::pipe(canal) != 0)
        return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0)
        return "fork failed";
    // The child leaves through _exit, so the copied test process runs no atexit handlers or static
    // destructors; a short write exits with 4, which the parent reports as "died".
    if (pid == 0) {
        ::close(canal[0]);
        const std::string texto = NoProcessoFilho(filho, corpo);
        const bool escrito = ::write(canal[1], texto.data(), texto.size()) == static_cast<ssize_t>(texto.size());
        ::_exit(escrito ? 0 : 4);
    }
    ::close(canal[1]);
    std::string texto;
    char buf[256];
    ssize_t n;
    // Reads until end of file, which comes once the child's write end closes at exit; reads
    // interrupted by a signal are retried.
    while ((n = ::read(canal[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            texto.append(buf, static_cast<std::size_t>(n));
    ::close(canal[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A signal, the alarm included, or a non-zero exit gives "died" even when some text arrived.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "died";
    return texto;
}

std::string MotivoDoSalto(const std::string& resultado)
{
    // "skip: tmpfs cannot be mounted: …" gives "tmpfs cannot be mounted: …"; any text without the
    // prefix gives "".
    return resultado.compare(0, Salto.size(), Salto) == 0 ? resultado.substr(Salto.size()) : std::string();
}

void EncherDisco(const std::string& arquivo)
{
    const int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0)
        return;
    const char bloco[4096] = {};
    // Whole 4 KiB blocks go first until a write fails, then single bytes fill what is left of the
    // last block, so that no byte more fits.
    for (std::size_t tamanho : {sizeof bloco, std::size_t(1)})
        while (::write(fd, bloco, tamanho) > 0) {
        }
    ::close(fd);
}
