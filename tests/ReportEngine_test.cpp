// The report engine: what a template over an in-memory table prepares into, and what
// the prepared pages print as (read back from a PDF).

#include "Errors.h"
#include "Ganchos.h"
#include "Pdf.h"
#include "LocaleGuard.h"
#include "MemoryData.h"
#include "Printers.h"
#include "Report.h"
#include "ReportPainter.h"
#include "Texto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace {

// A 200 by 100 drawing of one diagonal line. Its 2:1 proportion is what the picture test measures.
const char* const Drawing = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 200 100\" width=\"200\" "
                            "height=\"100\"><polyline points=\"0,0 200,100\" fill=\"none\" stroke=\"black\"/></svg>";

// A title band with a heading, a master-data band over the link "frDBDataSet1" (table
// "dtItens") and a page footer with the date: the shape of the suite's reports.
class ReportTest : public ::testing::Test {
protected:
    // Owner parents the table, the link and the report. They are all deleted together when the
    // fixture is destroyed.
    void SetUp() override
    {
        Owner = std::make_unique<QObject>();
        // The table is named dtItens because memo expressions reach a field through the table's
        // object name.
        Table = new TRxMemoryData(Owner.get());
        Table->setObjectName("dtItens");
        Descricao = Table->AddField("dtItensDescricao", "Descricao", TFieldType::ftString, 255);
        Valor = Table->AddField("dtItensValor", "Valor", TFieldType::ftFloat);
        Numero = Table->AddField("dtItensNumero", "Numero", TFieldType::ftSmallint);
        Table->Open();
        // The master-data band names this link, and the link points to the table. Renaming either
        // one makes preparation fail, as the faults test shows.
        auto* link = new TfrDBDataSet(Owner.get());
        link->setObjectName("frDBDataSet1");
        link->SetDataSet(Table);

        Report = new TfrReport(Owner.get());
        Page = Report->AddPage();
        // The title spans 36 to 136, so the first row starts at 136. Rows are 15 high, and the
        // footer starts at 1018.
        Page->AddBand(TfrBandType::btReportTitle, "ReportTitle1", 36, 100);
        Page->AddBand(TfrBandType::btMasterData, "MasterData1", 200, 15)->DataSet = "frDBDataSet1";
        Page->AddBand(TfrBandType::btPageFooter, "PageFooter1", 1018, 16);

        // A literal heading, 22 high, in a bold 12-point font. Tests resize it to force wrapping.
        Heading = Page->AddMemo("Heading", 36, 37, 679, 22);
        Heading->Font = {"Arial", 12, true, false};
        Heading->HAlign = TfrHAlign::Center;
        Heading->Memo = QStringList{"Relatório de teste"};

        // Cell draws only its left and bottom sides, which the frame test checks one by one.
        Cell = Page->AddMemo("Cell", 40, 200, 300, 15);
        Cell->Frame = frLeft | frBottom;
        Cell->SetExpression("[dtItens.\"Descricao\"]");
        Amount = Page->AddMemo("Amount", 340, 200, 100, 15);
        Amount->Frame = frAll;
        Amount->HAlign = TfrHAlign::Right;
        Amount->SetExpression("[dtItens.\"Valor\"]");
        // A number format with a grouping separator and two decimals, applied in the current
        // locale. For example, 1234.5 prints as "1.234,50".
        Amount->Format = TfrFormat::Number("#,##0.00;-#,##0.00");

        DateMemo = Page->AddMemo("Date", 619, 1018, 96, 16);
        DateMemo->HAlign = TfrHAlign::Right;
        // The date prints in dd/mm/yyyy order, with the separator depending on the locale, as the
        // date test shows.
        DateMemo->SetExpression("[DATE]");
        DateMemo->Format = TfrFormat::Date("dd/mm/yyyy");

        // Every progress step answers true and the date is fixed, so by default preparation is
        // never cancelled and the date prints as 07/03/2024.
        AnswerProgress([](const TfrProgress&) { return true; });
        FixDate([] { return QDate(2024, 3, 7); });
    }

    // Append, set, then Post stores one record. The fields are written between the two calls.
    void AddRow(const QString& descricao, double valor, int numero = 0)
    {
        Table->Append();
        Descricao->SetAsString(descricao);
        Valor->SetAsFloat(valor);
        Numero->SetAsInteger(numero);
        Table->Post();
    }

    // Row i holds "Linha i", the value 1.5 × i and the number i. For example, row 70 holds 105,00,
    // which the print test looks for.
    void AddRows(int count)
    {
        for (int i = 1; i <= count; ++i)
            AddRow(QString("Linha %1").arg(i), i * 1.5, i);
    }

    // A literal memo whose y of 60 to 100 lies inside the title band, so it prints once on the
    // first page in a bold italic 8-point font.
    TfrMemoView* AddTitleMemo(const QString& name, double x, double y, double w, double h, const QString& text)
    {
        TfrMemoView* memo = Page->AddMemo(name, x, y, w, h);
        memo->Font = {"Times New Roman", 8, true, true};
        memo->Memo = QStringList{text};
        return memo;
    }

    // The reference is valid only until the next PrepareReport.
    const TfrPreparedPage& Prepared(int page = 0) const { return Report->PreparedPages().Pages.at(page); }

    // Owner must outlive the raw pointers below, which it owns through Qt parenting.
    std::unique_ptr<QObject> Owner;
    TRxMemoryData* Table = nullptr;
    TField* Descricao = nullptr;
    TField* Valor = nullptr;
    TField* Numero = nullptr;
    TfrReport* Report = nullptr;
    TfrPage* Page = nullptr;
    TfrMemoView* Heading = nullptr;
    TfrMemoView* Cell = nullptr;
    TfrMemoView* Amount = nullptr;
    TfrMemoView* DateMemo = nullptr;
};

} // namespace

TEST_F(ReportTest, BandsPrintTitleThenOneRowPerRecordThenFooter)
{
    AddRow("Primeira", 1.5);
    AddRow("Segunda", 1234.5);
    AddRow("Terceira", -3);
    ASSERT_TRUE(Report->PrepareReport());
    ASSERT_EQ(Report->PreparedPages().Count(), 1);
    const TfrPreparedPage& page = Prepared();
    // The prepared page is 752 by 1071 report units.
    EXPECT_EQ(page.Width, 752);
    EXPECT_EQ(page.Height, 1071);

    // The title starts on the top margin and keeps its objects' offsets.
    ASSERT_NE(page.FindText("Heading"), nullptr);
    EXPECT_EQ(page.FindText("Heading")->Clip, QRectF(36, 37, 679, 22));
    // Rows follow the title band directly, each below the previous one.
    EXPECT_EQ(page.TextsOf("Cell"), (QStringList{"Primeira", "Segunda", "Terceira"}));
    for (int row = 0; row < 3; ++row) {
        const TfrOp* cell = page.FindText("Cell", row);
        ASSERT_NE(cell, nullptr);
        // Row n starts at 136 + 15 × n, directly under the title. The text itself is inset by the
        // gaps from the box's corner.
        EXPECT_EQ(cell->Clip, QRectF(40, 136 + 15 * row, 300, 15)) << row;
        EXPECT_EQ(cell->Rect.left(), 40 + frUnits::TextGapX);
        EXPECT_EQ(cell->Rect.top(), 136 + 15 * row + frUnits::TextGapY);
        EXPECT_EQ(cell->Align, TfrOpAlign::Left);
        EXPECT_EQ(page.FindText("Amount", row)->Align, TfrOpAlign::Right);
    }
    EXPECT_EQ(page.FindText("Date")->Clip, QRectF(619, 1018, 96, 16));
    // The date memo sets no font, so it uses the default Arial 8 regular.
    EXPECT_EQ(page.FindText("Date")->Font, (TfrOpFont{"Arial", 8, false, false}));
}

TEST_F(ReportTest, FormatsApplyOnlyToValuesOfBracketedExpressions)
{
    // Format "00" applies only to the bracketed number: 3 prints as "03". The literal 1234.5
    // around it is left as written.
    TfrMemoView* mixed = Page->AddMemo("Mixed", 450, 200, 200, 15);
    mixed->SetExpression("Nº [dtItens.\"Numero\"] de 1234.5");
    mixed->Format = TfrFormat::Number("00");
    // Plain is not an expression, so its format and its brackets are both ignored.
    TfrMemoView* plain = AddTitleMemo("Plain", 40, 70, 300, 15, "1234.5 [DATE] [dtItens.\"Valor\"]");
    plain->Format = TfrFormat::Number("#,##0.00;-#,##0.00");
    TfrMemoView* raw = Page->AddMemo("Raw", 650, 200, 60, 15);
    raw->SetExpression("[dtItens.\"Valor\"]"); // no format: the number as it is
    AddRow("a", 1234.5, 3);
    AddRow("b", -0.25, 12);
    ASSERT_TRUE(Report->PrepareReport());
    const TfrPreparedPage& page = Prepared();
    EXPECT_EQ(page.TextsOf("Amount"), (QStringList{"1.234,50", "-0,25"}));
    EXPECT_EQ(page.TextsOf("Mixed"), (QStringList{"Nº 03 de 1234.5", "Nº 12 de 1234.5"}));
    EXPECT_EQ(page.TextsOf("Plain"), QStringList{"1234.5 [DATE] [dtItens.\"Valor\"]"});
    // Without a format the value prints with the locale's decimal comma and no grouping.
    EXPECT_EQ(page.TextsOf("Raw"), (QStringList{"1234,5", "-0,25"}));
    {
        // LocaleGuard switches the locale for this block only and restores it at the closing
        // brace.
        LocaleGuard usa(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_TRUE(Report->PrepareReport());
        EXPECT_EQ(Prepared().TextsOf("Amount"), (QStringList{"1,234.50", "-0.25"}));
    }
}

TEST_F(ReportTest, DateIsThatOfThePreparationInTheRegionalFormat)
{
    ASSERT_TRUE(Report->PrepareReport());
    // The prepared text follows FixDate, and ReportDate reports the same date.
    EXPECT_EQ(Prepared().TextsOf("Date"), QStringList{"07/03/2024"});
    EXPECT_EQ(Report->ReportDate(), QDate(2024, 3, 7));
    {
        LocaleGuard germany(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(Report->PrepareReport());
        // The German locale changes only the separator to dots, keeping the dd/mm/yyyy order of
        // the format.
        EXPECT_EQ(Prepared().TextsOf("Date"), QStringList{"07.03.2024"});
    }
    // Single letters give unpadded day and month and a two-digit year. Text in single quotes is
    // copied as is.
    EXPECT_EQ(FormatReportDate("d/m/yy", QDate(2009, 1, 5)), "5/1/09");
    EXPECT_EQ(FormatReportDate("yyyy-mm-dd 'dia'", QDate(2009, 1, 5)), "2009-01-05 dia");
}

TEST_F(ReportTest, ReportStartRunsOncePerPreparationAfterTheDateIsFixed)
{
    int runs = 0;
    QDate seen;
    QDate next(2024, 12, 31);
    // FixDate reads next on each call, so changing next changes the date of the next preparation.
    FixDate([&] { return next; });
    Report->OnBeginDoc = [&] {
        ++runs;
        // The handler already sees the fixed date, so the date is set before the report start
        // runs.
        seen = Report->ReportDate();
        // What a handler writes prints as it is, brackets and all.
        TfrMemoView* heading = Report->FindMemo("HEADING");
        heading->Memo.clear();
        heading->Memo.append(QString("Projeto [DATE] nº %1").arg(runs));
    };
    ASSERT_TRUE(Report->PrepareReport());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, QDate(2024, 12, 31));
    EXPECT_EQ(Prepared().TextsOf("Heading"), QStringList{"Projeto [DATE] nº 1"});
    EXPECT_EQ(Prepared().TextsOf("Date"), QStringList{"31/12/2024"});

    // A new date and a second run show that both the date and the handler's text are refreshed on
    // each preparation.
    next = QDate(2025, 1, 1);
    ASSERT_TRUE(Report->PrepareReport());
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(seen, QDate(2025, 1, 1));
    EXPECT_EQ(Prepared().TextsOf("Heading"), QStringList{"Projeto [DATE] nº 2"});
    EXPECT_EQ(Prepared().TextsOf("Date"), QStringList{"01/01/2025"});
}

TEST_F(ReportTest, AutoWidthGrowsFromTheKeptEdge)
{
    const QString text = "D2 = 12.345,67";
    // A right-aligned auto-width memo keeps its right edge at 279. A left-aligned one keeps its
    // left edge.
    TfrMemoView* right = AddTitleMemo("GrowLeft", 219, 60, 60, 15, text);
    right->AutoWidth = true;
    right->HAlign = TfrHAlign::Right;
    TfrMemoView* left = AddTitleMemo("GrowRight", 585, 60, 20, 15, text);
    left->AutoWidth = true;
    // 200 wide holding "ab" shows that auto width also shrinks a box.
    TfrMemoView* shrink = AddTitleMemo("Shrink", 300, 80, 200, 15, "ab");
    shrink->AutoWidth = true;
    shrink->Frame = frAll;
    // An empty auto-width memo keeps its template width, and only its frame prints.
    TfrMemoView* empty = AddTitleMemo("Empty", 300, 100, 50, 15, "");
    empty->AutoWidth = true;
    empty->Frame = frAll;
    ASSERT_TRUE(Report->PrepareReport());
    const TfrPreparedPage& page = Prepared();
    const double width = frText::Width({"Times New Roman", 8, true, true}, text) + 2 * frUnits::TextGapX;
    // The text must be wider than the 60-wide box for the growth to be visible.
    ASSERT_GT(width, 60);

    const TfrOp* grownLeft = page.FindText("GrowLeft");
    ASSERT_NE(grownLeft, nullptr);
    EXPECT_DOUBLE_EQ(grownLeft->Clip.right(), 279);
    // The left edge is 279 minus the text width plus both gaps.
    EXPECT_DOUBLE_EQ(grownLeft->Clip.left(), 279 - width);
    EXPECT_LT(grownLeft->Clip.left(), 219);
    EXPECT_EQ(grownLeft->Text, text);

    const TfrOp* grownRight = page.FindText("GrowRight");
    EXPECT_DOUBLE_EQ(grownRight->Clip.left(), 585);
    EXPECT_DOUBLE_EQ(grownRight->Clip.width(), width);

    // The frame follows the box as it shrinks; a box without text keeps its width.
    const QVector<const TfrOp*> shrunk = page.OpsOf("Shrink");
    // The shrunk memo gives text then frame, and the frame matches the shrunk box.
    ASSERT_EQ(shrunk.size(), 2);
    EXPECT_EQ(shrunk[1]->Kind, TfrOpKind::Rect);
    EXPECT_LT(shrunk[1]->Rect.width(), 20);
    EXPECT_EQ(shrunk[1]->Rect.left(), 300);
    const QVector<const TfrOp*> blank = page.OpsOf("Empty");
    ASSERT_EQ(blank.size(), 1);
    EXPECT_EQ(blank[0]->Rect, QRectF(300, 100, 50, 15));
}

TEST_F(ReportTest, WrappedTextBreaksAtWordsAndIsCutAtTheBoxEdge)
{
    const QString text = "Uma descrição bem mais longa do que a caixa estreita que a recebe, em várias linhas";
    Heading->Memo = QStringList{text};
    // Lines of a 12-point font are about 17.5 units high. In a 22-high box the second line starts
    // inside the box but ends below it.
    Heading->Width = 160; // 12-point lines of about 17.5 units in a box 22 high
    ASSERT_TRUE(Report->PrepareReport());
    const QVector<const TfrOp*> lines = [&] {
        QVector<const TfrOp*> found;
        // Only text operations are kept, so any frame or fill of the memo is not counted.
        for (const TfrOp* op : Prepared().OpsOf("Heading"))
            if (op->Kind == TfrOpKind::Text)
                found.append(op);
        return found;
    }();
    // The first line fits, the second starts inside the box and is cut at its lower
    // edge, the rest falls below it and is left out.
    ASSERT_EQ(lines.size(), 2);
    const QRectF box(36, 37, 160, 22);
    const TfrOpFont font{"Arial", 12, true, false};
    for (const TfrOp* line : lines) {
        EXPECT_EQ(line->Clip, box);
        EXPECT_LE(frText::Width(font, line->Text), box.width() - 2 * frUnits::TextGapX);
        EXPECT_LT(line->Rect.top(), box.bottom());
    }
    // The second line extends past the bottom edge and is cut there. A third would start below the
    // box and is not printed.
    EXPECT_GT(lines[1]->Rect.bottom(), box.bottom());
    EXPECT_TRUE(text.startsWith(lines[0]->Text + " ")) << lines[0]->Text.toStdString();
    // The second line starts where the first ended, after one space.
    EXPECT_TRUE(text.mid(lines[0]->Text.size() + 1).startsWith(lines[1]->Text + " "));
}

TEST_F(ReportTest, RowsThatDoNotFitContinueOnNewPagesAtTheTopMargin)
{
    // The 130 rows are split as 58, 65 and 7 across the three pages.
    AddRows(130);
    ASSERT_TRUE(Report->PrepareReport());
    const TfrPreparedReport& pages = Report->PreparedPages();
    ASSERT_EQ(pages.Count(), 3);
    // 136 + 58 x 15 = 1006; 36 + 65 x 15 = 1011; the footer starts at 1018.
    EXPECT_EQ(pages.Pages[0].TextsOf("Cell").size(), 58);
    EXPECT_EQ(pages.Pages[1].TextsOf("Cell").size(), 65);
    EXPECT_EQ(pages.Pages[2].TextsOf("Cell").size(), 7);
    // Page 2 starts with record 59, so no row is lost or repeated at the break.
    EXPECT_EQ(pages.Pages[1].TextsOf("Cell").front(), "Linha 59");
    EXPECT_EQ(pages.Pages[2].TextsOf("Cell").back(), "Linha 130");
    // Later pages have no title band, so their rows start at the top margin, 36.
    EXPECT_EQ(pages.Pages[1].FindText("Cell")->Clip.top(), 36);
    EXPECT_EQ(pages.Pages[2].FindText("Cell")->Clip.top(), 36);
    for (int p = 0; p < 3; ++p) {
        const TfrPreparedPage& page = pages.Pages[p];
        // The title appears only on the first page, while the footer date appears on every page.
        EXPECT_EQ(page.TextsOf("Heading").size(), p == 0 ? 1 : 0) << p;
        ASSERT_EQ(page.TextsOf("Date"), QStringList{"07/03/2024"}) << p;
        EXPECT_EQ(page.FindText("Date")->Clip.top(), 1018) << p;
        // No row on any page reaches past the footer top at 1018.
        for (int row = 0; page.FindText("Cell", row); ++row)
            EXPECT_LE(page.FindText("Cell", row)->Clip.bottom(), 1018);
    }
}

TEST_F(ReportTest, ARowEndingExactlyAtTheFootersTopStaysOnItsPage)
{
    AddRows(70);
    TfrBand* footer = nullptr;
    // The footer band is found by type, and the date memo in it is moved with it.
    for (const auto& band : Page->Bands())
        if (band->Type == TfrBandType::btPageFooter)
            footer = band.get();
    ASSERT_NE(footer, nullptr);
    // 136 + 58 x 15 = 1006: the 58th row's bottom meets a footer at 1006, and passes one at 1005.
    const struct {
        double FooterTop;
        int RowsOnTheFirstPage;
    } cases[] = {{1006, 58}, {1005, 57}, {1007, 58}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.FooterTop);
        footer->Y = c.FooterTop;
        // The date memo is moved with its band so it still prints at the footer's top.
        DateMemo->Y = c.FooterTop;
        ASSERT_TRUE(Report->PrepareReport());
        const TfrPreparedPage& first = Prepared(0);
        ASSERT_EQ(first.TextsOf("Cell").size(), c.RowsOnTheFirstPage);
        EXPECT_LE(first.FindText("Cell", c.RowsOnTheFirstPage - 1)->Clip.bottom(), c.FooterTop);
        EXPECT_EQ(first.FindText("Date")->Clip.top(), c.FooterTop);
        // The next page continues with the first row the previous page could not hold.
        EXPECT_EQ(Prepared(1).TextsOf("Cell").front(), QString("Linha %1").arg(c.RowsOnTheFirstPage + 1));
    }
}

// A footer placed lower than the bottom margin allows rises to sit on the margin, and
// the rows stop above it where it prints; one placed higher stays where it is.
TEST_F(ReportTest, AFooterBelowTheBottomMarginRisesToSitOnIt)
{
    AddRows(70);
    TfrBand* footer = Page->FindBand("PageFooter1");
    ASSERT_NE(footer, nullptr);
    // Rows end at 136 + n x 15; a footer 16 high sits on the margin at 1071 - margin - 16.
    const struct {
        double FooterY;
        double MarginBottom;
        double FooterTop;
        int RowsOnTheFirstPage;
    } cases[] = {
        {1000, 36, 1000, 57}, {1018, 36, 1018, 58}, {1019, 36, 1019, 58},
        {1030, 36, 1019, 58}, {1060, 36, 1019, 58}, {1018, 100, 955, 54},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.FooterY << " " << c.MarginBottom);
        footer->Y = c.FooterY;
        DateMemo->Y = c.FooterY;
        Page->MarginBottom = c.MarginBottom;
        ASSERT_TRUE(Report->PrepareReport());
        const TfrPreparedPage& first = Prepared(0);
        ASSERT_NE(first.FindText("Date"), nullptr);
        EXPECT_EQ(first.FindText("Date")->Clip, QRectF(619, c.FooterTop, 96, 16));
        EXPECT_EQ(first.TextsOf("Cell").size(), c.RowsOnTheFirstPage);
        // The second page places its footer the same way as the first.
        EXPECT_EQ(Prepared(1).FindText("Date")->Clip.top(), c.FooterTop);
    }
}

// A memo that keeps whole lines leaves out every further line that would be cut at its
// lower edge, but always shows its first, cut or not.
TEST_F(ReportTest, WholeLinesKeepTheFirstLineEvenWhenItIsCut)
{
    const QString text = "Uma descrição bem mais longa do que a caixa estreita que a recebe, em várias linhas";
    Heading->Memo = QStringList{text};
    Heading->Width = 160;
    // The cases are sized in lines of the heading font, plus the top gap, so each height falls
    // mid-line.
    const double line = frText::LineHeight({"Arial", 12, true, false});
    const struct {
        double Height;
        bool WholeLines;
        int Lines;
    } cases[] = {
        {0.6 * line, true, 1},
        {0.6 * line, false, 1},
        {1.5 * line + frUnits::TextGapY, true, 1},
        {1.5 * line + frUnits::TextGapY, false, 2},
        {2.5 * line + frUnits::TextGapY, true, 2},
        {2.5 * line + frUnits::TextGapY, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Height << (c.WholeLines ? " whole lines" : ""));
        Heading->Height = c.Height;
        Heading->WholeLines = c.WholeLines;
        ASSERT_TRUE(Report->PrepareReport());
        const QStringList lines = Prepared().TextsOf("Heading");
        ASSERT_EQ(lines.size(), c.Lines);
        EXPECT_TRUE(text.startsWith(lines.front() + " ")) << lines.front().toStdString();
        // The first line always starts at the box's top plus the gap, whatever the height.
        EXPECT_EQ(Prepared().FindText("Heading")->Rect.top(), 37 + frUnits::TextGapY);
    }
}

// A line stays whole as long as it fits its box, and breaks at its last word once the
// box is a little narrower, whichever way the engine measured it.
TEST_F(ReportTest, ALineStaysWholeWhileItFitsItsBox)
{
    const QString text = "Linha de teste com sete palavras";
    const TfrOpFont font{"Arial", 8, false, false};
    // Cell is made literal so the loop controls its exact text. The one empty row is only there so
    // the master band prints once.
    Cell->Expression = false;
    Cell->Memo = QStringList{text};
    Cell->Height = 60;
    AddRow("", 0);
    const double width = frText::Width(font, text);
    const QString lastWord = text.mid(text.lastIndexOf(' ') + 1);
    // Spare is the room left beyond the text's own width. The last value leaves just enough room
    // for all but the last word.
    for (const double spare : {40.0, 12.0, 4.0, 1.0, 0.1, 0.0, -0.1, -1.0, -frText::Width(font, lastWord) + 1}) {
        SCOPED_TRACE(spare);
        // The width is the measured text width, plus the spare, plus both gaps. A spare of 0 is an
        // exact fit.
        Cell->Width = width + spare + 2 * frUnits::TextGapX;
        ASSERT_TRUE(Report->PrepareReport());
        const QStringList lines = Prepared().TextsOf("Cell");
        ASSERT_FALSE(lines.isEmpty());
        // Joining the lines with spaces gives back the text, so breaks fall only at spaces and no
        // word is lost.
        EXPECT_EQ(lines.join(' '), text);
        for (const QString& line : lines)
            EXPECT_LE(frText::Width(font, line), Cell->Width - 2 * frUnits::TextGapX) << line.toStdString();
        if (spare >= 4) {
            EXPECT_EQ(lines.size(), 1);
        }
        if (spare < 0) {
            // With negative spare only the last word moves to the second line.
            EXPECT_EQ(lines, (QStringList{text.left(text.size() - lastWord.size() - 1), lastWord}));
        }
    }
}

TEST_F(ReportTest, AnEmptyTablePrintsTheTitleAndTheFooterOnly)
{
    ASSERT_TRUE(Report->PrepareReport());
    ASSERT_EQ(Report->PreparedPages().Count(), 1);
    // An empty table prints no master rows, so only the heading and the date remain, in that
    // order.
    EXPECT_EQ(Prepared().Texts(), (QStringList{"Relatório de teste", "07/03/2024"}));
    EXPECT_TRUE(Prepared().OpsOf("Cell").isEmpty());
}

TEST_F(ReportTest, FramesFillsAndPicturesInTemplateOrder)
{
    // The 100-square frame holds the 200 by 100 drawing, which must keep its 2:1 proportion.
    TfrPictureView* picture = Page->AddPicture("Picture1", 40, 60, 100, 100);
    picture->Frame = frAll;
    picture->Svg = Drawing;
    TfrMemoView* label = AddTitleMemo("Label", 50, 70, 30, 14, "G");
    label->FillColor = Qt::white;
    // An unreadable drawing still prints its frame, here only the top side.
    TfrPictureView* broken = Page->AddPicture("Broken", 200, 60, 50, 50);
    broken->Frame = frTop;
    broken->Svg = "not a drawing";
    // At y 170 this memo lies between the title band, ending at 136, and the master band at 200,
    // so it belongs to no band and never prints.
    Page->AddMemo("Outside", 40, 170, 50, 14)->Memo = QStringList{"fora de toda banda"};
    AddRow("x", 1);
    ASSERT_TRUE(Report->PrepareReport());
    const TfrPreparedPage& page = Prepared();

    // Proportions kept on paper, anchored at the top-left corner; the frame is the box.
    const QVector<const TfrOp*> pic = page.OpsOf("Picture1");
    ASSERT_EQ(pic.size(), 2);
    EXPECT_EQ(pic[0]->Kind, TfrOpKind::Picture);
    EXPECT_EQ(pic[0]->Svg, QByteArray(Drawing));
    EXPECT_DOUBLE_EQ(pic[0]->Rect.left(), 40);
    EXPECT_DOUBLE_EQ(pic[0]->Rect.top(), 60);
    EXPECT_DOUBLE_EQ(pic[0]->Rect.width(), 100);
    // The drawing fills the frame's width. Its height is half that width, converted from
    // horizontal to vertical units.
    EXPECT_NEAR(pic[0]->Rect.height(), 50 * frUnits::PerInchY / frUnits::PerInchX, 1e-9);
    EXPECT_EQ(pic[1]->Kind, TfrOpKind::Rect);
    EXPECT_EQ(pic[1]->Rect, QRectF(40, 60, 100, 100));

    // The white fill goes under the label's text; the label lies over the picture.
    const QVector<const TfrOp*> ops = page.OpsOf("Label");
    ASSERT_EQ(ops.size(), 2);
    EXPECT_EQ(ops[0]->Kind, TfrOpKind::Fill);
    EXPECT_EQ(ops[0]->Color, qRgb(255, 255, 255));
    EXPECT_EQ(ops[1]->Kind, TfrOpKind::Text);
    // Comparing positions in the page's operation array shows the label's fill comes after the
    // picture's frame, so it is painted over it.
    EXPECT_GT(ops[0] - page.Ops.constData(), pic[1] - page.Ops.constData());

    const QVector<const TfrOp*> unreadable = page.OpsOf("Broken");
    ASSERT_EQ(unreadable.size(), 1);
    // Broken gives no picture operation, only the top line of its frame from 200 to 250.
    EXPECT_EQ(unreadable[0]->Line, QLineF(200, 60, 250, 60));

    EXPECT_TRUE(page.OpsOf("Outside").isEmpty());

    // Sides one by one, each a line on the box's edge of a black one-unit pen.
    const QVector<const TfrOp*> cell = page.OpsOf("Cell");
    // Cell gives its text, then the left side, then the bottom side.
    ASSERT_EQ(cell.size(), 3);
    EXPECT_EQ(cell[1]->Line, QLineF(40, 136, 40, 151));
    EXPECT_EQ(cell[2]->Line, QLineF(40, 151, 340, 151));
    EXPECT_EQ(cell[2]->PenWidth, 1);
    EXPECT_EQ(cell[2]->Color, qRgb(0, 0, 0));
}

TEST(ReportPicture, LoadsItsFileAndRaisesTheFileErrorWhenItCannotOpenIt)
{
    // The temporary folder and its file are removed when dir goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString drawing = dir.filePath("desenho.svg");
    QFile file(drawing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Drawing);
    file.close();

    TfrPage page;
    TfrPictureView* picture = page.AddPicture("Picture1", 0, 0, 10, 10);
    picture->LoadFromFile(drawing);
    EXPECT_EQ(picture->Svg, QByteArray(Drawing));

    const struct {
        QString Path;
        const char* Text;
    } cases[] = {
        {dir.filePath("nenhum.svg"), "File not found"}, {dir.path(), "File access denied"}, // a folder opens as no file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        // Svg is refilled before each case, so the emptiness check shows that the failed load
        // cleared it.
        picture->Svg = Drawing;
        try {
            picture->LoadFromFile(c.Path);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& error) {
            EXPECT_STREQ(error.what(), c.Text);
        }
        EXPECT_TRUE(picture->Svg.isEmpty());
    }
}

TEST_F(ReportTest, FindObjectIgnoresCaseAndTakesTheFirst)
{
    // A second memo whose name differs only in case, added after the first.
    TfrMemoView* twin = Page->AddMemo("HEADING", 0, 0, 1, 1);
    // The lookup ignores case and returns the first match in template order.
    EXPECT_EQ(Report->FindObject("heading"), Heading);
    EXPECT_NE(Report->FindObject("heading"), twin);
    EXPECT_EQ(Report->FindObject("Nada"), nullptr);
    TfrPictureView* picture = Page->AddPicture("Picture1", 0, 0, 1, 1);
    EXPECT_EQ(Report->FindObject("PICTURE1"), picture);
    // FindMemo finds only memos, so a picture name gives null.
    EXPECT_EQ(Report->FindMemo("Picture1"), nullptr);
    TfrReport empty;
    // A report with no pages finds nothing.
    EXPECT_EQ(empty.FindObject("Heading"), nullptr);
}

TEST_F(ReportTest, CancellingThePreparationKeepsOnlyFinishedPages)
{
    AddRows(130);
    int calls = 0;
    AnswerProgress([&](const TfrProgress& progress) {
        ++calls;
        EXPECT_EQ(progress.Stage, TfrProgress::psPreparing);
        EXPECT_EQ(progress.Report, Report);
        // Steps on the first page all answer true. The first answer of false comes on page 2 at
        // step 70, so only the finished first page with its 58 rows is kept.
        return progress.Page < 2 || progress.Step < 70;
    });
    EXPECT_FALSE(Report->PrepareReport());
    EXPECT_GT(calls, 60);
    ASSERT_EQ(Report->PreparedPages().Count(), 1);
    EXPECT_EQ(Prepared().TextsOf("Cell").size(), 58);

    int begins = 0;
    Report->OnBeginDoc = [&] { ++begins; };
    // Cancelling at the very first answer leaves no prepared page.
    AnswerProgress([](const TfrProgress&) { return false; });
    EXPECT_FALSE(Report->PrepareReport());
    EXPECT_EQ(begins, 1); // the handler runs before the first step can cancel
    EXPECT_TRUE(Report->PreparedPages().IsEmpty());
}

TEST_F(ReportTest, TheRealProgressWindowShowsAndItsCancelButtonStops)
{
    // An empty answer leaves the engine to show its own progress window.
    AnswerProgress({});
    // 300 rows fill five pages: 58 + 3 × 65 = 253, and 47 on the fifth.
    AddRows(300);
    const auto progressWindows = [] {
        int shown = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(widget) && widget->isVisible())
                ++shown;
        return shown;
    };
    ASSERT_TRUE(Report->PrepareReport());
    EXPECT_EQ(Report->PreparedPages().Count(), 5);
    // After a finished preparation no progress window is left visible.
    EXPECT_EQ(progressWindows(), 0);

    // A click on the cancel button while the pages are being built.
    int seen = 0;
    // A zero-delay timer runs once events are processed, which happens while the pages are being
    // prepared and the dialog is open.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible()) {
                ++seen;
                if (auto* cancel = dialog->findChild<QPushButton*>())
                    QTest::mouseClick(cancel, Qt::LeftButton);
            }
    });
    EXPECT_FALSE(Report->PrepareReport());
    // Exactly one visible progress window was found and its button clicked.
    EXPECT_EQ(seen, 1);
    EXPECT_LT(Report->PreparedPages().Count(), 5);
    EXPECT_EQ(progressWindows(), 0);
}

TEST_F(ReportTest, FaultsOfTheTemplateOrTheHandlerStopThePreparation)
{
    AddRow("a", 1);
    // A working run first, so each failure below comes from the one change before it.
    ASSERT_TRUE(Report->PrepareReport());

    // An unknown field throws, and no partial pages are left.
    Cell->SetExpression("[dtItens.\"Inexistente\"]");
    EXPECT_THROW(Report->PrepareReport(), Exception);
    EXPECT_TRUE(Report->PreparedPages().IsEmpty());

    // An expression without the table-dot-field form throws, as does a table the link does not
    // serve.
    Cell->SetExpression("[SEM_PONTO]");
    EXPECT_THROW(Report->PrepareReport(), Exception);
    Cell->SetExpression("[outraTabela.\"Descricao\"]");
    EXPECT_THROW(Report->PrepareReport(), Exception);

    Cell->SetExpression("[dtItens.\"Descricao\"]");
    // A band naming a link that does not exist throws.
    Page->FindBand("MasterData1")->DataSet = "frDBDataSet9";
    EXPECT_THROW(Report->PrepareReport(), Exception);

    Page->FindBand("MasterData1")->DataSet = "frDBDataSet1";
    // An exception from the report-start handler reaches the caller with its own type, and the
    // pages are cleared.
    Report->OnBeginDoc = [] { throw EConvertError("'x' is not a valid integer value"); };
    EXPECT_THROW(Report->PrepareReport(), EConvertError);
    EXPECT_TRUE(Report->PreparedPages().IsEmpty());
}

TEST_F(ReportTest, LinksOfTheReportsOwnWindowComeFirst)
{
    // Another window with a link of the same name over another table.
    QObject other;
    // The other window's table and link are parented to another object and carry the same names as
    // the fixture's.
    TRxMemoryData otherTable(&other);
    otherTable.setObjectName("dtItens");
    otherTable.AddField("x", "Descricao", TFieldType::ftString, 20);
    otherTable.Open();
    TfrDBDataSet otherLink(&other);
    otherLink.setObjectName("frDBDataSet1");
    otherLink.SetDataSet(&otherTable);
    otherTable.Append();
    otherTable.FieldByName("Descricao")->SetAsString("de outra janela");
    otherTable.Post();

    AddRow("desta janela", 1);
    ASSERT_TRUE(Report->PrepareReport());
    // The printed row comes from the fixture's table, so links under the report's own owner are
    // found first.
    EXPECT_EQ(Prepared().TextsOf("Cell"), QStringList{"desta janela"});
}

TEST(PageList, NumbersRangesAndEverything)
{
    // An empty or blank list means every page. Numbers are 1-based and come back as 0-based
    // indexes in ascending order.
    EXPECT_EQ(ParsePageList("", 3), (QVector<int>{0, 1, 2}));
    EXPECT_EQ(ParsePageList("  ", 2), (QVector<int>{0, 1}));
    EXPECT_EQ(ParsePageList("2", 3), QVector<int>{1});
    EXPECT_EQ(ParsePageList("3,1-2", 5), (QVector<int>{0, 1, 2}));
    // The range 2-9 is clipped to pages 2 to 4 of four. Page 0, "x" and the open range "1-" add
    // nothing.
    EXPECT_EQ(ParsePageList("2-9, 0, x, 1-", 4), (QVector<int>{1, 2, 3}));
    // A page beyond the count leaves the list empty.
    EXPECT_TRUE(ParsePageList("7", 3).isEmpty());
}

// ---- printing, read back from a PDF

namespace {

class ReportPrintTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // Without the poppler tools the PDF cannot be read back, so every test of this fixture is
        // skipped.
        if (!TemPoppler())
            GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) not installed";
        ASSERT_TRUE(Folder.isValid());
        Pdf = Folder.filePath("relatorio.pdf");
        // Printer() is the printer the report prints to. Here it writes a PDF into the temporary
        // folder.
        Printer().setOutputFormat(QPrinter::PdfFormat);
        Printer().setOutputFileName(Pdf);
    }

    void TearDown() override
    {
        // The file name is cleared so later tests do not print into a folder that is about to be
        // removed.
        Printer().setOutputFileName(QString());
        ReportTest::TearDown();
    }

    QString PageText(int page) const
    {
        // The page number is 1-based, as poppler counts. "-layout" keeps words in their line
        // positions.
        return Executar("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), Pdf, "-"});
    }

    int PageCount() const
    {
        const QRegularExpressionMatch m = QRegularExpression(R"(Pages:\s+(\d+))").match(Executar("pdfinfo", {Pdf}));
        // The result is -1 when pdfinfo reports no page count, for instance when there is no file.
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    QTemporaryDir Folder;
    QString Pdf;
};

} // namespace

TEST_F(ReportPrintTest, CopiesRepeatEachPageBeforeTheNextOnA4)
{
    // 70 rows make two pages: 58 on the first and 12 on the second.
    AddRows(70);
    ASSERT_TRUE(Report->PrepareReport());
    ASSERT_EQ(Report->PreparedPages().Count(), 2);
    int printSteps = 0;
    AnswerProgress([&](const TfrProgress& progress) {
        if (progress.Stage == TfrProgress::psPrinting) {
            ++printSteps;
            // The printing total is 6, which is 2 pages × 3 copies.
            EXPECT_EQ(progress.Total, 6);
        }
        return true;
    });
    // An empty page list prints all pages, here three copies of each.
    ASSERT_TRUE(Report->PrintPreparedReport("", 3));
    EXPECT_GE(printSteps, 6);

    const QString info = Executar("pdfinfo", {Pdf});
    EXPECT_TRUE(QRegularExpression(R"(Page size:\s+595(\.\d+)? x 84[12](\.\d+)? pts \(A4\))").match(info).hasMatch())
        << info.toStdString();
    ASSERT_EQ(PageCount(), 6);
    // Pages 1 to 3 are copies of the first prepared page and 4 to 6 copies of the second, so each
    // page is repeated before the next.
    for (int page = 1; page <= 6; ++page) {
        const QString text = PageText(page);
        EXPECT_TRUE(text.contains("07/03/2024")) << page;
        if (page <= 3) {
            EXPECT_TRUE(text.contains("Relatório de teste")) << page;
            // The space after "Linha 1" keeps it from matching "Linha 10" and the like.
            EXPECT_TRUE(text.contains("Linha 1 ")) << page;
            EXPECT_TRUE(text.contains("1,50")) << page;
            EXPECT_FALSE(text.contains("Linha 70")) << page;
        } else {
            EXPECT_FALSE(text.contains("Relatório de teste")) << page;
            EXPECT_TRUE(text.contains("Linha 59")) << page;
            EXPECT_TRUE(text.contains("Linha 70")) << page;
            EXPECT_TRUE(text.contains("105,00")) << page;
        }
    }
    // The printer itself was not asked for copies: the pages were repeated.
    EXPECT_EQ(Printer().copyCount(), 1);
}

TEST_F(ReportPrintTest, PageListAndCopiesBelowOne)
{
    AddRows(70);
    ASSERT_TRUE(Report->PrepareReport());
    // Zero copies still prints once. List "2" prints only the second page, which holds Linha 70.
    ASSERT_TRUE(Report->PrintPreparedReport("2", 0));
    ASSERT_EQ(PageCount(), 1);
    EXPECT_TRUE(PageText(1).contains("Linha 70"));
    // A page list with no valid page returns false.
    EXPECT_FALSE(Report->PrintPreparedReport("5", 1)); // no such page: nothing printed
}

TEST_F(ReportPrintTest, TextsLandWhereThePagesPlaceThem)
{
    AddRow("Esquerda", 1234.5);
    TfrMemoView* grow = AddTitleMemo("Grow", 219, 60, 60, 15, "D2 = 12.345,67");
    grow->AutoWidth = true;
    grow->HAlign = TfrHAlign::Right;
    ASSERT_TRUE(Report->PrepareReport());
    ASSERT_TRUE(Report->PrintPreparedReport("", 1));
    // "-bbox" writes each word with its box, in points.
    const QString boxes = Executar("pdftotext", {"-bbox", Pdf, "-"});
    const auto word = [&](const QString& text) {
        const QRegularExpression re(
            QString(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">%1</word>)re")
                .arg(QRegularExpression::escape(text.toHtmlEscaped())));
        const QRegularExpressionMatch m = re.match(boxes);
        EXPECT_TRUE(m.hasMatch()) << text.toStdString();
        return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    };
    // Report units convert to points at 72 per inch, using the separate horizontal and vertical
    // resolutions.
    const double ptX = 72 / frUnits::PerInchX;
    const double ptY = 72 / frUnits::PerInchY;
    // Left-aligned text starts after the gap; right-aligned text ends before it.
    EXPECT_NEAR(word("Esquerda").left(), (40 + frUnits::TextGapX) * ptX, 1.0);
    // The Amount box ends at 440 (340 + 100), and its right-aligned text ends one gap before that.
    EXPECT_NEAR(word("1.234,50").right(), (440 - frUnits::TextGapX) * ptX, 1.0);
    EXPECT_NEAR(word("Esquerda").top(), (136 + frUnits::TextGapY) * ptY, 2.0);
    // The grown box still ends on its right edge on paper.
    EXPECT_NEAR(word("12.345,67").right(), (279 - frUnits::TextGapX) * ptX, 1.0);
    // The grown box's first word starts left of the template box's left edge at 219.
    EXPECT_LT(word("D2").left(), 219 * ptX);
}

TEST_F(ReportPrintTest, CancellingThePrintAbandonsTheJob)
{
    AddRows(70);
    ASSERT_TRUE(Report->PrepareReport());
    AnswerProgress(
        [](const TfrProgress& progress) { return progress.Stage != TfrProgress::psPrinting || progress.Step < 2; });
    EXPECT_FALSE(Report->PrintPreparedReport("", 2));
    // The printer's copy count is still 1 after the abandoned job.
    EXPECT_EQ(Printer().copyCount(), 1);
}

TEST_F(ReportPrintTest, APrinterThatCannotStartRaisesAPrinterError)
{
    AddRow("a", 1);
    ASSERT_TRUE(Report->PrepareReport());
    // A folder that does not exist makes the PDF output impossible to start.
    Printer().setOutputFileName(Folder.filePath("sem-pasta/relatorio.pdf"));
    EXPECT_THROW(Report->PrintPreparedReport("", 1), EPrinter);
}
