#pragma once
// The designer's report templates are tables of objects; this places one object of such
// a table on a template page and loads a whole template. Shared by the main and the
// baffle report.

#include "Report.h"

#include <cstddef>

namespace ModeloRelatorio {

enum TFonte { ftNenhuma, ftFigura, ftArial7, ftArial8, ftArial8Negrito, ftArial9Negrito, ftArial12Negrito };

// Wrap at words; wrap keeping whole lines only (what the box cannot hold whole is left
// out, nothing of it showing at the lower edge); auto width.
enum TAjuste { ajQuebra, ajQuebraLinhasInteiras, ajLarguraAuto };
// Fixed text, an expression the report evaluates, or a placeholder the report start fills.
enum TTexto { txFixo, txExpressao, txPreenchido };
// Display formats of bracketed values: lengths, the glare-stop count, the date.
enum TFormato { fmNenhum, fmNumero, fmContagem, fmData };

// One object, in the order the template holds and draws them. Pictures have an image
// and no font.
struct TObjeto {
    const char* Nome;
    double X, Y, Largura, Altura;
    unsigned Moldura;
    bool Branco; // white fill over what lies beneath
    TFonte Fonte;
    TfrHAlign Horizontal;
    TfrVAlign Vertical;
    TAjuste Ajuste;
    TTexto Tipo;
    const char* Texto; // fixed text, expression or placeholder
    TFormato Formato;
    const char* Imagem; // pictures only
};

constexpr auto L = TfrHAlign::Left;
constexpr auto C = TfrHAlign::Center;
constexpr auto R = TfrHAlign::Right;
constexpr auto T = TfrVAlign::Top;
constexpr auto M = TfrVAlign::Middle;
constexpr unsigned LB = frLeft | frBottom;
constexpr unsigned LBR = frLeft | frBottom | frRight;
constexpr unsigned TLB = frTop | frLeft | frBottom;

void Colocar(TfrPage* page, const TObjeto& objeto);

// The bands of a template: the report title from the top margin to the data band, the
// data band over the window's link frDBDataSet1, the page footer with the date.
struct TBandas {
    double AlturaTitulo;
    double TopoDados, AlturaDados;
};

// One A4 portrait page with margins of 36, its bands and its objects in table order,
// and the printer the template was laid out for.
void CarregarPagina(TfrReport* frReport1, const TBandas& bandas, const TObjeto* objetos, std::size_t quantos);
template <std::size_t N>
void Carregar(TfrReport* frReport1, const TBandas& bandas, const TObjeto (&objetos)[N])
{
    CarregarPagina(frReport1, bandas, objetos, N);
}

} // namespace ModeloRelatorio
