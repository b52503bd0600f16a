/*
 * Holds the designer's one design record, the optics formulas and the design steps that fill the
 * record, and the conversion of the record to and from its 544-byte project file. The formulas
 * work in long double and pass each result through CheckFloat; a zero denominator gives 0 instead.
 * The steps run in order: CalcularPrimeiraOrdem stores f1, p, d, r1 and r2, which CalcularConicas
 * and CalcularDefletor then read. CalcularGlares reads the Z, DG and nG that CalcularDefletor
 * stored. File reads and writes go through Arquivo, which closes its descriptor on every exit and
 * turns system errors into EInOutError.
 */
#include "Global.h"

#include "Errors.h"
#include "FileAccess.h"
#include "FloatCheck.h"
#include "SystemCalls.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

TProjeto Projeto;

void TTitulo::Atribuir(const std::string& bytes)
{
    // The count fits the length byte because Chars holds 255 bytes; a 300-byte string keeps its
    // first 255 bytes with Length 255, and positions past Length keep their old bytes.
    Length = static_cast<std::uint8_t>(std::min<std::size_t>(bytes.size(), sizeof Chars));
    std::memcpy(Chars, bytes.data(), Length);
}

void LimparProjeto()
{
    // Every double to zero, the title empty, the reserved bytes zero; the unused title
    // positions and the padding keep their bytes, as a file's would.
    TTitulo titulo = Projeto.TituloProjeto;
    std::uint8_t preenchimento[6];
    std::memcpy(preenchimento, Projeto.Preenchimento, sizeof preenchimento);
    // TProjeto{} value-initializes every member to zero, which is why the title and the padding
    // are saved first and put back after.
    Projeto = TProjeto{};
    Projeto.TituloProjeto = titulo;
    Projeto.TituloProjeto.Length = 0;
    std::memcpy(Projeto.Preenchimento, preenchimento, sizeof preenchimento);
    // nG is given 2, the lowest count CalcularDefletor keeps, so its divisor nG - 1 is at least 1.
    Projeto.nG = 2;
}

// ---- Optics --------------------------------------------------------------------------
// Carried in extended precision where the platform has it; every result is rounded to a
// double and checked, so an overflow stops with an error instead of showing "inf".

namespace {

using Real = long double;
constexpr Real Pi = 3.141592653589793238462643383279502884L;

Real Quadrado(Real x)
{
    return x * x;
}
Real Cubo(Real x)
{
    return x * x * x;
}
Real QuartaPotencia(Real x)
{
    return x * x * x * x;
}

// A denominator is zero when it rounds to the double 0; no tolerance.
bool Zero(Real denominador)
{
    return static_cast<double>(denominador) == 0.0;
}

} // namespace

double AreaCirculo(double D)
{
    // D = 200 gives 100² · π ≈ 31415.9.
    return CheckFloat(Quadrado(Real(D) / 2) * Pi);
}

// D = 200 and F = 2000 give 10.
double RelacaoFocal(double D, double DistanciaFocal)
{
    if (Zero(D))
        return 0;
    return CheckFloat(Real(DistanciaFocal) / D);
}

// p = (f1 + e) / (γ + 1): f1 = 800, e = 200 and γ = 4 give 1000 / 5 = 200; γ = -1 gives 0.
double DistanciaFocoPrimario(double Gama, double f1, double e)
{
    const Real s = Real(Gama) + 1;
    if (Zero(s))
        return 0;
    return CheckFloat((Real(f1) + e) / s);
}

// p' = p · γ is returned and d = p' - e goes out through the reference: p = 200, γ = 4 and e = 200
// give p' = 800 and d = 600. d is left as it was if p' overflows.
double DistanciaFocoSistema(double p, double Gama, double e, double& d)
{
    const double pLinha = CheckFloat(Real(p) * Gama);
    d = CheckFloat(Real(pLinha) - e);
    return pLinha;
}

// r2 = 2pγ / (γ - 1): p = 200 and γ = 4 give 1600 / 3 ≈ 533.3; γ = 1 gives 0.
double RaioSecundario(double Gama, double p)
{
    const Real t = Real(Gama) - 1;
    if (Zero(t))
        return 0;
    return CheckFloat(2 * Real(p) * Gama / t);
}

// D2 = D1·p/f1 + d·i/F with F = f1·γ: D1 = 200, p = 200, f1 = 800, d = 600, i = 10 and F = 3200
// give 50 + 1.875 = 51.875.
double DiametroSecundario(double f1, double Gama, double D1, double p, double d, double i)
{
    const Real F = Real(f1) * Gama;
    if (Zero(F) || Zero(f1))
        return 0;
    return CheckFloat(Real(D1) * p / f1 + Real(d) * i / F);
}

// The result is a percentage: D2 = 51.875 and D1 = 200 give 25.9375.
double TaxaObstrucao(double D1, double D2)
{
    if (Zero(D1))
        return 0;
    return CheckFloat(Real(D2) / D1 * 100);
}

// Sagitta (D/2)² / 2R: D = 200 and R = 1600 give 10000 / 3200 = 3.125.
double CalcularFlecha(double D, double R)
{
    const Real s = 2 * Real(R);
    if (Zero(s))
        return 0;
    return CheckFloat(Quadrado(Real(D) / 2) / s);
}

double DiametroCampoArco(double F, double Angulo)
{
    // The angle is converted from degrees to radians: F = 3200 and 0.1° give about 5.585.
    return CheckFloat(Real(F) * std::tan(Real(Angulo) * Pi / 180));
}

double DeformacaoPrimario(TTipoTelescopio Tipo, double r1, double r2, double Gama, double d, double p)
{
    // The classical form's primary is -1 whatever the inputs; any Tipo other than the three forms
    // gives 0.
    switch (Tipo) {
    case tpClassico:
        return -1;
    case tpDallKirkham: {
        const Real g = QuartaPotencia(Gama) * r1;
        if (Zero(g))
            return 0;
        // (γ² - 1)² · r2 / (γ⁴ · r1) - 1: γ = 4, r2 = 533.33 and r1 = 1600 give 120000 / 409600 -
        // 1 ≈ -0.707.
        return CheckFloat(Quadrado(Quadrado(Real(Gama)) - 1) * r2 / g - 1);
    }
    case tpRitcheyChretien: {
        const Real g = Quadrado(Gama) * d;
        if (Zero(g))
            return 0;
        // -1 - 2p / (γ² · d): p = 200, γ = 4 and d = 600 give -1 - 400 / 9600 ≈ -1.042.
        return CheckFloat(-1 - 2 * Real(p) / g);
    }
    default:
        return 0;
    }
}

double DeformacaoSecundario(TTipoTelescopio Tipo, double r1, double Gama, double d)
{
    switch (Tipo) {
    case tpClassico: {
        const Real t = Real(Gama) - 1;
        if (Zero(t))
            return 0;
        // -((γ + 1) / (γ - 1))²: γ = 4 gives -(5/3)² ≈ -2.778.
        return CheckFloat(-Quadrado((Real(Gama) + 1) / t));
    }
    case tpDallKirkham:
        return 0;
    case tpRitcheyChretien: {
        const Real t = Real(Gama) - 1;
        const Real u = Cubo(t) * d;
        if (Zero(t) || Zero(u))
            return 0;
        // The classical term plus r1·γ / ((γ - 1)³ · d): with γ = 4, r1 = 1600 and d = 600 the
        // extra term is 6400 / 16200 ≈ 0.395, giving about -3.173.
        return CheckFloat(-(Quadrado((Real(Gama) + 1) / t) + Real(r1) * Gama / u));
    }
    default:
        return 0;
    }
}

double DiametroGlare(double d, double e, double i, double D2, double Z)
{
    const Real s = Real(d) + e;
    if (Zero(s))
        return 0;
    // The glare stop's diameter at axis position Z; 0 when d + e is zero.
    return CheckFloat((Real(d) * i + Real(Z) * i + Real(D2) * e - Real(D2) * Z) / s);
}

double ComprimentoDefletor(double d, double e, double i, double D2, double DDi)
{
    const Real s = Real(D2) - i;
    if (Zero(s))
        return 0;
    // 0 when D2 equals i, the denominator D2 - i.
    return CheckFloat((Real(DDi) * d + Real(DDi) * e - Real(D2) * e - Real(d) * i) / s);
}

double ComprimentoMinimoDefletor(double DDi, double d, double e, double SSDe, double i)
{
    const Real s = Real(SSDe) - i;
    if (Zero(s))
        return 0;
    // The same form as L with SSDe in place of D2; 0 when SSDe equals i.
    return CheckFloat((Real(DDi) * d + Real(DDi) * e - Real(SSDe) * e - Real(d) * i) / s);
}

double ComprimentoMaximoDefletor(double f1, double SSDe, double DDe)
{
    if (Zero(SSDe))
        return 0;
    // (SSDe - DDe) · f1 / SSDe; 0 when SSDe is zero.
    return CheckFloat((Real(SSDe) - DDe) * f1 / SSDe);
}

// ---- Design steps --------------------------------------------------------------------

void CalcularPrimeiraOrdem(TProjeto& P)
{
    P.f1 = CheckFloat(Real(P.D1) * P.fD);
    P.F = CheckFloat(Real(P.f1) * P.Gama);
    P.FD1 = RelacaoFocal(P.D1, P.F);
    // p needs the f1 stored two lines above, so this order cannot change.
    P.p = DistanciaFocoPrimario(P.Gama, P.f1, P.e);
    // Stores P.d through the reference before D2, below, reads it.
    P.pLinha = DistanciaFocoSistema(P.p, P.Gama, P.e, P.d);
    P.r2 = RaioSecundario(P.Gama, P.p);
    P.D2 = DiametroSecundario(P.f1, P.Gama, P.D1, P.p, P.d, P.i);
    // r1 must be stored before Sag1 reads it; CalcularConicas also reads it.
    P.r1 = CheckFloat(2 * Real(P.f1));
    P.Tx = TaxaObstrucao(P.D1, P.D2);
    P.Sag1 = CalcularFlecha(P.D1, P.r1);
    P.Sag2 = CalcularFlecha(P.D2, P.r2);
    P.AreaPrimario = AreaCirculo(P.D1);
    P.AreaSecundario = AreaCirculo(P.D2);
}

void CalcularConicas(TProjeto& P)
{
    // Reads r1, r2, d and p left by CalcularPrimeiraOrdem; run before it, this uses whatever
    // values the record already held. All three forms are worked out whatever form is chosen.
    P.b1DallKirkham = DeformacaoPrimario(tpDallKirkham, P.r1, P.r2, P.Gama, P.d, P.p);
    P.b1RitcheyChretien = DeformacaoPrimario(tpRitcheyChretien, P.r1, P.r2, P.Gama, P.d, P.p);
    P.b1Classico = DeformacaoPrimario(tpClassico, P.r1, P.r2, P.Gama, P.d, P.p);
    P.b2DallKirkham = DeformacaoSecundario(tpDallKirkham, P.r1, P.Gama, P.d);
    P.b2RitcheyChretien = DeformacaoSecundario(tpRitcheyChretien, P.r1, P.Gama, P.d);
    P.b2Classico = DeformacaoSecundario(tpClassico, P.r1, P.Gama, P.d);
}

double CalcularDefletor(TProjeto& P, double MinimoTubo)
{
    P.L = ComprimentoDefletor(P.d, P.e, P.i, P.D2, P.DDi);
    P.L1 = ComprimentoMinimoDefletor(P.DDi, P.d, P.e, P.SSDe, P.i);
    P.L2 = ComprimentoMaximoDefletor(P.f1, P.SSDe, P.DDe);
    // Z is the tube length less the baffle length.
    P.Z = CheckFloat(Real(P.LTotal) - P.L);
    if (P.nG < 2)
        P.nG = 2;
    // LTotal = 900 and nG = 4 give DG = 300.
    P.DG = CheckFloat(Real(P.LTotal) / Real(P.nG - 1));
    // The limit only rises.
    return MinimoTubo < P.L ? P.L : MinimoTubo;
}

void CalcularGlares(const TProjeto& P, std::vector<TGlare>& Glares)
{
    Glares.clear();
    // The max with 0 keeps a negative nG from turning into a huge reserve; the loop then runs no
    // times.
    Glares.reserve(static_cast<std::size_t>(std::max<int>(P.nG, 0)));
    for (int k = 0; k < P.nG; ++k) {
        // Stops step back from Z by DG: Z = 550, DG = 300 and nG = 3 give 550, 250 and -50.
        const double posicao = CheckFloat(Real(P.Z) - Real(k) * P.DG);
        Glares.push_back({posicao, DiametroGlare(P.d, P.e, P.i, P.D2, posicao)});
    }
}

// ---- Project file --------------------------------------------------------------------
// Fixed offsets, little-endian, whatever the record's layout in memory.

namespace {

// A double field's byte offset in the file paired with a pointer to that member.
struct Campo {
    std::size_t Offset;
    double TProjeto::*Membro;
};

// The doubles at 0 to 183 and 440 onward; the gaps hold the title (184, a length byte and 255
// characters up to 439), Reservado (472 to 479), nG (496, two bytes) and the padding (498 to 503).
// Sag2 ends at 544.
constexpr Campo CamposDouble[] = {
    {0, &TProjeto::D1},
    {8, &TProjeto::D2},
    {16, &TProjeto::AreaPrimario},
    {24, &TProjeto::AreaSecundario},
    {32, &TProjeto::f1},
    {40, &TProjeto::F},
    {48, &TProjeto::e},
    {56, &TProjeto::p},
    {64, &TProjeto::pLinha},
    {72, &TProjeto::Gama},
    {80, &TProjeto::i},
    {88, &TProjeto::d},
    {96, &TProjeto::r1},
    {104, &TProjeto::r2},
    {112, &TProjeto::fD},
    {120, &TProjeto::FD1},
    {128, &TProjeto::Tx},
    {136, &TProjeto::b1DallKirkham},
    {144, &TProjeto::b2DallKirkham},
    {152, &TProjeto::b1RitcheyChretien},
    {160, &TProjeto::b2RitcheyChretien},
    {168, &TProjeto::b1Classico},
    {176, &TProjeto::b2Classico},
    {440, &TProjeto::L},
    {448, &TProjeto::L1},
    {456, &TProjeto::L2},
    {464, &TProjeto::LTotal},
    {480, &TProjeto::DDi},
    {488, &TProjeto::DG},
    {504, &TProjeto::Z},
    {512, &TProjeto::SSDe},
    {520, &TProjeto::DDe},
    {528, &TProjeto::Sag1},
    {536, &TProjeto::Sag2},
};

constexpr std::size_t OffsetTitulo = 184;
constexpr std::size_t OffsetReservado = 472;
constexpr std::size_t OffsetnG = 496;
constexpr std::size_t OffsetPreenchimento = 498;

// Lowest byte first: 0x0102 over two bytes gives 02 01.
void EscreverLE(unsigned char* destino, std::uint64_t valor, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        destino[k] = static_cast<unsigned char>(valor >> (8 * k));
}

std::uint64_t LerLE(const unsigned char* origem, int bytes)
{
    std::uint64_t valor = 0;
    for (int k = 0; k < bytes; ++k)
        valor |= std::uint64_t(origem[k]) << (8 * k);
    return valor;
}

bool PastaExiste(const std::string& nomeArquivo)
{
    struct stat info {};
    // True only when the path's folder exists and is a directory.
    return ::stat(rtl::FolderOf(nomeArquivo).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

enum class TAcesso { Leitura, Escrita };

[[noreturn]] void ErroSistema(int erro, const std::string& nomeArquivo, TAcesso acesso)
{
    switch (erro) {
    case ENOENT:
        // Writing creates the file, so only a folder of the path (or of a link's
        // target) can be missing.
        if (acesso == TAcesso::Escrita || !PastaExiste(nomeArquivo))
            throw EInOutError(EInOutError::InvalidFilename);
        throw EInOutError(EInOutError::FileNotFound);
    case ENOTDIR:
    case ENAMETOOLONG:
        throw EInOutError(EInOutError::InvalidFilename);
    case EMFILE:
    case ENFILE:
        throw EInOutError(EInOutError::TooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: // a folder is no file to read or write
        throw EInOutError(EInOutError::AccessDenied);
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        throw EInOutError(EInOutError::DiskFull);
    default:
        // Codes without a case here go to EInOutError's own mapping.
        throw EInOutError::FromSystemError(erro);
    }
}

// Opened by the file rules of the platform, never waiting; closed on every way out of a
// routine through the file calls of the platform.
class Arquivo {
public:
    Arquivo(const std::string& nome, TAcesso acesso) : Nome(nome), Acesso(acesso)
    {
        // A failed open raises from the constructor, so no destructor runs for this object.
        const int erro = acesso == TAcesso::Leitura ? rtl::OpenToRead(nome, Aberto) : rtl::OpenToWrite(nome, Aberto);
        if (erro != 0)
            ErroSistema(erro, Nome, Acesso);
    }
    ~Arquivo()
    {
        // FalhaAoGravar and FecharGravado set Fd to -1 first, so the descriptor is never closed
        // twice.
        if (Aberto.Fd >= 0)
            rtl::FileCalls().Close(Aberto.Fd);
    }
    Arquivo(const Arquivo&) = delete;
    Arquivo& operator=(const Arquivo&) = delete;

    int FD() const { return Aberto.Fd; }
    const struct stat& Info() const { return Aberto.Info; }
    [[noreturn]] void Erro(int erro) const { ErroSistema(erro, Nome, Acesso); }
    // A write that failed leaves no file that this save created.
    [[noreturn]] void FalhaAoGravar(int erro)
    {
        rtl::FileCalls().Close(Aberto.Fd);
        Aberto.Fd = -1;
        // Removes the file only if the open created it, leaving an existing file in place.
        rtl::RemoveCreated(Aberto);
        Erro(erro);
    }
    // After writing, a close that fails is a save that failed.
    void FecharGravado()
    {
        const int fd = Aberto.Fd;
        Aberto.Fd = -1;
        // EINTR on close counts as success; the descriptor is not closed again.
        if (rtl::FileCalls().Close(fd) != 0 && errno != EINTR) {
            const int erro = errno;
            rtl::RemoveCreated(Aberto);
            Erro(erro);
        }
    }

private:
    const std::string Nome;
    const TAcesso Acesso;
    rtl::TOpenedFile Aberto;
};

} // namespace

void ProjetoParaBytes(const TProjeto& Registro, unsigned char (&Bytes)[TamanhoProjeto])
{
    std::memset(Bytes, 0, sizeof Bytes);
    for (const Campo& campo : CamposDouble) {
        std::uint64_t bits;
        // Each double's bit pattern is copied unchanged, so signs, infinities and NaNs keep their
        // bits.
        std::memcpy(&bits, &(Registro.*campo.Membro), sizeof bits);
        EscreverLE(Bytes + campo.Offset, bits, 8);
    }
    Bytes[OffsetTitulo] = Registro.TituloProjeto.Length;
    std::memcpy(Bytes + OffsetTitulo + 1, Registro.TituloProjeto.Chars, sizeof Registro.TituloProjeto.Chars);
    std::memcpy(Bytes + OffsetReservado, Registro.Reservado, sizeof Registro.Reservado);
    // nG is stored as two unsigned bytes: -1 becomes 0xFFFF.
    EscreverLE(Bytes + OffsetnG, static_cast<std::uint16_t>(Registro.nG), 2);
    std::memcpy(Bytes + OffsetPreenchimento, Registro.Preenchimento, sizeof Registro.Preenchimento);
}

void BytesParaProjeto(const unsigned char (&Bytes)[TamanhoProjeto], TProjeto& Registro)
{
    for (const Campo& campo : CamposDouble) {
        const std::uint64_t bits = LerLE(Bytes + campo.Offset, 8);
        std::memcpy(&(Registro.*campo.Membro), &bits, sizeof bits);
    }
    Registro.TituloProjeto.Length = Bytes[OffsetTitulo];
    std::memcpy(Registro.TituloProjeto.Chars, Bytes + OffsetTitulo + 1, sizeof Registro.TituloProjeto.Chars);
    std::memcpy(Registro.Reservado, Bytes + OffsetReservado, sizeof Registro.Reservado);
    // The two casts give 0xFFFF back as -1.
    Registro.nG = static_cast<std::int16_t>(static_cast<std::uint16_t>(LerLE(Bytes + OffsetnG, 2)));
    std::memcpy(Registro.Preenchimento, Bytes + OffsetPreenchimento, sizeof Registro.Preenchimento);
}

namespace {

// A pipe or device gives what it holds now, without waiting; fewer bytes than one record
// hold no design.
bool LerDispositivo(const Arquivo& arquivo, unsigned char (&bytes)[TamanhoProjeto])
{
    std::size_t lidos = 0;
    while (lidos < TamanhoProjeto) {
        const auto n = ::read(arquivo.FD(), bytes + lidos, TamanhoProjeto - lidos);
        if (n < 0 && errno == EINTR)
            continue;
        // The descriptor does not wait, so EAGAIN means nothing more is available now.
        if (n < 0 && errno == EAGAIN)
            break;
        if (n < 0)
            arquivo.Erro(errno);
        if (n == 0)
            break;
        lidos += static_cast<std::size_t>(n);
    }
    // Fewer bytes return false and LerProjeto leaves the record untouched.
    return lidos == TamanhoProjeto;
}

} // namespace

void LerProjeto(TProjeto& Registro, const std::string& NomeArquivo)
{
    Arquivo arquivo(NomeArquivo, TAcesso::Leitura);
    unsigned char bytes[TamanhoProjeto];
    if (!S_ISREG(arquivo.Info().st_mode)) {
        if (LerDispositivo(arquivo, bytes))
            BytesParaProjeto(bytes, Registro);
        return;
    }
    // A short regular file leaves the record untouched and raises nothing; bytes past 544 are
    // never read.
    if (arquivo.Info().st_size < static_cast<off_t>(TamanhoProjeto))
        return; // a file shorter than one record holds no design

    // One read of the whole record: a file cut short meanwhile gives fewer bytes, and
    // reading on would join the record from two states of the file.
    ssize_t n;
    do
        n = rtl::FileCalls().ReadAt(arquivo.FD(), bytes, TamanhoProjeto, 0);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        arquivo.Erro(errno);
    // n is not negative here; a file that shrank after the open gives fewer bytes.
    if (static_cast<std::size_t>(n) < TamanhoProjeto)
        throw EInOutError(EInOutError::ReadBeyondEnd);
    BytesParaProjeto(bytes, Registro);
}

void GravarProjeto(const TProjeto& Registro, const std::string& NomeArquivo)
{
    unsigned char bytes[TamanhoProjeto];
    // The bytes are ready before the file is opened.
    ProjetoParaBytes(Registro, bytes);

    // Opens an existing file without shortening it, so a longer file keeps its tail.
    Arquivo arquivo(NomeArquivo, TAcesso::Escrita);
    // Writes at offset 0; a failure closes the file, removes it if this save created it, and
    // raises.
    if (const int erro = rtl::WriteAll(arquivo.FD(), reinterpret_cast<const char*>(bytes), TamanhoProjeto, 0))
        arquivo.FalhaAoGravar(erro);
    arquivo.FecharGravado();
}
