/*
 * Turns the rows of a report template table into report objects on a page. Fonte maps a font
 * choice to a report font. Colocar builds one row as either a picture or a text memo.
 * CarregarPagina adds the page and its three bands, places every row in table order through
 * Colocar, and then sets the printer.
 */
#include "ModeloRelatorio.h"

#include "Format.h"

namespace ModeloRelatorio {

namespace {

// ftNenhuma and any value outside the cases get a default-constructed font. Pictures leave Colocar
// before this is called.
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

} // namespace

void Colocar(TfrPage* page, const TObjeto& o)
{
    // A row with an image becomes a picture. Only its name, box, frame and image file are used;
    // its font, alignment, text and format are ignored.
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
    // At most one of the two flags is set. ajQuebra leaves both false, which gives plain word
    // wrap.
    memo->AutoWidth = o.Ajuste == ajLarguraAuto;
    memo->WholeLines = o.Ajuste == ajQuebraLinhasInteiras;
    const QString texto = QString::fromUtf8(o.Texto);
    // Fixed text and placeholders alike go into the memo's lines; only expressions go through
    // SetExpression.
    if (o.Tipo == txExpressao)
        memo->SetExpression(texto);
    else
        memo->Memo = QStringList{texto};
    // Rows with fmNenhum keep the memo's own format. The count uses the fixed pattern "00" instead
    // of the shared number format.
    switch (o.Formato) {
    case fmNumero:
        memo->Format = TfrFormat::Number(QString::fromLatin1(NumberDisplayFormat));
        break;
    case fmContagem:
        memo->Format = TfrFormat::Number(QStringLiteral("00"));
        break;
    case fmData:
        memo->Format = TfrFormat::Date(QStringLiteral("dd/mm/yyyy"));
        break;
    case fmNenhum:
        break;
    }
}

void CarregarPagina(TfrReport* frReport1, const TBandas& bandas, const TObjeto* objetos, std::size_t quantos)
{
    TfrPage* page = frReport1->AddPage(); // A4 portrait, margins of 36
    page->AddBand(TfrBandType::btReportTitle, QStringLiteral("ReportTitle1"), 36, bandas.AlturaTitulo);
    page->AddBand(TfrBandType::btMasterData, QStringLiteral("MasterData1"), bandas.TopoDados, bandas.AlturaDados)
        ->DataSet = QStringLiteral("frDBDataSet1");
    page->AddBand(TfrBandType::btPageFooter, QStringLiteral("PageFooter1"), 1018, 16);
    // Table order is drawing order, so a white-filled memo covers only the rows placed before it.
    for (std::size_t k = 0; k < quantos; ++k)
        Colocar(page, objetos[k]);
    frReport1->SetPrinterName(QStringLiteral("Win2PDF"));
}

} // namespace ModeloRelatorio
