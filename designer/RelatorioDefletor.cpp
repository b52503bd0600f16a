#include "RelatorioDefletor.h"

#include "report/Report.h"

namespace {

enum TFonte { ftNenhuma, ftFigura, ftArial7, ftArial8, ftArial8Negrito, ftArial9Negrito, ftArial12Negrito };

TfrFont Fonte(TFonte fonte)
{
    switch (fonte) {
    case ftFigura:
        return {QStringLiteral("Times New Roman"), 8, true, true};
    case ftArial7:
        return {QStringLiteral("Arial"), 7, false, false};
    case ftArial8:
        return {QStringLiteral("Arial"), 8, false, false};
    case ftArial8Negrito:
        return {QStringLiteral("Arial"), 8, true, false};
    case ftArial9Negrito:
        return {QStringLiteral("Arial"), 9, true, false};
    case ftArial12Negrito:
        return {QStringLiteral("Arial"), 12, true, false};
    case ftNenhuma:
        break;
    }
    return {};
}

enum TAjuste { ajQuebra, ajLarguraAuto };
enum TTexto { txFixo, txExpressao, txPreenchido };
enum TFormato { fmNenhum, fmContagem, fmComprimento, fmData };

// One object of the page, in the order the template holds and draws them: the picture
// first, so the memos print over it. A filled memo's text is a placeholder that the
// report start replaces.
struct TObjeto {
    const char* Nome;
    double X, Y, Largura, Altura;
    unsigned Moldura;
    bool Branco; // white fill over what lies beneath
    TFonte Fonte;
    TfrHAlign Horizontal;
    TAjuste Ajuste;
    TTexto Tipo;
    const char* Texto; // fixed text, expression or placeholder
    TFormato Formato;
    const char* Imagem; // pictures only
};

constexpr auto L = TfrHAlign::Left;
constexpr auto C = TfrHAlign::Center;
constexpr auto R = TfrHAlign::Right;
constexpr unsigned LB = frLeft | frBottom;
constexpr unsigned LBR = frLeft | frBottom | frRight;
constexpr unsigned TLB = frTop | frLeft | frBottom;

const TObjeto Objetos[] = {
    {"Picture1", 40, 77, 672, 312, frAll, false, ftNenhuma, L, ajQuebra, txFixo, "", fmNenhum,
     ":/designer/images/relatorio_defletor.svg"},
    {"Memo1", 36, 37, 679, 22, frNone, false, ftArial12Negrito, C, ajQuebra, txFixo, "Defletor", fmNenhum, nullptr},
    {"Memo2", 40, 642, 96, 15, LB, false, ftArial8, C, ajQuebra, txExpressao, "[RxMemoryData1.\"Glare\"]",
     fmContagem, nullptr},
    {"Memo3", 136, 642, 96, 15, LB, false, ftArial8, C, ajQuebra, txExpressao, "[RxMemoryData1.\"Posicao\"]",
     fmComprimento, nullptr},
    {"Memo4", 232, 642, 96, 15, LBR, false, ftArial8, C, ajQuebra, txExpressao, "[RxMemoryData1.\"Diametro\"]",
     fmComprimento, nullptr},
    {"Memo5", 40, 603, 96, 16, TLB, false, ftArial8Negrito, C, ajQuebra, txFixo, "Glare", fmNenhum, nullptr},
    {"Memo6", 136, 603, 96, 16, TLB, false, ftArial8Negrito, C, ajQuebra, txFixo, "Posição (Z)", fmNenhum, nullptr},
    {"Memo7", 232, 603, 96, 16, frAll, false, ftArial8Negrito, C, ajQuebra, txFixo, "Diâmetro (G)", fmNenhum,
     nullptr},
    {"Memo8", 274, 270, 243, 18, frNone, false, ftFigura, C, ajQuebra, txFixo, "-Z*", fmNenhum, nullptr},
    {"Memo9", 93, 294, 424, 18, frNone, false, ftFigura, C, ajQuebra, txFixo, "-Z*", fmNenhum, nullptr},
    {"Memo10", 93, 322, 424, 18, frNone, false, ftFigura, C, ajQuebra, txPreenchido, "L", fmNenhum, nullptr},
    {"Memo11", 517, 322, 119, 18, frNone, false, ftFigura, C, ajQuebra, txPreenchido, "Z", fmNenhum, nullptr},
    {"Memo12", 455, 250, 62, 18, frNone, false, ftFigura, C, ajQuebra, txFixo, "-Z*", fmNenhum, nullptr},
    {"Memo13", 93, 350, 543, 18, frNone, false, ftFigura, C, ajQuebra, txPreenchido, "L Total", fmNenhum, nullptr},
    {"Memo14", 57, 210, 16, 14, frNone, true, ftFigura, C, ajQuebra, txFixo, "G", fmNenhum, nullptr},
    {"Memo15", 40, 392, 96, 12, frNone, true, ftArial7, L, ajQuebra, txFixo, "* Vide tabela abaixo.", fmNenhum,
     nullptr},
    {"Memo16", 40, 504, 248, 16, frNone, true, ftArial8, L, ajLarguraAuto, txPreenchido, "L", fmNenhum, nullptr},
    {"Memo17", 40, 520, 248, 16, frNone, true, ftArial8, L, ajLarguraAuto, txPreenchido, "L1", fmNenhum, nullptr},
    {"Memo18", 277, 156, 181, 16, frNone, false, ftFigura, C, ajQuebra, txPreenchido, "DG", fmNenhum, nullptr},
    {"Memo19", 40, 536, 248, 16, frNone, true, ftArial8, L, ajLarguraAuto, txPreenchido, "L2", fmNenhum, nullptr},
    {"Memo20", 40, 552, 248, 16, frNone, true, ftArial8, L, ajLarguraAuto, txPreenchido, "DG", fmNenhum, nullptr},
    {"Memo21", 40, 586, 288, 16, frNone, false, ftArial9Negrito, L, ajQuebra, txFixo,
     "Posição e diâmetro interno dos glare stops.", fmNenhum, nullptr},
    {"Memo22", 596, 392, 116, 12, frNone, true, ftArial7, R, ajQuebra, txFixo, "Obs.: Escalas em mm.", fmNenhum,
     nullptr},
    {"Memo37", 619, 1018, 96, 16, frNone, false, ftArial8, R, ajQuebra, txExpressao, "[DATE]", fmData, nullptr},
    {"Memo23", 40, 424, 248, 16, frNone, true, ftArial8, L, ajLarguraAuto, txPreenchido, "DDi", fmNenhum, nullptr},
    {"Memo24", 40, 440, 248, 16, frNone, true, ftArial8, L, ajLarguraAuto, txPreenchido, "DDe", fmNenhum, nullptr},
    {"Memo25", 40, 456, 248, 16, frNone, true, ftArial8, L, ajLarguraAuto, txPreenchido, "LTotal", fmNenhum, nullptr},
    {"Memo26", 40, 472, 248, 16, frNone, true, ftArial8, L, ajLarguraAuto, txPreenchido, "nG", fmNenhum, nullptr},
    {"Memo27", 40, 488, 248, 16, frNone, false, ftArial8, L, ajLarguraAuto, txPreenchido, "SSDe", fmNenhum, nullptr},
};

void Colocar(TfrPage* page, const TObjeto& o)
{
    if (o.Imagem) {
        TfrPictureView* figura = page->AddPicture(QString::fromLatin1(o.Nome), o.X, o.Y, o.Largura, o.Altura);
        figura->Frame = o.Moldura;
        figura->LoadFromFile(QString::fromLatin1(o.Imagem));
        return;
    }
    TfrMemoView* memo = page->AddMemo(QString::fromLatin1(o.Nome), o.X, o.Y, o.Largura, o.Altura);
    memo->Frame = o.Moldura;
    if (o.Branco)
        memo->FillColor = Qt::white;
    memo->Font = Fonte(o.Fonte);
    memo->HAlign = o.Horizontal;
    memo->WordWrap = true;
    memo->AutoWidth = o.Ajuste == ajLarguraAuto;
    const QString texto = QString::fromUtf8(o.Texto);
    if (o.Tipo == txExpressao)
        memo->SetExpression(texto);
    else
        memo->Memo = QStringList{texto};
    switch (o.Formato) {
    case fmContagem:
        memo->Format = TfrFormat::Number(QStringLiteral("00"));
        break;
    case fmComprimento:
        memo->Format = TfrFormat::Number(QStringLiteral("#,##0.00;-#,##0.00"));
        break;
    case fmData:
        memo->Format = TfrFormat::Date(QStringLiteral("dd/mm/yyyy"));
        break;
    case fmNenhum:
        break;
    }
}

} // namespace

void CarregarRelatorioDefletor(TfrReport* frReport1)
{
    TfrPage* page = frReport1->AddPage(); // A4 portrait, margins of 36
    page->AddBand(TfrBandType::btReportTitle, QStringLiteral("ReportTitle1"), 36, 583);
    page->AddBand(TfrBandType::btMasterData, QStringLiteral("MasterData1"), 642, 15)->DataSet =
        QStringLiteral("frDBDataSet1");
    page->AddBand(TfrBandType::btPageFooter, QStringLiteral("PageFooter1"), 1018, 16);
    for (const TObjeto& objeto : Objetos)
        Colocar(page, objeto);
    frReport1->SetPrinterName(QStringLiteral("Win2PDF"));
}
