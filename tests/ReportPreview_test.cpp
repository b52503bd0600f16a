// The preview control: connection by the report, zoom in per cent of the natural page
// size, fitting, its own open/save/print commands and what it does without a report.

#include "Application.h"
#include "Cursor.h"
#include "Errors.h"
#include "Ganchos.h"
#include "MemoryData.h"
#include "Printers.h"
#include "ArquivoFrp.h"
#include "Report.h"
#include "ReportPageView.h"
#include "ReportPainter.h"
#include "ReportPreview.h"
#include "Texto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QGraphicsScene>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <malloc.h>
#include <memory>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_OF_THE_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HEAP_OF_THE_SANITIZER 1
#endif
#ifdef HEAP_OF_THE_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

namespace {

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Owner = std::make_unique<QWidget>();
        Table = new TRxMemoryData(Owner.get());
        Table->setObjectName("dtLinhas");
        Texto = Table->AddField("dtLinhasTexto", "Texto", TFieldType::ftString, 100);
        Table->Open();
        auto* link = new TfrDBDataSet(Owner.get());
        link->setObjectName("frDBDataSet1");
        link->SetDataSet(Table);

        Report = new TfrReport(Owner.get());
        TfrPage* page = Report->AddPage();
        page->AddBand(TfrBandType::btReportTitle, "ReportTitle1", 36, 40);
        page->AddBand(TfrBandType::btMasterData, "MasterData1", 100, 20)->DataSet = "frDBDataSet1";
        page->AddBand(TfrBandType::btPageFooter, "PageFooter1", 1018, 16);
        Title = page->AddMemo("Title", 36, 40, 600, 20);
        Title->Memo = QStringList{"Título"};
        page->AddMemo("Row", 40, 100, 300, 20)->SetExpression("[dtLinhas.\"Texto\"]");

        Preview = new TfrPreview(Owner.get());
        Preview->setObjectName("frPreview1");
        Owner->resize(640, 520);
        Preview->resize(640, 520);
        Owner->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Owner.get()));
        Report->SetPreview(Preview);

        AnswerProgress([](const TfrProgress&) { return true; });
        CatchMessageBoxes([this](const TMessageBoxRequest& request) { Boxes.append(request); });
        ASSERT_TRUE(Folder.isValid());
    }

    void TearDown() override { Printer().setOutputFileName(QString()); }

    void AddRows(int count)
    {
        for (int i = 1; i <= count; ++i) {
            Table->Append();
            Texto->SetAsString(QString("Linha %1").arg(i));
            Table->Post();
        }
    }

    // Width on screen of the white sheet, measured on the view's pixels along a row.
    double PageWidthOnScreen() const
    {
        const QImage shot = Preview->PageView()->viewport()->grab().toImage();
        const double ratio = shot.devicePixelRatio();
        const int y = shot.height() * 3 / 4;
        int longest = 0;
        int run = 0;
        for (int x = 0; x < shot.width(); ++x) {
            run = shot.pixel(x, y) == qRgb(255, 255, 255) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest / ratio;
    }

    // Width on screen of the first sheet as the view lays it out.
    double SheetWidthOnScreen() const
    {
        return Preview->PageView()->transform().mapRect(Preview->PageView()->SheetRect(1)).width();
    }

    QSize Viewport() const { return Preview->PageView()->viewport()->size(); }

    std::unique_ptr<QWidget> Owner;
    TRxMemoryData* Table = nullptr;
    TField* Texto = nullptr;
    TfrReport* Report = nullptr;
    TfrMemoView* Title = nullptr;
    TfrPreview* Preview = nullptr;
    QList<TMessageBoxRequest> Boxes;
    QTemporaryDir Folder;
};

} // namespace

TEST_F(PreviewTest, NothingHappensWhileNoReportIsConnected)
{
    // A real prepared-report file, to be sure that Open refuses for the right reason.
    ASSERT_TRUE(Report->PrepareReport());
    const QString file = Folder.filePath("r.frp");
    ASSERT_TRUE(SavePreparedReport(file, Report->PreparedPages()));
    int dialogs = 0;
    AnswerFileDialogs([&](QFileDialog&) {
        ++dialogs;
        return QString(file);
    });
    InstallPrinters([] { return QStringList{"Fila"}; });
    AnswerPrintDialogs([&](TPrintDialogAnswer&) {
        ++dialogs;
        return true;
    });

    EXPECT_FALSE(Preview->Connected());
    EXPECT_EQ(Preview->Zoom(), 100);
    Preview->SetZoom(150);
    Preview->FitPage();
    Preview->FitWidth();
    EXPECT_EQ(Preview->Zoom(), 100);
    EXPECT_FALSE(Preview->Open(file));
    EXPECT_FALSE(Preview->Save(Folder.filePath("s.frp")));
    Preview->LoadFromFile();
    Preview->SaveToFile();
    Preview->Print();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(Preview->PageCount(), 0);
    EXPECT_FALSE(QFile::exists(Folder.filePath("s.frp")));
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(PreviewTest, ShowingConnectsTheReportAtNaturalSize)
{
    AddRows(3);
    Report->ShowReport();
    ASSERT_TRUE(Preview->Connected());
    EXPECT_EQ(Preview->Report(), Report);
    EXPECT_EQ(Preview->Pages(), Report->PreparedPages());
    EXPECT_EQ(Preview->PageCount(), 1);
    EXPECT_EQ(Preview->Zoom(), 100);
    EXPECT_NEAR(Preview->PageView()->ZoomFactor(), 1.0, 1e-6);
    // Per cent of the natural size: the sheet as wide on screen as on paper at the
    // screen's resolution (the view is too narrow for the whole sheet at 100).
    const double natural = 210 / 25.4 * Preview->PageView()->logicalDpiX();
    EXPECT_NEAR(SheetWidthOnScreen(), natural, 1);
    Preview->SetZoom(50);
    EXPECT_EQ(Preview->Zoom(), 50);
    EXPECT_NEAR(PageWidthOnScreen(), 0.5 * natural, 3);
    Preview->SetZoom(70);
    EXPECT_NEAR(PageWidthOnScreen(), 0.7 * natural, 3);
    Preview->SetZoom(150);
    EXPECT_EQ(Preview->Zoom(), 150);
    EXPECT_NEAR(Preview->PageView()->ZoomFactor(), 1.5, 1e-6);
    EXPECT_NEAR(SheetWidthOnScreen(), 1.5 * natural, 1);
    Preview->SetZoom(57.8);
    EXPECT_DOUBLE_EQ(Preview->Zoom(), 57.8);
    Preview->SetZoom(0);
    Preview->SetZoom(-10);
    Preview->SetZoom(std::nan(""));
    EXPECT_DOUBLE_EQ(Preview->Zoom(), 57.8);

    // A fresh showing starts at 100 again.
    Report->ShowReport();
    EXPECT_EQ(Preview->Zoom(), 100);
}

TEST_F(PreviewTest, FittingThePageAndTheWidth)
{
    Report->ShowReport();
    Preview->FitPage();
    const double page = Preview->Zoom();
    EXPECT_GT(page, 5);
    EXPECT_LT(page, 100);
    const double natural = 210 / 25.4 * Preview->PageView()->logicalDpiX();
    const double sheetHeight = natural * 297 / 210 * page / 100;
    EXPECT_LE(sheetHeight, Viewport().height());
    EXPECT_GT(sheetHeight, Viewport().height() * 0.8);

    Preview->FitWidth();
    const double width = Preview->Zoom();
    EXPECT_GT(width, page);
    EXPECT_LE(natural * width / 100, Viewport().width());
    EXPECT_GT(natural * width / 100, Viewport().width() * 0.8);

    // A zoom set after a fit holds.
    Preview->SetZoom(std::floor(width));
    EXPECT_EQ(Preview->Zoom(), std::floor(width));
}

TEST_F(PreviewTest, AFailedPreparationIsReportedAndLeavesNoPages)
{
    AddRows(2);
    Report->ShowReport();
    ASSERT_EQ(Preview->PageCount(), 1);
    Report->OnBeginDoc = [] { throw EConvertError("'abc' is not a valid integer value"); };
    Report->ShowReport(); // reported, not raised
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(Boxes[0].Text, "'abc' is not a valid integer value.");
    EXPECT_TRUE(Preview->Connected());
    EXPECT_EQ(Preview->PageCount(), 0);
    EXPECT_TRUE(Report->PreparedPages().IsEmpty());
}

TEST_F(PreviewTest, ACancelledPreparationShowsThePagesFinishedSoFar)
{
    AddRows(120); // 1 + 49 rows on the first page
    AnswerProgress([](const TfrProgress& progress) { return progress.Page < 2 || progress.Step < 60; });
    Report->ShowReport();
    EXPECT_TRUE(Preview->Connected());
    EXPECT_EQ(Preview->PageCount(), 1);
    AnswerProgress([](const TfrProgress&) { return false; });
    Report->ShowReport();
    EXPECT_TRUE(Preview->Connected());
    EXPECT_EQ(Preview->PageCount(), 0);
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(PreviewTest, SavingAndOpeningThroughTheControlsOwnDialogs)
{
    AddRows(60);
    Report->ShowReport();
    ASSERT_EQ(Preview->PageCount(), 2);
    const TfrPreparedReport saved = Preview->Pages();
    const QString file = Folder.filePath("relatorio.frp");

    QString answer = file;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QStringList filters;
    QString suffix;
    AnswerFileDialogs([&](QFileDialog& dialog) {
        mode = dialog.acceptMode();
        filters = dialog.nameFilters();
        suffix = dialog.defaultSuffix();
        return answer;
    });
    Preview->SaveToFile();
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    ASSERT_EQ(filters.size(), 1);
    EXPECT_TRUE(filters[0].contains("*.frp"));
    EXPECT_EQ(suffix, "frp");
    ASSERT_TRUE(QFile::exists(file));

    // Another report on show, then the saved one opened in its place; the zoom stays.
    Table->EmptyTable();
    Title->Memo = QStringList{"Outro"};
    Report->ShowReport();
    ASSERT_EQ(Preview->PageCount(), 1);
    Preview->SetZoom(120);
    Preview->LoadFromFile();
    EXPECT_EQ(mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(Preview->Pages(), saved);
    EXPECT_EQ(Preview->Zoom(), 120);
    EXPECT_EQ(Preview->PageView()->PageCount(), 2);

    // Cancelling either dialog changes nothing.
    answer.clear();
    QFile::remove(file);
    Preview->SaveToFile();
    EXPECT_FALSE(QFile::exists(file));
    Preview->LoadFromFile();
    EXPECT_EQ(Preview->Pages(), saved);
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(PreviewTest, OpeningShowsTheHourglassWhileThePagesAreLaidOutButNotOverAMessage)
{
    AddRows(60);
    Report->ShowReport();
    const QString good = Folder.filePath("r.frp");
    ASSERT_TRUE(Preview->Save(good));
    const QString bad = Folder.filePath("ruim.frp");
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("VFRP\r\n\x1a\n", 8);
    }
    // A report of another size on show, so that opening lays out pages anew.
    Table->EmptyTable();
    Report->ShowReport();
    ASSERT_EQ(Preview->PageCount(), 1);
    QList<bool> whilePainting;
    QObject::connect(Preview->PageView()->scene(), &QGraphicsScene::sceneRectChanged, Preview,
                     [&] { whilePainting.append(HourglassCursorShown()); });
    QList<bool> whileTelling;
    CatchMessageBoxes([&](const TMessageBoxRequest&) { whileTelling.append(HourglassCursorShown()); });

    ASSERT_TRUE(Preview->Open(good));
    EXPECT_EQ(whilePainting, QList<bool>{true});
    EXPECT_FALSE(HourglassCursorShown());
    EXPECT_FALSE(Preview->Open(bad));
    EXPECT_EQ(whileTelling, QList<bool>{false});
    EXPECT_FALSE(HourglassCursorShown());
}

TEST_F(PreviewTest, AFileThatCannotBeWrittenIsReported)
{
    Report->ShowReport();
    EXPECT_FALSE(Preview->Save(Folder.filePath("sem-pasta/relatorio.frp")));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes[0].Text.startsWith("Não foi possível gravar o arquivo")) << Boxes[0].Text.toStdString();
}

TEST_F(PreviewTest, PrintingAsksForPrinterCopiesAndPages)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils not installed";
    AddRows(100);
    Report->ShowReport();
    ASSERT_EQ(Preview->PageCount(), 3);

    // No printer installed: nothing happens, not even an error.
    InstallPrinters([] { return QStringList(); });
    int asked = 0;
    AnswerPrintDialogs([&](TPrintDialogAnswer& request) {
        ++asked;
        EXPECT_EQ(request.Kind, TPrintDialogAnswer::pdPrint);
        EXPECT_TRUE(request.PageRangeEnabled);
        EXPECT_EQ(request.MinPage, 1);
        EXPECT_EQ(request.MaxPage, 3);
        request.Copies = 2;
        request.PrintRange = TPrintRange::prPageNums;
        request.FromPage = 2;
        request.ToPage = 2;
        return true;
    });
    Preview->Print();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(Boxes.isEmpty());

    InstallPrinters([] { return QStringList{"Fila"}; });
    const QString pdf = Folder.filePath("impresso.pdf");
    Printer().setOutputFormat(QPrinter::PdfFormat);
    Printer().setOutputFileName(pdf);
    Preview->Print();
    EXPECT_EQ(asked, 1);
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains("Linha 50")) << page.toStdString();
        EXPECT_FALSE(page.contains("Título"));
    }
}

TEST_F(PreviewTest, AReportGoneLeavesTheControlUnconnected)
{
    Report->ShowReport();
    ASSERT_TRUE(Preview->Connected());
    delete Report;
    EXPECT_FALSE(Preview->Connected());
    Preview->SetZoom(150);
    EXPECT_EQ(Preview->Zoom(), 100);
}

TEST_F(PreviewTest, WithoutAPreviewControlTheReportShowsInAWindowOfItsOwn)
{
    Report->SetPreview(nullptr);
    Report->ShowReport();
    TfrPreview* own = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != Owner.get() && widget->isVisible())
            if (auto* found = widget->findChild<TfrPreview*>())
                own = found;
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->Connected());
    EXPECT_EQ(own->PageCount(), 1);
    own->window()->close();
}

namespace {

// A paint device that draws nothing and counts what a painter asks of it: texts drawn,
// and changes of the clip.
class TCountingEngine : public QPaintEngine {
public:
    TCountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() &
            (QPaintEngine::DirtyClipRegion | QPaintEngine::DirtyClipPath | QPaintEngine::DirtyClipEnabled))
            ++ClipChanges;
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override { ++Texts; }
    Type type() const override { return QPaintEngine::User; }

    int ClipChanges = 0;
    int Texts = 0;
};

class TCountingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &Engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 752;
        case PdmHeight:
            return 1071;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }
    mutable TCountingEngine Engine;
};

TfrOp TextIn(const QString& text, const QRectF& box, TfrOpAlign align = TfrOpAlign::Left,
             const TfrOpFont& font = {"Arial", 8, false, false})
{
    // As the engine places a line: two units in from the left and down from the top.
    TfrOp op;
    op.Kind = TfrOpKind::Text;
    op.Object = "Memo1";
    op.Font = font;
    op.Align = align;
    op.Clip = box;
    op.Rect = QRectF(box.left() + 2, box.top() + 2, box.width() - 4, frText::LineHeight(font));
    op.Text = text;
    return op;
}

// The page drawn at a scale, seen through a window round the text's box (Margin units
// on every side).
constexpr double Margin = 150;

QImage Drawn(const TfrOp& op, const QRectF& box, double scale)
{
    TfrPreparedPage page;
    page.Ops.append(op);
    const QRectF window = box.adjusted(-Margin, -Margin, Margin, Margin);
    QImage image(qRound(window.width() * scale), qRound(window.height() * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawPreparedPage(painter, page,
                     QRectF(-window.x() * scale, -window.y() * scale, page.Width * scale, page.Height * scale));
    return image;
}

} // namespace

// Texts that fit their memo's box draw without a clip and without saving the painter's
// state: the baffle report's cells, numbers right-aligned in rows of 15 units, words with
// a descender in a row a little taller, and a line wider than its box, which alone is
// clipped.
TEST(ReportPainter, TextsInsideTheirBoxesNeedNoClip)
{
    TfrPreparedPage page;
    int unclipped = 0;
    for (int row = 0; row < 60; ++row) {
        const QRectF cell(40, 100 + row * 15, 100, 15);
        page.Ops.append(TextIn(QString::number(row * 1234.5678, 'f', 2).replace('.', ','), cell, TfrOpAlign::Right));
        page.Ops.append(TextIn(QString("Anel nº %1 — ação").arg(row), cell.translated(100, 0).adjusted(0, 0, 50, 2)));
        page.Ops.append(TextIn("Ç", cell.translated(250, 0), TfrOpAlign::Center, {"Times New Roman", 8, true, true}));
    }
    {
        TCountingDevice device;
        QPainter painter(&device);
        DrawPreparedPage(painter, page, QRectF(0, 0, 752, 1071));
        painter.end();
        EXPECT_EQ(device.Engine.Texts, 180);
        EXPECT_LE(device.Engine.ClipChanges, 2); // the page's own clip, set and given back
        unclipped = device.Engine.ClipChanges;
    }
    page.Ops.append(TextIn("um texto largo demais para a sua caixa", QRectF(40, 40, 60, 15)));
    TCountingDevice device;
    QPainter painter(&device);
    DrawPreparedPage(painter, page, QRectF(0, 0, 752, 1071));
    painter.end();
    EXPECT_EQ(device.Engine.Texts, 181);
    EXPECT_GT(device.Engine.ClipChanges, unclipped);
    EXPECT_LE(device.Engine.ClipChanges, unclipped + 4);
}

// What shows of a text is the same with or without a clip where it fits, and nothing of
// it shows outside its box where it does not: texts close to every edge of their box, in
// every alignment, at the screen's and at twice its scale.
TEST(ReportPainter, ATextShowsWholeInsideItsBoxAndNothingOutside)
{
    const TfrOpFont arial{"Arial", 8, false, false};
    const TfrOpFont serif{"Times New Roman", 12, true, true};
    const TfrOpFont large{"Arial", 24, true, false};
    const QString marks = QString("a") + QChar(0x0301) + QChar(0x0327) + "b";
    const struct {
        const char* Name;
        TfrOp Op;
    } cases[] = {
        {"a number well inside", TextIn("1.234,56", QRectF(100, 100, 100, 15), TfrOpAlign::Right)},
        {"a number that just fits", TextIn("1.234,56", QRectF(100, 100, 40, 15), TfrOpAlign::Right)},
        {"a number a little too wide", TextIn("1.234.567,89", QRectF(100, 100, 40, 15), TfrOpAlign::Right)},
        {"too wide, centred", TextIn("largura demais", QRectF(100, 100, 40, 15), TfrOpAlign::Center)},
        {"too wide, left", TextIn("largura demais", QRectF(100, 100, 40, 15))},
        {"italic overhang at the right edge", TextIn("ff", QRectF(100, 100, 16, 24), TfrOpAlign::Right, serif)},
        {"accented capitals in a low box", TextIn("ÁÇÃÊ", QRectF(100, 100, 80, 12), TfrOpAlign::Left, arial)},
        {"a line half below its box", TextIn("gjpqy", QRectF(100, 100, 80, 8))},
        {"a line starting above its box",
         [&] {
             TfrOp op = TextIn("Tudo", QRectF(100, 100, 200, 30), TfrOpAlign::Left, large);
             op.Rect.translate(0, -12);
             return op;
         }()},
        {"combining marks", TextIn(marks, QRectF(100, 100, 40, 15))},
        {"a tab", TextIn("a\tb", QRectF(100, 100, 40, 15))},
        {"large and bold, snug", TextIn("Wg", QRectF(100, 100, 60, 34), TfrOpAlign::Center, large)},
    };
    for (const auto& c : cases) {
        for (double scale : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(scale));
            TfrOp unclipped = c.Op;
            unclipped.Clip = QRectF(0, 0, 752, 1071);
            const QImage clipped = Drawn(c.Op, c.Op.Clip, scale);
            const QImage whole = Drawn(unclipped, c.Op.Clip, scale);
            const QRectF box(Margin * scale, Margin * scale, c.Op.Clip.width() * scale, c.Op.Clip.height() * scale);
            const QRect inside = box.adjusted(1, 1, -1, -1).toAlignedRect().adjusted(1, 1, -1, -1);
            const QRect reach = box.adjusted(-1, -1, 1, 1).toAlignedRect();
            int differ = 0;
            int outside = 0;
            int ink = 0;
            const QRgb white = qRgb(255, 255, 255);
            for (int y = 0; y < clipped.height(); ++y) {
                const auto* a = reinterpret_cast<const QRgb*>(clipped.constScanLine(y));
                const auto* b = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
                for (int x = 0; x < clipped.width(); ++x) {
                    const QPoint p(x, y);
                    ink += b[x] != white;
                    differ += a[x] != b[x] && inside.contains(p);
                    outside += a[x] != white && !reach.contains(p);
                }
            }
            EXPECT_GT(ink, 0);
            EXPECT_EQ(differ, 0);
            EXPECT_EQ(outside, 0);
        }
    }
}

namespace {

// Pages with every kind of operation: texts in several fonts and alignments, lines, an
// outline, a fill and a picture; each page's title names it.
TfrPreparedReport SamplePages(int count, int rows = 40)
{
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='60'>"
                           "<circle cx='50' cy='30' r='25' fill='none' stroke='black' stroke-width='3'/></svg>";
    TfrPreparedReport report;
    for (int number = 1; number <= count; ++number) {
        TfrPreparedPage page;
        page.Ops.append(TextIn(QString("Página %1").arg(number), QRectF(36, 36, 680, 30), TfrOpAlign::Center,
                               {"Times New Roman", 14, true, true}));
        TfrOp fill;
        fill.Kind = TfrOpKind::Fill;
        fill.Rect = QRectF(36, 70, 680, 12);
        fill.Color = qRgb(200, 200, 200);
        page.Ops.append(fill);
        TfrOp outline;
        outline.Kind = TfrOpKind::Rect;
        outline.Rect = QRectF(36, 36, 680, 999);
        page.Ops.append(outline);
        TfrOp picture;
        picture.Kind = TfrOpKind::Picture;
        picture.Rect = QRectF(600, 90, 100, 60);
        picture.Svg = svg;
        page.Ops.append(picture);
        for (int row = 0; row < rows; ++row) {
            const double y = 90 + row * 22;
            page.Ops.append(TextIn(QString("Anel nº %1 — ação").arg(row + 1), QRectF(40, y, 200, 16)));
            page.Ops.append(TextIn(QString::number(number * 1000 + row * 12.345, 'f', 2).replace('.', ','),
                                   QRectF(250, y, 100, 16), TfrOpAlign::Right));
            TfrOp line;
            line.Kind = TfrOpKind::Line;
            line.Line = QLineF(40, y + 18, 560, y + 18);
            page.Ops.append(line);
        }
        report.Pages.append(page);
    }
    return report;
}

// Qt's print preview set up and fed as the preview control had it before it drew its
// pages itself: every page recorded on a high-resolution PDF printer, one page a screen.
struct TQtPreview {
    explicit TQtPreview(const TfrPreparedReport& pages)
    {
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setFullPage(true);
        Printer.setPageLayout(PageLayoutOf(TfrPreparedPage()));
        Widget.setViewMode(QPrintPreviewWidget::SinglePageView);
        Widget.setZoomFactor(1.0);
        QObject::connect(&Widget, &QPrintPreviewWidget::paintRequested, [this](QPrinter* printer) {
            QPainter painter(printer);
            for (int i = 0; i < Pages.Count(); ++i) {
                if (i > 0)
                    printer->newPage();
                DrawPreparedPage(painter, Pages.Pages.at(i), SheetRect(*printer));
            }
        });
        Show(pages);
    }
    void Show(const TfrPreparedReport& pages)
    {
        Pages = pages;
        Printer.setPageLayout(PageLayoutOf(Pages.Pages.front()));
        Widget.updatePreview();
        Widget.setCurrentPage(1);
        Widget.setZoomFactor(1.0);
    }
    QGraphicsView* View() const { return Widget.findChild<QGraphicsView*>(); }

    TfrPreparedReport Pages;
    QPrinter Printer{QPrinter::HighResolution};
    QPrintPreviewWidget Widget{&Printer};
};

// The pixels of one shot that differ from every pixel of the other within `reach` pixels
// of the same place by more than the smoothing of an edge does.
int Differing(const QImage& a, const QImage& b, int reach)
{
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    const auto near = [](QRgb p, QRgb q) {
        return std::max(
                   {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) <= 24;
    };
    int differ = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            bool matched = false;
            for (int dy = -reach; dy <= reach && !matched; ++dy)
                for (int dx = -reach; dx <= reach && !matched; ++dx)
                    matched = y.valid(col + dx, row + dy) && near(p, y.pixel(col + dx, row + dy));
            differ += !matched;
        }
    }
    return differ;
}

} // namespace

// What the preview shows is what Qt's print preview showed of the same pages: the same
// pixels at 100 per cent, scrolled, at another zoom and fitted to the width, with the
// scroll bars and the current page alike.
TEST(PageView, ThePagesShowAsQtsPrintPreviewShowedThem)
{
    const TfrPreparedReport pages = SamplePages(3);
    TQtPreview qt(pages);
    QObject report;
    TfrPreview preview;
    preview.Connect(&report, pages);
    for (QWidget* w : {static_cast<QWidget*>(&qt.Widget), static_cast<QWidget*>(&preview)}) {
        w->resize(640, 520);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    QGraphicsView* before = qt.View();
    ASSERT_NE(before, nullptr);
    TfrPageView* view = preview.PageView();
    // The mouse and the keys do there what they did: drag and wheel scroll, keys scroll.
    EXPECT_EQ(view->dragMode(), before->dragMode());
    EXPECT_EQ(view->isInteractive(), before->isInteractive());
    EXPECT_EQ(view->focusPolicy(), before->focusPolicy());
    EXPECT_EQ(view->transformationAnchor(), before->transformationAnchor());
    EXPECT_EQ(view->resizeAnchor(), before->resizeAnchor());
    EXPECT_EQ(view->alignment(), before->alignment());
    EXPECT_EQ(view->frameShape(), before->frameShape());
    EXPECT_EQ(view->horizontalScrollBarPolicy(), before->horizontalScrollBarPolicy());
    EXPECT_EQ(view->verticalScrollBarPolicy(), before->verticalScrollBarPolicy());
    const auto same = [&](const char* step) {
        SCOPED_TRACE(step);
        QCoreApplication::processEvents();
        ASSERT_EQ(view->viewport()->size(), before->viewport()->size());
        EXPECT_EQ(view->horizontalScrollBar()->value(), before->horizontalScrollBar()->value());
        EXPECT_EQ(view->verticalScrollBar()->value(), before->verticalScrollBar()->value());
        EXPECT_EQ(view->verticalScrollBar()->maximum(), before->verticalScrollBar()->maximum());
        EXPECT_EQ(view->CurrentPage(), qt.Widget.currentPage());
        EXPECT_NEAR(preview.Zoom(), qt.Widget.zoomFactor() * 100, 1e-6);
        const QImage now = view->viewport()->grab().toImage();
        const QImage then = before->viewport()->grab().toImage();
        // Where a text's baseline falls on half a pixel, the two may round it apart, and
        // its edges then smooth a little otherwise; nothing else moves.
        const int pixels = now.width() * now.height();
        EXPECT_LE(Differing(now, then, 0), pixels / 300);
        EXPECT_LE(Differing(now, then, 1), pixels / 10000);
        EXPECT_LE(Differing(then, now, 1), pixels / 10000);
    };
    same("shown at 100 per cent");
    EXPECT_EQ(view->PageCount(), 3);
    for (QGraphicsView* shown : {before, static_cast<QGraphicsView*>(view)}) {
        QTest::keyClick(shown, Qt::Key_PageDown);
        QTest::keyClick(shown, Qt::Key_Right);
        const QPoint middle = shown->viewport()->rect().center();
        QWheelEvent wheel(middle, shown->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(shown->viewport(), &wheel);
    }
    EXPECT_GT(view->verticalScrollBar()->value(), 0);
    same("a page down, a step right and a turn of the wheel");
    for (QAbstractScrollArea* area :
         {static_cast<QAbstractScrollArea*>(before), static_cast<QAbstractScrollArea*>(view)})
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum() / 3 + 200);
    same("scrolled to the foot of a page");
    qt.Widget.setZoomFactor(0.5);
    preview.SetZoom(50);
    same("at 50 per cent");
    qt.Widget.fitToWidth();
    preview.FitWidth();
    same("fitted to the width");
    qt.Widget.resize(500, 600);
    preview.resize(500, 600);
    same("fitted to the width of a narrower view");
    qt.Widget.setZoomFactor(1.0);
    preview.SetZoom(100);
    qt.Widget.setCurrentPage(3);
    view->SetCurrentPage(3);
    same("on the last page");
    qt.Widget.setZoomFactor(2.0);
    preview.SetZoom(200);
    same("at 200 per cent");

    // Another report in place of this one starts again at its first page.
    const TfrPreparedReport others = SamplePages(5, 12);
    qt.Show(others);
    preview.Connect(&report, others);
    same("another report shown");
    EXPECT_EQ(view->PageCount(), 5);
}

namespace {

// Bytes the program holds on the heap now.
double HeapInUse()
{
#ifdef HEAP_OF_THE_SANITIZER
    return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
#endif
}

// Notes a paint of any widget inside one.
class TPaintSeen : public QObject {
public:
    explicit TPaintSeen(QWidget* inside) : FInside(inside) { QCoreApplication::instance()->installEventFilter(this); }
    bool Seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            FInside->isAncestorOf(static_cast<QWidget*>(watched)))
            Seen = true;
        return false;
    }

private:
    QWidget* FInside;
};

} // namespace

// Showing a report and painting what shows costs a few bytes a page, however much each
// page holds: a page is drawn when it is painted, and its operations stay the report's.
TEST(PageView, ShowingAReportRecordsNoneOfItsPages)
{
    QObject report;
    TfrPreview preview;
    preview.resize(640, 520);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    const auto grown = [&](int count) {
        const TfrPreparedReport pages = SamplePages(count);
        TPaintSeen paint(&preview);
        const double before = HeapInUse();
        preview.Connect(&report, pages);
        for (QWidget* widget : preview.findChildren<QWidget*>())
            widget->update();
        [&] { QTRY_VERIFY(paint.Seen); }();
        const double after = HeapInUse();
        preview.Connect(&report, TfrPreparedReport());
        return after - before;
    };
    grown(20); // what the first showing sets up once
    const double few = grown(20);
    const double many = grown(420);
    // The recording of a page took some 40 KB; its rectangle takes under 2.
    EXPECT_LT((many - few) / 400, 8192) << few << " bytes for 20 pages, " << many << " for 420";
}
