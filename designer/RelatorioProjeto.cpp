#include "RelatorioProjeto.h"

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

// Wrap at words; wrap keeping whole lines only (the heading: the user's description is
// cut to the lines its box holds, with nothing of the next one showing); auto width.
enum TAjuste { ajQuebra, ajQuebraLinhasInteiras, ajLarguraAuto };
enum TTexto { txFixo, txExpressao, txPreenchido };

const char* const sNumero = "#,##0.00;-#,##0.00";
const char* const sData = "dd/mm/yyyy";

// One object of the page, in the order the template holds and draws them. Pictures have
// an image and no font; a filled memo's text is a placeholder the report start replaces.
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
    const char* Texto;   // fixed text, expression or placeholder
    TfrFormat::TKind Formato;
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
constexpr auto fmN = TfrFormat::fmNumber;
constexpr auto fmD = TfrFormat::fmDate;
constexpr auto fm0 = TfrFormat::fmNone;

const TObjeto Objetos[] = {
    {"Picture1", 40, 65, 672, 356, frAll, false, ftNenhuma, L, T, ajQuebra, txFixo, "", fm0,
     ":/designer/images/relatorio_secao.svg"},
    {"Memo1", 585, 89, 80, 15, frNone, false, ftFigura, L, T, ajLarguraAuto, txPreenchido, "D1", fmN, nullptr},
    {"Memo3", 219, 168, 60, 15, frNone, false, ftFigura, R, T, ajLarguraAuto, txPreenchido, "D2", fmN, nullptr},
    {"Memo4", 438, 123, 60, 15, frNone, true, ftFigura, R, T, ajLarguraAuto, txPreenchido, "r1", fmN, nullptr},
    {"Memo2", 188, 197, 60, 15, frNone, true, ftFigura, R, T, ajLarguraAuto, txPreenchido, "r2", fmN, nullptr},
    {"Memo11", 181, 313, 373, 15, frNone, false, ftFigura, C, T, ajQuebra, txPreenchido, "f", fmN, nullptr},
    {"Memo5", 285, 355, 269, 15, frNone, false, ftFigura, C, T, ajQuebra, txPreenchido, "d", fmN, nullptr},
    {"Memo6", 554, 355, 77, 15, frNone, false, ftFigura, C, T, ajQuebra, txPreenchido, "e", fmN, nullptr},
    {"Memo7", 181, 377, 104, 15, frNone, false, ftFigura, C, T, ajQuebra, txPreenchido, "p", fmN, nullptr},
    {"Memo8", 285, 377, 346, 15, frNone, false, ftFigura, C, T, ajQuebra, txPreenchido, "p'", fmN, nullptr},
    {"Memo9", 36, 37, 679, 20, frNone, false, ftArial12Negrito, C, T, ajQuebraLinhasInteiras, txPreenchido, "Descrição", fm0,
     nullptr},
    {"Memo10", 40, 674, 552, 14, TLB, false, ftArial8Negrito, C, T, ajQuebra, txFixo, "Descrição", fm0, nullptr},
    {"Memo12", 40, 704, 552, 14, LB, false, ftArial8, L, T, ajQuebra, txExpressao, "[dtDados.\"Descricao\"]", fm0,
     nullptr},
    {"Memo13", 592, 674, 120, 14, frAll, false, ftArial8Negrito, C, T, ajQuebra, txFixo, "Valor", fm0, nullptr},
    {"Memo14", 592, 704, 120, 14, LBR, false, ftArial8, R, T, ajQuebra, txExpressao, "[dtDados.\"Valor\"]", fm0,
     nullptr},
    {"Memo15", 40, 656, 140, 15, frNone, false, ftArial9Negrito, L, T, ajQuebra, txFixo, "Dados do telescópio:", fm0,
     nullptr},
    {"Memo16", 48, 92, 228, 16, frNone, false, ftFigura, L, T, ajLarguraAuto, txPreenchido, "Tx", fm0, nullptr},
    {"Memo17", 48, 108, 228, 16, frNone, false, ftFigura, L, T, ajLarguraAuto, txPreenchido, "F", fm0, nullptr},
    {"Memo18", 48, 124, 228, 16, frNone, false, ftFigura, L, T, ajLarguraAuto, txPreenchido, "F/D1", fm0, nullptr},
    {"Picture2", 40, 432, 272, 212, frAll, false, ftNenhuma, L, T, ajQuebra, txFixo, "", fm0,
     ":/designer/images/relatorio_flecha.svg"},
    {"Memo19", 176, 464, 28, 16, frNone, false, ftFigura, L, T, ajLarguraAuto, txPreenchido, "Sag1", fmN, nullptr},
    {"Memo20", 69, 554, 28, 16, frNone, false, ftFigura, L, T, ajLarguraAuto, txPreenchido, "Sag2", fmN, nullptr},
    {"Memo21", 49, 518, 247, 16, frNone, false, ftFigura, C, T, ajQuebra, txPreenchido, "D1", fmN, nullptr},
    {"Memo22", 85, 624, 175, 16, frNone, false, ftFigura, C, T, ajQuebra, txPreenchido, "D2", fmN, nullptr},
    {"Memo23", 591, 423, 120, 14, frNone, false, ftArial7, R, T, ajLarguraAuto, txFixo, "Obs.: Escalas em mm.", fm0,
     nullptr},
    {"Memo24", 324, 578, 183, 30, TLB, false, ftArial8Negrito, L, M, ajQuebra, txFixo, "Descrição", fm0, nullptr},
    {"Memo25", 507, 578, 69, 30, TLB, false, ftArial8Negrito, C, M, ajQuebra, txFixo, "Clássico", fm0, nullptr},
    {"Memo26", 576, 578, 69, 30, TLB, false, ftArial8Negrito, C, M, ajQuebra, txFixo, "Dall-Kirkham", fm0, nullptr},
    {"Memo27", 645, 578, 69, 30, frAll, false, ftArial8Negrito, C, M, ajQuebra, txFixo, "Ritchey-Chrétien", fm0,
     nullptr},
    {"Memo28", 324, 608, 183, 18, LB, false, ftArial8, L, T, ajQuebra, txPreenchido, "b1", fm0, nullptr},
    {"Memo29", 507, 608, 69, 18, LB, false, ftArial8, R, T, ajQuebra, txPreenchido, "0,00", fmN, nullptr},
    {"Memo30", 576, 608, 69, 18, LB, false, ftArial8, R, T, ajQuebra, txPreenchido, "0,00", fmN, nullptr},
    {"Memo31", 645, 608, 69, 18, LBR, false, ftArial8, R, T, ajQuebra, txPreenchido, "0,00", fmN, nullptr},
    {"Memo32", 324, 626, 183, 18, LB, false, ftArial8, L, T, ajQuebra, txPreenchido, "b2", fm0, nullptr},
    {"Memo33", 507, 626, 69, 18, LB, false, ftArial8, R, T, ajQuebra, txPreenchido, "0,00", fmN, nullptr},
    {"Memo34", 576, 626, 69, 18, LB, false, ftArial8, R, T, ajQuebra, txPreenchido, "0,00", fmN, nullptr},
    {"Memo35", 645, 626, 69, 18, LBR, false, ftArial8, R, T, ajQuebra, txPreenchido, "0,00", fmN, nullptr},
    {"Memo36", 324, 558, 156, 18, frNone, false, ftArial9Negrito, L, M, ajQuebra, txFixo, "Índices de deformação:",
     fm0, nullptr},
    {"Memo37", 619, 1018, 96, 16, frNone, false, ftArial8, R, T, ajQuebra, txExpressao, "[DATE]", fmD, nullptr},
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
    memo->VAlign = o.Vertical;
    memo->WordWrap = true;
    memo->AutoWidth = o.Ajuste == ajLarguraAuto;
    memo->WholeLines = o.Ajuste == ajQuebraLinhasInteiras;
    const QString texto = QString::fromUtf8(o.Texto);
    if (o.Tipo == txExpressao)
        memo->SetExpression(texto);
    else
        memo->Memo = QStringList{texto};
    if (o.Formato == fmN)
        memo->Format = TfrFormat::Number(QString::fromLatin1(sNumero));
    else if (o.Formato == fmD)
        memo->Format = TfrFormat::Date(QString::fromLatin1(sData));
}

} // namespace

void CarregarRelatorioProjeto(TfrReport* frReport1)
{
    TfrPage* page = frReport1->AddPage(); // A4 portrait, margins of 36
    page->AddBand(TfrBandType::btReportTitle, QStringLiteral("ReportTitle1"), 36, 652);
    page->AddBand(TfrBandType::btMasterData, QStringLiteral("MasterData1"), 704, 14)->DataSet =
        QStringLiteral("frDBDataSet1");
    page->AddBand(TfrBandType::btPageFooter, QStringLiteral("PageFooter1"), 1018, 16);
    for (const TObjeto& objeto : Objetos)
        Colocar(page, objeto);
    frReport1->SetPrinterName(QStringLiteral("Win2PDF"));
}
