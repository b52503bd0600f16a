/*
 * Checks the telescope-design formulas, the global design record and its reset, the texts of the
 * designer's quantities, and the design steps that fill a record, all without a window. Formula
 * tables pair a name with a deferred call and the value it must give, so most tests are one loop
 * over a table, and the worked design (D1 200, f/D1 4, γ 4, e 200, i 20) runs through all of them.
 * The steps are called in the order their data needs: CalcularPrimeiraOrdem stores the figures
 * that CalcularConicas and CalcularDefletor read, and CalcularDefletor stores the Z and DG that
 * CalcularGlares reads. The overflow tests first fill a step's outputs with a marker, so after the
 * throw the marker shows which outputs were stored before it. The DesignRecord test overwrites the
 * global Projeto.
 */
#include "Errors.h"
#include "Global.h"
#include "Recursos.h"
#include "TextosDesigner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <utility>
#include <limits>
#include <vector>

namespace {

// π to twenty digits, which rounds to the nearest double; the expected circle areas and the
// degree-to-radian conversion for DiametroCampoArco are built from it.
constexpr double Pi = 3.14159265358979323846;

// One table row: a name printed with a failing comparison, the call to make, and the value it must
// give.
struct Formula {
    const char* Nome;
    // The call is deferred, so it runs only inside a test loop, and a throw is reported by the
    // test that runs it.
    std::function<double()> Calcular;
    double Esperado;
};

// The worked design: D1 200, f/D1 4, γ 4, e 200, i 20, so f1 800, F 3200, r1 1600.
const Formula Exemplo[] = {
    {"RelacaoFocal", [] { return RelacaoFocal(200, 3200); }, 16},
    {"DistanciaFocoPrimario", [] { return DistanciaFocoPrimario(4, 800, 200); }, 200},
    {"RaioSecundario", [] { return RaioSecundario(4, 200); }, 1600.0 / 3},
    {"DiametroSecundario", [] { return DiametroSecundario(800, 4, 200, 200, 600, 20); }, 53.75},
    {"TaxaObstrucao", [] { return TaxaObstrucao(200, 53.75); }, 26.875},
    {"CalcularFlecha primario", [] { return CalcularFlecha(200, 1600); }, 3.125},
    {"CalcularFlecha secundario", [] { return CalcularFlecha(53.75, 1600.0 / 3); }, 0.6771240234375},
    {"AreaCirculo 200", [] { return AreaCirculo(200); }, 10000 * Pi},
    {"AreaCirculo 53.75", [] { return AreaCirculo(53.75); }, 26.875 * 26.875 * Pi},
    {"b1 classico", [] { return DeformacaoPrimario(tpClassico, 1600, 1600.0 / 3, 4, 600, 200); }, -1},
    {"b1 Dall-Kirkham", [] { return DeformacaoPrimario(tpDallKirkham, 1600, 1600.0 / 3, 4, 600, 200); }, -0.70703125},
    {"b1 Ritchey-Chretien", [] { return DeformacaoPrimario(tpRitcheyChretien, 1600, 1600.0 / 3, 4, 600, 200); },
     -1 - 400.0 / 9600},
    {"b2 classico", [] { return DeformacaoSecundario(tpClassico, 1600, 4, 600); }, -25.0 / 9},
    {"b2 Dall-Kirkham", [] { return DeformacaoSecundario(tpDallKirkham, 1600, 4, 600); }, 0},
    {"b2 Ritchey-Chretien", [] { return DeformacaoSecundario(tpRitcheyChretien, 1600, 4, 600); },
     -(25.0 / 9 + 6400.0 / 16200)},
    {"ComprimentoDefletor", [] { return ComprimentoDefletor(600, 200, 20, 53.75, 60); }, 25250.0 / 33.75},
    {"ComprimentoMinimoDefletor", [] { return ComprimentoMinimoDefletor(60, 600, 200, 70, 20); }, 440},
    {"ComprimentoMaximoDefletor", [] { return ComprimentoMaximoDefletor(800, 70, 64); }, 480.0 / 7},
    {"DiametroGlare no secundario", [] { return DiametroGlare(600, 200, 20, 53.75, -600); }, 53.75},
    {"DiametroGlare no foco", [] { return DiametroGlare(600, 200, 20, 53.75, 200); }, 20},
    {"DiametroGlare na boca", [] { return DiametroGlare(600, 200, 20, 53.75, -25250.0 / 33.75); }, 60},
    {"DiametroCampoArco", [] { return DiametroCampoArco(3200, 0.5); }, 3200 * std::tan(0.5 * Pi / 180)},
    {"DiametroCampoArco 0", [] { return DiametroCampoArco(3200, 0); }, 0},
    {"DiametroCampoArco 1 grau", [] { return DiametroCampoArco(1000, 1); }, 17.455064928217585},
};

// Degenerate inputs: each guard gives 0, never an error.
const Formula Guardas[] = {
    {"RaioSecundario gama 1", [] { return RaioSecundario(1, 200); }, 0},
    {"DistanciaFocoPrimario gama -1", [] { return DistanciaFocoPrimario(-1, 800, 200); }, 0},
    {"RelacaoFocal D 0", [] { return RelacaoFocal(0, 3200); }, 0},
    {"TaxaObstrucao D1 0", [] { return TaxaObstrucao(0, 53.75); }, 0},
    {"DiametroSecundario f1 0", [] { return DiametroSecundario(0, 4, 200, 200, 600, 20); }, 0},
    {"DiametroSecundario gama 0", [] { return DiametroSecundario(800, 0, 200, 200, 600, 20); }, 0},
    {"CalcularFlecha R 0", [] { return CalcularFlecha(200, 0); }, 0},
    {"b1 DK gama 0", [] { return DeformacaoPrimario(tpDallKirkham, 1600, 500, 0, 600, 200); }, 0},
    {"b1 DK r1 0", [] { return DeformacaoPrimario(tpDallKirkham, 0, 500, 4, 600, 200); }, 0},
    {"b1 RC gama 0", [] { return DeformacaoPrimario(tpRitcheyChretien, 1600, 500, 0, 600, 200); }, 0},
    {"b1 RC d 0", [] { return DeformacaoPrimario(tpRitcheyChretien, 1600, 500, 4, 0, 200); }, 0},
    {"b2 classico gama 1", [] { return DeformacaoSecundario(tpClassico, 1600, 1, 600); }, 0},
    {"b2 RC gama 1", [] { return DeformacaoSecundario(tpRitcheyChretien, 1600, 1, 600); }, 0},
    {"b2 RC d 0", [] { return DeformacaoSecundario(tpRitcheyChretien, 1600, 4, 0); }, 0},
    {"b1 tipo 3", [] { return DeformacaoPrimario(3, 1600, 500, 4, 600, 200); }, 0},
    {"b1 tipo -1", [] { return DeformacaoPrimario(-1, 1600, 500, 4, 600, 200); }, 0},
    {"b2 tipo 3", [] { return DeformacaoSecundario(3, 1600, 4, 600); }, 0},
    {"b2 tipo -1", [] { return DeformacaoSecundario(-1, 1600, 4, 600); }, 0},
    {"DiametroGlare d+e 0", [] { return DiametroGlare(200, -200, 20, 50, 10); }, 0},
    {"ComprimentoDefletor D2 = i", [] { return ComprimentoDefletor(600, 200, 20, 20, 60); }, 0},
    {"ComprimentoMinimoDefletor SSDe = i", [] { return ComprimentoMinimoDefletor(60, 600, 200, 20, 20); }, 0},
    {"ComprimentoMaximoDefletor SSDe 0", [] { return ComprimentoMaximoDefletor(800, 0, 64); }, 0},
};

} // namespace

// The worked design's figures, one table row each; for example RelacaoFocal(200, 3200) is F over
// D1, 3200 / 200 = 16.
TEST(OpticsFormulas, WorkedExample)
{
    // The bound is relative, 1e-12 of |Esperado|. For expected values under 1 in size, such as the
    // 0 of DiametroCampoArco 0 and b2 Dall-Kirkham, max(1, |Esperado|) is 1 and the bound becomes
    // an absolute 1e-12.
    for (const Formula& f : Exemplo)
        EXPECT_NEAR(f.Calcular(), f.Esperado, 1e-12 * std::max(1.0, std::fabs(f.Esperado))) << f.Nome;
}

// Guard rows are compared exactly with 0.0, so a guard must return zero itself, not a tiny value;
// -0.0 still passes because it compares equal to 0.0.
TEST(OpticsFormulas, ZeroDenominatorsGiveZero)
{
    for (const Formula& f : Guardas)
        EXPECT_EQ(f.Calcular(), 0.0) << f.Nome;
}

// The guards compare a denominator with zero itself, not with a tolerance or a sign: γ of exactly
// 1 gives 0 in the Guardas table, while γ of 1 + 1e-15 still divides.
TEST(OpticsFormulas, GuardsTestForExactZeroOnly)
{
    // A denominator that is tiny but not zero divides.
    EXPECT_NE(RaioSecundario(1 + 1e-15, 200), 0.0);
    // Obstruction is D2 over D1 as a percentage, as 53.75 / 200 gives 26.875, so two tiny nonzero
    // diameters give a value near 100, not 0.
    EXPECT_NE(TaxaObstrucao(1e-300, 1e-300), 0.0);
    // A negative aperture is not guarded either: 3200 / -200 gives -16.
    EXPECT_DOUBLE_EQ(RelacaoFocal(-200, 3200), -16);
}

// DistanciaFocoSistema returns p·γ and writes p·γ − e into its output parameter: 200·4 gives 800,
// and 800 − 200 gives 600 for d.
TEST(OpticsFormulas, SystemFocusStoresTheSeparation)
{
    // Starting d at -1 shows that the call writes it rather than leaving it alone.
    double d = -1;
    EXPECT_EQ(DistanciaFocoSistema(200, 4, 200, d), 800);
    EXPECT_EQ(d, 600);
    // No guard: γ 0 still writes the output parameter.
    d = 123;
    // γ 0: 200·0 gives 0, and d becomes 0 − 50.
    EXPECT_EQ(DistanciaFocoSistema(200, 0, 50, d), 0);
    EXPECT_EQ(d, -50);

    // d comes from p' as stored, rounded to a double: with p and γ of 1 + 2^-30 the
    // exact product is 1 + 2^-29 + 2^-60, which a double cannot hold.
    const double x = 1 + std::ldexp(1.0, -30);
    EXPECT_EQ(DistanciaFocoSistema(x, x, 1, d), 1 + std::ldexp(1.0, -29));
    EXPECT_EQ(d, std::ldexp(1.0, -29));
}

// Each call here overflows or takes a NaN, and the formula raises the platform's floating-point
// error type instead of returning infinity or NaN.
TEST(OpticsFormulas, OverflowAndNaNRaiseThePlatformErrors)
{
    // AreaCirculo(200) is 10000π, a quarter of D² times π, so squaring D 1e200 passes the largest
    // double.
    EXPECT_THROW(AreaCirculo(1e200), EOverflow);
    EXPECT_THROW(DiametroSecundario(1e-200, 1, 1e200, 1e200, 0, 0), EOverflow);
    // A NaN input raises EInvalidOp, not EOverflow.
    EXPECT_THROW(TaxaObstrucao(1, std::nan("")), EInvalidOp);
    double d = 0;
    // The product p·γ of 1e300 and 1e300 overflows.
    EXPECT_THROW(DistanciaFocoSistema(1e300, 1e300, 0, d), EOverflow);
}

// LimparProjeto must zero each figure and the title's length and set nG to 2. It must leave the
// padding and the unused title bytes as they were.
TEST(DesignRecord, StartsAllZeroAndResetsToANewDesign)
{
    // Static storage: all zero before anyone resets it (nG 0, title empty).
    static TProjeto inicial;
    EXPECT_EQ(inicial.nG, 0);
    EXPECT_EQ(inicial.TituloProjeto.Length, 0);

    // Every byte is filled with 0xAB first, so any field the reset skips still reads 0xAB in the
    // checks below.
    std::memset(&Projeto, 0xAB, sizeof Projeto);
    // On the filled record this gives Length 6 and the bytes "Antigo", which the reset must leave
    // in Chars.
    Projeto.TituloProjeto.Atribuir("Antigo");
    LimparProjeto();
    // Pointers to each double member, so that one loop checks them all. A double added to TProjeto
    // is checked only once it is listed here.
    const double TProjeto::*duplos[] = {&TProjeto::D1,
                                        &TProjeto::D2,
                                        &TProjeto::AreaPrimario,
                                        &TProjeto::AreaSecundario,
                                        &TProjeto::f1,
                                        &TProjeto::F,
                                        &TProjeto::e,
                                        &TProjeto::p,
                                        &TProjeto::pLinha,
                                        &TProjeto::Gama,
                                        &TProjeto::i,
                                        &TProjeto::d,
                                        &TProjeto::r1,
                                        &TProjeto::r2,
                                        &TProjeto::fD,
                                        &TProjeto::FD1,
                                        &TProjeto::Tx,
                                        &TProjeto::b1DallKirkham,
                                        &TProjeto::b2DallKirkham,
                                        &TProjeto::b1RitcheyChretien,
                                        &TProjeto::b2RitcheyChretien,
                                        &TProjeto::b1Classico,
                                        &TProjeto::b2Classico,
                                        &TProjeto::L,
                                        &TProjeto::L1,
                                        &TProjeto::L2,
                                        &TProjeto::LTotal,
                                        &TProjeto::DDi,
                                        &TProjeto::DG,
                                        &TProjeto::Z,
                                        &TProjeto::SSDe,
                                        &TProjeto::DDe,
                                        &TProjeto::Sag1,
                                        &TProjeto::Sag2};
    for (auto campo : duplos)
        EXPECT_EQ(Projeto.*campo, 0.0);
    // The Reservado bytes are zeroed like the figures, unlike Preenchimento below.
    for (auto b : Projeto.Reservado)
        EXPECT_EQ(b, 0);
    EXPECT_EQ(Projeto.TituloProjeto.Length, 0);
    // Texto of a title with Length 0 is empty, whatever Chars still holds.
    EXPECT_EQ(Projeto.TituloProjeto.Texto(), "");
    // A reset design starts with 2 glare stops, the same count the baffle pass raises smaller
    // counts to.
    EXPECT_EQ(Projeto.nG, 2);
    EXPECT_EQ(Projeto.b1Classico, 0.0); // not -1 until Ok computes it

    // The padding after nG and the title positions beyond its length keep their bytes,
    // as a file's would.
    for (auto b : Projeto.Preenchimento)
        EXPECT_EQ(b, 0xAB);
    // Length 0 hides the old title from Texto, but its six bytes stay in Chars.
    EXPECT_EQ(std::string(Projeto.TituloProjeto.Chars, 6), "Antigo");
    for (std::size_t k = 6; k < sizeof Projeto.TituloProjeto.Chars; ++k)
        EXPECT_EQ(static_cast<unsigned char>(Projeto.TituloProjeto.Chars[k]), 0xAB) << k;
}

// Atribuir keeps the first 255 bytes of a longer string and sets Length to 255.
TEST(DesignRecord, TitleKeepsAtMost255Bytes)
{
    // Value-initialized, so Length starts at 0.
    TTitulo t{};
    t.Atribuir(std::string(300, 'x'));
    EXPECT_EQ(t.Length, 255);
    EXPECT_EQ(t.Texto(), std::string(255, 'x'));
    // After the 255 'x's, Texto reads only Length bytes, so it gives just "abc".
    t.Atribuir("abc");
    EXPECT_EQ(t.Texto(), "abc");
}

TEST(QuantityTexts, AreTheDesignersOwnWords)
{
    // Each constant beside the literal the user reads, group by group in the order of
    // the literal table.
    using namespace TextosDesigner;
    // Each pair holds a list of named constants and the literal table they must match, entry by
    // entry.
    const std::pair<std::vector<const char*>, std::vector<const char*>> grupos[] = {
        {{sDiametroPrimario, sDiametroSecundario, sAreaPrimario, sAreaSecundario, sRaioPrimario, sRaioSecundario,
          sDistanciaFocalPrimario, sRelacaoFocalPrimario, sCoeficienteAmpliacao, sDiametroCampo, sDistanciaFocalSistema,
          sRelacaoFocalSistema, sDistanciaPrimarioSecundario, sDistanciaPrimarioFocoSistema,
          sDistanciaSecundarioFocoPrimario, sDistanciaSecundarioFocoSistema, sTaxaObstrucao, sFlechaPrimario,
          sFlechaSecundario},
         {std::begin(Valores), std::end(Valores)}},
        {{sDeformacaoPrimario, sDeformacaoSecundario}, {std::begin(Conicas), std::end(Conicas)}},
        {{sComprimentoDefletor, sComprimentoMinimoDefletor, sComprimentoMaximoDefletor, sDistanciaGlares},
         {std::begin(Criterios), std::end(Criterios)}},
        {{sFmtDistanciaFocalSistema, sFmtRelacaoFocalSistema, sFmtTaxaObstrucao, sFmtComprimentoDefletor,
          sFmtComprimentoMinimoDefletor, sFmtComprimentoMaximoDefletor, sFmtDistanciaGlares},
         {std::begin(Formatos), std::end(Formatos)}},
        {{sTituloPreviewProjeto, sTituloPreviewDefletor, sTituloSobre}, {std::begin(Titulos), std::end(Titulos)}},
        {{sTituloPrograma, sVersao, sAno}, {std::begin(Sobre), std::end(Sobre)}},
    };
    for (const auto& [constantes, literais] : grupos) {
        // ASSERT leaves the test on a size mismatch, so the loop below never indexes past the
        // shorter vector.
        ASSERT_EQ(constantes.size(), literais.size());
        // EXPECT_STREQ compares characters, not pointers, so a constant and a table entry with the
        // same text pass even when they are stored apart.
        for (std::size_t k = 0; k < constantes.size(); ++k)
            EXPECT_STREQ(constantes[k], literais[k]);
    }
}

// ---- the design's steps, without a window ------------------------------------------------

namespace {

using CampoDuplo = double TProjeto::*;

// Outputs of each step, in the order the step stores them.
const CampoDuplo SaidasPrimeiraOrdem[] = {&TProjeto::f1,
                                          &TProjeto::F,
                                          &TProjeto::FD1,
                                          &TProjeto::p,
                                          &TProjeto::d,
                                          &TProjeto::pLinha,
                                          &TProjeto::r2,
                                          &TProjeto::D2,
                                          &TProjeto::r1,
                                          &TProjeto::Tx,
                                          &TProjeto::Sag1,
                                          &TProjeto::Sag2,
                                          &TProjeto::AreaPrimario,
                                          &TProjeto::AreaSecundario};
// The three b1 forms come first, then the three b2 forms, in the order they are stored; index 1 is
// b1 Ritchey-Chretien and index 4 is b2 Ritchey-Chretien.
const CampoDuplo SaidasConicas[] = {&TProjeto::b1DallKirkham, &TProjeto::b1RitcheyChretien, &TProjeto::b1Classico,
                                    &TProjeto::b2DallKirkham, &TProjeto::b2RitcheyChretien, &TProjeto::b2Classico};
// Index 3 is Z, which is computed after L, L1 and L2.
const CampoDuplo SaidasDefletor[] = {&TProjeto::L, &TProjeto::L1, &TProjeto::L2, &TProjeto::Z, &TProjeto::DG};

// A value no step computes: it shows which outputs a step left alone.
constexpr double Marca = -7777;

// Only the five inputs of the worked design are set; every other field, nG included, starts at 0
// from P{}.
TProjeto ExemploEntradas()
{
    TProjeto P{};
    P.D1 = 200;
    P.fD = 4;
    P.Gama = 4;
    P.e = 200;
    P.i = 20;
    return P;
}

// The same bound as the WorkedExample loop: relative 1e-12, or an absolute 1e-12 for expected
// values under 1 in size.
void ExpectPerto(double valor, double esperado, const char* nome)
{
    EXPECT_NEAR(valor, esperado, 1e-12 * std::max(1.0, std::fabs(esperado))) << nome;
}

} // namespace

TEST(DesignSteps, FirstOrderFiguresOfTheWorkedExample)
{
    TProjeto P = ExemploEntradas();
    // Reads D1, fD, Gama, e and i and stores the fourteen first-order figures, each matching the
    // Exemplo row with the same numbers.
    CalcularPrimeiraOrdem(P);
    const struct {
        const char* Nome;
        double Valor;
        double Esperado;
    } figuras[] = {
        {"f1", P.f1, 800},
        {"F", P.F, 3200},
        {"FD1", P.FD1, 16},
        {"p", P.p, 200},
        {"pLinha", P.pLinha, 800},
        {"d", P.d, 600},
        {"r2", P.r2, 1600.0 / 3},
        {"D2", P.D2, 53.75},
        {"r1", P.r1, 1600},
        {"Tx", P.Tx, 26.875},
        {"Sag1", P.Sag1, 3.125},
        {"Sag2", P.Sag2, 0.6771240234375},
        {"AreaPrimario", P.AreaPrimario, 10000 * Pi},
        {"AreaSecundario", P.AreaSecundario, 26.875 * 26.875 * Pi},
    };
    for (const auto& f : figuras)
        ExpectPerto(f.Valor, f.Esperado, f.Nome);
    // Inputs and the later steps' figures are left alone.
    EXPECT_EQ(P.D1, 200);
    // b1Classico and L both stay 0, so neither the conic step nor the baffle step ran.
    EXPECT_EQ(P.b1Classico, 0);
    EXPECT_EQ(P.L, 0);
}

TEST(DesignSteps, ConicConstantsOfTheThreeForms)
{
    TProjeto P = ExemploEntradas();
    CalcularPrimeiraOrdem(P);
    // CalcularConicas reads the r1, r2, Gama, d and p that the first-order step stored, so it must
    // run after that step; on this design the Dall-Kirkham secondary comes out with b2 0, a
    // sphere.
    CalcularConicas(P);
    ExpectPerto(P.b1Classico, -1, "b1 classico");
    ExpectPerto(P.b1DallKirkham, -0.70703125, "b1 Dall-Kirkham");
    ExpectPerto(P.b1RitcheyChretien, -1 - 400.0 / 9600, "b1 Ritchey-Chretien");
    ExpectPerto(P.b2Classico, -25.0 / 9, "b2 classico");
    ExpectPerto(P.b2DallKirkham, 0, "b2 Dall-Kirkham");
    ExpectPerto(P.b2RitcheyChretien, -(25.0 / 9 + 6400.0 / 16200), "b2 Ritchey-Chretien");
}

// The baffle inputs go on top of the first-order figures: DDi 60 (the tube's width), SSDe 70, DDe
// 64, tube length LTotal 2000 and 5 stops.
TEST(DesignSteps, BafflePassOfTheWorkedExample)
{
    TProjeto P = ExemploEntradas();
    CalcularPrimeiraOrdem(P);
    P.DDi = 60;
    P.SSDe = 70;
    P.DDe = 64;
    P.LTotal = 2000;
    P.nG = 5;
    // L is ComprimentoDefletor(600, 200, 20, 53.75, 60), that is 25250 / 33.75, about 748.15.
    const double L = 25250.0 / 33.75;
    // The return value is the tube-length limit passed in, raised here from 0 to L.
    EXPECT_DOUBLE_EQ(CalcularDefletor(P, 0), L);
    ExpectPerto(P.L, L, "L");
    ExpectPerto(P.L1, 440, "L1");
    ExpectPerto(P.L2, 480.0 / 7, "L2");
    // Z is the tube length minus L: 2000 − 748.15 ≈ 1251.85.
    ExpectPerto(P.Z, 2000 - L, "Z");
    // DG spreads LTotal over nG − 1 gaps: 2000 / 4 gives 500.
    ExpectPerto(P.DG, 500, "DG");
    EXPECT_EQ(P.nG, 5);
    EXPECT_EQ(P.LTotal, 2000); // raising the tube length is the caller's

    // One stale entry: CalcularGlares resizes the vector to nG and overwrites every stop.
    std::vector<TGlare> glares{{1, 1}};
    CalcularGlares(P, glares);
    ASSERT_EQ(glares.size(), 5u);
    for (std::size_t k = 0; k < glares.size(); ++k) {
        // Stop k sits k·DG below Z, from about 1251.85 at k = 0 down to 1251.85 − 2000 = −L at k =
        // 4.
        ExpectPerto(glares[k].Posicao, 2000 - L - 500.0 * k, "Posicao");
        // Each diameter is DiametroGlare at that stop's position, using the first-order d, e, i
        // and D2.
        ExpectPerto(glares[k].Diametro, DiametroGlare(600, 200, 20, 53.75, glares[k].Posicao), "Diametro");
    }
    // The last stop sits at the tube's mouth, where it is as wide as the tube.
    ExpectPerto(glares.back().Posicao, -L, "last Posicao");
    EXPECT_NEAR(glares.back().Diametro, 60, 1e-9);
}

// A count below 2 is raised to 2, and larger counts stay. The limit becomes L only when L (about
// 748.15) exceeds the limit passed in, so 748 is raised and 5000 is not.
TEST(DesignSteps, BafflePassRaisesTheCountAndTheTubeLimitOnly)
{
    const struct {
        std::int16_t nG;
        double MinimoAntes;
        std::int16_t nGDepois;
        // The expected DG is LTotal 300 over nG − 1: 300 for 2 stops, 100 for 4, and 300/11 for
        // 12.
        double DG;
        bool Elevado; // the limit becomes L
    } casos[] = {
        {-3, 0, 2, 300, true},
        {0, 0, 2, 300, true},
        {1, 5000, 2, 300, false},
        {4, 748, 4, 100, true},
        {12, 1e6, 12, 300.0 / 11, false},
    };
    for (const auto& c : casos) {
        TProjeto P = ExemploEntradas();
        CalcularPrimeiraOrdem(P);
        P.DDi = 60;
        // LTotal 300 is shorter than L, so Z comes out negative, and the pass still stores it.
        P.LTotal = 300;
        P.nG = c.nG;
        const double minimo = CalcularDefletor(P, c.MinimoAntes);
        EXPECT_EQ(P.nG, c.nGDepois) << "nG " << c.nG;
        ExpectPerto(P.DG, c.DG, "DG");
        EXPECT_EQ(minimo, c.Elevado ? P.L : c.MinimoAntes) << "nG " << c.nG;
        // Z is taken from the tube length before any raise.
        ExpectPerto(P.Z, 300 - P.L, "Z");
    }

    // A design whose L is not positive leaves the limit at 0.
    TProjeto P = ExemploEntradas();
    CalcularPrimeiraOrdem(P);
    P.DDi = 0;
    // With DDi 0 the baffle length comes out at or below 0; the ASSERT confirms this before the
    // next check relies on it.
    ASSERT_LE(ComprimentoDefletor(P.d, P.e, P.i, P.D2, P.DDi), 0);
    // A limit passed in as 0 stays 0, since an L that is not positive never raises it.
    EXPECT_EQ(CalcularDefletor(P, 0), 0);
}

// Each case's inputs make one output of a step overflow, and PrimeiraNaoGuardada is that output's
// index in the step's list. In case F, f1 = 1e200·1 is stored and F = f1·1e200 overflows, so
// output 0 is stored and outputs 1 onward keep Marca.
TEST(DesignSteps, AStepThatOverflowsKeepsTheFiguresBeforeIt)
{
    const struct {
        const char* Caso;
        std::function<void(TProjeto&)> Entradas;
        void (*Passo)(TProjeto&);
        const CampoDuplo* Saidas;
        std::size_t Quantas;
        std::size_t PrimeiraNaoGuardada;
    } casos[] = {
        {"f1", [](TProjeto& P) { P.D1 = 1e200, P.fD = 1e200, P.Gama = 4; }, CalcularPrimeiraOrdem, SaidasPrimeiraOrdem,
         std::size(SaidasPrimeiraOrdem), 0},
        {"F", [](TProjeto& P) { P.D1 = 1e200, P.fD = 1, P.Gama = 1e200; }, CalcularPrimeiraOrdem, SaidasPrimeiraOrdem,
         std::size(SaidasPrimeiraOrdem), 1},
        {"p", [](TProjeto& P) { P.D1 = 1e300, P.fD = 1, P.Gama = -1 + 1e-16; }, CalcularPrimeiraOrdem,
         SaidasPrimeiraOrdem, std::size(SaidasPrimeiraOrdem), 3},
        {"p'", [](TProjeto& P) { P.D1 = 1, P.fD = 1, P.Gama = -2, P.e = 1.7e308; }, CalcularPrimeiraOrdem,
         SaidasPrimeiraOrdem, std::size(SaidasPrimeiraOrdem), 4},
        {"AreaPrimario", [](TProjeto& P) { P.D1 = 1e160, P.fD = 1e100, P.Gama = 4, P.e = 200, P.i = 20; },
         CalcularPrimeiraOrdem, SaidasPrimeiraOrdem, std::size(SaidasPrimeiraOrdem), 12},
        {"b1 Dall-Kirkham", [](TProjeto& P) { P.Gama = 2, P.r1 = 1e-300, P.r2 = 1e300, P.d = 1, P.p = 1; },
         CalcularConicas, SaidasConicas, std::size(SaidasConicas), 0},
        {"b1 Ritchey-Chretien", [](TProjeto& P) { P.Gama = 1, P.r1 = 1, P.r2 = 1, P.d = 1e-300, P.p = 1e300; },
         CalcularConicas, SaidasConicas, std::size(SaidasConicas), 1},
        {"b2 Ritchey-Chretien", [](TProjeto& P) { P.Gama = 2, P.r1 = 1e300, P.r2 = 1, P.d = 1e-300, P.p = 1; },
         CalcularConicas, SaidasConicas, std::size(SaidasConicas), 4},
        {"L", [](TProjeto& P) { P.D2 = std::nextafter(1.0, 2.0), P.i = 1, P.DDi = 1e300, P.d = 1, P.e = 1; },
         [](TProjeto& P) { CalcularDefletor(P, 0); }, SaidasDefletor, std::size(SaidasDefletor), 0},
        {"Z", [](TProjeto& P) { P.e = 1, P.D2 = 1, P.DDi = 1.7e308, P.LTotal = -1.7e308; },
         [](TProjeto& P) { CalcularDefletor(P, 0); }, SaidasDefletor, std::size(SaidasDefletor), 3},
    };
    for (const auto& c : casos) {
        // P{} zeroes every field that the case does not set.
        TProjeto P{};
        c.Entradas(P);
        // -1 is a count that a baffle pass reaching its raise would change to 2.
        P.nG = -1;
        // Marca goes into every output before the call, so any output the step never wrote still
        // reads Marca afterwards.
        for (std::size_t k = 0; k < c.Quantas; ++k)
            P.*(c.Saidas[k]) = Marca;
        // The step lets EOverflow reach its caller rather than storing infinity.
        EXPECT_THROW(c.Passo(P), EOverflow) << c.Caso;
        for (std::size_t k = 0; k < c.Quantas; ++k) {
            // Outputs stored before the throw differ from Marca; the one that overflowed and every
            // one after it keep Marca.
            if (k < c.PrimeiraNaoGuardada)
                EXPECT_NE(P.*(c.Saidas[k]), Marca) << c.Caso << ": output " << k << " should be stored";
            else
                EXPECT_EQ(P.*(c.Saidas[k]), Marca) << c.Caso << ": output " << k << " should keep its value";
        }
        // The glare-stop count is raised after Z: a pass that stops before it keeps it.
        EXPECT_EQ(P.nG, -1) << c.Caso;
    }
}

// CalcularGlares stores the stops one by one; on overflow the vector holds only the stops computed
// before it.
TEST(DesignSteps, GlareStopThatOverflowsKeepsTheStopsBeforeIt)
{
    TProjeto P{};
    P.d = 1;
    P.nG = 5;
    P.Z = 1.7e308;
    P.DG = -1e308; // the second stop lies beyond the range of a double
    // Three stale stops, so the size check shows the vector was cut to the one good stop rather
    // than left at its old size.
    std::vector<TGlare> glares{{9, 9}, {9, 9}, {9, 9}};
    EXPECT_THROW(CalcularGlares(P, glares), EOverflow);
    ASSERT_EQ(glares.size(), 1u);
    // The first stop sits at Z itself; the second, Z − DG, would be 2.7e308, past the largest
    // double.
    EXPECT_EQ(glares[0].Posicao, 1.7e308);
    EXPECT_EQ(glares[0].Diametro, 0);
}
