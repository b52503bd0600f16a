#pragma once
// The designer's report templates are tables of objects; this places one object of such
// a table on a template page. Shared by the main and the baffle report.

#include "report/Report.h"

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

} // namespace ModeloRelatorio
