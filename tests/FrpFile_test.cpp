// Prepared-report files: a round trip gives the same pages, whatever characters the
// texts hold; damaged, truncated and foreign files are refused with a message while the
// shown report stays; a report over a limit is neither written nor called damaged; and
// the reader survives thousands of mutations of a real file.

#include "Application.h"
#include "Defletor.h"
#include "designer/Principal.h"
#include "Exemplo.h"
#include "Filho.h"
#include "Ganchos.h"
#include "Global.h"
#include "MemoryData.h"
#include "ArquivoFrp.h"
#include "ReportPageView.h"
#include "ReportPreview.h"
#include "Report.h"
#include "ReportPainter.h"
#include "Texto.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const char* const Drawing =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 120 60\">"
    "<polyline points=\"0,30 120,30\" fill=\"none\" stroke=\"black\" stroke-dasharray=\"8 2 2 2\"/>"
    "<polygon points=\"10,10 110,10 60,50\" fill=\"#444\"/></svg>";

// A two-page report with every kind of drawing operation, made by the engine; taller
// rows make the same two pages from fewer rows.
// A report on show in a preview of its own, with the message boxes it shows caught.
struct ShownPreview {
    ShownPreview(QObject* report, const TfrPreparedReport& pages)
    {
        Preview.Connect(report, pages);
        CatchMessageBoxes([this](const TMessageBoxRequest& request) { Boxes.append(request); });
    }
    QWidget Window;
    TfrPreview Preview{&Window};
    QList<TMessageBoxRequest> Boxes;
};

class SampleReport {
public:
    explicit SampleReport(int rows = 60, double rowHeight = 15)
    {
        Table = new TRxMemoryData(&Owner);
        Table->setObjectName("dtLinhas");
        TField* texto = Table->AddField("dtLinhasTexto", "Texto", TFieldType::ftString, 100);
        TField* valor = Table->AddField("dtLinhasValor", "Valor", TFieldType::ftFloat);
        Table->Open();
        for (int i = 1; i <= rows; ++i) {
            Table->Append();
            texto->SetAsString(QString("Linha nº %1 — ação").arg(i));
            valor->SetAsFloat(i * 1000.25);
            Table->Post();
        }
        auto* link = new TfrDBDataSet(&Owner);
        link->setObjectName("frDBDataSet1");
        link->SetDataSet(Table);

        Report = new TfrReport(&Owner);
        TfrPage* page = Report->AddPage();
        page->AddBand(TfrBandType::btReportTitle, "ReportTitle1", 36, 200);
        page->AddBand(TfrBandType::btMasterData, "MasterData1", 300, rowHeight)->DataSet = "frDBDataSet1";
        page->AddBand(TfrBandType::btPageFooter, "PageFooter1", 1018, 16);
        TfrPictureView* picture = page->AddPicture("Picture1", 40, 60, 300, 150);
        picture->Frame = frAll;
        picture->Svg = Drawing;
        TfrMemoView* title = page->AddMemo("Memo1", 36, 37, 679, 20);
        title->Font = {"Arial", 12, true, false};
        title->HAlign = TfrHAlign::Center;
        title->Memo = QStringList{"Relatório com acentuação: ç, ã, é"};
        TfrMemoView* label = page->AddMemo("Memo2", 100, 100, 60, 15);
        label->Font = {"Times New Roman", 8, true, true};
        label->FillColor = Qt::white;
        label->AutoWidth = true;
        label->Memo = QStringList{"r1 = 1.600,00"};
        TfrMemoView* cell = page->AddMemo("Memo3", 40, 300, 300, 15);
        cell->Frame = frLeft | frBottom;
        cell->SetExpression("[dtLinhas.\"Texto\"]");
        TfrMemoView* value = page->AddMemo("Memo4", 340, 300, 100, 15);
        value->Frame = frLeft | frBottom | frRight;
        value->HAlign = TfrHAlign::Right;
        value->SetExpression("[dtLinhas.\"Valor\"]");
        value->Format = TfrFormat::Number("#,##0.00;-#,##0.00");
        TfrMemoView* date = page->AddMemo("Memo5", 619, 1018, 96, 16);
        date->HAlign = TfrHAlign::Right;
        date->SetExpression("[DATE]");
        date->Format = TfrFormat::Date("dd/mm/yyyy");

        AnswerProgress([](const TfrProgress&) { return true; });
        FixDate([] { return QDate(2024, 3, 7); });
        Report->PrepareReport();
        AnswerProgress({});
        FixDate({});
    }

    const TfrPreparedReport& Pages() const { return Report->PreparedPages(); }

    QObject Owner;
    TRxMemoryData* Table;
    TfrReport* Report;
};

void PutU32(QByteArray& data, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

void PutDouble(QByteArray& data, qsizetype at, double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        data[at + i] = static_cast<char>(bits >> (56 - 8 * i));
}

// Makes the trailing checksum match again, so that the damage reaches the parser.
void FixChecksum(QByteArray& data)
{
    if (data.size() >= 4)
        PutU32(data, data.size() - 4, FrpCrc32(data.constData(), data.size() - 4));
}

// Writes bytes as another program would, without the file rules.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Offsets in the layout: magic 8, version 2, page count 4, then the first page's width
// and height (8 each), its operation count, and the first operation's kind and name.
constexpr qsizetype VersionAt = 8;
constexpr qsizetype PageCountAt = 10;
constexpr qsizetype WidthAt = 14;
constexpr qsizetype OpCountAt = 30;
constexpr qsizetype FirstNameLengthAt = 35;

} // namespace

// The check value published with the standard CRC-32 (zip, PNG, IEEE 802.3).
TEST(FrpFile, TheChecksumIsTheStandardCrc32)
{
    EXPECT_EQ(FrpCrc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(FrpCrc32("", 0), 0u);
    EXPECT_EQ(FrpCrc32("The quick brown fox jumps over the lazy dog", 43), 0x414FA339u);
}

TEST(FrpFile, ARoundTripGivesIdenticalPages)
{
    SampleReport sample;
    ASSERT_EQ(sample.Pages().Count(), 2);
    // Every kind of operation is in the sample.
    QSet<TfrOpKind> kinds;
    for (const TfrPreparedPage& page : sample.Pages().Pages)
        for (const TfrOp& op : page.Ops)
            kinds.insert(op.Kind);
    EXPECT_EQ(kinds.size(), 5);

    const QByteArray bytes = EncodePreparedReport(sample.Pages());
    EXPECT_TRUE(bytes.startsWith(QByteArray("VFRP\r\n\x1a\n", 8)));
    TfrPreparedReport read;
    ASSERT_EQ(DecodePreparedReport(bytes, read), TfrFrpStatus::Ok);
    EXPECT_EQ(read, sample.Pages());
    EXPECT_EQ(EncodePreparedReport(read), bytes);

    QTemporaryDir folder;
    const QString path = folder.filePath("r.frp");
    ASSERT_TRUE(SavePreparedReport(path, sample.Pages()));
    TfrPreparedReport loaded;
    ASSERT_TRUE(LoadPreparedReport(path, loaded));
    EXPECT_EQ(loaded, sample.Pages());
}

TEST(FrpFile, TextsWithControlCharactersSaveAndOpenAgainIdentical)
{
    // Every control character a memo can hold, as the engine prints it: line breaks
    // split the memo and carriage returns go, the rest stays in the text.
    QString controls;
    for (ushort c = 1; c < 0x20; ++c)
        if (c != '\n' && c != '\r')
            controls += QChar(c);
    controls += QChar(0x7F);
    SampleReport sample;
    TfrMemoView* memo = sample.Report->Page(0)->AddMemo("Memo6", 400, 100, 300, 40);
    memo->Memo = QStringList{"Descrição\tcom tabulação", "a" + controls + "z"};
    AnswerProgress([](const TfrProgress&) { return true; });
    ASSERT_TRUE(sample.Report->PrepareReport());
    AnswerProgress({});
    ASSERT_EQ(sample.Pages().Pages[0].TextsOf("Memo6"),
              (QStringList{"Descrição\tcom tabulação", "a" + controls + "z"}));

    QTemporaryDir folder;
    const QString path = folder.filePath("controles.frp");
    ShownPreview shown(sample.Report, sample.Pages());
    TfrPreview& preview = shown.Preview;
    QList<TMessageBoxRequest>& boxes = shown.Boxes;
    ASSERT_TRUE(preview.Save(path));
    preview.Connect(sample.Report, TfrPreparedReport());
    ASSERT_TRUE(preview.Open(path));
    CatchMessageBoxes({});
    EXPECT_TRUE(boxes.isEmpty());
    ASSERT_EQ(preview.PageCount(), sample.Pages().Count());
    for (int p = 0; p < preview.PageCount(); ++p) {
        const QVector<TfrOp>& saved = sample.Pages().Pages[p].Ops;
        const QVector<TfrOp>& opened = preview.Pages().Pages[p].Ops;
        ASSERT_EQ(opened.size(), saved.size()) << p;
        for (int i = 0; i < saved.size(); ++i)
            EXPECT_TRUE(opened[i] == saved[i]) << "page " << p << ", operation " << i;
    }
    EXPECT_EQ(preview.Pages(), sample.Pages());
}

namespace {

struct RefusedCase {
    const char* Name;
    std::function<QByteArray(const QByteArray&)> Make;
    const char* Message; // how the message starts; the file name follows
};

QByteArray Encoded(const std::function<void(TfrPreparedReport&)>& change)
{
    TfrPreparedReport report;
    report.Pages.append(TfrPreparedPage());
    TfrOp op;
    op.Kind = TfrOpKind::Text;
    op.Object = "Memo1";
    op.Rect = QRectF(40, 40, 100, 12);
    op.Clip = op.Rect;
    op.Font = {"Arial", 8, false, false};
    op.Text = "texto";
    report.Pages[0].Ops.append(op);
    change(report);
    return EncodePreparedReport(report);
}

const char* const Foreign = "O arquivo \"";
const char* const ForeignEnd = "\" não é um relatório preparado.";
const char* const DamagedEnd = "\" está danificado ou incompleto e não pode ser aberto.";
const char* const NewerEnd = "\" foi gravado por uma versão mais nova do programa e não pode ser aberto.";
const char* const NoPagesEnd = "\" não tem nenhuma página e não pode ser aberto.";

TfrOp LineOp(double x1, double y1, double x2, double y2)
{
    TfrOp op;
    op.Kind = TfrOpKind::Line;
    op.Line = QLineF(x1, y1, x2, y2);
    return op;
}

const RefusedCase RefusedCases[] = {
    {"empty", [](const QByteArray&) { return QByteArray(); }, ForeignEnd},
    {"text", [](const QByteArray&) { return QByteArray("Relatório de teste\n"); }, ForeignEnd},
    {"png", [](const QByteArray&) { return QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); }, ForeignEnd},
    {"magic only", [](const QByteArray& good) { return good.left(8); }, DamagedEnd},
    {"half", [](const QByteArray& good) { return good.left(good.size() / 2); }, DamagedEnd},
    {"last byte gone", [](const QByteArray& good) { return good.left(good.size() - 1); }, DamagedEnd},
    {"flipped byte",
     [](const QByteArray& good) {
         QByteArray bad = good;
         bad[bad.size() / 2] = static_cast<char>(bad[bad.size() / 2] ^ 0x10);
         return bad;
     },
     DamagedEnd},
    {"inflated page count",
     [](const QByteArray& good) {
         QByteArray bad = good;
         PutU32(bad, PageCountAt, 0xFFFFFFF0u);
         FixChecksum(bad);
         return bad;
     },
     DamagedEnd},
    {"one page more than there is",
     [](const QByteArray& good) {
         QByteArray bad = good;
         PutU32(bad, PageCountAt, 3);
         FixChecksum(bad);
         return bad;
     },
     DamagedEnd},
    {"inflated operation count",
     [](const QByteArray& good) {
         QByteArray bad = good;
         PutU32(bad, OpCountAt, 0x7FFFFFFFu);
         FixChecksum(bad);
         return bad;
     },
     DamagedEnd},
    {"inflated name length",
     [](const QByteArray& good) {
         QByteArray bad = good;
         PutU32(bad, FirstNameLengthAt, 0x00FFFFFFu);
         FixChecksum(bad);
         return bad;
     },
     DamagedEnd},
    {"not a number for the width",
     [](const QByteArray& good) {
         QByteArray bad = good;
         PutDouble(bad, WidthAt, std::numeric_limits<double>::quiet_NaN());
         FixChecksum(bad);
         return bad;
     },
     DamagedEnd},
    {"bytes after the pages",
     [](const QByteArray& good) {
         QByteArray bad = good;
         bad.insert(bad.size() - 4, QByteArray(5, '\0'));
         FixChecksum(bad);
         return bad;
     },
     DamagedEnd},
    {"version zero",
     [](const QByteArray& good) {
         QByteArray bad = good;
         bad[VersionAt + 1] = 0;
         FixChecksum(bad);
         return bad;
     },
     DamagedEnd},
    {"newer version",
     [](const QByteArray& good) {
         QByteArray bad = good;
         bad[VersionAt + 1] = 2;
         FixChecksum(bad);
         return bad;
     },
     NewerEnd},
    {"picture that is not SVG",
     [](const QByteArray&) {
         return Encoded([](TfrPreparedReport& r) {
             TfrOp op;
             op.Kind = TfrOpKind::Picture;
             op.Rect = QRectF(0, 0, 10, 10);
             op.Svg = "<html><body/></html>";
             r.Pages[0].Ops.append(op);
         });
     },
     DamagedEnd},
    {"picture with entities of its own",
     [](const QByteArray&) {
         return Encoded([](TfrPreparedReport& r) {
             TfrOp op;
             op.Kind = TfrOpKind::Picture;
             op.Rect = QRectF(0, 0, 10, 10);
             op.Svg = "<!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\"><text>&b;</text></svg>";
             r.Pages[0].Ops.append(op);
         });
     },
     DamagedEnd},
    {"font without a name",
     [](const QByteArray&) { return Encoded([](TfrPreparedReport& r) { r.Pages[0].Ops[0].Font.Family.clear(); }); },
     DamagedEnd},
    {"font of no size",
     [](const QByteArray&) { return Encoded([](TfrPreparedReport& r) { r.Pages[0].Ops[0].Font.Size = 0; }); },
     DamagedEnd},
    {"negative width",
     [](const QByteArray&) { return Encoded([](TfrPreparedReport& r) { r.Pages[0].Ops[0].Rect.setWidth(-5); }); },
     DamagedEnd},
    {"no pages", [](const QByteArray&) { return EncodePreparedReport(TfrPreparedReport()); }, NoPagesEnd},
    // Drawings that cost the painter seconds for every repaint, from a file of 1 KB.
    {"page of a million units with lines corner to corner",
     [](const QByteArray&) {
         return Encoded([](TfrPreparedReport& r) {
             r.Pages[0].Width = r.Pages[0].Height = 1e6;
             for (int i = 0; i < 20; ++i)
                 r.Pages[0].Ops.append(LineOp(0, i * 5e4, 1e6, 1e6 - i * 5e4));
         });
     },
     DamagedEnd},
    {"line far past its page",
     [](const QByteArray&) {
         return Encoded([](TfrPreparedReport& r) { r.Pages[0].Ops.append(LineOp(-1e5, -1e5, 1e5, 1e5)); });
     },
     DamagedEnd},
    {"line just past the reach of its page",
     [](const QByteArray&) {
         return Encoded([](TfrPreparedReport& r) { r.Pages[0].Ops.append(LineOp(0, 0, 752 + 101, 1071)); });
     },
     DamagedEnd},
    {"rectangle past its page",
     [](const QByteArray&) {
         return Encoded([](TfrPreparedReport& r) {
             TfrOp op;
             op.Kind = TfrOpKind::Rect;
             op.Rect = QRectF(-150, 10, 100, 100);
             r.Pages[0].Ops.append(op);
         });
     },
     DamagedEnd},
    {"text clipped past its page",
     [](const QByteArray&) {
         return Encoded([](TfrPreparedReport& r) { r.Pages[0].Ops[0].Clip = QRectF(40, 40, 100, 5000); });
     },
     DamagedEnd},
    {"unknown operation",
     [](const QByteArray&) {
         QByteArray bad = Encoded([](TfrPreparedReport&) {});
         bad[34] = 9; // the first operation's kind
         FixChecksum(bad);
         return bad;
     },
     DamagedEnd},
};

} // namespace

TEST(FrpFile, DamagedTruncatedAndForeignFilesAreRefusedAndTheShownReportStays)
{
    SampleReport sample;
    const QByteArray good = EncodePreparedReport(sample.Pages());
    QTemporaryDir folder;
    ShownPreview shown(sample.Report, sample.Pages());
    TfrPreview& preview = shown.Preview;
    QList<TMessageBoxRequest>& boxes = shown.Boxes;
    ASSERT_EQ(preview.PageView()->PageCount(), 2);

    // The mutation helpers must aim at the fields they name.
    {
        QByteArray check = good;
        TfrPreparedReport read;
        ASSERT_EQ(DecodePreparedReport(check, read), TfrFrpStatus::Ok);
        PutU32(check, PageCountAt, 2);
        PutDouble(check, WidthAt, 752);
        FixChecksum(check);
        EXPECT_EQ(check, good);
    }

    for (const RefusedCase& refused : RefusedCases) {
        SCOPED_TRACE(refused.Name);
        const QString path = folder.filePath(QString("%1.frp").arg(refused.Name));
        ASSERT_TRUE(WriteBytes(path, refused.Make(good)));
        boxes.clear();
        EXPECT_FALSE(preview.Open(path));
        EXPECT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.value(0).Type, TMsgDlgType::mtError);
        EXPECT_EQ(boxes.value(0).Text, QString(Foreign) + path + refused.Message);
        EXPECT_EQ(preview.Pages(), sample.Pages());
        EXPECT_EQ(preview.PageView()->PageCount(), 2);
    }

    boxes.clear();
    EXPECT_FALSE(preview.Open(folder.filePath("nao-existe.frp")));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].Text.startsWith("Não foi possível abrir o arquivo \"" + folder.filePath("nao-existe.frp")));
    EXPECT_EQ(preview.Pages(), sample.Pages());

    // What is saved afterwards is the report on show.
    const QString saved = folder.filePath("mostrado.frp");
    ASSERT_TRUE(preview.Save(saved));
    TfrPreparedReport loaded;
    ASSERT_TRUE(LoadPreparedReport(saved, loaded));
    EXPECT_EQ(loaded, sample.Pages());
}

TEST(FrpFile, AReportWithoutPagesIsNeitherReadNorWritten)
{
    TfrPreparedReport read;
    read.Pages.append(TfrPreparedPage());
    const TfrPreparedReport before = read;
    EXPECT_EQ(DecodePreparedReport(EncodePreparedReport(TfrPreparedReport()), read), TfrFrpStatus::NoPages);
    EXPECT_EQ(read, before);

    QTemporaryDir folder;
    const QString path = folder.filePath("vazio.frp");
    QString message;
    EXPECT_FALSE(SavePreparedReport(path, TfrPreparedReport(), &message));
    EXPECT_EQ(message, "O relatório não tem páginas e não pode ser gravado.");
    EXPECT_FALSE(QFile::exists(path));
}

namespace {

TfrOp FillOp()
{
    TfrOp op;
    op.Kind = TfrOpKind::Fill;
    op.Rect = QRectF(10, 10, 5, 5);
    return op;
}

TfrPreparedReport PagesOf(int pages, int opsPerPage)
{
    TfrPreparedPage page;
    page.Ops.fill(FillOp(), opsPerPage);
    TfrPreparedReport report;
    report.Pages.fill(page, pages); // shared, not copied
    return report;
}

struct OverLimitCase {
    const char* Name;
    std::function<TfrPreparedReport()> Make;
    const char* OpenMessage; // with the file's name for %1
    const char* SaveMessage;
};

const OverLimitCase OverLimitCases[] = {
    {"one page too many", [] { return PagesOf(10001, 1); },
     "O arquivo \"%1\" tem mais de 10.000 páginas e não pode ser aberto.",
     "O relatório tem mais de 10.000 páginas e não pode ser gravado."},
    {"one operation too many on a page", [] { return PagesOf(1, 10001); },
     "Uma página do arquivo \"%1\" tem mais de 10.000 operações de desenho e o arquivo não pode ser aberto.",
     "Uma página do relatório tem mais de 10.000 operações de desenho e o relatório não pode ser gravado."},
    {"a text too long",
     [] {
         TfrPreparedReport report = PagesOf(1, 0);
         TfrOp op;
         op.Font = {"Arial", 8, false, false};
         op.Text = QString(64 * 1024 + 1, QLatin1Char('x'));
         report.Pages[0].Ops.append(op);
         return report;
     },
     "O arquivo \"%1\" é grande demais para um relatório preparado.", "O relatório é grande demais para ser gravado."},
};

} // namespace

TEST(FrpFile, AReportOverALimitIsNotSavedAndAFileOverOneSaysWhichLimit)
{
    SampleReport sample;
    QTemporaryDir folder;
    ShownPreview shown(sample.Report, sample.Pages());
    TfrPreview& preview = shown.Preview;
    QList<TMessageBoxRequest>& boxes = shown.Boxes;
    QString message;
    for (const OverLimitCase& over : OverLimitCases) {
        SCOPED_TRACE(over.Name);
        const TfrPreparedReport report = over.Make();
        const QString saved = folder.filePath(QString("%1 gravado.frp").arg(over.Name));
        EXPECT_FALSE(SavePreparedReport(saved, report, &message));
        EXPECT_EQ(message, QString::fromUtf8(over.SaveMessage));
        EXPECT_FALSE(QFile::exists(saved));

        // Such a file, written by other means, is sound but too large: it says so.
        const QString path = folder.filePath(QString("%1.frp").arg(over.Name));
        ASSERT_TRUE(WriteBytes(path, EncodePreparedReport(report)));
        boxes.clear();
        EXPECT_FALSE(preview.Open(path));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].Text, QString::fromUtf8(over.OpenMessage).arg(path));
        EXPECT_EQ(preview.Pages(), sample.Pages());
    }
    CatchMessageBoxes({});

    // At the limits a report saves and opens: the largest page, drawings as far past its
    // edges as they may reach, and as many pages as there may be.
    TfrPreparedReport largest = PagesOf(1, 0);
    largest.Pages[0].Width = largest.Pages[0].Height = frFrp::MaxPageSize;
    largest.Pages[0].Ops.append(LineOp(-100, -100, frFrp::MaxPageSize + 100, frFrp::MaxPageSize + 100));
    const QString largestPath = folder.filePath("maior.frp");
    ASSERT_TRUE(SavePreparedReport(largestPath, largest, &message)) << message.toStdString();
    TfrPreparedReport largestLoaded;
    ASSERT_TRUE(LoadPreparedReport(largestPath, largestLoaded, &message)) << message.toStdString();
    EXPECT_EQ(largestLoaded, largest);
    const TfrPreparedReport full = PagesOf(10000, 1);
    const QString path = folder.filePath("cheio.frp");
    ASSERT_TRUE(SavePreparedReport(path, full, &message));
    TfrPreparedReport loaded;
    ASSERT_TRUE(LoadPreparedReport(path, loaded, &message)) << message.toStdString();
    EXPECT_EQ(loaded, full);
}

TEST(FrpFile, ThousandsOfMutationsOfARealFileNeverCrashTheReader)
{
    SampleReport sample(24, 40); // small, so that the mutations fall densely
    ASSERT_EQ(sample.Pages().Count(), 2);
    const QByteArray good = EncodePreparedReport(sample.Pages());
    std::mt19937 random(20240307);
    const auto below = [&](qsizetype n) { return n <= 0 ? qsizetype(0) : qsizetype(random() % quint64(n)); };
    const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               1e308,
                               -1e308,
                               5e-324,
                               -0.0,
                               2e6};
    const quint32 counts[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x01000000u, 0x10000u, 10001u, 200001u};
    QImage canvas(76, 107, QImage::Format_ARGB32_Premultiplied);

    int accepted = 0;
    int refused = 0;
    for (int round = 0; round < 4000; ++round) {
        QByteArray data = good;
        switch (round % 9) {
        case 0: // bit flips
            for (int i = 0, n = 1 + int(below(4)); i < n; ++i) {
                const qsizetype at = below(data.size());
                data[at] = static_cast<char>(data[at] ^ (1 << below(8)));
            }
            break;
        case 1: // one byte set
            data[below(data.size())] = static_cast<char>(random());
            break;
        case 2: // truncation
            data.truncate(below(data.size()));
            break;
        case 3: // a 32-bit value made huge anywhere
            PutU32(data, below(data.size() - 4), counts[below(std::size(counts))]);
            break;
        case 4: // a double made special anywhere
            PutDouble(data, below(data.size() - 8), specials[below(std::size(specials))]);
            break;
        case 5: // bytes inserted
            data.insert(below(data.size()), QByteArray(1 + int(below(16)), static_cast<char>(random())));
            break;
        case 6: // a range removed
            data.remove(below(data.size()), 1 + below(64));
            break;
        case 7: // a range repeated
        {
            const qsizetype at = below(data.size());
            data.insert(at, data.mid(at, 1 + below(200)));
            break;
        }
        case 8: // the counts that drive allocation
            PutU32(data, round % 2 ? PageCountAt : OpCountAt, counts[below(std::size(counts))]);
            break;
        }
        // Most rounds get a valid checksum, so that the damage reaches the parser.
        if (round % 4 != 0)
            FixChecksum(data);

        TfrPreparedReport read;
        read.Pages.append(TfrPreparedPage());
        const TfrPreparedReport before = read;
        if (DecodePreparedReport(data, read) == TfrFrpStatus::Ok) {
            ++accepted;
            // What is accepted is whole: it writes back and reads again the same, and draws.
            TfrPreparedReport again;
            ASSERT_EQ(DecodePreparedReport(EncodePreparedReport(read), again), TfrFrpStatus::Ok) << round;
            ASSERT_EQ(again, read) << round;
            if (!read.IsEmpty() && accepted % 8 == 0) {
                canvas.fill(Qt::white);
                QPainter painter(&canvas);
                DrawPreparedPage(painter, read.Pages.front(), QRectF(canvas.rect()));
            }
        } else {
            ++refused;
            ASSERT_EQ(read, before) << round; // a refused file leaves the target as it was
        }
    }
    EXPECT_GT(refused, 3000);
    EXPECT_GT(accepted, 0); // flips inside texts and numbers that stay in range
}

// A pipe or a device is no prepared report, and opening one does not wait for a writer
// or read without end. Each open runs in a child under an alarm, which ends it should it
// wait.
TEST(FrpFile, PipesAndDevicesAreNoReportsAndOpenAtOnce)
{
    QTemporaryDir folder;
    const QString lonely = folder.filePath("sem-escritor.frp");
    const QString held = folder.filePath("com-escritor.frp");
    ASSERT_EQ(mkfifo(QFile::encodeName(lonely).constData(), 0666), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(held).constData(), 0666), 0);
    // O_RDWR opens at once and keeps a writer that never writes.
    const int writer = ::open(QFile::encodeName(held).constData(), O_RDWR);
    ASSERT_GE(writer, 0);
    for (const QString& path : {lonely, held, QString("/dev/zero"), QString("/dev/null")}) {
        SCOPED_TRACE(path.toStdString());
        const std::string result = NoFilho(TFilho(), [&] {
            TfrPreparedReport report;
            QString message;
            if (LoadPreparedReport(path, report, &message))
                return std::string("opened");
            return message.toStdString();
        });
        EXPECT_EQ(QString::fromStdString(result), QString(Foreign) + path + ForeignEnd);
    }
    ::close(writer);
}

namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every name in a folder with its kind, mode, link target and the bytes of a regular file.
QString Snapshot(const QString& folder)
{
    QString all;
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = folder + "/" + name;
        struct stat info {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        all += QString("%1 %2 %3 %4 %5\n")
                   .arg(name, QString::number(info.st_mode, 8), QString::number(info.st_nlink),
                        QFile::symLinkTarget(path),
                        S_ISREG(info.st_mode) ? QString::number(FrpCrc32(Contents(path).constData(), info.st_size))
                                              : QString());
    }
    return all;
}

QString SystemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// The preview's Salva keeps the rules of the project file: it writes regular files only,
// none without a write bit and no new one into a folder without one, for the superuser
// too; a name that leads nowhere through links is refused. What it refuses stays as it was.
TEST(FrpFile, SavingRefusesWhatIsNoRegularFileOrMayNotBeWritten)
{
    SampleReport sample;
    QTemporaryDir folder;
    chmod(QFile::encodeName(folder.path()).constData(), 0777); // the unprivileged child works here too
    const auto at = [&](const char* name) { return folder.filePath(name); };
    const auto name = [&](const char* name) { return QFile::encodeName(at(name)).toStdString(); };
    ASSERT_TRUE(WriteBytes(at("somente-leitura.frp"), EncodePreparedReport(PagesOf(1, 1))));
    chmod(name("somente-leitura.frp").c_str(), 0444);
    ASSERT_EQ(mkfifo(name("canal.frp").c_str(), 0666), 0);
    const bool device = ::mknod(name("dispositivo.frp").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    ASSERT_EQ(mkdir(name("fechada").c_str(), 0555), 0);
    chmod(name("fechada").c_str(), 0555);
    ASSERT_EQ(symlink("volta-b.frp", name("volta-a.frp").c_str()), 0);
    ASSERT_EQ(symlink("volta-a.frp", name("volta-b.frp").c_str()), 0);

    struct Case {
        const char* Name;
        const char* File;
        QString Why;
    };
    QList<Case> cases = {
        {"named pipe", "canal.frp", "não é um arquivo comum"},
        {"file without a write bit", "somente-leitura.frp", SystemText(EACCES)},
        {"new file in a folder without a write bit", "fechada/novo.frp", SystemText(EACCES)},
        {"link that leads round in a loop", "volta-a.frp", SystemText(ELOOP)},
    };
    if (device) // only the superuser makes device nodes
        cases.append({"device", "dispositivo.frp", "não é um arquivo comum"});
    TFilho unprivileged;
    unprivileged.SemPrivilegios = true;

    ShownPreview shown(sample.Report, sample.Pages());
    TfrPreview& preview = shown.Preview;
    QList<TMessageBoxRequest>& boxes = shown.Boxes;
    const QString before = Snapshot(folder.path()) + Snapshot(at("fechada"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString expected = QString("Não foi possível gravar o arquivo \"%1\": %2.").arg(at(c.File), c.Why);
        boxes.clear();
        EXPECT_FALSE(preview.Save(at(c.File)));
        EXPECT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.value(0).Type, TMsgDlgType::mtError);
        EXPECT_EQ(boxes.value(0).Text, expected);
        EXPECT_EQ(Snapshot(folder.path()) + Snapshot(at("fechada")), before);
        // Without the superuser's rights the same.
        const std::string result = NoFilho(unprivileged, [&] {
            QString message;
            return SavePreparedReport(at(c.File), sample.Pages(), &message) ? std::string("saved")
                                                                            : message.toStdString();
        });
        EXPECT_EQ(QString::fromStdString(result), expected);
        EXPECT_EQ(Snapshot(folder.path()) + Snapshot(at("fechada")), before);
    }
    chmod(name("fechada").c_str(), 0755);
}

// A link is written through to the file it leads to; the file keeps its mode, and every
// name of a file with more than one keeps it.
TEST(FrpFile, SavingWritesThroughLinksAndKeepsModeAndHardLinks)
{
    SampleReport sample;
    const QByteArray saved = EncodePreparedReport(sample.Pages());
    const QByteArray old = EncodePreparedReport(PagesOf(1, 1));
    QTemporaryDir folder;
    const auto at = [&](const char* name) { return folder.filePath(name); };
    const auto name = [&](const char* name) { return QFile::encodeName(at(name)).toStdString(); };
    for (const char* file : {"alvo.frp", "restrito.frp", "ligado.frp"})
        ASSERT_TRUE(WriteBytes(at(file), old));
    ASSERT_EQ(symlink("alvo.frp", name("ligacao.frp").c_str()), 0);
    ASSERT_EQ(symlink("sem-alvo-ainda.frp", name("pendente.frp").c_str()), 0);
    chmod(name("restrito.frp").c_str(), 0604);
    ASSERT_EQ(link(name("ligado.frp").c_str(), name("outro-nome.frp").c_str()), 0);

    QString message;
    for (const char* file : {"ligacao.frp", "pendente.frp", "restrito.frp", "ligado.frp"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(SavePreparedReport(at(file), sample.Pages(), &message)) << message.toStdString();
    }
    EXPECT_EQ(QFile::symLinkTarget(at("ligacao.frp")), at("alvo.frp"));
    EXPECT_EQ(Contents(at("alvo.frp")), saved);
    EXPECT_EQ(QFile::symLinkTarget(at("pendente.frp")), at("sem-alvo-ainda.frp"));
    EXPECT_EQ(Contents(at("sem-alvo-ainda.frp")), saved);
    struct stat info {};
    ASSERT_EQ(stat(name("restrito.frp").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    EXPECT_EQ(Contents(at("restrito.frp")), saved);
    struct stat other {};
    ASSERT_EQ(stat(name("ligado.frp").c_str(), &info), 0);
    ASSERT_EQ(stat(name("outro-nome.frp").c_str(), &other), 0);
    EXPECT_EQ(info.st_ino, other.st_ino);
    EXPECT_EQ(info.st_nlink, 2u);
    EXPECT_EQ(Contents(at("outro-nome.frp")), saved);
    // Nothing else was left in the folder.
    EXPECT_EQ(
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(), 7);
}

// On a full disk (a small tmpfs of a child's own) the old file stays whole, a hard link
// stays a link, and a new name gets no file; with room again the linked file is written
// in place, so both its names show the new report.
TEST(FrpFile, OnAFullDiskTheOldFileStaysWholeAndNothingIsLeftBehind)
{
    SampleReport sample(600); // larger than the old files and than the room left
    ASSERT_LT(EncodePreparedReport(sample.Pages()).size(), 1024 * 1024);
    const QByteArray old = EncodePreparedReport(PagesOf(1, 1));
    QTemporaryDir folder;
    const QString disk = folder.filePath("disco");
    ASSERT_TRUE(QDir().mkdir(disk));
    TFilho child;
    child.Disco = QFile::encodeName(disk).toStdString();
    child.BytesDoDisco = 4ul * 1024 * 1024;
    const auto at = [&](const char* name) { return disk + "/" + name; };
    const std::string result = NoFilho(child, [&] {
        for (const char* file : {"velho.frp", "ligado.frp"})
            if (!WriteBytes(at(file), old))
                return std::string("could not write ") + file;
        if (link(QFile::encodeName(at("ligado.frp")).constData(), QFile::encodeName(at("outro-nome.frp")).constData()))
            return std::string("no hard link");
        EncherDisco(QFile::encodeName(at("enchimento")).toStdString());
        const QString before = Snapshot(disk);
        std::string seen;
        QString message;
        for (const char* file : {"velho.frp", "ligado.frp", "novo.frp"}) {
            if (SavePreparedReport(at(file), sample.Pages(), &message))
                seen += std::string(file) + " saved; ";
            else if (message !=
                     QString("Não foi possível gravar o arquivo \"%1\": %2.").arg(at(file), SystemText(ENOSPC)))
                seen += std::string(file) + ": " + message.toStdString() + "; ";
        }
        if (Snapshot(disk) != before)
            seen += "the folder changed: " + Snapshot(disk).toStdString();
        QFile::remove(at("enchimento"));
        if (!SavePreparedReport(at("ligado.frp"), sample.Pages(), &message))
            seen += "with room: " + message.toStdString();
        struct stat info {};
        if (stat(QFile::encodeName(at("outro-nome.frp")).constData(), &info) != 0 || info.st_nlink != 2 ||
            Contents(at("outro-nome.frp")) != EncodePreparedReport(sample.Pages()))
            seen += "the link gave way";
        return seen;
    });
    if (!MotivoDoSalto(result).empty())
        GTEST_SKIP() << MotivoDoSalto(result);
    EXPECT_EQ(result, "");
}

// The largest report the program makes, the baffle report of 32 767 glare stops, saves,
// opens and shows every page.
TEST(FrpFile, TheLargestRealReportSavesOpensAndShows)
{
    ProjetoExemplo();
    Projeto.LTotal = 1000;
    Projeto.nG = 32767;
    QWidget owner;
    auto* baffle = new TfrmDefletor(&owner);
    AnswerProgress([](const TfrProgress&) { return true; });
    baffle->btnOk->click();
    ASSERT_TRUE(baffle->frReport1->PrepareReport());
    const TfrPreparedReport& pages = baffle->frReport1->PreparedPages();
    ASSERT_GT(pages.Count(), 500);

    QTemporaryDir folder;
    const QString path = folder.filePath("defletor.frp");
    ShownPreview shown(baffle->frReport1, pages);
    TfrPreview& preview = shown.Preview;
    QList<TMessageBoxRequest>& boxes = shown.Boxes;
    ASSERT_TRUE(preview.Save(path));
    preview.Connect(baffle->frReport1, PagesOf(1, 1));
    ASSERT_TRUE(preview.Open(path));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(preview.Pages(), pages);
    EXPECT_EQ(preview.PageView()->PageCount(), pages.Count());
}

namespace {

// Whether a report written and read again comes back as the same report.
TfrFrpStatus RoundTrip(const TfrPreparedReport& report, TfrPreparedReport& read)
{
    QByteArray data;
    const TfrFrpStatus written = EncodePreparedReport(report, data);
    if (written != TfrFrpStatus::Ok)
        return written;
    return DecodePreparedReport(data, read);
}

TfrOp TextOp(const QString& object, const QString& family, const QString& text)
{
    TfrOp op;
    op.Kind = TfrOpKind::Text;
    op.Object = object;
    op.Rect = QRectF(40, 40, 300, 12);
    op.Clip = op.Rect;
    op.Font = {family, 8, false, false};
    op.Text = text;
    return op;
}

TfrPreparedReport OneOp(const TfrOp& op)
{
    TfrPreparedReport report = PagesOf(1, 0);
    report.Pages[0].Ops.append(op);
    return report;
}

const QChar Bom(0xFEFF);

} // namespace

// Whatever the writer writes, the reader gives back unchanged: a byte-order mark at the
// start of a text, a name or a font family is text too.
TEST(FrpFile, UnusualTextsComeBackAsWritten)
{
    const QString longest = QString(frFrp::MaxTextBytes - 2, QLatin1Char('x')) + QChar(0x00E7);
    ASSERT_EQ(longest.toUtf8().size(), frFrp::MaxTextBytes);
    const struct {
        const char* Name;
        TfrOp Op;
    } cases[] = {
        {"a text that starts with U+FEFF", TextOp("Memo1", "Arial", Bom + QString("texto"))},
        {"a text that is U+FEFF alone", TextOp("Memo1", "Arial", QString(Bom))},
        {"two U+FEFF at the start", TextOp("Memo1", "Arial", QString(2, Bom) + "x")},
        {"U+FEFF inside and at the end", TextOp("Memo1", "Arial", "a" + QString(Bom) + "b" + Bom)},
        {"an object name that starts with U+FEFF", TextOp(Bom + QString("Memo1"), "Arial", "texto")},
        {"a font family that starts with U+FEFF", TextOp("Memo1", Bom + QString("Arial"), "texto")},
        {"an empty text", TextOp("Memo1", "Arial", QString())},
        {"an empty name", TextOp(QString(), "Arial", "texto")},
        {"a NUL character", TextOp("Memo1", "Arial", QString("a") + QChar(0) + "b")},
        {"characters beyond the first plane",
         TextOp("Memo1", "Arial", QString::fromUtf8("\xF0\x9F\x94\xAD \xF0\x9D\x9B\xBE"))},
        {"a replacement character", TextOp("Memo1", "Arial", QString(QChar(0xFFFD)))},
        {"the longest text, ending in two bytes", TextOp("Memo1", "Arial", longest)},
        {"the longest name", TextOp(QString(frFrp::MaxNameBytes, QLatin1Char('n')), "Arial", "x")},
        {"the longest family", TextOp("Memo1", QString(frFrp::MaxNameBytes, QLatin1Char('f')), "x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TfrPreparedReport report = OneOp(c.Op);
        TfrPreparedReport read;
        ASSERT_EQ(RoundTrip(report, read), TfrFrpStatus::Ok);
        EXPECT_EQ(read, report);
        EXPECT_EQ(read.Pages[0].Ops[0].Text, c.Op.Text);
        EXPECT_EQ(read.Pages[0].Ops[0].Object, c.Op.Object);
        EXPECT_EQ(read.Pages[0].Ops[0].Font.Family, c.Op.Font.Family);
    }

    // Through the file and back, with a byte-order mark in every string at once.
    QTemporaryDir folder;
    const QString path = folder.filePath("marca.frp");
    const TfrPreparedReport marked = OneOp(TextOp(Bom + QString("Memo1"), Bom + QString("Arial"), Bom + QString("x")));
    QString message;
    ASSERT_TRUE(SavePreparedReport(path, marked, &message)) << message.toStdString();
    TfrPreparedReport loaded;
    ASSERT_TRUE(LoadPreparedReport(path, loaded, &message)) << message.toStdString();
    EXPECT_EQ(loaded, marked);
}

// UTF-8 cannot hold half a surrogate pair: such a text would come back otherwise, so the
// writer refuses it, as it refuses anything the reader would not give back.
TEST(FrpFile, ATextThatCannotComeBackIsNotSaved)
{
    const QChar high(0xD83D);
    const QChar low(0xDD2D);
    const TfrOp cases[] = {
        TextOp("Memo1", "Arial", QString("a") + high),
        TextOp("Memo1", "Arial", QString(low) + "a"),
        TextOp(QString("Memo") + high, "Arial", "a"),
        TextOp("Memo1", QString("Arial") + low, "a"),
    };
    QTemporaryDir folder;
    for (const TfrOp& op : cases) {
        SCOPED_TRACE(op.Text.toStdString());
        TfrPreparedReport read;
        EXPECT_EQ(RoundTrip(OneOp(op), read), TfrFrpStatus::Damaged);
        const QString path = folder.filePath("metade.frp");
        QString message;
        EXPECT_FALSE(SavePreparedReport(path, OneOp(op), &message));
        EXPECT_EQ(message, "O relatório tem dados que não podem ser gravados.");
        EXPECT_FALSE(QFile::exists(path));
    }
}

// A text's bytes are its UTF-8, whichever of its characters is the first beyond ASCII:
// the last field of a one-text file, just before the checksum.
TEST(FrpFile, TextsAreWrittenAsUtf8WhereverTheirFirstCharacterBeyondAsciiStands)
{
    const struct {
        const char* Name;
        QString Text;
    } cases[] = {
        {"the last ASCII character", QString(QChar(0x7F))},
        {"the first character beyond it", QString(QChar(0x80))},
        {"ASCII, then two bytes, then ASCII again", QString::fromUtf8("ab\xC3\xA7"
                                                                      "cd")},
        {"two bytes first", QString::fromUtf8("\xC3\xA7"
                                              "abc")},
        {"three bytes last", QString::fromUtf8("abc\xE2\x82\xAC")},
        {"a surrogate pair after ASCII", QString::fromUtf8("abc\xF0\x9F\x94\xAD")},
        {"ASCII after a surrogate pair", QString::fromUtf8("\xF0\x9F\x94\xAD"
                                                           "abc")},
        // More than a text may hold, written whole all the same by the writer that takes
        // anything; the reader then finds it sound but too large.
        {"a text of 300 000 bytes", QString(100000, QChar(0x20AC))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray utf8 = c.Text.toUtf8();
        QByteArray expected(4, '\0');
        PutU32(expected, 0, static_cast<quint32>(utf8.size()));
        expected += utf8;
        const TfrPreparedReport report = OneOp(TextOp("Memo1", "Arial", c.Text));
        const QByteArray data = EncodePreparedReport(report);
        EXPECT_TRUE(data.chopped(4).endsWith(expected));
        TfrPreparedReport read;
        if (utf8.size() <= qsizetype(frFrp::MaxTextBytes)) {
            ASSERT_EQ(RoundTrip(report, read), TfrFrpStatus::Ok);
            EXPECT_EQ(read, report);
        } else {
            EXPECT_EQ(DecodePreparedReport(data, read), TfrFrpStatus::TooLarge);
        }
    }
}

// The writer hands its bytes over in pieces as it makes them: together they are the file,
// and no piece comes after one that the sink refused.
TEST(FrpFile, TheWriterHandsItsBytesOverInPiecesAndStopsWhenOneIsRefused)
{
    // Pages of many pieces each.
    TfrPreparedReport report = PagesOf(3, 0);
    for (TfrPreparedPage& page : report.Pages)
        page.Ops.fill(TextOp("Memo1", "Arial", QString(20, QLatin1Char('x'))), frFrp::MaxOpsPerPage);
    QByteArray whole;
    ASSERT_EQ(EncodePreparedReport(report, whole), TfrFrpStatus::Ok);
    QByteArray joined;
    int pieces = 0;
    ASSERT_EQ(EncodePreparedReport(report,
                                   [&](const char* data, qsizetype size) {
                                       joined.append(data, size);
                                       ++pieces;
                                       return true;
                                   }),
              TfrFrpStatus::Ok);
    EXPECT_EQ(joined, whole);
    EXPECT_GT(pieces, 2);

    int offered = 0;
    EncodePreparedReport(report, [&](const char*, qsizetype) {
        ++offered;
        return false;
    });
    EXPECT_EQ(offered, 1);
}

// A report that would not open is refused, however late in it the fault stands, and
// before anything is said about the file: the old file stays as it was, every name of it
// too, and nothing is left beside it.
TEST(FrpFile, AReportThatWouldNotOpenIsToldBeforeTheFileAndLeavesTheOldOneWhole)
{
    QTemporaryDir folder;
    const auto at = [&](const char* name) { return folder.filePath(name); };
    const QByteArray old = EncodePreparedReport(PagesOf(1, 1));
    for (const char* file : {"antigo.frp", "ligado.frp"})
        ASSERT_TRUE(WriteBytes(at(file), old));
    ASSERT_EQ(
        link(QFile::encodeName(at("ligado.frp")).constData(), QFile::encodeName(at("outro-nome.frp")).constData()), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(at("canal.frp")).constData(), 0666), 0);
    // Many times the bytes of a piece, with one operation off every page at the very end.
    TfrPreparedReport lateFault = PagesOf(400, 100);
    lateFault.Pages.back().Ops.back().Rect = QRectF(10, 10, std::numeric_limits<double>::quiet_NaN(), 5);
    const QString before = Snapshot(folder.path());
    const struct {
        const char* Name;
        const char* File;
        TfrPreparedReport Report;
        const char* Message;
    } cases[] = {
        {"a fault at the end, over a file", "antigo.frp", lateFault,
         "O relatório tem dados que não podem ser gravados."},
        {"a fault at the end, over a file of two names", "ligado.frp", lateFault,
         "O relatório tem dados que não podem ser gravados."},
        {"a fault at the end, into a new file", "novo.frp", lateFault,
         "O relatório tem dados que não podem ser gravados."},
        {"no pages, into a folder that does not exist", "sem-pasta/novo.frp", TfrPreparedReport(),
         "O relatório não tem páginas e não pode ser gravado."},
        {"a fault at the end, into a named pipe", "canal.frp", lateFault,
         "O relatório tem dados que não podem ser gravados."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QString message;
        EXPECT_FALSE(SavePreparedReport(at(c.File), c.Report, &message));
        EXPECT_EQ(message, QString::fromUtf8(c.Message));
        EXPECT_EQ(Snapshot(folder.path()), before);
    }
}

namespace {

TfrOp PictureOp(const QByteArray& svg, const QRectF& rect = QRectF(40, 40, 672, 351))
{
    TfrOp op;
    op.Kind = TfrOpKind::Picture;
    op.Rect = rect;
    op.Svg = svg;
    return op;
}

QByteArray Svg(const QByteArray& inside, const QByteArray& root = "viewBox=\"0 0 672 351\"")
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + ">" + inside + "</svg>";
}

// A picture whose SVG refers 60 times to a group that refers 60 times to the next, three
// levels down: 216 000 shapes from 4.5 KB.
QByteArray NestedUses()
{
    QByteArray defs = "<defs><path id=\"l0\" d=\"M0,0 L672,351\" stroke=\"black\" stroke-width=\"20\"/>";
    for (int level = 1; level <= 3; ++level) {
        defs += "<g id=\"l" + QByteArray::number(level) + "\">";
        for (int i = 0; i < 60; ++i)
            defs += "<use href=\"#l" + QByteArray::number(level - 1) + "\"/>";
        defs += "</g>";
    }
    return Svg(defs + "</defs><use href=\"#l3\"/>",
               "xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"0 0 672 351\"");
}

// Files of a few kilobytes that cost the painter seconds to show, each over 1 000 times
// what the program's fullest page paints.
struct CostlyCase {
    const char* Name;
    std::function<TfrPreparedReport()> Make;
};

const CostlyCase CostlyCases[] = {
    {"a picture of references nested three deep", [] { return OneOp(PictureOp(NestedUses())); }},
    {"page-wide diagonals at pen width 1 000, half transparent",
     [] {
         TfrPreparedReport report = PagesOf(1, 0);
         for (int i = 0; i < 1300; ++i) {
             TfrOp op = LineOp(-100, -100 + i % 2 * 1271, 852, 1171 - i % 2 * 1271);
             op.PenWidth = 1000;
             op.Color = 0x80204060;
             report.Pages[0].Ops.append(op);
         }
         return report;
     }},
    {"an a with 30 000 combining accents at 1 000 points",
     [] {
         TfrOp op = TextOp(QString(), "Arial", "a" + QString(30000, QChar(0x0301)));
         op.Font.Size = 1000;
         return OneOp(op);
     }},
    {"page-sized half-transparent fills",
     [] {
         TfrPreparedReport report = PagesOf(1, 0);
         TfrOp op = FillOp();
         op.Rect = QRectF(0, 0, 752, 1071);
         op.Color = 0x80FF0000;
         report.Pages[0].Ops.fill(op, 1500);
         return report;
     }},
    {"a picture of thick strokes across it",
     [] {
         QByteArray d = "M0,0";
         for (int i = 0; i < 2000; ++i)
             d += i % 2 ? " L0,0" : " L10,10";
         return OneOp(PictureOp(
             Svg("<path d=\"" + d + "\" fill=\"none\" stroke=\"red\" stroke-width=\"10\"/>", "viewBox=\"0 0 10 10\""),
             QRectF(0, 0, 752, 1071)));
     }},
};

} // namespace

// A few kilobytes must not hold the preview: what a page may paint is bounded by its area,
// so these crafted files are refused as damaged by the reader, and the writer does not
// write them; the report on show stays.
TEST(FrpFile, FilesThatWouldCostThePainterSecondsAreRefused)
{
    SampleReport sample;
    QTemporaryDir folder;
    ShownPreview shown(sample.Report, sample.Pages());
    TfrPreview& preview = shown.Preview;
    QList<TMessageBoxRequest>& boxes = shown.Boxes;
    for (const CostlyCase& costly : CostlyCases) {
        SCOPED_TRACE(costly.Name);
        const TfrPreparedReport report = costly.Make();
        const QByteArray bytes = EncodePreparedReport(report);
        EXPECT_LT(bytes.size(), 64 * 1024);
        const QString path = folder.filePath(QString("%1.frp").arg(costly.Name));
        ASSERT_TRUE(WriteBytes(path, bytes));
        boxes.clear();
        EXPECT_FALSE(preview.Open(path));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].Text, QString(Foreign) + path + DamagedEnd);
        EXPECT_EQ(preview.Pages(), sample.Pages());

        QString message;
        const QString saved = folder.filePath(QString("%1 gravado.frp").arg(costly.Name));
        EXPECT_FALSE(SavePreparedReport(saved, report, &message));
        EXPECT_EQ(message, "O relatório tem dados que não podem ser gravados.");
        EXPECT_FALSE(QFile::exists(saved));
    }
    CatchMessageBoxes({});
}

// The bound is the page's area many times over: 32 fills of the whole page open, a 33rd
// is too much.
TEST(FrpFile, APagePaintsAtMostThirtyTwoTimesItsArea)
{
    TfrOp fill = FillOp();
    fill.Rect = QRectF(0, 0, 752, 1071);
    TfrPreparedReport report = PagesOf(2, 0);
    report.Pages[0].Ops.fill(fill, 32);
    report.Pages[1].Ops.fill(fill, 32);
    TfrPreparedReport read;
    EXPECT_EQ(RoundTrip(report, read), TfrFrpStatus::Ok);
    EXPECT_EQ(read, report);
    report.Pages[1].Ops.append(fill);
    EXPECT_EQ(RoundTrip(report, read), TfrFrpStatus::Damaged);
    TfrPreparedReport none;
    EXPECT_EQ(DecodePreparedReport(EncodePreparedReport(report), none), TfrFrpStatus::Damaged);
}

// A picture holds what the program's own drawings use: plain shapes with their strokes
// and fills. References, groups, styles, text, images and transforms are refused.
TEST(FrpFile, PicturesHoldOnlyPlainShapes)
{
    const char* const accepted[] = {
        Drawing,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"672\" height=\"351\" viewBox=\"0 0 672 351\">"
        "<path d=\"M2,152 H670\" fill=\"none\" stroke=\"#333333\" stroke-width=\"0.8\" stroke-dasharray=\"16,4,3,4\"/>"
        "<path fill=\"#333333\" d=\"M138.4,152 A2.6,2.6 0 1,0 143.6,152 Z\"/></svg>",
        "<?xml version=\"1.0\"?><!-- a comment --><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
        "<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"10\" stroke=\"black\"/><rect x=\"1\" y=\"1\" width=\"2\" height=\"2\"/>"
        "<circle cx=\"5\" cy=\"5\" r=\"2\" fill=\"none\" stroke=\"blue\" stroke-linecap=\"round\"/>"
        "<ellipse cx=\"5\" cy=\"5\" rx=\"2\" ry=\"1\" fill-rule=\"evenodd\"/></svg>",
    };
    for (const char* svg : accepted) {
        SCOPED_TRACE(svg);
        TfrPreparedReport read;
        EXPECT_EQ(RoundTrip(OneOp(PictureOp(svg)), read), TfrFrpStatus::Ok);
    }
    QByteArray manyShapes;
    for (int i = 0; i <= frFrp::MaxSvgShapes; ++i)
        manyShapes += "<path d=\"M0,0 L1,1\" fill=\"none\" stroke=\"black\"/>";
    QByteArray manyNumbers = "<path fill=\"none\" stroke=\"black\" d=\"M0,0";
    for (int i = 0; i < frFrp::MaxSvgNumbers / 2; ++i)
        manyNumbers += " L1,1";
    manyNumbers += "\"/>";
    const QByteArray refused[] = {
        NestedUses(),
        Svg("<use href=\"#a\"/>"),
        Svg("<path id=\"a\" d=\"M0,0 L1,1\"/>"),
        Svg("<g><path d=\"M0,0 L1,1\"/></g>"),
        Svg("<defs/><path d=\"M0,0 L1,1\"/>"),
        Svg("<style>path { stroke: red }</style>"),
        Svg("<path d=\"M0,0 L1,1\" style=\"stroke: red\"/>"),
        Svg("<path d=\"M0,0 L1,1\" transform=\"scale(1000)\"/>"),
        Svg("<path d=\"M0,0 L1,1\" stroke=\"black\" stroke-width=\"1px\"/>"),
        Svg("<text x=\"0\" y=\"10\">a</text>"),
        Svg("<image href=\"data:image/png;base64,AAAA\" width=\"10\" height=\"10\"/>"),
        Svg("<path d=\"M0,0 L1,1\"><path d=\"M0,0 L1,1\"/></path>"),
        Svg("<svg><path d=\"M0,0 L1,1\"/></svg>"),
        Svg(manyShapes),
        Svg(manyNumbers),
        Svg("<path d=\"M0,0 L1,1\"/>", "width=\"0\" height=\"10\""),
        Svg("<path d=\"M0,0 L1,1\"/>", ""),
        Svg("<path d=\"M0,0 L1,1\"/>", "viewBox=\"0 0 10 10\" onload=\"x()\""),
        "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body/></html>",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1 1\"><path d=\"M0,0\"/>",
    };
    for (const QByteArray& svg : refused) {
        SCOPED_TRACE(svg.left(200).toStdString());
        TfrPreparedReport read;
        EXPECT_EQ(RoundTrip(OneOp(PictureOp(svg)), read), TfrFrpStatus::Damaged);
        EXPECT_EQ(DecodePreparedReport(EncodePreparedReport(OneOp(PictureOp(svg))), read), TfrFrpStatus::Damaged);
    }
}

namespace {

// Where two encodings of a report first differ: the offset of the field that differs.
qsizetype FirstDifference(const QByteArray& a, const QByteArray& b)
{
    qsizetype at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    return at;
}

// A picture of exactly size bytes, padded with a comment.
QByteArray PictureOfSize(qsizetype size, int variant)
{
    const QByteArray head =
        Svg("<path d=\"M0,0 L" + QByteArray::number(variant) + ",1\" fill=\"none\" stroke=\"black\"/>");
    const qsizetype pad = size - head.size() - 7;
    return head + "<!--" + QByteArray(pad, 'x') + "-->";
}

} // namespace

// Every limit holds exactly: at the limit a report is written and read, one more is
// refused by both.
TEST(FrpFile, EveryLimitHoldsToTheUnit)
{
    const auto readAndWritten = [](const TfrPreparedReport& report, const frFrp::TLimits& limits = frFrp::TLimits()) {
        QByteArray data;
        const TfrFrpStatus written = EncodePreparedReport(report, data, limits);
        TfrPreparedReport read;
        const TfrFrpStatus readBack = DecodePreparedReport(EncodePreparedReport(report), read, limits);
        EXPECT_EQ(written, readBack);
        if (readBack == TfrFrpStatus::Ok) {
            EXPECT_EQ(read, report);
        }
        return readBack;
    };

    EXPECT_EQ(readAndWritten(PagesOf(1, frFrp::MaxOpsPerPage)), TfrFrpStatus::Ok);
    EXPECT_EQ(readAndWritten(PagesOf(1, frFrp::MaxOpsPerPage + 1)), TfrFrpStatus::TooManyPageOps);
    // The operations of all pages together, under limits small enough to reach.
    frFrp::TLimits small;
    small.Ops = 6;
    EXPECT_EQ(readAndWritten(PagesOf(2, 3), small), TfrFrpStatus::Ok);
    EXPECT_EQ(readAndWritten(PagesOf(3, 2), small), TfrFrpStatus::Ok);
    EXPECT_EQ(readAndWritten(PagesOf(1, 7), small), TfrFrpStatus::TooManyOps);
    EXPECT_EQ(readAndWritten(PagesOf(7, 1), small), TfrFrpStatus::TooManyOps);
    small = frFrp::TLimits();
    small.Pages = 3;
    EXPECT_EQ(readAndWritten(PagesOf(3, 1), small), TfrFrpStatus::Ok);
    EXPECT_EQ(readAndWritten(PagesOf(4, 1), small), TfrFrpStatus::TooManyPages);
    small = frFrp::TLimits();
    small.OpsPerPage = 2;
    EXPECT_EQ(readAndWritten(PagesOf(2, 2), small), TfrFrpStatus::Ok);
    EXPECT_EQ(readAndWritten(PagesOf(2, 3), small), TfrFrpStatus::TooManyPageOps);

    // Strings, counted in UTF-8 bytes.
    const QString longestName(frFrp::MaxNameBytes, QLatin1Char('n'));
    EXPECT_EQ(readAndWritten(OneOp(TextOp(longestName, "Arial", "x"))), TfrFrpStatus::Ok);
    EXPECT_EQ(readAndWritten(OneOp(TextOp(longestName + "n", "Arial", "x"))), TfrFrpStatus::TooLarge);
    EXPECT_EQ(readAndWritten(OneOp(TextOp("Memo1", longestName, "x"))), TfrFrpStatus::Ok);
    EXPECT_EQ(readAndWritten(OneOp(TextOp("Memo1", longestName + "f", "x"))), TfrFrpStatus::TooLarge);
    const QString longestText = QString(frFrp::MaxTextBytes - 2, QLatin1Char('x')) + QChar(0x00E7);
    EXPECT_EQ(readAndWritten(OneOp(TextOp("Memo1", "Arial", longestText))), TfrFrpStatus::Ok);
    EXPECT_EQ(readAndWritten(OneOp(TextOp("Memo1", "Arial", longestText + "x"))), TfrFrpStatus::TooLarge);
    EXPECT_EQ(readAndWritten(OneOp(TextOp("Memo1", "Arial", QString(frFrp::MaxTextBytes / 2, QChar(0x00E7)) + "x"))),
              TfrFrpStatus::TooLarge);

    // Pictures: each, and all of a report's together.
    EXPECT_EQ(readAndWritten(OneOp(PictureOp(PictureOfSize(frFrp::MaxSvgBytes, 1)))), TfrFrpStatus::Ok);
    EXPECT_EQ(readAndWritten(OneOp(PictureOp(PictureOfSize(frFrp::MaxSvgBytes + 1, 1)))), TfrFrpStatus::TooLarge);
    TfrPreparedReport pictures;
    const int fit = static_cast<int>(frFrp::MaxPictureBytes / frFrp::MaxSvgBytes);
    for (int i = 0; i < fit; ++i) {
        pictures.Pages.append(TfrPreparedPage());
        pictures.Pages.back().Ops.append(PictureOp(PictureOfSize(frFrp::MaxSvgBytes, i % 40), QRectF(10, 10, 10, 10)));
    }
    EXPECT_EQ(readAndWritten(pictures), TfrFrpStatus::Ok);
    pictures.Pages.back().Ops.append(PictureOp(PictureOfSize(100, 1), QRectF(10, 10, 10, 10)));
    EXPECT_EQ(readAndWritten(pictures), TfrFrpStatus::TooLarge);

    // Pages at least one unit across and down.
    for (const QSizeF& size : {QSizeF(0, 1071), QSizeF(752, 0), QSizeF(0.5, 1071), QSizeF(752, 0.999)}) {
        SCOPED_TRACE(QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        TfrPreparedReport report = PagesOf(1, 0);
        report.Pages[0].Width = size.width();
        report.Pages[0].Height = size.height();
        EXPECT_EQ(readAndWritten(report), TfrFrpStatus::Damaged);
    }
    TfrPreparedReport smallest = PagesOf(1, 0);
    smallest.Pages[0].Width = smallest.Pages[0].Height = 1;
    EXPECT_EQ(readAndWritten(smallest), TfrFrpStatus::Ok);
}

// The format has three alignments and two style bits; a file with any other value was
// written by no writer and is refused.
TEST(FrpFile, AlignmentsAndStylesTheFormatHasNotAreRefused)
{
    TfrOp op = TextOp("Memo1", "Arial", "texto");
    const QByteArray left = EncodePreparedReport(OneOp(op));
    op.Align = TfrOpAlign::Right;
    const QByteArray right = EncodePreparedReport(OneOp(op));
    op.Align = TfrOpAlign::Left;
    op.Font.Bold = true;
    const QByteArray bold = EncodePreparedReport(OneOp(op));
    const qsizetype alignAt = FirstDifference(left, right);
    const qsizetype styleAt = FirstDifference(left, bold);
    ASSERT_EQ(right[alignAt], 2);
    ASSERT_EQ(bold[styleAt], 1);

    const auto with = [&](qsizetype at, int value) {
        QByteArray data = left;
        data[at] = static_cast<char>(value);
        FixChecksum(data);
        TfrPreparedReport read;
        return DecodePreparedReport(data, read);
    };
    for (int align = 0; align < 256; ++align)
        EXPECT_EQ(with(alignAt, align), align <= 2 ? TfrFrpStatus::Ok : TfrFrpStatus::Damaged) << align;
    for (int style = 0; style < 256; ++style)
        EXPECT_EQ(with(styleAt, style), style <= 3 ? TfrFrpStatus::Ok : TfrFrpStatus::Damaged) << style;

    // Nor does the writer write an alignment it has not.
    op.Font.Bold = false;
    op.Align = static_cast<TfrOpAlign>(3);
    QByteArray data;
    EXPECT_EQ(EncodePreparedReport(OneOp(op), data), TfrFrpStatus::Damaged);
}

// Every report the program prepares saves and opens as itself: the main report, with
// its two drawings, and the baffle report.
TEST(FrpFile, TheProgramsOwnReportsSaveAndOpenAsThemselves)
{
    ProjetoExemplo();
    QWidget owner;
    auto* main = new TfrmVorlane(&owner);
    auto* baffle = new TfrmDefletor(&owner);
    AnswerProgress([](const TfrProgress&) { return true; });
    main->btnOk->click();
    ASSERT_TRUE(main->frReport1->PrepareReport());
    baffle->btnOk->click();
    ASSERT_TRUE(baffle->frReport1->PrepareReport());
    AnswerProgress({});
    for (const TfrReport* report : {main->frReport1, baffle->frReport1}) {
        const TfrPreparedReport& pages = report->PreparedPages();
        int pictures = 0;
        for (const TfrPreparedPage& page : pages.Pages)
            pictures += page.OpsOf("Picture1").size() + page.OpsOf("Picture2").size();
        EXPECT_GT(pictures, 0);
        TfrPreparedReport read;
        EXPECT_EQ(RoundTrip(pages, read), TfrFrpStatus::Ok);
        EXPECT_EQ(read, pages);
    }
}

namespace {

// Watches the opens of files in a folder with the system's permission events, which hold
// each open until it is answered: what a file's mode is when it is opened, its creation
// included, before the program can change it. Empty Why() when it watches.
class TOpenWatch {
public:
    explicit TOpenWatch(const QString& folder)
    {
        FFan = fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
        if (FFan < 0) {
            FWhy = std::string("no permission events: ") + std::strerror(errno);
            return;
        }
        if (fanotify_mark(FFan, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD,
                          QFile::encodeName(folder).constData()) != 0 ||
            ::pipe2(FStop, O_CLOEXEC) != 0) {
            FWhy = std::string("no permission events: ") + std::strerror(errno);
            return;
        }
        FThread = std::thread([this] { Watch(); });
    }

    ~TOpenWatch()
    {
        if (FThread.joinable()) {
            const char stop = 0;
            EXPECT_EQ(::write(FStop[1], &stop, 1), 1);
            FThread.join();
        }
        for (int fd : {FFan, FStop[0], FStop[1]})
            if (fd >= 0)
                ::close(fd);
    }

    const std::string& Why() const { return FWhy; }

    // Each file opened, by its name, with its mode at the first open.
    std::map<std::string, mode_t> Seen()
    {
        std::lock_guard<std::mutex> lock(FMutex);
        return FSeen;
    }

private:
    void Watch()
    {
        alignas(fanotify_event_metadata) char buffer[4096];
        for (;;) {
            pollfd fds[2] = {{FFan, POLLIN, 0}, {FStop[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 && errno == EINTR)
                continue;
            if (fds[1].revents)
                return;
            const auto n = ::read(FFan, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
            for (auto left = n; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
                if (event->fd < 0)
                    continue;
                struct stat info {};
                char name[4096] = {};
                const std::string self = "/proc/self/fd/" + std::to_string(event->fd);
                if (::fstat(event->fd, &info) == 0 && ::readlink(self.c_str(), name, sizeof name - 1) > 0) {
                    std::lock_guard<std::mutex> lock(FMutex);
                    FSeen.emplace(QFileInfo(QString::fromLocal8Bit(name)).fileName().toStdString(),
                                  info.st_mode & 07777);
                }
                const fanotify_response allow{event->fd, FAN_ALLOW};
                if (::write(FFan, &allow, sizeof allow) != sizeof allow) {
                }
                ::close(event->fd);
            }
        }
    }

    int FFan = -1;
    int FStop[2] = {-1, -1};
    std::string FWhy;
    std::thread FThread;
    std::mutex FMutex;
    std::map<std::string, mode_t> FSeen;
};

} // namespace

// Salva writes a temporary copy beside the file and renames it: the copy is the owner's
// alone from its creation, whatever the file-creation mask, so no other user opens it
// meanwhile; the file then has its final mode under its name.
TEST(FrpFile, SavingCreatesItsTemporaryCopyForTheOwnerAlone)
{
    SampleReport sample;
    QTemporaryDir folder;
    const auto at = [&](const char* name) { return folder.filePath(name); };
    const auto name = [&](const char* name) { return QFile::encodeName(at(name)).toStdString(); };
    ASSERT_TRUE(WriteBytes(at("privado.frp"), EncodePreparedReport(PagesOf(1, 1))));
    chmod(name("privado.frp").c_str(), 0600);
    std::map<std::string, mode_t> seen;
    {
        TOpenWatch watch(folder.path());
        if (!watch.Why().empty())
            GTEST_SKIP() << watch.Why();
        const mode_t mask = ::umask(0);
        QString message;
        const bool kept = SavePreparedReport(at("privado.frp"), sample.Pages(), &message);
        const bool made = SavePreparedReport(at("novo.frp"), sample.Pages(), &message);
        ::umask(mask);
        EXPECT_TRUE(kept && made) << message.toStdString();
        seen = watch.Seen();
    }
    int temporaries = 0;
    for (const auto& [file, mode] : seen) {
        if (QString::fromStdString(file).endsWith(".tmp")) {
            ++temporaries;
            EXPECT_EQ(mode & 077, 0u) << file << " was created with mode " << std::oct << mode;
        }
    }
    EXPECT_EQ(temporaries, 2);
    struct stat info {};
    ASSERT_EQ(stat(name("privado.frp").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ASSERT_EQ(stat(name("novo.frp").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0666u); // the mask of the save: none
    EXPECT_EQ(Contents(at("privado.frp")), EncodePreparedReport(sample.Pages()));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}

// A file keeps its owner and group when the superuser saves over it, and a chain of links
// is followed to its end, each link read from its own folder.
TEST(FrpFile, SavingKeepsTheOwnerAndFollowsEveryLink)
{
    SampleReport sample;
    const QByteArray saved = EncodePreparedReport(sample.Pages());
    QTemporaryDir folder;
    const auto at = [&](const char* name) { return folder.filePath(name); };
    const auto name = [&](const char* name) { return QFile::encodeName(at(name)).toStdString(); };
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    for (const char* file : {"alheio.frp", "sub/fim.frp"})
        ASSERT_TRUE(WriteBytes(at(file), EncodePreparedReport(PagesOf(1, 1))));
    ASSERT_EQ(symlink("sub/meio.frp", name("inicio.frp").c_str()), 0);
    ASSERT_EQ(symlink("fim.frp", name("sub/meio.frp").c_str()), 0);
    QString message;
    ASSERT_TRUE(SavePreparedReport(at("inicio.frp"), sample.Pages(), &message)) << message.toStdString();
    EXPECT_EQ(QFile::symLinkTarget(at("inicio.frp")), at("sub/meio.frp"));
    EXPECT_EQ(QFile::symLinkTarget(at("sub/meio.frp")), at("sub/fim.frp"));
    EXPECT_EQ(Contents(at("sub/fim.frp")), saved);
    EXPECT_EQ(QDir(at("sub")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);

    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser gives a file to another owner";
    ASSERT_EQ(chown(name("alheio.frp").c_str(), 4242, 4343), 0);
    chmod(name("alheio.frp").c_str(), 0640);
    ASSERT_TRUE(SavePreparedReport(at("alheio.frp"), sample.Pages(), &message)) << message.toStdString();
    struct stat info {};
    ASSERT_EQ(stat(name("alheio.frp").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4242u);
    EXPECT_EQ(info.st_gid, 4343u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Contents(at("alheio.frp")), saved);
}

// A folder is no report: opening one says what it is, as the system does.
TEST(FrpFile, AFolderIsNotOpenedAsAReport)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("pasta.frp");
    ASSERT_TRUE(QDir().mkdir(path));
    TfrPreparedReport report;
    QString message;
    EXPECT_FALSE(LoadPreparedReport(path, report, &message));
    EXPECT_EQ(message, QString("Não foi possível abrir o arquivo \"%1\": %2.").arg(path, SystemText(EISDIR)));
}

// Reading and writing raise the platform's exception with the text the user reads, the
// same text the forms with a message give; what succeeds comes back whole.
TEST(FrpFile, ReadingAndWritingRaiseTheTextTheUserReads)
{
    QTemporaryDir folder;
    const auto at = [&](const char* name) { return folder.filePath(name); };
    ASSERT_TRUE(QDir().mkdir(at("pasta.frp")));
    ASSERT_TRUE(WriteBytes(at("estranho.frp"), "não é um relatório"));
    const struct {
        const char* Name;
        std::function<void()> Call;
        QString Text;
    } cases[] = {
        {"reading a file that does not exist", [&] { ReadPreparedReport(at("nenhum.frp")); },
         QString("Não foi possível abrir o arquivo \"%1\": %2.").arg(at("nenhum.frp"), SystemText(ENOENT))},
        {"reading a folder", [&] { ReadPreparedReport(at("pasta.frp")); },
         QString("Não foi possível abrir o arquivo \"%1\": %2.").arg(at("pasta.frp"), SystemText(EISDIR))},
        {"reading a foreign file", [&] { ReadPreparedReport(at("estranho.frp")); },
         QString("O arquivo \"%1\" não é um relatório preparado.").arg(at("estranho.frp"))},
        {"writing a report without pages", [&] { WritePreparedReport(at("vazio.frp"), TfrPreparedReport()); },
         "O relatório não tem páginas e não pode ser gravado."},
        {"writing into a folder that does not exist",
         [&] { WritePreparedReport(at("sem-pasta/novo.frp"), PagesOf(1, 1)); },
         QString("Não foi possível gravar o arquivo \"%1\": %2.").arg(at("sem-pasta/novo.frp"), SystemText(ENOENT))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            c.Call();
            ADD_FAILURE() << "nothing raised";
        } catch (const EPreparedReportFile& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), c.Text);
        }
    }
    TfrPreparedReport report;
    QString message;
    EXPECT_FALSE(LoadPreparedReport(at("estranho.frp"), report, &message));
    EXPECT_EQ(message, cases[2].Text);
    EXPECT_FALSE(SavePreparedReport(at("vazio.frp"), TfrPreparedReport(), &message));
    EXPECT_EQ(message, cases[3].Text);

    SampleReport sample;
    WritePreparedReport(at("amostra.frp"), sample.Pages());
    EXPECT_EQ(ReadPreparedReport(at("amostra.frp")), sample.Pages());
}

namespace {

// A two-page report of every kind of operation as the earlier writer wrote it, through a
// data stream: texts in three scripts with a tab and a character beyond the first plane,
// a half-transparent line, an outline, a fill and a drawing.
const char* const EarlierFile =
    "VkZSUA0KGgoAAQAAAAJAh4AAAAAAAECQvAAAAAAAAAAABgEAAAAFTWVtbzFAREAAAAAAAEBEIAAAAAAAQFkAAAAAAABAKEAAAAAA"
    "AEBDAAAAAAAAQEMAAAAAAABAWgAAAAAAAEAwAAAAAAAAAv8QIDAAAAAFQXJpYWxAIAAAAAAAAAEAAAAnUmVsYXTDs3JpbyBuwrog"
    "MSDigJQgYcOnw6NvIDEuMjM0LDU2IM6zAQAAAABAREAAAAAAAEBEIAAAAAAAQFkAAAAAAABAKEAAAAAAAEBDAAAAAAAAQEMAAAAA"
    "AABAWgAAAAAAAEAwAAAAAAAAAf8QIDAAAAAPVGltZXMgTmV3IFJvbWFuQCkAAAAAAAADAAAAEwlyMSA9IDEuNjAwLDAwIPCflK0C"
    "AAAABUxpbmUxwCQAAAAAAABANIAAAAAAAECF4AAAAAAAQI9AAAAAAAA/4AAAAAAAAID/AAADAAAABU1lbW8yQCQAAAAAAABAJAAA"
    "AAAAAEBJAAAAAAAAQE4AAAAAAABAAAAAAAAAAP8AAAAEAAAABU1lbW8yQCQAAAAAAABAJAAAAAAAAEBJAAAAAAAAQE4AAAAAAAD/"
    "////BQAAAAhQaWN0dXJlMUBEAAAAAAAAQFNAAAAAAABAhQAAAAAAAEBzgAAAAAAAAAABJjxzdmcgeG1sbnM9Imh0dHA6Ly93d3cu"
    "dzMub3JnLzIwMDAvc3ZnIiB3aWR0aD0iNjcyIiBoZWlnaHQ9IjM1MSIgdmlld0JveD0iMCAwIDY3MiAzNTEiPgo8cGF0aCBkPSJN"
    "MiwxNTIgSDY3MCIgZmlsbD0ibm9uZSIgc3Ryb2tlPSIjMzMzMzMzIiBzdHJva2Utd2lkdGg9IjAuOCIgc3Ryb2tlLWRhc2hhcnJh"
    "eT0iMTYsNCwzLDQiLz4KPHBvbHlsaW5lIHBvaW50cz0iMCwyMCA1MDIsMjAgMjM0LjIsMTE3LjkgNTkxLDE1MiIgZmlsbD0ibm9u"
    "ZSIgc3Ryb2tlPSIjMzMzMzMzIiBzdHJva2Utd2lkdGg9IjEiLz4KPC9zdmc+CkCHiAAAAAAAQJC8AAAAAAAAAAAGAQAAAAVNZW1v"
    "MUBEQAAAAAAAQEQgAAAAAABAWQAAAAAAAEAoQAAAAAAAQEMAAAAAAABAQwAAAAAAAEBaAAAAAAAAQDAAAAAAAAAC/xAgMAAAAAVB"
    "cmlhbEAgAAAAAAAAAQAAACdSZWxhdMOzcmlvIG7CuiAxIOKAlCBhw6fDo28gMS4yMzQsNTYgzrMBAAAAAEBEQAAAAAAAQEQgAAAA"
    "AABAWQAAAAAAAEAoQAAAAAAAQEMAAAAAAABAQwAAAAAAAEBaAAAAAAAAQDAAAAAAAAAB/xAgMAAAAA9UaW1lcyBOZXcgUm9tYW5A"
    "KQAAAAAAAAMAAAATCXIxID0gMS42MDAsMDAg8J+UrQIAAAAFTGluZTHAJAAAAAAAAEA0gAAAAAAAQIXgAAAAAABAj0AAAAAAAD/g"
    "AAAAAAAAgP8AAAMAAAAFTWVtbzJAJAAAAAAAAEAkAAAAAAAAQEkAAAAAAABATgAAAAAAAEAAAAAAAAAA/wAAAAQAAAAFTWVtbzJA"
    "JAAAAAAAAEAkAAAAAAAAQEkAAAAAAABATgAAAAAAAP////8FAAAACFBpY3R1cmUxQEQAAAAAAABAU0AAAAAAAECFAAAAAAAAQHOA"
    "AAAAAAAAAAEmPHN2ZyB4bWxucz0iaHR0cDovL3d3dy53My5vcmcvMjAwMC9zdmciIHdpZHRoPSI2NzIiIGhlaWdodD0iMzUxIiB2"
    "aWV3Qm94PSIwIDAgNjcyIDM1MSI+CjxwYXRoIGQ9Ik0yLDE1MiBINjcwIiBmaWxsPSJub25lIiBzdHJva2U9IiMzMzMzMzMiIHN0"
    "cm9rZS13aWR0aD0iMC44IiBzdHJva2UtZGFzaGFycmF5PSIxNiw0LDMsNCIvPgo8cG9seWxpbmUgcG9pbnRzPSIwLDIwIDUwMiwy"
    "MCAyMzQuMiwxMTcuOSA1OTEsMTUyIiBmaWxsPSJub25lIiBzdHJva2U9IiMzMzMzMzMiIHN0cm9rZS13aWR0aD0iMSIvPgo8L3N2"
    "Zz4KlDXWbg==";

} // namespace

// The format stays as it was: a file of the earlier writer opens, and writing what it
// holds gives back the same bytes, checksum included.
TEST(FrpFile, AFileOfTheEarlierWriterOpensAndWritesBackByteForByte)
{
    const QByteArray earlier = QByteArray::fromBase64(EarlierFile);
    ASSERT_EQ(earlier.size(), 1582);
    TfrPreparedReport read;
    ASSERT_EQ(DecodePreparedReport(earlier, read), TfrFrpStatus::Ok);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.Pages[1].Width, 753);
    EXPECT_EQ(read.Pages[0].TextsOf("Memo1"), QStringList{QString::fromUtf8("Relatório nº 1 — ação 1.234,56 γ")});
    EXPECT_EQ(read.Pages[0].Ops[2].Color, 0x80ff0000u);
    QByteArray written;
    ASSERT_EQ(EncodePreparedReport(read, written), TfrFrpStatus::Ok);
    EXPECT_EQ(written, earlier);
    EXPECT_EQ(EncodePreparedReport(read), earlier);
}
