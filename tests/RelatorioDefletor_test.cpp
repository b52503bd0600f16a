// The baffle report of the real baffle window: what its report start writes, where the
// filled lines land, the glare-stop table running on over pages, the date on every page,
// and the pages drawn into a PDF and read back with poppler.
#include "ComDono.h"
#include "Ganchos.h"
#include "Pdf.h"
#include "Exemplo.h"
#include "Application.h"
#include "CurrencyEdit.h"
#include "Defletor.h"
#include "Format.h"
#include "Global.h"
#include "LocaleGuard.h"
#include "MemoryData.h"
#include "Paginas.h"
#include "Printers.h"
#include "Report.h"
#include "ReportPainter.h"
#include "Texto.h"
#include "TextosDesigner.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

// The fixed preparation date; every page is expected to print it as "05/03/2024", day first, so
// changing it changes every date expectation below.
const QDate DataFixa(2024, 3, 5);

// Each test starts from the example project with a total length of 1000. Tests that need other
// figures change the record before calling Abrir, because opening the window runs the first pass
// on the record as it stands.
class RelatorioDefletorTest : public TComDono<> {
protected:
    void SetUp() override
    {
        ProjetoExemplo();
        Projeto.LTotal = 1000;
        TComDono::SetUp();
        // With the date fixed, the prepared pages come out the same whatever day the tests run.
        FixDate([] { return DataFixa; });
        // Answering true to every progress step lets each preparation run to its end; only the
        // cancel test replaces this answer.
        AnswerProgress([](const TfrProgress&) { return true; });
    }

    // A baffle window on the record as it stands; its opening runs the first pass.
    TfrmDefletor* Abrir()
    {
        // The window is parented to Dono rather than freed here; tests that reopen on a changed
        // record delete the old window themselves first.
        auto* f = new TfrmDefletor(Dono.get());
        f->show();
        return f;
    }

    // What the print and preview commands do before preparing: Ok, then prepare.
    static const TfrPreparedReport& Preparar(TfrmDefletor* f)
    {
        // The returned reference points into frReport1's prepared pages, and the next
        // PrepareReport overwrites them. A test that needs pages from before a later preparation
        // copies them, as antes does.
        f->btnOk->click();
        EXPECT_TRUE(f->frReport1->PrepareReport());
        return f->frReport1->PreparedPages();
    }
};

TEST_F(RelatorioDefletorTest, WorkedExampleFillsTheThirteenLinesOverTheDrawing)
{
    // With 800 and four stops the worked figures follow: L = 748,15 and Z = 51,85, and 748,15 +
    // 51,85 gives the L Total of 800,00.
    Projeto.LTotal = 800;
    Projeto.nG = 4;
    TfrmDefletor* f = Abrir();
    EXPECT_EQ(f->frReport1->objectName(), QStringLiteral("frReport1"));
    EXPECT_EQ(f->frDBDataSet1->objectName(), QStringLiteral("frDBDataSet1"));
    EXPECT_EQ(f->frDBDataSet1->DataSet(), f->RxMemoryData1);
    // The report keeps the printer name set on it in the window.
    EXPECT_EQ(f->frReport1->PrinterName(), QStringLiteral("Win2PDF"));

    const TfrPreparedReport& r = Preparar(f);
    // Four stops fit on the first page, so the whole report is one page.
    ASSERT_EQ(r.Count(), 1);
    const TfrPreparedPage& pagina = r.Pages[0];

    struct TLinha {
        const char* Memo;
        QString Texto;
        QRectF Caixa;
        bool LarguraAuto;
    };
    // For a line with LarguraAuto false, Caixa is the exact clip expected. For an auto-width line,
    // only its left edge and height are checked, and the width is computed from the text.
    const TLinha linhas[] = {
        {"Memo10", "L = 748,15", {93, 322, 424, 18}, false},
        {"Memo11", "Z = 51,85", {517, 322, 119, 18}, false},
        {"Memo13", "L Total = 800,00", {93, 350, 543, 18}, false},
        {"Memo16", Utf8(TextosDesigner::Criterios[0]) + " = 748,15", {40, 504, 248, 16}, true},
        {"Memo17", Utf8(TextosDesigner::Criterios[1]) + " = 440,00", {40, 520, 248, 16}, true},
        {"Memo19", Utf8(TextosDesigner::Criterios[2]) + " = 68,57", {40, 536, 248, 16}, true},
        {"Memo20", Utf8(TextosDesigner::Criterios[3]) + " = 266,67", {40, 552, 248, 16}, true},
        {"Memo18", "DG = 266,67", {277, 156, 181, 16}, false},
        {"Memo23", Utf8("Diâmetro interno do tubo = 60,00"), {40, 424, 248, 16}, true},
        {"Memo24", Utf8("Diâmetro externo do tubo = 64,00"), {40, 440, 248, 16}, true},
        {"Memo25", "Comprimento total do tubo = 800,00", {40, 456, 248, 16}, true},
        {"Memo26", Utf8("Número de glare stops = 04"), {40, 472, 248, 16}, true},
        {"Memo27", Utf8("Diâmetro externo do suporte do secundário = 70,00"), {40, 488, 248, 16}, true},
    };
    for (const TLinha& l : linhas) {
        SCOPED_TRACE(l.Memo);
        // The template keeps exactly the one line written, as plain text.
        const TfrMemoView* memo = f->frReport1->FindMemo(QString::fromLatin1(l.Memo));
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->Memo, QStringList{l.Texto});
        EXPECT_FALSE(memo->Expression);

        const QVector<const TfrOp*> impressas = Linhas(pagina, QString::fromLatin1(l.Memo));
        ASSERT_EQ(impressas.size(), 1);
        EXPECT_EQ(impressas[0]->Text, l.Texto);
        // 0xff000000 is opaque black in ARGB.
        EXPECT_EQ(impressas[0]->Color, 0xff000000u);
        if (!l.LarguraAuto) {
            EXPECT_EQ(impressas[0]->Clip, l.Caixa);
            continue;
        }
        // Auto width: the box keeps its left edge and takes the width of the line.
        const QRectF caixa = impressas[0]->Clip;
        EXPECT_EQ(caixa.topLeft(), l.Caixa.topLeft());
        EXPECT_EQ(caixa.height(), l.Caixa.height());
        // The expected width is the text's own width plus one text gap on each side; 1e-9 only
        // absorbs rounding.
        EXPECT_NEAR(caixa.width(), frText::Width(impressas[0]->Font, l.Texto) + 2 * frUnits::TextGapX, 1e-9);
    }
    // The longest criteria line runs past its box on one line.
    EXPECT_GT(Linhas(pagina, "Memo17")[0]->Clip.right(), 288);

    // The fixed texts print as the template holds them, each on one line.
    const std::pair<const char*, const char*> fixos[] = {
        {"Memo1", "Defletor"},
        {"Memo5", "Glare"},
        {"Memo6", "Posição (Z)"},
        {"Memo7", "Diâmetro (G)"},
        {"Memo8", "-Z*"},
        {"Memo9", "-Z*"},
        {"Memo12", "-Z*"},
        {"Memo14", "G"},
        {"Memo15", "* Vide tabela abaixo."},
        {"Memo21", "Posição e diâmetro interno dos glare stops."},
        {"Memo22", "Obs.: Escalas em mm."},
    };
    // TextsOf returns every printed line of the memo, so a one-element list proves the text did
    // not wrap.
    for (const auto& [memo, texto] : fixos)
        EXPECT_EQ(pagina.TextsOf(QString::fromLatin1(memo)), QStringList{Utf8(texto)}) << memo;

    // The drawing first, framed, scaled to the box's width; the memos over it.
    const QVector<const TfrOp*> figura = pagina.OpsOf("Picture1");
    ASSERT_EQ(figura.size(), 2);
    EXPECT_EQ(figura[0]->Kind, TfrOpKind::Picture);
    EXPECT_EQ(figura[0]->Rect.topLeft(), QPointF(40, 77));
    EXPECT_DOUBLE_EQ(figura[0]->Rect.width(), 672);
    // The picture's height follows the image scaled to 672 wide, so only its bottom is checked,
    // within 3. The frame is a fixed 312 high and ends at 389.
    EXPECT_NEAR(figura[0]->Rect.bottom(), 381, 3);
    EXPECT_EQ(figura[1]->Kind, TfrOpKind::Rect);
    EXPECT_EQ(figura[1]->Rect, QRectF(40, 77, 672, 312));
    // The picture is the page's first operation, so every memo is drawn after it and lies on top.
    EXPECT_EQ(&pagina.Ops.front(), figura[0]);

    // The date of the preparation at the bottom right.
    const QVector<const TfrOp*> data = Linhas(pagina, "Memo37");
    ASSERT_EQ(data.size(), 1);
    EXPECT_EQ(data[0]->Text, QStringLiteral("05/03/2024"));
    EXPECT_EQ(data[0]->Clip, QRectF(619, 1018, 96, 16));
    EXPECT_EQ(data[0]->Align, TfrOpAlign::Right);
}

// A project file may hold a NaN or an infinity where the pass does not look: the report
// start stops with the floating-point error, shown once, and no page shows it as text.
TEST_F(RelatorioDefletorTest, FigureThatIsNotFiniteStopsTheReportWithTheError)
{
    const struct {
        double Valor;
        const char* Erro;
    } casos[] = {
        {std::nan(""), "Invalid floating point operation."},
        {-std::numeric_limits<double>::infinity(), "Floating point overflow."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Erro);
        ProjetoExemplo();
        TfrmDefletor* f = Abrir();
        Mensagens.clear();
        // Without a secondary support the pass leaves the tube's outer diameter alone.
        Projeto.SSDe = 0;
        // DDe is spoiled only after opening, so the first pass ran on finite values and the bad
        // figure reaches nothing but the report start.
        Projeto.DDe = c.Valor;
        f->btnOk->click();
        // Ok alone must not raise the error; it shows up only once the report start formats the
        // figure.
        EXPECT_TRUE(Mensagens.isEmpty());
        bool preparado = true;
        // RunProtected turns the error raised inside preparation into a message, which the next
        // check expects exactly once.
        RunProtected([&] { preparado = f->frReport1->PrepareReport(); });
        EXPECT_EQ(Mensagens, QStringList{QString::fromLatin1(c.Erro)});
        Mensagens.clear();
        const TfrMemoView* memo = f->frReport1->FindMemo(QStringLiteral("Memo24"));
        ASSERT_NE(memo, nullptr);
        EXPECT_FALSE(memo->Memo.join(QString()).contains(QLatin1String("nan"), Qt::CaseInsensitive));
        EXPECT_FALSE(memo->Memo.join(QString()).contains(QLatin1String("inf"), Qt::CaseInsensitive));
        // If the error cuts the call short, preparado keeps its initial true. Either way, no
        // prepared page may remain.
        if (preparado) {
            EXPECT_EQ(f->frReport1->PreparedPages().Count(), 0);
        }
        // Each case closes its window before the next case opens a fresh one on a reset record.
        f->close();
    }
}

TEST_F(RelatorioDefletorTest, TableListsEveryStopUnderTheHeadings)
{
    Projeto.LTotal = 800;
    Projeto.nG = 4;
    TfrmDefletor* f = Abrir();
    const TfrPreparedPage& pagina = Preparar(f).Pages.at(0);

    // The rows of the pass, in the table's order, directly under the headings at 603.
    const QStringList glare = pagina.TextsOf("Memo2");
    const QStringList posicao = pagina.TextsOf("Memo3");
    const QStringList diametro = pagina.TextsOf("Memo4");
    EXPECT_EQ(glare, (QStringList{"01", "02", "03", "04"}));
    // The positions step by 266,67, the DG of the worked example, from 51,85 down to -748,15, the
    // negative of L.
    EXPECT_EQ(posicao, (QStringList{"51,85", "-214,81", "-481,48", "-748,15"}));
    ASSERT_EQ(diametro.size(), 4);
    EXPECT_EQ(diametro.last(), QStringLiteral("60,00"));
    int linha = 0;
    TRxMemoryData* t = f->RxMemoryData1;
    // The rows are read back from the window's memory table in order, formatting each row's
    // diameter as the report does.
    for (t->First(); !t->Eof(); t->Next(), ++linha)
        EXPECT_EQ(diametro.value(linha), FormatFloat("#,##0.00;-#,##0.00", f->RxMemoryData1Diametro->AsFloat()));
    EXPECT_EQ(linha, 4);
    for (int k = 0; k < 4; ++k) {
        // Rows are 15 high and start at 619, right under the 16-high headings at 603.
        const double topo = 619 + 15 * k;
        EXPECT_EQ(pagina.FindText("Memo2", k)->Clip, QRectF(40, topo, 96, 15)) << k;
        EXPECT_EQ(pagina.FindText("Memo3", k)->Clip, QRectF(136, topo, 96, 15)) << k;
        EXPECT_EQ(pagina.FindText("Memo4", k)->Clip, QRectF(232, topo, 96, 15)) << k;
    }
    EXPECT_EQ(pagina.FindText("Memo5")->Clip, QRectF(40, 603, 96, 16));
    EXPECT_EQ(pagina.FindText("Memo7")->Clip, QRectF(232, 603, 96, 16));

    // Twelve stops: the count and the numbers zero-padded, where the window's list pads
    // with a space.
    Projeto.nG = 12;
    // Both the record and the window's edit are set, since Ok applies the window's values before
    // preparing.
    f->edtnG->SetValue(12);
    const TfrPreparedPage& doze = Preparar(f).Pages.at(0);
    EXPECT_EQ(doze.TextsOf("Memo26"), QStringList{Utf8("Número de glare stops = 12")});
    QStringList numeros;
    for (int k = 1; k <= 12; ++k)
        numeros << QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(doze.TextsOf("Memo2"), numeros);
}

TEST_F(RelatorioDefletorTest, FiguresFollowTheRegionalSeparators)
{
    // 1234,5 is large enough to need a thousands separator.
    Projeto.DDi = 1234.5;
    Projeto.LTotal = 800;
    Projeto.nG = 2;
    {
        TfrmDefletor* f = Abrir();
        const TfrPreparedPage& p = Preparar(f).Pages.at(0);
        EXPECT_EQ(p.TextsOf("Memo23"), QStringList{Utf8("Diâmetro interno do tubo = 1.234,50")});
        // The first window goes before the locale changes, so the second one formats with the new
        // separators from its opening on.
        delete f;
    }
    // For the rest of the test the locale is US English; the same figure then prints with a comma
    // for thousands and a point for decimals.
    LocaleGuard eua(QLocale(QLocale::English, QLocale::UnitedStates));
    TfrmDefletor* f = Abrir();
    const TfrPreparedPage& p = Preparar(f).Pages.at(0);
    EXPECT_EQ(p.TextsOf("Memo23"), QStringList{Utf8("Diâmetro interno do tubo = 1,234.50")});
}

TEST_F(RelatorioDefletorTest, LongTableRunsOnAtTheTopMarginWithTheDateOnEveryPage)
{
    Projeto.LTotal = 2000;
    Projeto.nG = 100;
    TfrmDefletor* f = Abrir();
    const TfrPreparedReport& r = Preparar(f);
    // On the first page the table runs from 619 to the date at 1018, which fits 26 rows. Each
    // later page fits 65 rows from 36, so 100 stops take three pages.
    ASSERT_EQ(r.Count(), 3);

    int numero = 0;
    for (int p = 0; p < r.Count(); ++p) {
        SCOPED_TRACE(p);
        const TfrPreparedPage& pagina = r.Pages[p];
        EXPECT_EQ(pagina.TextsOf("Memo37"), QStringList{"05/03/2024"});
        EXPECT_EQ(pagina.FindText("Memo37")->Clip, QRectF(619, 1018, 96, 16));
        // Headings, drawing and figures only on the first page.
        for (const char* titulo : {"Picture1", "Memo1", "Memo5", "Memo6", "Memo7", "Memo21", "Memo10", "Memo26"})
            EXPECT_EQ(pagina.OpsOf(QString::fromLatin1(titulo)).isEmpty(), p > 0) << titulo;
        const QVector<const TfrOp*> linhas = Linhas(pagina, "Memo2");
        ASSERT_FALSE(linhas.isEmpty());
        // Only the first page has headings above the table; later pages start at the top margin of
        // 36.
        EXPECT_EQ(linhas.front()->Clip.top(), p == 0 ? 619 : 36);
        for (int k = 0; k < linhas.size(); ++k) {
            EXPECT_EQ(linhas[k]->Clip.top(), linhas.front()->Clip.top() + 15 * k);
            // No row may reach into the date line, which starts at 1018.
            EXPECT_LE(linhas[k]->Clip.bottom(), 1018);
            // The running counter checks that numbering carries on across pages without a gap or a
            // repeat, up to 100.
            EXPECT_EQ(linhas[k]->Text, FormatFloat("00", ++numero));
        }
    }
    EXPECT_EQ(numero, 100);
}

TEST_F(RelatorioDefletorTest, ReportStartRunsOncePerPreparationAndACancelIsReported)
{
    Projeto.LTotal = 2000;
    Projeto.nG = 100;
    TfrmDefletor* f = Abrir();
    // The window's own OnBeginDoc is wrapped, so each call is counted and still does its work.
    const std::function<void()> proprio = f->frReport1->OnBeginDoc;
    int execucoes = 0;
    f->frReport1->OnBeginDoc = [&] {
        ++execucoes;
        proprio();
    };
    ASSERT_TRUE(f->frReport1->PrepareReport());
    ASSERT_TRUE(f->frReport1->PrepareReport());
    EXPECT_EQ(execucoes, 2);
    // Rewriting leaves one line per memo.
    EXPECT_EQ(f->frReport1->FindMemo("Memo10")->Memo, QStringList{"L = 748,15"});
    // A copy, because the cancelled preparation below replaces the pages the reference would point
    // to.
    const TfrPreparedReport antes = f->frReport1->PreparedPages();

    // Cancelled while the second page is built.
    AnswerProgress([](const TfrProgress& p) { return p.Page < 2; });
    EXPECT_FALSE(f->frReport1->PrepareReport());
    EXPECT_EQ(execucoes, 3);
    // A cancelled preparation returns false and keeps fewer pages than the full three.
    EXPECT_LT(f->frReport1->PreparedPages().Count(), antes.Count());
}

// The pages come out exactly as they always have, to the last bit of every operation:
// a short table and the largest report the window makes (505 pages).
TEST_F(RelatorioDefletorTest, PagesComeOutExactlyAsBefore)
{
    // Stops is 16-bit, so 32767 is the most stops the record holds, which gives the 505-page
    // report. Digest sums up every operation of every page, so any change in any drawn output
    // changes it.
    const struct {
        std::int16_t Stops;
        double LTotal;
        int Pages;
        const char* Digest;
    } casos[] = {
        {100, 2000, 3, "f10aa97a04a960802741c99ee37cabb37bf19ee3dfb6d045ec0f618eb6a9253c"},
        {32767, 1000, 505, "dec37498331ceafe4b71f671d10d224235858828e966a26252b1ad6b568ee1e7"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Stops);
        ProjetoExemplo();
        Projeto.LTotal = c.LTotal;
        Projeto.nG = c.Stops;
        TfrmDefletor* f = Abrir();
        const TfrPreparedReport& r = Preparar(f);
        EXPECT_EQ(r.Count(), c.Pages);
        EXPECT_EQ(ResumoDasPaginas(r), c.Digest);
        // Each case deletes its window before the next case reopens on the reset record.
        delete f;
    }
}

// Desenhar prints every prepared page, in order, into the PDF file named by Pdf, at high
// resolution.
class RelatorioDefletorPdfTest : public TComPdf<RelatorioDefletorTest> {
protected:
    void Desenhar(const TfrPreparedReport& r)
    {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(Pdf);
        QVector<int> paginas;
        for (int p = 0; p < r.Count(); ++p)
            paginas << p;
        ASSERT_TRUE(PrintPreparedPages(impressora, r, paginas, 1));
    }

    QString Texto(int pagina) const
    {
        // With -f and -l set to the same page, pdftotext extracts only that page, and "-" sends
        // its text to standard output.
        return Executar("pdftotext", {"-f", QString::number(pagina), "-l", QString::number(pagina), Pdf, "-"});
    }
};

TEST_F(RelatorioDefletorPdfTest, ThreeA4PagesWithTheTableAndTheDate)
{
    Projeto.LTotal = 2000;
    Projeto.nG = 100;
    TfrmDefletor* f = Abrir();
    Desenhar(Preparar(f));

    const QString info = Executar("pdfinfo", {Pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+3\b)"))) << info.toStdString();
    const QRegularExpressionMatch tamanho = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
    ASSERT_TRUE(tamanho.hasMatch()) << info.toStdString();
    // 595 by 842 points is the A4 page size.
    EXPECT_EQ(qRound(tamanho.captured(1).toDouble()), 595);
    EXPECT_EQ(qRound(tamanho.captured(2).toDouble()), 842);

    const QString primeira = Texto(1);
    for (const QString& esperado :
         {QStringLiteral("Defletor"), QStringLiteral("L = 748,15"), QStringLiteral("L Total = 2.000,00"),
          Utf8("Posição (Z)"), Utf8("Diâmetro (G)"), Utf8("Número de glare stops = 100"),
          Utf8("Posição e diâmetro interno dos glare stops."), Utf8(TextosDesigner::Criterios[1]) + " = 440,00",
          QStringLiteral("05/03/2024")})
        EXPECT_TRUE(primeira.contains(esperado)) << esperado.toStdString() << "\n" << primeira.toStdString();
    for (int p = 2; p <= 3; ++p) {
        const QString texto = Texto(p);
        EXPECT_TRUE(texto.contains("05/03/2024")) << p;
        EXPECT_FALSE(texto.contains(Utf8("Posição (Z)"))) << p;
        EXPECT_FALSE(texto.contains("Defletor")) << p;
        // Page 1 ends at stop 26, so page 2 starts with 27, and page 3 ends with 100. The word
        // boundaries keep, for example, 127 from matching.
        EXPECT_TRUE(texto.contains(QRegularExpression(p == 2 ? R"(\b27\b)" : R"(\b100\b)"))) << texto.toStdString();
    }
}

} // namespace
