/*
 * Describes the baffle report as one constant table of page objects and passes that table to
 * Carregar from ModeloRelatorio, which builds the objects in frReport1, together with the position
 * of the repeated data row. Each entry holds a name; left, top, width and height; its frame, font
 * and horizontal and vertical alignment; its sizing and kind of text; the text; a number format;
 * and, for the one picture, a Qt resource path.
 */
#include "RelatorioDefletor.h"

#include "ModeloRelatorio.h"

using namespace ModeloRelatorio;

namespace {

// The drawing spans 40 to 712 across (40 + 672) and 77 to 389 down. The footnote and the scale
// note sit at 392, just under it, and the nine input lines stack from 424 in steps of 16 down to
// DG at 552, in position order rather than array order. The glare-stop table has three 96-wide
// columns at 40, 136 and 232, each starting where the one before ends, with headers at 603 and
// data cells at 642.
const TObjeto Objetos[] = {
    {"Picture1", 40, 77, 672, 312, frAll, false, ftNenhuma, L, T, ajQuebra, txFixo, "", fmNenhum,
     ":/designer/images/relatorio_defletor.svg"},
    {"Memo1", 36, 37, 679, 22, frNone, false, ftArial12Negrito, C, T, ajQuebra, txFixo, "Defletor", fmNenhum, nullptr},
    {"Memo2", 40, 642, 96, 15, LB, false, ftArial8, C, T, ajQuebra, txExpressao, "[RxMemoryData1.\"Glare\"]",
     fmContagem, nullptr},
    {"Memo3", 136, 642, 96, 15, LB, false, ftArial8, C, T, ajQuebra, txExpressao, "[RxMemoryData1.\"Posicao\"]",
     fmNumero, nullptr},
    {"Memo4", 232, 642, 96, 15, LBR, false, ftArial8, C, T, ajQuebra, txExpressao, "[RxMemoryData1.\"Diametro\"]",
     fmNumero, nullptr},
    {"Memo5", 40, 603, 96, 16, TLB, false, ftArial8Negrito, C, T, ajQuebra, txFixo, "Glare", fmNenhum, nullptr},
    {"Memo6", 136, 603, 96, 16, TLB, false, ftArial8Negrito, C, T, ajQuebra, txFixo, "Posição (Z)", fmNenhum, nullptr},
    {"Memo7", 232, 603, 96, 16, frAll, false, ftArial8Negrito, C, T, ajQuebra, txFixo, "Diâmetro (G)", fmNenhum,
     nullptr},
    {"Memo8", 274, 270, 243, 18, frNone, false, ftFigura, C, T, ajQuebra, txFixo, "-Z*", fmNenhum, nullptr},
    {"Memo9", 93, 294, 424, 18, frNone, false, ftFigura, C, T, ajQuebra, txFixo, "-Z*", fmNenhum, nullptr},
    {"Memo10", 93, 322, 424, 18, frNone, false, ftFigura, C, T, ajQuebra, txPreenchido, "L", fmNenhum, nullptr},
    {"Memo11", 517, 322, 119, 18, frNone, false, ftFigura, C, T, ajQuebra, txPreenchido, "Z", fmNenhum, nullptr},
    {"Memo12", 455, 250, 62, 18, frNone, false, ftFigura, C, T, ajQuebra, txFixo, "-Z*", fmNenhum, nullptr},
    {"Memo13", 93, 350, 543, 18, frNone, false, ftFigura, C, T, ajQuebra, txPreenchido, "L Total", fmNenhum, nullptr},
    {"Memo14", 57, 210, 16, 14, frNone, true, ftFigura, C, T, ajQuebra, txFixo, "G", fmNenhum, nullptr},
    {"Memo15", 40, 392, 96, 12, frNone, true, ftArial7, L, T, ajQuebra, txFixo, "* Vide tabela abaixo.", fmNenhum,
     nullptr},
    {"Memo16", 40, 504, 248, 16, frNone, true, ftArial8, L, T, ajLarguraAuto, txPreenchido, "L", fmNenhum, nullptr},
    {"Memo17", 40, 520, 248, 16, frNone, true, ftArial8, L, T, ajLarguraAuto, txPreenchido, "L1", fmNenhum, nullptr},
    {"Memo18", 277, 156, 181, 16, frNone, false, ftFigura, C, T, ajQuebra, txPreenchido, "DG", fmNenhum, nullptr},
    {"Memo19", 40, 536, 248, 16, frNone, true, ftArial8, L, T, ajLarguraAuto, txPreenchido, "L2", fmNenhum, nullptr},
    {"Memo20", 40, 552, 248, 16, frNone, true, ftArial8, L, T, ajLarguraAuto, txPreenchido, "DG", fmNenhum, nullptr},
    {"Memo21", 40, 586, 288, 16, frNone, false, ftArial9Negrito, L, T, ajQuebra, txFixo,
     "Posição e diâmetro interno dos glare stops.", fmNenhum, nullptr},
    {"Memo22", 596, 392, 116, 12, frNone, true, ftArial7, R, T, ajQuebra, txFixo, "Obs.: Escalas em mm.", fmNenhum,
     nullptr},
    {"Memo37", 619, 1018, 96, 16, frNone, false, ftArial8, R, T, ajQuebra, txExpressao, "[DATE]", fmData, nullptr},
    {"Memo23", 40, 424, 248, 16, frNone, true, ftArial8, L, T, ajLarguraAuto, txPreenchido, "DDi", fmNenhum, nullptr},
    {"Memo24", 40, 440, 248, 16, frNone, true, ftArial8, L, T, ajLarguraAuto, txPreenchido, "DDe", fmNenhum, nullptr},
    {"Memo25", 40, 456, 248, 16, frNone, true, ftArial8, L, T, ajLarguraAuto, txPreenchido, "LTotal", fmNenhum,
     nullptr},
    {"Memo26", 40, 472, 248, 16, frNone, true, ftArial8, L, T, ajLarguraAuto, txPreenchido, "nG", fmNenhum, nullptr},
    {"Memo27", 40, 488, 248, 16, frNone, false, ftArial8, L, T, ajLarguraAuto, txPreenchido, "SSDe", fmNenhum, nullptr},
};

} // namespace

void CarregarRelatorioDefletor(TfrReport* frReport1)
{
    // The last two numbers match the top and height of the three data cells, 642 and 15. The
    // first, 583, lies just above the table caption at 586.
    Carregar(frReport1, {583, 642, 15}, Objetos);
}
