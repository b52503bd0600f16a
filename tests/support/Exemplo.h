#pragma once
// The worked design shared by the tests and benchmarks of the baffle and its report.

#include "Global.h"

// The main design of the worked example, first-order figures worked out by the model's
// own step: D1 200, f/D1 4, γ 4, e 200, i 20 (f1 800, d 600, D2 53,75).
inline void ProjetoExemplo()
{
    LimparProjeto();
    TProjeto& P = Projeto;
    P.D1 = 200;
    P.fD = 4;
    P.Gama = 4;
    P.e = 200;
    P.i = 20;
    CalcularPrimeiraOrdem(P);
    P.DDi = 60;
    P.SSDe = 70;
    P.DDe = 64;
}
