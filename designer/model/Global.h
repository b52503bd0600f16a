#pragma once
// The design model: the one design record, the optics formulas and the project file.
// Lengths in millimetres, areas in square millimetres, angles in degrees.

#include <cstddef>
#include <cstdint>
#include <sys/types.h>
#include <string>
#include <vector>

// Description of the design: a length byte and 255 character positions, one byte per
// character (Windows-1252). Positions beyond the length keep whatever bytes they hold.
struct TTitulo {
    std::uint8_t Length;
    char Chars[255];

    std::string Texto() const { return std::string(Chars, Length); }
    void Atribuir(const std::string& bytes); // cut to 255 bytes
};

struct TProjeto {
    double D1;
    double D2;
    double AreaPrimario;
    double AreaSecundario;
    double f1;
    double F;
    double e;
    double p;
    double pLinha;
    double Gama;
    double i;
    double d;
    double r1;
    double r2;
    double fD;
    double FD1;
    double Tx;
    double b1DallKirkham;
    double b2DallKirkham;
    double b1RitcheyChretien;
    double b2RitcheyChretien;
    double b1Classico;
    double b2Classico;
    TTitulo TituloProjeto;
    double L;
    double L1;
    double L2;
    double LTotal;
    std::uint8_t Reservado[8];
    double DDi;
    double DG;
    std::int16_t nG;
    std::uint8_t Preenchimento[6];
    double Z;
    double SSDe;
    double DDe;
    double Sag1;
    double Sag2;
};

// Size of a project file's record.
constexpr std::size_t TamanhoProjeto = 544;

// The designer's one design; all zero until the main window resets it.
extern TProjeto Projeto;

void LimparProjeto();

// Two-mirror forms for the conic constants.
using TTipoTelescopio = std::int16_t;
constexpr TTipoTelescopio tpClassico = 0;
constexpr TTipoTelescopio tpDallKirkham = 1;
constexpr TTipoTelescopio tpRitcheyChretien = 2;

// Optics formulas. Each returns 0 where its denominator is exactly 0.
double AreaCirculo(double D);
double DeformacaoPrimario(TTipoTelescopio Tipo, double r1, double r2, double Gama, double d, double p);
double DeformacaoSecundario(TTipoTelescopio Tipo, double r1, double Gama, double d);
double DiametroSecundario(double f1, double Gama, double D1, double p, double d, double i);
double RelacaoFocal(double D, double DistanciaFocal);
double DiametroGlare(double d, double e, double i, double D2, double Z);
double DiametroCampoArco(double F, double Angulo);
double ComprimentoDefletor(double d, double e, double i, double D2, double DDi);
double ComprimentoMinimoDefletor(double DDi, double d, double e, double SSDe, double i);
double ComprimentoMaximoDefletor(double f1, double SSDe, double DDe);
double DistanciaFocoPrimario(double Gama, double f1, double e);
double DistanciaFocoSistema(double p, double Gama, double e, double& d);
double RaioSecundario(double Gama, double p);
double CalcularFlecha(double D, double R);
double TaxaObstrucao(double D1, double D2);

// The design's steps on the record. Each figure is stored before the next step reads it;
// a step that overflows raises before it stores, so the figures worked out before it
// stay and the later ones keep their old values.

// First-order figures from D1, f/D1, γ, e and i: f1, F, FD1, p, d, p', r2, D2, r1,
// Tx, both sagittas and both areas, in this order.
void CalcularPrimeiraOrdem(TProjeto& P);

// Conic constants of the three forms: b1 Dall-Kirkham, Ritchey-Chrétien, classical, then
// b2 in the same order.
void CalcularConicas(TProjeto& P);

// One baffle pass: L, L1, L2, Z, nG (raised to 2 when below) and DG, in this order, Z and
// DG from the tube length as it stands. MinimoTubo is the tube length's lower limit
// before the pass; the result is the limit after it, raised to L when L is above it.
// The tube length itself is the caller's to raise (the baffle window's field does it).
double CalcularDefletor(TProjeto& P, double MinimoTubo);

// One glare stop: its position along the axis from the primary's surface (negative in
// front of it) and its diameter.
struct TGlare {
    double Posicao;
    double Diametro;
};

// The nG glare stops of the last pass, first (at Z) to last, DG apart. Glares is emptied
// first; a stop that overflows raises and leaves the stops before it in Glares.
void CalcularGlares(const TProjeto& P, std::vector<TGlare>& Glares);

// Project file: the record as 544 little-endian bytes. Failures raise EInOutError.
void LerProjeto(TProjeto& Registro, const std::string& NomeArquivo);
void GravarProjeto(const TProjeto& Registro, const std::string& NomeArquivo);
// The file is closed and read through the platform's file calls (SystemCalls.h).

// The record's bytes in the file layout, and back.
void ProjetoParaBytes(const TProjeto& Registro, unsigned char (&Bytes)[TamanhoProjeto]);
void BytesParaProjeto(const unsigned char (&Bytes)[TamanhoProjeto], TProjeto& Registro);
