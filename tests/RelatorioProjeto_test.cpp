// The main design report of the real main window: what its report start writes and
// where, the result rows of its Ok, the heading, the date, and the page drawn into a
// PDF and read back with poppler.
#include "Ganchos.h"
#include "Paginas.h"
#include "Pdf.h"
#include "PrincipalJanela.h"
#include "Texto.h"
#include "TextosDesigner.h"

#include "Format.h"
#include "MemoryData.h"
#include "Printers.h"
#include "RelatorioProjeto.h"
#include "Report.h"
#include "ReportPainter.h"

#include <QDate>
#include <QProcess>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include <map>

namespace {

// Every preparation here sees this date, which is why the date memo prints "05/03/2024" below.
const QDate DataFixa(2024, 3, 5);

// How a filled memo's printed box relates to its template box. Fixa must match the template box
// exactly. ParaDireita keeps the left edge and grows rightwards. ParaEsquerda keeps the right edge
// and grows leftwards.
enum TCresce { Fixa, ParaDireita, ParaEsquerda };

// One filled memo: its name in the template, its box in report units, and the edge it keeps when
// its width follows its text.
struct TCaixa {
    const char* Memo;
    QRectF Caixa;
    TCresce Cresce;
};

// The 25 memos that the report start fills, with their boxes in the template.
const TCaixa Preenchidos[] = {
    {"Memo9", {36, 37, 679, 20}, Fixa},          {"Memo1", {585, 89, 80, 15}, ParaDireita},
    {"Memo3", {219, 168, 60, 15}, ParaEsquerda}, {"Memo4", {438, 123, 60, 15}, ParaEsquerda},
    {"Memo2", {188, 197, 60, 15}, ParaEsquerda}, {"Memo11", {181, 313, 373, 15}, Fixa},
    {"Memo5", {285, 355, 269, 15}, Fixa},        {"Memo6", {554, 355, 77, 15}, Fixa},
    {"Memo7", {181, 377, 104, 15}, Fixa},        {"Memo8", {285, 377, 346, 15}, Fixa},
    {"Memo16", {48, 92, 228, 16}, ParaDireita},  {"Memo17", {48, 108, 228, 16}, ParaDireita},
    {"Memo18", {48, 124, 228, 16}, ParaDireita}, {"Memo19", {176, 464, 28, 16}, ParaDireita},
    {"Memo20", {69, 554, 28, 16}, ParaDireita},  {"Memo21", {49, 518, 247, 16}, Fixa},
    {"Memo22", {85, 624, 175, 16}, Fixa},        {"Memo28", {324, 608, 183, 18}, Fixa},
    {"Memo29", {507, 608, 69, 18}, Fixa},        {"Memo30", {576, 608, 69, 18}, Fixa},
    {"Memo31", {645, 608, 69, 18}, Fixa},        {"Memo32", {324, 626, 183, 18}, Fixa},
    {"Memo33", {507, 626, 69, 18}, Fixa},        {"Memo34", {576, 626, 69, 18}, Fixa},
    {"Memo35", {645, 626, 69, 18}, Fixa},
};

// Runs against the real main window (Janela) built by PrincipalJanelaTest, so the report, its data
// link and dtDados are the ones the program uses.
class RelatorioProjetoTest : public PrincipalJanelaTest {
protected:
    // The fixed date and an always-true progress answer are installed before the base SetUp, so
    // they are in place from the window's creation on. Answering true means no preparation in
    // these tests is cancelled unless a test installs another answer.
    void SetUp() override
    {
        FixDate([] { return DataFixa; });
        AnswerProgress([](const TfrProgress&) { return true; });
        PrincipalJanelaTest::SetUp();
    }

    // frReport1 belongs to the window; the tests never own or delete it.
    TfrReport* Relatorio() const { return Janela->frReport1; }

    // What the print and preview commands do before preparing: Ok, then prepare.
    const TfrPreparedReport& Preparar()
    {
        // The click on Ok is what fills dtDados. Without it the list prints only its header cells,
        // as ZeroDesignAndAnEmptyList shows. The returned reference is replaced by the next
        // PrepareReport, so callers that prepare again must copy the page first.
        QTest::mouseClick(Janela->btnOk, Qt::LeftButton);
        EXPECT_TRUE(Relatorio()->PrepareReport());
        return Relatorio()->PreparedPages();
    }

    // The title edit is the source of Memo9, the heading. Whatever is set here appears there after
    // the next preparation.
    void Descrever(const QString& texto) { Janela->edtTitulo->setText(texto); }

    // Every filled memo holds exactly the line written, as plain text, and prints it on
    // one line in its box; auto-width boxes grow from their kept edge.
    void ConferirPreenchidos(const TfrPreparedPage& pagina, const std::map<QString, QString>& textos)
    {
        // Every one of the 25 memos is checked for shape. Only those named in the map are also
        // checked for their exact text.
        for (const TCaixa& c : Preenchidos) {
            const QString nome = QString::fromLatin1(c.Memo);
            SCOPED_TRACE(c.Memo);
            const TfrMemoView* memo = Relatorio()->FindMemo(nome);
            // A missing memo stops this memo's checks, since everything after it dereferences the
            // pointer.
            ASSERT_NE(memo, nullptr);
            // The report start writes literal text, so brackets in it must not be evaluated as
            // expressions.
            EXPECT_FALSE(memo->Expression);
            // Exactly one line is written per memo, even when it is empty, as with Memo9 under an
            // empty title.
            ASSERT_EQ(memo->Memo.size(), 1);
            const auto esperado = textos.find(nome);
            if (esperado != textos.end()) {
                EXPECT_EQ(memo->Memo[0], esperado->second);
            }

            const QVector<const TfrOp*> linhas = Linhas(pagina, nome);
            // An empty line prints no text operation at all rather than an empty one.
            if (memo->Memo[0].isEmpty()) {
                EXPECT_TRUE(linhas.isEmpty());
                continue;
            }
            ASSERT_EQ(linhas.size(), 1);
            EXPECT_EQ(linhas[0]->Text, memo->Memo[0]);
            // Text is opaque black: alpha 0xff and zero colour channels.
            EXPECT_EQ(linhas[0]->Color, 0xff000000u);
            const QRectF caixa = linhas[0]->Clip;
            if (c.Cresce == Fixa) {
                EXPECT_EQ(caixa, c.Caixa);
                continue;
            }
            // A grown box is as wide as its text plus the text gap on both sides. The 1e-9
            // tolerance allows only rounding between the engine's measurement and this one.
            const double largura = frText::Width(linhas[0]->Font, linhas[0]->Text) + 2 * frUnits::TextGapX;
            EXPECT_NEAR(caixa.width(), largura, 1e-9);
            EXPECT_EQ(caixa.top(), c.Caixa.top());
            EXPECT_EQ(caixa.height(), c.Caixa.height());
            if (c.Cresce == ParaDireita)
                EXPECT_EQ(caixa.left(), c.Caixa.left());
            else
                EXPECT_EQ(caixa.right(), c.Caixa.right());
        }
    }
};

TEST_F(RelatorioProjetoTest, WorkedExamplePrintsTheFiguresTheConicTableAndTheRows)
{
    // The names matter because the template finds its link and its table by object name.
    EXPECT_EQ(Relatorio()->objectName(), QStringLiteral("frReport1"));
    EXPECT_EQ(Janela->frDBDataSet1->objectName(), QStringLiteral("frDBDataSet1"));
    EXPECT_EQ(Janela->frDBDataSet1->DataSet(), Janela->dtDados);
    // The template records its printer name, and the report keeps it.
    EXPECT_EQ(Relatorio()->PrinterName(), QStringLiteral("Win2PDF"));

    // The texts below are those the report start writes after DigitarExemplo and Ok. Numbers use
    // the "1.234,56" grouping and two decimals, and percentages carry a "%".
    DigitarExemplo();
    Descrever(Utf8("Telescópio de 200 mm, f/16"));
    // A single page holds everything: figures, conic table, list and footer.
    const TfrPreparedReport& r = Preparar();
    ASSERT_EQ(r.Count(), 1);
    const TfrPreparedPage& pagina = r.Pages[0];

    // Memo1 and Memo21 both print D1, and Memo3 and Memo22 both print D2. Memo29 to Memo31 and
    // Memo33 to Memo35 are the conic rows under the three header cells.
    ConferirPreenchidos(pagina, {
                                    {"Memo9", Utf8("Telescópio de 200 mm, f/16")},
                                    {"Memo1", "D1 = 200,00"},
                                    {"Memo21", "D1 = 200,00"},
                                    {"Memo3", "D2 = 53,75"},
                                    {"Memo22", "D2 = 53,75"},
                                    {"Memo4", "r1 = 1.600,00"},
                                    {"Memo2", "r2 = 533,33"},
                                    {"Memo11", "f = 800,00"},
                                    {"Memo5", "d = 600,00"},
                                    {"Memo6", "e = 200,00"},
                                    {"Memo7", "p = 200,00"},
                                    {"Memo8", "p' = 800,00"},
                                    {"Memo16", Utf8("Taxa de obstrução do secundário (Tx) = 26,88%")},
                                    {"Memo17", Utf8("Distância focal do sistema (F) = 3.200,00")},
                                    {"Memo18", Utf8("Relação focal do sistema (F/D1) = 16,00")},
                                    {"Memo19", "Sag1 = 3,13"},
                                    {"Memo20", "Sag2 = 0,68"},
                                    {"Memo28", Utf8(TextosDesigner::Conicas[0])},
                                    {"Memo29", "-1,00"},
                                    {"Memo30", "-0,71"},
                                    {"Memo31", "-1,04"},
                                    {"Memo32", Utf8(TextosDesigner::Conicas[1])},
                                    {"Memo33", "-2,78"},
                                    {"Memo34", "0,00"},
                                    {"Memo35", "-3,17"},
                                });

    // The fixed texts as the template holds them.
    const std::pair<const char*, const char*> fixos[] = {
        {"Memo10", "Descrição"},
        {"Memo13", "Valor"},
        {"Memo15", "Dados do telescópio:"},
        {"Memo23", "Obs.: Escalas em mm."},
        {"Memo24", "Descrição"},
        {"Memo25", "Clássico"},
        {"Memo26", "Dall-Kirkham"},
        {"Memo36", "Índices de deformação:"},
    };
    // TextsOf returns every text line of the memo. A one-element list proves each fixed text
    // printed on exactly one line.
    for (const auto& [memo, texto] : fixos)
        EXPECT_EQ(pagina.TextsOf(QString::fromLatin1(memo)), QStringList{Utf8(texto)}) << memo;
    // The header cells are two lines high: "Ritchey-Chrétien" breaks after its hyphen
    // and both lines sit in the middle of the cell.
    const QVector<const TfrOp*> rc = Linhas(pagina, "Memo27");
    // A first check that the cell lines are split as described; Memo27 is not among the filled
    // memos.
    ASSERT_EQ(rc.size(), 2);
    EXPECT_EQ(rc[0]->Text, QStringLiteral("Ritchey-"));
    EXPECT_EQ(rc[1]->Text, Utf8("Chrétien"));
    const QRectF celula(645, 578, 69, 30);
    EXPECT_EQ(rc[0]->Clip, celula);
    // Equal space above the first line and below the second means the pair is vertically centred.
    // The next check rules out both lines sitting flush at the top.
    EXPECT_NEAR(rc[0]->Rect.top() - celula.top(), celula.bottom() - rc[1]->Rect.bottom(), 1e-9);
    EXPECT_GT(rc[0]->Rect.top(), celula.top());
    // "Obs.: ..." is right-aligned with auto width: it keeps its right edge at 711.
    EXPECT_EQ(pagina.FindText("Memo23")->Clip.right(), 711);

    // The list: the 19 rows of dtDados in order, directly under the header cells.
    TRxMemoryData* t = Janela->dtDados;
    // The list band prints once per record, so the 19 records give 19 rows.
    ASSERT_EQ(t->RecordCount(), 19);
    int linha = 0;
    // Walking dtDados in order pairs the nth record with the nth row of each list memo.
    for (t->First(); !t->Eof(); t->Next(), ++linha) {
        SCOPED_TRACE(linha);
        const TfrOp* descricao = pagina.FindText("Memo12", linha);
        const TfrOp* valor = pagina.FindText("Memo14", linha);
        ASSERT_TRUE(descricao && valor);
        EXPECT_EQ(descricao->Text, Janela->dtDadosDescricao->AsString());
        EXPECT_EQ(valor->Text, Janela->dtDadosValor->AsString());
        // Rows start at 688, right under the header cells, and are 14 high. For example, row 18
        // spans 940 to 954, as checked below.
        EXPECT_EQ(descricao->Clip, QRectF(40, 688 + 14 * linha, 552, 14));
        EXPECT_EQ(valor->Clip, QRectF(592, 688 + 14 * linha, 120, 14));
        EXPECT_EQ(valor->Align, TfrOpAlign::Right);
    }
    // There is no 20th row.
    EXPECT_EQ(pagina.FindText("Memo12", 19), nullptr);
    // The last row ends at 954, which is 688 + 19 × 14.
    EXPECT_EQ(pagina.FindText("Memo12", 18)->Clip.bottom(), 954);
    EXPECT_TRUE(pagina.TextsOf("Memo12").contains(Utf8(TextosDesigner::Valores[0])));
    EXPECT_TRUE(pagina.TextsOf("Memo14").contains(QStringLiteral("26,88%")));

    // The two drawings, framed, anchored at their boxes' top-left corners.
    const QVector<const TfrOp*> secao = pagina.OpsOf("Picture1");
    // Each picture gives two operations: the drawing, then its frame.
    ASSERT_EQ(secao.size(), 2);
    EXPECT_EQ(secao[0]->Kind, TfrOpKind::Picture);
    EXPECT_EQ(secao[0]->Rect.topLeft(), QPointF(40, 65));
    EXPECT_DOUBLE_EQ(secao[0]->Rect.width(), 672);
    // The drawing keeps its proportions, so its height only comes near the frame's bottom at 421
    // (65 + 356). The tolerance is 3 units.
    EXPECT_NEAR(secao[0]->Rect.bottom(), 416, 3);
    EXPECT_EQ(secao[1]->Rect, QRectF(40, 65, 672, 356));
    const QVector<const TfrOp*> flecha = pagina.OpsOf("Picture2");
    ASSERT_EQ(flecha.size(), 2);
    EXPECT_EQ(flecha[0]->Rect.topLeft(), QPointF(40, 432));
    EXPECT_DOUBLE_EQ(flecha[0]->Rect.height(), 212);
    // The same holds for the second drawing's width, against a frame that ends at 312 (40 + 272).
    EXPECT_NEAR(flecha[0]->Rect.right(), 305, 3);
    EXPECT_EQ(flecha[1]->Rect, QRectF(40, 432, 272, 212));
    // The section drawing comes first, so the labels print over it.
    EXPECT_EQ(&pagina.Ops.front(), secao[0]);

    const QVector<const TfrOp*> data = Linhas(pagina, "Memo37");
    ASSERT_EQ(data.size(), 1);
    EXPECT_EQ(data[0]->Text, QStringLiteral("05/03/2024"));
    // The date sits in the page footer at 1018, the same place the engine tests use.
    EXPECT_EQ(data[0]->Clip, QRectF(619, 1018, 96, 16));
}

TEST_F(RelatorioProjetoTest, ZeroDesignAndAnEmptyList)
{
    // Before any Ok the result rows are empty: the list is its header cells alone.
    ASSERT_TRUE(Relatorio()->PrepareReport());
    // A copy, because the Preparar call below replaces the prepared pages this would otherwise
    // refer to.
    const TfrPreparedPage vazia = Relatorio()->PreparedPages().Pages.at(0);
    EXPECT_TRUE(vazia.OpsOf("Memo12").isEmpty());
    EXPECT_TRUE(vazia.OpsOf("Memo14").isEmpty());
    EXPECT_EQ(vazia.TextsOf("Memo10"), QStringList{Utf8("Descrição")});

    // After Ok with nothing typed, every figure is zero. The conic rows still show -1,00 where the
    // results are constants.
    const TfrPreparedPage& pagina = Preparar().Pages.at(0);
    ConferirPreenchidos(pagina, {
                                    {"Memo9", QString()},
                                    {"Memo1", "D1 = 0,00"},
                                    {"Memo8", "p' = 0,00"},
                                    {"Memo16", Utf8("Taxa de obstrução do secundário (Tx) = 0,00%")},
                                    {"Memo29", "-1,00"},
                                    {"Memo30", "0,00"},
                                    {"Memo31", "0,00"},
                                    {"Memo33", "-1,00"},
                                    {"Memo34", "0,00"},
                                    {"Memo35", "0,00"},
                                });
    // Each of the 19 rows now exists and holds a zero value, as a number or as a percentage.
    const QStringList valores = pagina.TextsOf("Memo14");
    ASSERT_EQ(valores.size(), 19);
    for (const QString& valor : valores)
        EXPECT_TRUE(valor == "0,00" || valor == "0,00%") << valor.toStdString();
}

TEST_F(RelatorioProjetoTest, AutoWidthLabelsGrowFromTheirKeptEdge)
{
    // Ok runs before the figures change, so the values printed below can only come from Projeto as
    // it stands when preparation starts.
    DigitarExemplo();
    QTest::mouseClick(Janela->btnOk, Qt::LeftButton);
    // Large values make the auto-width boxes grow past their template widths.
    Projeto.D1 = 1234567.89;
    Projeto.D2 = 12345.67;
    Projeto.r1 = 1234567.89;
    ASSERT_TRUE(Relatorio()->PrepareReport());
    const TfrPreparedPage& pagina = Relatorio()->PreparedPages().Pages.at(0);
    ConferirPreenchidos(pagina,
                        {{"Memo1", "D1 = 1.234.567,89"}, {"Memo3", "D2 = 12.345,67"}, {"Memo4", "r1 = 1.234.567,89"}});

    // D2 reaches left of its box and still ends at 279; D1 right of its box.
    const QRectF d2 = pagina.FindText("Memo3")->Clip;
    // D2 keeps its right edge at 279 (219 + 60) and extends left past 219.
    EXPECT_LT(d2.left(), 219);
    EXPECT_EQ(d2.right(), 279);
    const QRectF d1 = pagina.FindText("Memo1")->Clip;
    // D1 keeps its left edge at 585 and extends right past 665 (585 + 80).
    EXPECT_EQ(d1.left(), 585);
    EXPECT_GT(d1.right(), 665);
    // The white fill of r1 follows the grown box, hiding the lines beneath all of it.
    const QVector<const TfrOp*> r1 = pagina.OpsOf("Memo4");
    // The memo gives two operations: a fill, then the text.
    ASSERT_EQ(r1.size(), 2);
    EXPECT_EQ(r1[0]->Kind, TfrOpKind::Fill);
    // The fill rectangle is the grown clip box, not the template box, so it covers the full width
    // of the text.
    EXPECT_EQ(r1[0]->Rect, r1[1]->Clip);
    EXPECT_LT(r1[0]->Rect.left(), 438);
}

TEST_F(RelatorioProjetoTest, DescriptionPrintsLiterallyAndTheHeadingKeepsOneLine)
{
    const QRectF caixa(36, 37, 679, 20);
    // Bracketed names and percent signs in the title must come out unchanged, because the title is
    // written as literal text.
    for (const QString& descricao : {QStringLiteral("[DATE]"), QStringLiteral("[dtDados.\"Valor\"]"),
                                     QStringLiteral("Projeto [D1] de 100% %n [")}) {
        SCOPED_TRACE(descricao.toStdString());
        Descrever(descricao);
        const TfrPreparedPage& pagina = Preparar().Pages.at(0);
        EXPECT_EQ(pagina.TextsOf("Memo9"), QStringList{descricao});
        // A title that fits leaves the heading box as in the template.
        EXPECT_EQ(pagina.FindText("Memo9")->Clip, caixa);
    }

    // Wider than the box: it wraps at a word and prints its first line alone; nothing
    // of the next line peeks in above the box's lower edge.
    QString longa;
    // The text is built to at least 240 characters so it cannot fit on one line of the 679-wide
    // box.
    for (int k = 1; longa.size() < 240; ++k)
        longa += QStringLiteral("ÓPTICA ÁREA Número %1 ").arg(k);
    longa = longa.trimmed();
    Descrever(longa);
    const TfrPreparedPage& pagina = Preparar().Pages.at(0);
    // The memo holds the whole description. The cut happens only when the page is drawn.
    EXPECT_EQ(Relatorio()->FindMemo("Memo9")->Memo, QStringList{longa});
    const QVector<const TfrOp*> linhas = Linhas(pagina, "Memo9");
    ASSERT_EQ(linhas.size(), 1);
    // The printed line ends at a word boundary: the full text continues with a space after it.
    EXPECT_TRUE(longa.startsWith(linhas[0]->Text + " ")) << linhas[0]->Text.toStdString();
    EXPECT_EQ(linhas[0]->Clip, caixa);
    EXPECT_GE(linhas[0]->Rect.top(), caixa.top());
    EXPECT_LE(linhas[0]->Rect.bottom(), caixa.bottom());
    // The kept line fits inside the box minus the text gaps on both sides.
    EXPECT_LE(frText::Width(linhas[0]->Font, linhas[0]->Text), caixa.width() - 2 * frUnits::TextGapX);
    // Nothing else of the page moved for it.
    EXPECT_EQ(pagina.FindText("Memo12")->Clip.top(), 688);
}

TEST_F(RelatorioProjetoTest, AWordWiderThanTheHeadingBreaksInsideTheBox)
{
    // One word far wider than the box: its first line is the word's start, broken where
    // the box ends, not the whole word centred and cut at both edges.
    const QRectF caixa(36, 37, 679, 20);
    // A single 120-character word, with no space to break at.
    const QString palavra(120, QLatin1Char('W'));
    Descrever(palavra);
    const QVector<const TfrOp*> linhas = Linhas(Preparar().Pages.at(0), "Memo9");
    ASSERT_EQ(linhas.size(), 1);
    const QString linha = linhas[0]->Text;
    // More than 10 characters and fewer than 120 show that the word was broken at the box edge. It
    // was neither dropped nor printed whole.
    EXPECT_GT(linha.size(), 10);
    EXPECT_LT(linha.size(), palavra.size());
    EXPECT_TRUE(palavra.startsWith(linha)) << linha.toStdString();
    EXPECT_LE(frText::Width(linhas[0]->Font, linha), caixa.width() - 2 * frUnits::TextGapX);
    EXPECT_EQ(linhas[0]->Clip, caixa);
}

TEST_F(RelatorioProjetoTest, ReportStartRunsOncePerPreparationAndACancelIsReported)
{
    DigitarExemplo();
    QTest::mouseClick(Janela->btnOk, Qt::LeftButton);
    // The window's own report-start handler is kept and called from the wrapper, so the texts are
    // still written and every run is counted.
    const std::function<void()> proprio = Relatorio()->OnBeginDoc;
    ASSERT_TRUE(proprio);
    int execucoes = 0;
    Relatorio()->OnBeginDoc = [&] {
        ++execucoes;
        proprio();
    };
    ASSERT_TRUE(Relatorio()->PrepareReport());
    // A copy of the first result, because the second PrepareReport replaces the prepared pages.
    const TfrPreparedReport primeira = Relatorio()->PreparedPages();
    ASSERT_TRUE(Relatorio()->PrepareReport());
    // Preparing twice runs the handler twice.
    EXPECT_EQ(execucoes, 2);
    // The second run writes the same texts: the same page, one line per memo.
    EXPECT_EQ(Relatorio()->PreparedPages(), primeira);

    // Cancelling at step 3 stops preparation, but the report start has already run by then.
    AnswerProgress([](const TfrProgress& p) { return p.Step < 3; });
    EXPECT_FALSE(Relatorio()->PrepareReport());
    EXPECT_EQ(execucoes, 3);
}

// The page comes out exactly as it always has, to the last bit of every operation: the
// worked example under a short description and under one that wraps past its box.
TEST_F(RelatorioProjetoTest, ThePageComesOutExactlyAsBefore)
{
    // Each description is paired with the digest ResumoDasPaginas must return for the prepared
    // pages. The second description is long enough to wrap past the heading box.
    const struct {
        const char* Descricao;
        const char* Digest;
    } casos[] = {
        {"Telescópio de 200 mm, f/16", "9f38638a6d2a8f35a6c2a097f09376ef7b3f79d23d52d1caca11805ff5ba0fec"},
        {"Um refletor Cassegrain clássico de 200 mm para planetas, com o defletor calculado para o campo "
         "inteiro da ocular de 20 mm e o foco atrás do primário",
         "30f8c3a93266bbf4fb0e329818aa768211188cdc51d4c689cafd5bde58386f93"},
    };
    // The example is typed once. Each Preparar clicks Ok again before preparing.
    DigitarExemplo();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Descricao);
        Descrever(Utf8(c.Descricao));
        const TfrPreparedReport& r = Preparar();
        EXPECT_EQ(r.Count(), 1);
        EXPECT_EQ(ResumoDasPaginas(r), c.Digest);
    }
}

using RelatorioProjetoPdfTest = TComPdf<RelatorioProjetoTest>;

TEST_F(RelatorioProjetoPdfTest, OneA4PageWithEveryText)
{
    DigitarExemplo();
    // "[DATE]" is kept in the title to show, on paper as well, that the title is not evaluated.
    Descrever(Utf8("Telescópio [DATE]"));
    const TfrPreparedReport& r = Preparar();
    // HighResolution makes the printer use its high device resolution when drawing the page.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(Pdf);
    // The prepared pages are drawn into the PDF file at Pdf, which the poppler tools read back
    // below.
    ASSERT_TRUE(PrintPreparedPages(impressora, r, {0}, 1));

    const QString info = Executar("pdfinfo", {Pdf});
    // The pdfinfo report must show exactly one page.
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+1\b)"))) << info.toStdString();
    const QRegularExpressionMatch tamanho = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
    ASSERT_TRUE(tamanho.hasMatch()) << info.toStdString();
    // 595 × 842 points is the A4 page size.
    EXPECT_EQ(qRound(tamanho.captured(1).toDouble()), 595);
    EXPECT_EQ(qRound(tamanho.captured(2).toDouble()), 842);

    // The "-" argument makes pdftotext write the page text to standard output, which Executar
    // returns.
    const QString texto = Executar("pdftotext", {Pdf, "-"});
    for (const QString& esperado :
         {Utf8("Telescópio [DATE]"), QStringLiteral("D1 = 200,00"), QStringLiteral("r1 = 1.600,00"),
          QStringLiteral("p' = 800,00"), Utf8("Taxa de obstrução do secundário (Tx) = 26,88%"),
          QStringLiteral("Sag1 = 3,13"), Utf8("Índices de deformação:"), Utf8("Chrétien"),
          Utf8(TextosDesigner::Conicas[1]), QStringLiteral("-3,17"), Utf8("Dados do telescópio:"),
          Utf8(TextosDesigner::Valores[10]), QStringLiteral("3.200,00"), QStringLiteral("Obs.: Escalas em mm."),
          QStringLiteral("05/03/2024")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
}

TEST(RelatorioProjetoImpressora, LoadingTheTemplateSelectsTheRecordedPrinterWhenInstalled)
{
    // InstallPrinters replaces the list of installed printers with the returned names.
    InstallPrinters([] { return QStringList{"Laser", "Win2PDF"}; });
    // Laser is selected first, so any change of the current printer is caused by loading the
    // template.
    ASSERT_TRUE(SelectPrinter("Laser"));
    {
        // Each block builds and destroys its own report, so the two loads are independent.
        TfrReport relatorio;
        CarregarRelatorioProjeto(&relatorio);
        // When the printer name recorded in the template is installed, loading the template makes
        // it the current printer.
        EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Win2PDF"));
    }
    // Now only Laser is installed, so the recorded name cannot be selected.
    InstallPrinters([] { return QStringList{"Laser"}; });
    ASSERT_TRUE(SelectPrinter("Laser"));
    {
        TfrReport relatorio;
        CarregarRelatorioProjeto(&relatorio);
        // The report keeps the recorded name even though that printer is absent, while the current
        // printer stays Laser.
        EXPECT_EQ(relatorio.PrinterName(), QStringLiteral("Win2PDF"));
        EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Laser"));
    }
}

} // namespace
