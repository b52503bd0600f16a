// Prepared-report files: a round trip gives the same pages, whatever characters the
// texts hold; damaged, truncated and foreign files are refused with a message while the
// shown report stays; a report over a limit is neither written nor called damaged; and
// the reader survives thousands of mutations of a real file.

#include "Application.h"
#include "MemoryData.h"
#include "report/FrpFile.h"
#include "report/Preview.h"
#include "report/Report.h"
#include "report/ReportPainter.h"
#include "Texto.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>

namespace {

const char* const Drawing = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 120 60\">"
                            "<polyline points=\"0,30 120,30\" fill=\"none\" stroke=\"black\" stroke-dasharray=\"8 2 2 2\"/>"
                            "<polygon points=\"10,10 110,10 60,50\" fill=\"#444\"/></svg>";

// A two-page report with every kind of drawing operation, made by the engine; taller
// rows make the same two pages from fewer rows.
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

        TfrReport::SetProgressHook([](const TfrProgress&) { return true; });
        TfrReport::SetDateHook([] { return QDate(2024, 3, 7); });
        Report->PrepareReport();
        TfrReport::SetProgressHook({});
        TfrReport::SetDateHook({});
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

    // An empty report is a valid file too.
    TfrPreparedReport none;
    ASSERT_EQ(DecodePreparedReport(EncodePreparedReport(TfrPreparedReport()), none), TfrFrpStatus::Ok);
    EXPECT_TRUE(none.IsEmpty());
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
    TfrReport::SetProgressHook([](const TfrProgress&) { return true; });
    ASSERT_TRUE(sample.Report->PrepareReport());
    TfrReport::SetProgressHook({});
    ASSERT_EQ(sample.Pages().Pages[0].TextsOf("Memo6"), (QStringList{"Descrição\tcom tabulação", "a" + controls + "z"}));

    QTemporaryDir folder;
    const QString path = folder.filePath("controles.frp");
    QWidget window;
    TfrPreview preview(&window);
    preview.Connect(sample.Report, sample.Pages());
    QList<TMessageBoxRequest> boxes;
    SetMessageBoxHook([&](const TMessageBoxRequest& request) { boxes.append(request); });
    ASSERT_TRUE(preview.Save(path));
    preview.Connect(sample.Report, TfrPreparedReport());
    ASSERT_TRUE(preview.Open(path));
    SetMessageBoxHook({});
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
    QWidget window;
    TfrPreview preview(&window);
    preview.Connect(sample.Report, sample.Pages());
    ASSERT_EQ(preview.PreviewWidget()->pageCount(), 2);
    QList<TMessageBoxRequest> boxes;
    SetMessageBoxHook([&](const TMessageBoxRequest& request) { boxes.append(request); });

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
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(refused.Make(good));
        file.close();
        boxes.clear();
        EXPECT_FALSE(preview.Open(path));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].Type, TMsgDlgType::mtError);
        EXPECT_EQ(boxes[0].Text, QString(Foreign) + path + refused.Message);
        EXPECT_EQ(preview.Pages(), sample.Pages());
        EXPECT_EQ(preview.PreviewWidget()->pageCount(), 2);
    }

    boxes.clear();
    EXPECT_FALSE(preview.Open(folder.filePath("nao-existe.frp")));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].Text.startsWith("Não foi possível abrir o arquivo \"" + folder.filePath("nao-existe.frp")));
    EXPECT_EQ(preview.Pages(), sample.Pages());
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
    {"one operation too many on a page", [] { return PagesOf(1, 200001); },
     "Uma página do arquivo \"%1\" tem mais de 200.000 operações de desenho e o arquivo não pode ser aberto.",
     "Uma página do relatório tem mais de 200.000 operações de desenho e o relatório não pode ser gravado."},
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
    QWidget window;
    TfrPreview preview(&window);
    preview.Connect(sample.Report, sample.Pages());
    QList<TMessageBoxRequest> boxes;
    SetMessageBoxHook([&](const TMessageBoxRequest& request) { boxes.append(request); });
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
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(EncodePreparedReport(report));
        file.close();
        boxes.clear();
        EXPECT_FALSE(preview.Open(path));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].Text, QString::fromUtf8(over.OpenMessage).arg(path));
        EXPECT_EQ(preview.Pages(), sample.Pages());
    }
    SetMessageBoxHook({});

    // At the limits a report saves and opens.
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
    const double specials[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), 1e308, -1e308, 5e-324, -0.0, 2e6};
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
