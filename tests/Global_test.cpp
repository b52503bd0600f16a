#include "Errors.h"
#include "Global.h"
#include "Recursos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

constexpr double Pi = 3.14159265358979323846;

struct Formula {
    const char* Nome;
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
    {"b1 Ritchey-Chretien", [] { return DeformacaoPrimario(tpRitcheyChretien, 1600, 1600.0 / 3, 4, 600, 200); }, -1 - 400.0 / 9600},
    {"b2 classico", [] { return DeformacaoSecundario(tpClassico, 1600, 4, 600); }, -25.0 / 9},
    {"b2 Dall-Kirkham", [] { return DeformacaoSecundario(tpDallKirkham, 1600, 4, 600); }, 0},
    {"b2 Ritchey-Chretien", [] { return DeformacaoSecundario(tpRitcheyChretien, 1600, 4, 600); }, -(25.0 / 9 + 6400.0 / 16200)},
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

TEST(OpticsFormulas, WorkedExample)
{
    for (const Formula& f : Exemplo)
        EXPECT_NEAR(f.Calcular(), f.Esperado, 1e-12 * std::max(1.0, std::fabs(f.Esperado))) << f.Nome;
}

TEST(OpticsFormulas, ZeroDenominatorsGiveZero)
{
    for (const Formula& f : Guardas)
        EXPECT_EQ(f.Calcular(), 0.0) << f.Nome;
}

TEST(OpticsFormulas, GuardsTestForExactZeroOnly)
{
    // A denominator that is tiny but not zero divides.
    EXPECT_NE(RaioSecundario(1 + 1e-15, 200), 0.0);
    EXPECT_NE(TaxaObstrucao(1e-300, 1e-300), 0.0);
    EXPECT_DOUBLE_EQ(RelacaoFocal(-200, 3200), -16);
}

TEST(OpticsFormulas, SystemFocusStoresTheSeparation)
{
    double d = -1;
    EXPECT_EQ(DistanciaFocoSistema(200, 4, 200, d), 800);
    EXPECT_EQ(d, 600);
    // No guard: γ 0 still writes the output parameter.
    d = 123;
    EXPECT_EQ(DistanciaFocoSistema(200, 0, 50, d), 0);
    EXPECT_EQ(d, -50);
}

TEST(OpticsFormulas, OverflowAndNaNRaiseThePlatformErrors)
{
    EXPECT_THROW(AreaCirculo(1e200), EOverflow);
    EXPECT_THROW(DiametroSecundario(1e-200, 1, 1e200, 1e200, 0, 0), EOverflow);
    EXPECT_THROW(TaxaObstrucao(1, std::nan("")), EInvalidOp);
    double d = 0;
    EXPECT_THROW(DistanciaFocoSistema(1e300, 1e300, 0, d), EOverflow);
}

TEST(DesignRecord, StartsAllZeroAndResetsToANewDesign)
{
    // Static storage: all zero before anyone resets it (nG 0, title empty).
    static TProjeto inicial;
    EXPECT_EQ(inicial.nG, 0);
    EXPECT_EQ(inicial.TituloProjeto.Length, 0);

    std::memset(&Projeto, 0xAB, sizeof Projeto);
    Projeto.TituloProjeto.Atribuir("Antigo");
    LimparProjeto();
    const double TProjeto::*duplos[] = {
        &TProjeto::D1, &TProjeto::D2, &TProjeto::AreaPrimario, &TProjeto::AreaSecundario, &TProjeto::f1,
        &TProjeto::F, &TProjeto::e, &TProjeto::p, &TProjeto::pLinha, &TProjeto::Gama, &TProjeto::i,
        &TProjeto::d, &TProjeto::r1, &TProjeto::r2, &TProjeto::fD, &TProjeto::FD1, &TProjeto::Tx,
        &TProjeto::b1DallKirkham, &TProjeto::b2DallKirkham, &TProjeto::b1RitcheyChretien,
        &TProjeto::b2RitcheyChretien, &TProjeto::b1Classico, &TProjeto::b2Classico, &TProjeto::L,
        &TProjeto::L1, &TProjeto::L2, &TProjeto::LTotal, &TProjeto::DDi, &TProjeto::DG, &TProjeto::Z,
        &TProjeto::SSDe, &TProjeto::DDe, &TProjeto::Sag1, &TProjeto::Sag2};
    for (auto campo : duplos)
        EXPECT_EQ(Projeto.*campo, 0.0);
    for (auto b : Projeto.Reservado)
        EXPECT_EQ(b, 0);
    EXPECT_EQ(Projeto.TituloProjeto.Length, 0);
    EXPECT_EQ(Projeto.TituloProjeto.Texto(), "");
    EXPECT_EQ(Projeto.nG, 2);
    EXPECT_EQ(Projeto.b1Classico, 0.0); // not -1 until Ok computes it
}

TEST(DesignRecord, TitleKeepsAtMost255Bytes)
{
    TTitulo t{};
    t.Atribuir(std::string(300, 'x'));
    EXPECT_EQ(t.Length, 255);
    EXPECT_EQ(t.Texto(), std::string(255, 'x'));
    t.Atribuir("abc");
    EXPECT_EQ(t.Texto(), "abc");
}

TEST(QuantityTexts, AreTheDesignersOwnWords)
{
    EXPECT_STREQ(sFmtTaxaObstrucao, "Taxa de obstrução do secundário (Tx) = %n%%");
    EXPECT_STREQ(sAreaPrimario, "Área do primário (mm²)");
    EXPECT_STREQ(sDistanciaSecundarioFocoSistema, "Distância entre o secundário e o foco do sistema (p')");
    EXPECT_STREQ(sVersao, "Versao 1.0");
    EXPECT_STREQ(sTituloPreviewProjeto, "Preview - Projeto Básico");
}
