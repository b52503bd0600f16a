/*
 * Describes the main design report as one constant table of page objects and passes that table to
 * Carregar from ModeloRelatorio, which builds the objects in frReport1, together with the position
 * of the repeated data row. Each entry holds a name; left, top, width and height; frame, font and
 * alignments; sizing and kind of text; the text; a number format; and, for the two pictures, a Qt
 * resource path. Several memos share a text, such as D1 on both Memo1 and Memo21, so only the memo
 * names set them apart.
 */
#include "RelatorioProjeto.h"

#include "ModeloRelatorio.h"

using namespace ModeloRelatorio;

namespace {

// The section drawing runs 40 to 712 across and 65 to 421 down, with Tx, F and F/D1 stacked 16
// apart inside it from 92 and the scale note just below it at 423. The sagitta drawing fills 40 to
// 312 from 432. The deformation table sits beside it from 324 to 714: a 183-wide description
// column, then the three 69-wide design columns at 507, 576 and 645, with rows b1 at 608 and b2 at
// 626, each 18 high, under headers at 578. The 552-wide Descricao column, starting at 40, ends at
// 592, where the 120-wide Valor column starts.
const TObjeto Objetos[] = {
    {"Picture1", 40, 65, 672, 356, frAll, false, ftNenhuma, L, T, ajQuebra, txFixo, "", fmNenhum,
     ":/designer/images/relatorio_secao.svg"},
    {"Memo1", 585, 89, 80, 15, frNone, false, ftFigura, L, T, ajLarguraAuto, txPreenchido, "D1", fmNenhum, nullptr},
    {"Memo3", 219, 168, 60, 15, frNone, false, ftFigura, R, T, ajLarguraAuto, txPreenchido, "D2", fmNenhum, nullptr},
    {"Memo4", 438, 123, 60, 15, frNone, true, ftFigura, R, T, ajLarguraAuto, txPreenchido, "r1", fmNenhum, nullptr},
    {"Memo2", 188, 197, 60, 15, frNone, true, ftFigura, R, T, ajLarguraAuto, txPreenchido, "r2", fmNenhum, nullptr},
    {"Memo11", 181, 313, 373, 15, frNone, false, ftFigura, C, T, ajQuebra, txPreenchido, "f", fmNenhum, nullptr},
    {"Memo5", 285, 355, 269, 15, frNone, false, ftFigura, C, T, ajQuebra, txPreenchido, "d", fmNenhum, nullptr},
    {"Memo6", 554, 355, 77, 15, frNone, false, ftFigura, C, T, ajQuebra, txPreenchido, "e", fmNenhum, nullptr},
    {"Memo7", 181, 377, 104, 15, frNone, false, ftFigura, C, T, ajQuebra, txPreenchido, "p", fmNenhum, nullptr},
    {"Memo8", 285, 377, 346, 15, frNone, false, ftFigura, C, T, ajQuebra, txPreenchido, "p'", fmNenhum, nullptr},
    {"Memo9", 36, 37, 679, 20, frNone, false, ftArial12Negrito, C, T, ajQuebraLinhasInteiras, txPreenchido, "Descrição",
     fmNenhum, nullptr},
    {"Memo10", 40, 674, 552, 14, TLB, false, ftArial8Negrito, C, T, ajQuebra, txFixo, "Descrição", fmNenhum, nullptr},
    {"Memo12", 40, 704, 552, 14, LB, false, ftArial8, L, T, ajQuebra, txExpressao, "[dtDados.\"Descricao\"]", fmNenhum,
     nullptr},
    {"Memo13", 592, 674, 120, 14, frAll, false, ftArial8Negrito, C, T, ajQuebra, txFixo, "Valor", fmNenhum, nullptr},
    {"Memo14", 592, 704, 120, 14, LBR, false, ftArial8, R, T, ajQuebra, txExpressao, "[dtDados.\"Valor\"]", fmNenhum,
     nullptr},
    {"Memo15", 40, 656, 140, 15, frNone, false, ftArial9Negrito, L, T, ajQuebra, txFixo,
     "Dados do telescópio:", fmNenhum, nullptr},
    {"Memo16", 48, 92, 228, 16, frNone, false, ftFigura, L, T, ajLarguraAuto, txPreenchido, "Tx", fmNenhum, nullptr},
    {"Memo17", 48, 108, 228, 16, frNone, false, ftFigura, L, T, ajLarguraAuto, txPreenchido, "F", fmNenhum, nullptr},
    {"Memo18", 48, 124, 228, 16, frNone, false, ftFigura, L, T, ajLarguraAuto, txPreenchido, "F/D1", fmNenhum, nullptr},
    {"Picture2", 40, 432, 272, 212, frAll, false, ftNenhuma, L, T, ajQuebra, txFixo, "", fmNenhum,
     ":/designer/images/relatorio_flecha.svg"},
    {"Memo19", 176, 464, 28, 16, frNone, false, ftFigura, L, T, ajLarguraAuto, txPreenchido, "Sag1", fmNenhum, nullptr},
    {"Memo20", 69, 554, 28, 16, frNone, false, ftFigura, L, T, ajLarguraAuto, txPreenchido, "Sag2", fmNenhum, nullptr},
    {"Memo21", 49, 518, 247, 16, frNone, false, ftFigura, C, T, ajQuebra, txPreenchido, "D1", fmNenhum, nullptr},
    {"Memo22", 85, 624, 175, 16, frNone, false, ftFigura, C, T, ajQuebra, txPreenchido, "D2", fmNenhum, nullptr},
    {"Memo23", 591, 423, 120, 14, frNone, false, ftArial7, R, T, ajLarguraAuto, txFixo, "Obs.: Escalas em mm.",
     fmNenhum, nullptr},
    {"Memo24", 324, 578, 183, 30, TLB, false, ftArial8Negrito, L, M, ajQuebra, txFixo, "Descrição", fmNenhum, nullptr},
    {"Memo25", 507, 578, 69, 30, TLB, false, ftArial8Negrito, C, M, ajQuebra, txFixo, "Clássico", fmNenhum, nullptr},
    {"Memo26", 576, 578, 69, 30, TLB, false, ftArial8Negrito, C, M, ajQuebra, txFixo, "Dall-Kirkham", fmNenhum,
     nullptr},
    {"Memo27", 645, 578, 69, 30, frAll, false, ftArial8Negrito, C, M, ajQuebra, txFixo, "Ritchey-Chrétien", fmNenhum,
     nullptr},
    {"Memo28", 324, 608, 183, 18, LB, false, ftArial8, L, T, ajQuebra, txPreenchido, "b1", fmNenhum, nullptr},
    {"Memo29", 507, 608, 69, 18, LB, false, ftArial8, R, T, ajQuebra, txPreenchido, "0,00", fmNenhum, nullptr},
    {"Memo30", 576, 608, 69, 18, LB, false, ftArial8, R, T, ajQuebra, txPreenchido, "0,00", fmNenhum, nullptr},
    {"Memo31", 645, 608, 69, 18, LBR, false, ftArial8, R, T, ajQuebra, txPreenchido, "0,00", fmNenhum, nullptr},
    {"Memo32", 324, 626, 183, 18, LB, false, ftArial8, L, T, ajQuebra, txPreenchido, "b2", fmNenhum, nullptr},
    {"Memo33", 507, 626, 69, 18, LB, false, ftArial8, R, T, ajQuebra, txPreenchido, "0,00", fmNenhum, nullptr},
    {"Memo34", 576, 626, 69, 18, LB, false, ftArial8, R, T, ajQuebra, txPreenchido, "0,00", fmNenhum, nullptr},
    {"Memo35", 645, 626, 69, 18, LBR, false, ftArial8, R, T, ajQuebra, txPreenchido, "0,00", fmNenhum, nullptr},
    {"Memo36", 324, 558, 156, 18, frNone, false, ftArial9Negrito, L, M, ajQuebra, txFixo,
     "Índices de deformação:", fmNenhum, nullptr},
    {"Memo37", 619, 1018, 96, 16, frNone, false, ftArial8, R, T, ajQuebra, txExpressao, "[DATE]", fmData, nullptr},
};

} // namespace

void CarregarRelatorioProjeto(TfrReport* frReport1)
{
    // The last two numbers equal the top and height of Memo12 and Memo14, 704 and 14, the two
    // cells that take their text from dtDados. The first, 652, lies just above the table caption
    // at 656.
    Carregar(frReport1, {652, 704, 14}, Objetos);
}
