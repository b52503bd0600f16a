#pragma once
// The worked design shared by the tests and benchmarks of the baffle and its report.

#include "Global.h"

// The main design of the worked example, first-order figures formed the way the main
// window forms them: D1 200, f/D1 4, γ 4, e 200, i 20 (f1 800, d 600, D2 53,75).
inline void ProjetoExemplo()
{
    LimparProjeto();
    TProjeto& P = Projeto;
    P.D1 = 200;
    P.fD = 4;
    P.Gama = 4;
    P.e = 200;
    P.i = 20;
    P.f1 = P.D1 * P.fD;
    P.F = P.f1 * P.Gama;
    P.FD1 = RelacaoFocal(P.D1, P.F);
    P.p = DistanciaFocoPrimario(P.Gama, P.f1, P.e);
    P.pLinha = DistanciaFocoSistema(P.p, P.Gama, P.e, P.d);
    P.r2 = RaioSecundario(P.Gama, P.p);
    P.D2 = DiametroSecundario(P.f1, P.Gama, P.D1, P.p, P.d, P.i);
    P.r1 = 2 * P.f1;
    P.DDi = 60;
    P.SSDe = 70;
    P.DDe = 64;
}
