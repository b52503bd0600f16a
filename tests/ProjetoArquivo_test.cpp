#include "Errors.h"
#include "Filho.h"
#include "Ganchos.h"
#include "Global.h"
#include "SystemCalls.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes LerArquivo(const std::string& nome)
{
    std::ifstream f(nome, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

void EscreverArquivo(const std::string& nome, const Bytes& conteudo)
{
    std::ofstream f(nome, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(conteudo.data()), static_cast<std::streamsize>(conteudo.size()));
}

Bytes Aleatorios(std::size_t n, unsigned semente)
{
    std::mt19937 gerador(semente);
    Bytes r(n);
    for (auto& b : r)
        b = static_cast<unsigned char>(gerador());
    return r;
}

Bytes BytesDe(const TProjeto& p)
{
    unsigned char b[TamanhoProjeto];
    ProjetoParaBytes(p, b);
    return Bytes(b, b + TamanhoProjeto);
}

// Runs `corpo` in a child process; returns the EInOutError text it met, or "" for none.
// With `semPrivilegios` the child first drops root, where file permissions do not bind.
std::string NoFilho(bool semPrivilegios, const std::function<void()>& corpo)
{
    TFilho filho;
    filho.SemPrivilegios = semPrivilegios;
    return NoFilho(filho, [&] {
        corpo();
        return std::string();
    });
}

class ProjectFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Pasta.isValid());
        chmod(Pasta.path().toLocal8Bit().constData(), 0777); // the unprivileged child works here too
    }
    std::string Nome(const char* arquivo) const { return Pasta.filePath(arquivo).toStdString(); }

    QTemporaryDir Pasta;
};

} // namespace

TEST_F(ProjectFile, WritesTheFixedLittleEndianLayout)
{
    TProjeto p{};
    p.D1 = 200;
    p.b1Classico = -1;
    p.nG = 2;
    p.Sag2 = 0.5;
    p.TituloProjeto.Atribuir("Telesc\xF3pio de 200 mm, f/16");
    GravarProjeto(p, Nome("a.vrl"));

    const Bytes b = LerArquivo(Nome("a.vrl"));
    ASSERT_EQ(b.size(), 544u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 8), (Bytes{0, 0, 0, 0, 0, 0, 0x69, 0x40}));
    EXPECT_EQ(Bytes(b.begin() + 168, b.begin() + 176), (Bytes{0, 0, 0, 0, 0, 0, 0xF0, 0xBF}));
    EXPECT_EQ(Bytes(b.begin() + 496, b.begin() + 498), (Bytes{0x02, 0x00}));
    EXPECT_EQ(Bytes(b.begin() + 536, b.begin() + 544), (Bytes{0, 0, 0, 0, 0, 0, 0xE0, 0x3F}));
    EXPECT_EQ(b[184], 26);
    EXPECT_EQ(std::string(b.begin() + 185, b.begin() + 211), "Telesc\xF3pio de 200 mm, f/16");
}

TEST_F(ProjectFile, AnyBytesRoundTripExactly)
{
    // Random bytes hold NaNs, infinities, any title length and any count.
    for (unsigned semente = 1; semente <= 50; ++semente) {
        Bytes original = Aleatorios(544, semente);
        if (semente == 1)
            original[184] = 255;
        EscreverArquivo(Nome("r.vrl"), original);
        TProjeto p{};
        LerProjeto(p, Nome("r.vrl"));
        EXPECT_EQ(BytesDe(p), original);
        GravarProjeto(p, Nome("w.vrl"));
        EXPECT_EQ(LerArquivo(Nome("w.vrl")), original) << semente;
    }
}

TEST_F(ProjectFile, ShortFilesReadNothingAndRaiseNothing)
{
    for (std::size_t tamanho : {0u, 1u, 100u, 543u}) {
        EscreverArquivo(Nome("curto.vrl"), Aleatorios(tamanho, 7));
        TProjeto p{};
        p.D1 = 123;
        const Bytes antes = BytesDe(p);
        EXPECT_NO_THROW(LerProjeto(p, Nome("curto.vrl"))) << tamanho;
        EXPECT_EQ(BytesDe(p), antes) << tamanho;
    }
}

TEST_F(ProjectFile, LongerFilesKeepTheirTail)
{
    const Bytes original = Aleatorios(600, 11);
    EscreverArquivo(Nome("longo.vrl"), original);
    TProjeto p{};
    LerProjeto(p, Nome("longo.vrl"));
    EXPECT_EQ(BytesDe(p), Bytes(original.begin(), original.begin() + 544));

    TProjeto outro{};
    outro.D1 = 1;
    GravarProjeto(outro, Nome("longo.vrl"));
    const Bytes depois = LerArquivo(Nome("longo.vrl"));
    ASSERT_EQ(depois.size(), 600u);
    EXPECT_EQ(Bytes(depois.begin(), depois.begin() + 544), BytesDe(outro));
    EXPECT_EQ(Bytes(depois.begin() + 544, depois.end()), Bytes(original.begin() + 544, original.end()));

    EscreverArquivo(Nome("cem.vrl"), Aleatorios(100, 3));
    GravarProjeto(outro, Nome("cem.vrl"));
    EXPECT_EQ(LerArquivo(Nome("cem.vrl")).size(), 544u);
}

TEST_F(ProjectFile, OpenFailuresLeaveRecordAndDiskUntouched)
{
    struct Caso {
        const char* Nome;
        std::string Arquivo;
        const char* Texto;
    };
    const Caso casos[] = {
        {"missing file", Nome("nao_existe.vrl"), "File not found"},
        {"missing folder", Nome("sem_pasta/x.vrl"), "Invalid filename"},
    };
    for (const Caso& c : casos) {
        TProjeto p{};
        p.D1 = 42;
        const Bytes antes = BytesDe(p);
        try {
            LerProjeto(p, c.Arquivo);
            ADD_FAILURE() << c.Nome;
        } catch (const EInOutError& e) {
            EXPECT_STREQ(e.what(), c.Texto) << c.Nome;
        }
        EXPECT_EQ(BytesDe(p), antes) << c.Nome;
        EXPECT_NE(access(c.Arquivo.c_str(), F_OK), 0) << c.Nome << ": no file may be created";
    }
    try {
        GravarProjeto(TProjeto{}, Nome("sem_pasta/x.vrl"));
        ADD_FAILURE();
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "Invalid filename");
        EXPECT_EQ(e.ErrorCode, 3);
    }
}

TEST_F(ProjectFile, AccessDeniedAsAnOrdinaryUser)
{
    const Bytes original = Aleatorios(544, 5);
    EscreverArquivo(Nome("somente_leitura.vrl"), original);
    chmod(Nome("somente_leitura.vrl").c_str(), 0444);
    EscreverArquivo(Nome("sem_leitura.vrl"), original);
    chmod(Nome("sem_leitura.vrl").c_str(), 0200);

    // A read-only file opens normally...
    EXPECT_EQ(NoFilho(true,
                      [&] {
                          TProjeto p{};
                          LerProjeto(p, Nome("somente_leitura.vrl"));
                          if (BytesDe(p) != original)
                              throw EInOutError::FromSystemError(999);
                      }),
              "");
    // ...but cannot be saved over, and stays as it was.
    EXPECT_EQ(NoFilho(true, [&] { GravarProjeto(TProjeto{}, Nome("somente_leitura.vrl")); }), "File access denied");
    EXPECT_EQ(LerArquivo(Nome("somente_leitura.vrl")), original);
    EXPECT_EQ(NoFilho(true,
                      [&] {
                          TProjeto p{};
                          LerProjeto(p, Nome("sem_leitura.vrl"));
                      }),
              "File access denied");
}

TEST_F(ProjectFile, SystemFailuresCarryTheirOwnTexts)
{
    // Too many open files: the child runs out of descriptors.
    EscreverArquivo(Nome("ok.vrl"), Aleatorios(544, 9));
    EXPECT_EQ(NoFilho(false,
                      [&] {
                          struct rlimit antes {};
                          getrlimit(RLIMIT_NOFILE, &antes);
                          struct rlimit limite = antes;
                          limite.rlim_cur = 3;
                          setrlimit(RLIMIT_NOFILE, &limite);
                          TProjeto p{};
                          // The descriptors come back before the error is looked at: the
                          // sanitizers' own checks need one.
                          try {
                              LerProjeto(p, Nome("ok.vrl"));
                          } catch (...) {
                              setrlimit(RLIMIT_NOFILE, &antes);
                              throw;
                          }
                      }),
              "Too many open files");
    // A device that takes no bytes.
    if (access("/dev/full", W_OK) == 0) {
        try {
            GravarProjeto(TProjeto{}, "/dev/full");
            ADD_FAILURE();
        } catch (const EInOutError& e) {
            EXPECT_STREQ(e.what(), "Disk full");
        }
    }
    // Any other failure: the system's number (a pipe has no place to write at).
    ASSERT_EQ(mkfifo(Nome("canal").c_str(), 0666), 0);
    try {
        GravarProjeto(TProjeto{}, Nome("canal"));
        ADD_FAILURE();
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), "I/O error " + std::to_string(ESPIPE));
    }
}

// The file's rules hold for the superuser too, who passes every permission check.
TEST_F(ProjectFile, ReadOnlyFileIsNotWrittenOverByAnyUser)
{
    const Bytes original = Aleatorios(600, 13);
    EscreverArquivo(Nome("somente_leitura.vrl"), original);
    for (const mode_t modo : {0444, 0400, 0000}) {
        SCOPED_TRACE(modo);
        chmod(Nome("somente_leitura.vrl").c_str(), modo);
        try {
            GravarProjeto(TProjeto{}, Nome("somente_leitura.vrl"));
            ADD_FAILURE() << "saved over a read-only file";
        } catch (const EInOutError& e) {
            EXPECT_STREQ(e.what(), "File access denied");
        }
        chmod(Nome("somente_leitura.vrl").c_str(), 0644);
        EXPECT_EQ(LerArquivo(Nome("somente_leitura.vrl")), original);
    }
}

// The bits the file table names decide, whoever runs the program: a file without a read
// bit is not read and a folder without a write bit takes no new file, for the superuser
// as for anyone.
class PermissionBits : public ProjectFile, public ::testing::WithParamInterface<bool> {};

TEST_P(PermissionBits, BindEveryUser)
{
    const bool semPrivilegios = GetParam();
    EscreverArquivo(Nome("sem_leitura.vrl"), Aleatorios(544, 17));
    chmod(Nome("sem_leitura.vrl").c_str(), 0200);
    ASSERT_EQ(mkdir(Nome("pasta_fechada").c_str(), 0555), 0);
    chmod(Nome("pasta_fechada").c_str(), 0555);

    EXPECT_EQ(NoFilho(semPrivilegios,
                      [&] {
                          TProjeto p{};
                          p.D1 = 42;
                          const Bytes antes = BytesDe(p);
                          try {
                              LerProjeto(p, Nome("sem_leitura.vrl"));
                          } catch (...) {
                              if (BytesDe(p) != antes)
                                  throw EInOutError::FromSystemError(999);
                              throw;
                          }
                      }),
              "File access denied");
    EXPECT_EQ(NoFilho(semPrivilegios, [&] { GravarProjeto(TProjeto{}, Nome("pasta_fechada/novo.vrl")); }),
              "File access denied");
    EXPECT_NE(access(Nome("pasta_fechada/novo.vrl").c_str(), F_OK), 0) << "a file was created";
    // Through a link, the folder of the file it leads to counts.
    ASSERT_EQ(symlink(Nome("pasta_fechada/alvo.vrl").c_str(), Nome("ligacao.vrl").c_str()), 0);
    EXPECT_EQ(NoFilho(semPrivilegios, [&] { GravarProjeto(TProjeto{}, Nome("ligacao.vrl")); }), "File access denied");
    EXPECT_NE(access(Nome("pasta_fechada/alvo.vrl").c_str(), F_OK), 0) << "a file was created";
    chmod(Nome("pasta_fechada").c_str(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Users, PermissionBits, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("Unprivileged") : std::string("AsTheTestRuns");
});

TEST_F(ProjectFile, FolderIsNoFileToReadOrSave)
{
    TProjeto p{};
    p.D1 = 42;
    const Bytes antes = BytesDe(p);
    const std::string pasta = Pasta.path().toStdString();
    const std::function<void()> acoes[] = {[&] { LerProjeto(p, pasta); }, [&] { GravarProjeto(p, pasta); },
                                           [&] { LerProjeto(p, pasta + "/"); }};
    for (const auto& acao : acoes) {
        try {
            acao();
            ADD_FAILURE() << "a folder was read or written";
        } catch (const EInOutError& e) {
            EXPECT_STREQ(e.what(), "File access denied");
        }
    }
    EXPECT_EQ(BytesDe(p), antes);
}

// Neither opening nor reading waits: a pipe without a writer and a device with nothing
// to give hold fewer bytes than one record, so nothing is read. Each read runs in a child
// under an alarm, which ends it should the reader wait or loop.
TEST_F(ProjectFile, PipesAndDevicesWithoutARecordReadNothingAtOnce)
{
    ASSERT_EQ(mkfifo(Nome("vazio.vrl").c_str(), 0666), 0);
    ASSERT_EQ(mkfifo(Nome("curto.vrl").c_str(), 0666), 0);
    struct Caso {
        const char* Nome;
        std::string Arquivo;
        std::function<void()> Preparar; // what the pipe holds, if anything
    };
    int escritor = -1;
    const Caso casos[] = {
        {"pipe without writer", Nome("vazio.vrl"), [] {}},
        {"/dev/null", "/dev/null", [] {}},
        {"pipe with 100 bytes, writer open", Nome("curto.vrl"),
         [&] {
             // O_RDWR: open without blocking and keep the pipe's write end alive.
             escritor = open(Nome("curto.vrl").c_str(), O_RDWR);
             const Bytes cem = Aleatorios(100, 2);
             ASSERT_EQ(write(escritor, cem.data(), cem.size()), 100);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nome);
        c.Preparar();
        EXPECT_EQ(NoFilho(false,
                          [&] {
                              alarm(10);
                              TProjeto p{};
                              p.D1 = 42;
                              const Bytes antes = BytesDe(p);
                              LerProjeto(p, c.Arquivo);
                              if (BytesDe(p) != antes)
                                  throw EInOutError::FromSystemError(999);
                          }),
                  "");
    }
    if (escritor >= 0)
        close(escritor);
}

TEST_F(ProjectFile, DanglingLinkIntoAMissingFolderIsAnInvalidFilename)
{
    ASSERT_EQ(symlink(Nome("sem_pasta/alvo.vrl").c_str(), Nome("ligacao.vrl").c_str()), 0);
    try {
        GravarProjeto(TProjeto{}, Nome("ligacao.vrl"));
        ADD_FAILURE();
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "Invalid filename");
    }
    EXPECT_NE(access(Nome("sem_pasta").c_str(), F_OK), 0);
    // Into a folder that exists, the link's target is created.
    ASSERT_EQ(symlink(Nome("alvo.vrl").c_str(), Nome("ligacao2.vrl").c_str()), 0);
    GravarProjeto(TProjeto{}, Nome("ligacao2.vrl"));
    EXPECT_EQ(LerArquivo(Nome("alvo.vrl")).size(), 544u);
}

namespace {

int ErroAoFechar = 0;

int FecharComErro(int fd)
{
    close(fd);
    errno = ErroAoFechar;
    return -1;
}

// Every close fails while it lives.
struct TFechamentoComErro {
    explicit TFechamentoComErro(int erro)
    {
        ErroAoFechar = erro;
        rtl::FileCalls().Close = FecharComErro;
    }
    ~TFechamentoComErro() { rtl::RestoreFileCalls(); }
    TFechamentoComErro(const TFechamentoComErro&) = delete;
    TFechamentoComErro& operator=(const TFechamentoComErro&) = delete;
};

} // namespace

// Data can still be lost when the file is closed (a network disk, a quota): the save
// has failed then.
TEST_F(ProjectFile, FailedCloseAfterWritingIsAFailedSave)
{
    const struct {
        int Erro;
        std::string Texto;
    } casos[] = {{EIO, "I/O error " + std::to_string(EIO)}, {ENOSPC, "Disk full"}, {EDQUOT, "Disk full"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Texto);
        TFechamentoComErro falha(c.Erro);
        try {
            GravarProjeto(TProjeto{}, Nome("fechar.vrl"));
            ADD_FAILURE() << "reported as saved";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.what(), c.Texto);
        }
        EXPECT_NE(access(Nome("fechar.vrl").c_str(), F_OK), 0) << "the failed save left its new file";
    }
    // Reading keeps what it read whatever the close says.
    TProjeto escrito{};
    escrito.D1 = 7;
    GravarProjeto(escrito, Nome("fechar.vrl"));
    TFechamentoComErro falha(EIO);
    TProjeto p{};
    EXPECT_NO_THROW(LerProjeto(p, Nome("fechar.vrl")));
    EXPECT_EQ(p.D1, 7);
}

// On a full disk (a small tmpfs of the child's own) a save to a new name leaves no file
// behind, which would later open as a design of nothing; an existing file keeps its name.
TEST_F(ProjectFile, AFailedSaveLeavesNoNewFile)
{
    const std::string disco = Nome("disco");
    ASSERT_EQ(mkdir(disco.c_str(), 0777), 0);
    TFilho filho;
    filho.Disco = disco;
    const std::string resultado = NoFilho(filho, [&] {
        EscreverArquivo(disco + "/existente.vrl", Bytes()); // no page of the disk yet
        EncherDisco(disco + "/enchimento");
        std::string visto;
        for (const char* nome : {"novo.vrl", "existente.vrl"}) {
            try {
                GravarProjeto(TProjeto{}, disco + "/" + nome);
                visto += std::string(nome) + ": saved; ";
            } catch (const EInOutError& e) {
                visto += std::string(nome) + ": " + e.what() + "; ";
            }
        }
        visto += access((disco + "/novo.vrl").c_str(), F_OK) == 0 ? "novo.vrl is there; " : "novo.vrl is gone; ";
        visto += access((disco + "/existente.vrl").c_str(), F_OK) == 0 ? "existente.vrl is there"
                                                                       : "existente.vrl is gone";
        return visto;
    });
    if (!MotivoDoSalto(resultado).empty())
        GTEST_SKIP() << MotivoDoSalto(resultado);
    EXPECT_EQ(resultado, "novo.vrl: Disk full; existente.vrl: Disk full; novo.vrl is gone; existente.vrl is there");
}

namespace {

// The other program of the test: it cuts the file short right before the record is read
// and, should the reader go on reading, writes the file anew, so that reading on would
// join a record from two states of the file.
std::string Encurtado;
int Leituras = 0;

ssize_t LerDeArquivoQueEncolhe(int fd, void* destino, std::size_t bytes, off_t offset)
{
    if (Leituras++ == 0) {
        EXPECT_EQ(truncate(Encurtado.c_str(), 300), 0);
    } else {
        const Bytes novo = Aleatorios(544, 31);
        EscreverArquivo(Encurtado, novo);
    }
    return pread(fd, destino, bytes, offset);
}

// The text of the error that reading raised, "" for none.
std::string ErroAoLer(TProjeto& p, const std::string& nome)
{
    try {
        LerProjeto(p, nome);
    } catch (const EInOutError& e) {
        return e.what();
    }
    return std::string();
}

} // namespace

TEST_F(ProjectFile, AFileCutShortWhileItIsReadIsReadBeyondItsEnd)
{
    Encurtado = Nome("encolhe.vrl");
    Leituras = 0;
    EscreverArquivo(Encurtado, Aleatorios(600, 29));
    TProjeto p{};
    p.D1 = 42;
    const Bytes antes = BytesDe(p);
    rtl::FileCalls().ReadAt = LerDeArquivoQueEncolhe;
    EXPECT_EQ(ErroAoLer(p, Encurtado), "Read beyond end of file");
    rtl::RestoreFileCalls();
    EXPECT_EQ(BytesDe(p), antes);

    // The kernel's own files say they hold a page and give a few bytes: the same error.
    for (const char* proprio : {"/sys/devices/system/cpu/online", "/sys/kernel/mm/transparent_hugepage/enabled"}) {
        struct stat info {};
        if (stat(proprio, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 544 || access(proprio, R_OK) != 0)
            continue;
        EXPECT_EQ(ErroAoLer(p, proprio), "Read beyond end of file") << proprio;
        EXPECT_EQ(BytesDe(p), antes) << proprio;
    }
}

// A test that shortens the file calls and stops half-way leaves them to the reset after
// every test: the next test reads and writes through the system's calls.
TEST_F(ProjectFile, TheResetAfterEveryTestPutsTheSystemsFileCallsBack)
{
    rtl::FileCalls().Close = [](int) { return -1; };
    rtl::FileCalls().ReadAt = [](int, void*, std::size_t, off_t) -> ssize_t { return 0; };
    RestaurarGanchos();
    EXPECT_EQ(rtl::FileCalls().Close, &::close);
    EXPECT_EQ(rtl::FileCalls().ReadAt, &::pread);
    TProjeto p{};
    p.D1 = 42;
    GravarProjeto(p, Nome("de_novo.vrl"));
    TProjeto lido{};
    LerProjeto(lido, Nome("de_novo.vrl"));
    EXPECT_EQ(lido.D1, 42);
}
