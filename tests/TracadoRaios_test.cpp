// An independent check of the optics: exact meridional ray tracing through the two conic
// mirrors that the formulas lay out. It knows nothing of the formulas beyond their
// results, so it catches a wrong sign or a swapped argument that a worked example shares.
#include "Global.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Vetor {
    double z, y;
};

// A mirror: vertex on the axis at `vertice`, curvature c (1/radius), conic constant K.
struct Espelho {
    double vertice, c, K;

    double Flecha(double y) const { return c * y * y / (1 + std::sqrt(1 - (1 + K) * c * c * y * y)); }
    double Inclinacao(double y) const { return c * y / std::sqrt(1 - (1 + K) * c * c * y * y); }
};

// Reflects the ray (origin o, direction d) on the mirror; returns false on a miss.
bool Refletir(const Espelho& m, Vetor& o, Vetor& d)
{
    double t = (m.vertice - o.z) / d.z; // start at the vertex plane
    for (int k = 0; k < 60; ++k) {
        const double y = o.y + t * d.y;
        const double f = o.z + t * d.z - m.vertice - m.Flecha(y);
        const double df = d.z - m.Inclinacao(y) * d.y;
        const double passo = f / df;
        t -= passo;
        if (std::fabs(passo) < 1e-14)
            break;
    }
    const Vetor p{o.z + t * d.z, o.y + t * d.y};
    Vetor n{1, -m.Inclinacao(p.y)};
    const double norma = std::hypot(n.z, n.y);
    n = {n.z / norma, n.y / norma};
    const double dn = d.z * n.z + d.y * n.y;
    d = {d.z - 2 * dn * n.z, d.y - 2 * dn * n.y};
    o = p;
    return std::isfinite(p.z);
}

struct Projeto2 {
    double f1, d, r1, r2, e;
};

Projeto2 Desenhar(double D1, double fD, double Gama, double e)
{
    Projeto2 r{};
    r.f1 = D1 * fD;
    const double p = DistanciaFocoPrimario(Gama, r.f1, e);
    DistanciaFocoSistema(p, Gama, e, r.d);
    r.r2 = RaioSecundario(Gama, p);
    r.r1 = 2 * r.f1;
    r.e = e;
    return r;
}

// Where a ray parallel to the axis at height h crosses the axis after both mirrors.
// Light travels towards -z; the primary's vertex is at 0, the secondary's at +d.
double CruzamentoEixo(const Projeto2& s, double b1, double b2, double h)
{
    const Espelho primario{0, 1 / s.r1, b1};
    const Espelho secundario{s.d, 1 / s.r2, b2};
    Vetor o{s.f1 * 3, h}, dir{-1, 0};
    Refletir(primario, o, dir);
    Refletir(secundario, o, dir);
    return o.z - o.y / dir.y * dir.z;
}

// Height at the plane z = -e of a ray that reaches the primary at height h, at angle theta.
double AlturaNoFoco(const Projeto2& s, double b1, double b2, double h, double theta)
{
    const Espelho primario{0, 1 / s.r1, b1};
    const Espelho secundario{s.d, 1 / s.r2, b2};
    const double z0 = s.f1 * 3;
    Vetor o{z0, h + z0 * std::tan(theta)}, dir{-std::cos(theta), -std::sin(theta)};
    Refletir(primario, o, dir);
    Refletir(secundario, o, dir);
    return o.y + (-s.e - o.z) / dir.z * dir.y;
}

struct Desenho {
    double D1, fD, Gama, e;
};
const Desenho Desenhos[] = {{200, 4, 4, 200}, {250, 3, 3, 150}, {300, 2.5, 5, 350}, {150, 5, 2.5, 100}};

} // namespace

TEST(RayTrace, FirstOrderLayoutFocusesAtTheBackFocus)
{
    for (const Desenho& x : Desenhos) {
        const Projeto2 s = Desenhar(x.D1, x.fD, x.Gama, x.e);
        // A paraxial ray meets the axis the distance e behind the primary.
        EXPECT_NEAR(CruzamentoEixo(s, -1, -1, 1e-3), -x.e, 1e-4) << x.D1 << " " << x.Gama;
    }
}

TEST(RayTrace, EveryFormCancelsThirdOrderSphericalAberration)
{
    for (const Desenho& x : Desenhos) {
        const Projeto2 s = Desenhar(x.D1, x.fD, x.Gama, x.e);
        const double p = DistanciaFocoPrimario(x.Gama, s.f1, x.e);
        const double h = x.D1 / 2;
        auto aberracao = [&](double b1, double b2, double altura) {
            return CruzamentoEixo(s, b1, b2, altura) - CruzamentoEixo(s, b1, b2, 1e-3);
        };
        for (TTipoTelescopio tipo : {tpClassico, tpDallKirkham, tpRitcheyChretien}) {
            const double b1 = DeformacaoPrimario(tipo, s.r1, s.r2, x.Gama, s.d, p);
            const double b2 = DeformacaoSecundario(tipo, s.r1, x.Gama, s.d);
            // Third order grows as h², what remains after correction as h⁴ or faster:
            // halving the height must shrink the residue far more than four times.
            const double cheio = aberracao(b1, b2, h / 2);
            const double metade = aberracao(b1, b2, h / 4);
            const double semCorrecao = aberracao(b1 + 0.05, b2, h / 2);
            EXPECT_LT(std::fabs(cheio), 0.05 * std::fabs(semCorrecao)) << "form " << tipo << " D1 " << x.D1;
            if (tipo != tpClassico) // the classical pair is exactly stigmatic: both are ~0
                EXPECT_GT(std::fabs(cheio / metade), 12) << "form " << tipo << " D1 " << x.D1;
            else
                EXPECT_LT(std::fabs(cheio), 1e-8) << "D1 " << x.D1;
        }
    }
}

TEST(RayTrace, OnlyTheRitcheyChretienFormIsFreeOfComa)
{
    for (const Desenho& x : Desenhos) {
        const Projeto2 s = Desenhar(x.D1, x.fD, x.Gama, x.e);
        const double p = DistanciaFocoPrimario(x.Gama, s.f1, x.e);
        const double h = x.D1 / 4, theta = 0.1 * 3.14159265358979 / 180;
        auto coma = [&](TTipoTelescopio tipo) {
            const double b1 = DeformacaoPrimario(tipo, s.r1, s.r2, x.Gama, s.d, p);
            const double b2 = DeformacaoSecundario(tipo, s.r1, x.Gama, s.d);
            // Tangential coma: the marginal pair's mean height against the chief ray's.
            return (AlturaNoFoco(s, b1, b2, h, theta) + AlturaNoFoco(s, b1, b2, -h, theta)) / 2 -
                   AlturaNoFoco(s, b1, b2, 0, theta);
        };
        EXPECT_LT(std::fabs(coma(tpRitcheyChretien)), 0.02 * std::fabs(coma(tpClassico))) << x.D1;
        EXPECT_GT(std::fabs(coma(tpDallKirkham)), std::fabs(coma(tpClassico))) << x.D1;
    }
}
