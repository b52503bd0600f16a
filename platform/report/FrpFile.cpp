#include "FrpFile.h"

#include "FileAccess.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <array>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace {

const QByteArray Magic("VFRP\r\n\x1a\n", 8);
constexpr int HeaderSize = 8 + 2 + 4; // magic, version, page count
constexpr int TrailerSize = 4;        // CRC-32
constexpr qint64 MinPageSize = 8 + 8 + 4;
constexpr qint64 MinOpSize = 1 + 4 + 4 * 8 + 4; // kind, empty name, rectangle, colour

} // namespace

quint32 FrpCrc32(const char* data, qint64 size)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (qint64 i = 0; i < size; ++i)
        crc = table[(crc ^ static_cast<quint8>(data[i])) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

namespace {

void Configure(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_6_0);
    stream.setByteOrder(QDataStream::BigEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

// ---- writing

void WriteBytes(QDataStream& out, const QByteArray& bytes)
{
    out << static_cast<quint32>(bytes.size());
    out.writeRawData(bytes.constData(), static_cast<int>(bytes.size()));
}

void WriteString(QDataStream& out, const QString& text)
{
    WriteBytes(out, text.toUtf8());
}

void WriteRect(QDataStream& out, const QRectF& r)
{
    out << r.x() << r.y() << r.width() << r.height();
}

void WriteOp(QDataStream& out, const TfrOp& op)
{
    out << static_cast<quint8>(op.Kind);
    WriteString(out, op.Object);
    switch (op.Kind) {
    case TfrOpKind::Text:
        WriteRect(out, op.Rect);
        WriteRect(out, op.Clip);
        out << static_cast<quint8>(op.Align) << static_cast<quint32>(op.Color);
        WriteString(out, op.Font.Family);
        out << op.Font.Size << static_cast<quint8>((op.Font.Bold ? 1 : 0) | (op.Font.Italic ? 2 : 0));
        WriteString(out, op.Text);
        break;
    case TfrOpKind::Line:
        out << op.Line.x1() << op.Line.y1() << op.Line.x2() << op.Line.y2();
        out << op.PenWidth << static_cast<quint32>(op.Color);
        break;
    case TfrOpKind::Rect:
        WriteRect(out, op.Rect);
        out << op.PenWidth << static_cast<quint32>(op.Color);
        break;
    case TfrOpKind::Fill:
        WriteRect(out, op.Rect);
        out << static_cast<quint32>(op.Color);
        break;
    case TfrOpKind::Picture:
        WriteRect(out, op.Rect);
        WriteBytes(out, op.Svg);
        break;
    }
}

// ---- reading

// Reads from a byte array and checks that every value it is asked for is there, before
// it reads or allocates anything. The first failure sticks.
class TReader {
public:
    explicit TReader(const QByteArray& data)
    {
        FBuffer.setData(data);
        FBuffer.open(QIODevice::ReadOnly);
        FStream.setDevice(&FBuffer);
        Configure(FStream);
    }

    bool Ok() const { return FOk && FStream.status() == QDataStream::Ok; }
    qint64 Remaining() const { return FBuffer.bytesAvailable(); }
    void Fail(TfrFrpStatus why = TfrFrpStatus::Damaged)
    {
        if (FOk)
            FWhy = why;
        FOk = false;
    }
    // Why reading stopped: a sound file over a limit, or damage.
    TfrFrpStatus Failure() const { return FOk ? TfrFrpStatus::Damaged : FWhy; }

    bool Need(qint64 bytes)
    {
        if (!Ok() || bytes < 0 || Remaining() < bytes)
            FOk = false;
        return FOk;
    }

    quint8 U8()
    {
        quint8 v = 0;
        if (Need(1))
            FStream >> v;
        return v;
    }

    quint16 U16()
    {
        quint16 v = 0;
        if (Need(2))
            FStream >> v;
        return v;
    }

    void Skip(int bytes)
    {
        if (Need(bytes) && FStream.skipRawData(bytes) != bytes)
            FOk = false;
    }

    quint32 U32()
    {
        quint32 v = 0;
        if (Need(4))
            FStream >> v;
        return v;
    }

    // A finite number within the given range.
    double Number(double min, double max)
    {
        double v = 0;
        if (Need(8))
            FStream >> v;
        if (!std::isfinite(v) || v < min || v > max)
            FOk = false;
        return v;
    }

    // Within reach of the largest page; ReadOp holds each operation to its own page.
    double Coordinate() { return Number(-frFrp::MaxOverhang, frFrp::MaxPageSize + frFrp::MaxOverhang); }
    double Extent() { return Number(0, frFrp::MaxPageSize + 2 * frFrp::MaxOverhang); }

    QRectF Rect()
    {
        const double x = Coordinate();
        const double y = Coordinate();
        const double w = Extent();
        const double h = Extent();
        return QRectF(x, y, w, h);
    }

    QByteArray Bytes(quint32 maxBytes)
    {
        const quint32 size = U32();
        if (!Ok() || !Need(size))
            return QByteArray();
        if (size > maxBytes) {
            Fail(TfrFrpStatus::TooLarge);
            return QByteArray();
        }
        QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
        if (size > 0 && FStream.readRawData(bytes.data(), static_cast<int>(size)) != static_cast<int>(size))
            FOk = false;
        return bytes;
    }

    // Valid UTF-8. Control characters are text like any other: the engine prints a
    // memo's characters as they are, tabs and all.
    QString String(quint32 maxBytes, bool allowEmpty)
    {
        const QByteArray bytes = Bytes(maxBytes);
        if (!Ok())
            return QString();
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(bytes);
        if (decoder.hasError() || (!allowEmpty && text.isEmpty())) {
            FOk = false;
            return QString();
        }
        return text;
    }

private:
    QBuffer FBuffer;
    QDataStream FStream;
    bool FOk = true;
    TfrFrpStatus FWhy = TfrFrpStatus::Damaged;
};

// A picture must be a plain SVG document: XML whose root is <svg>, without a document
// type (and so without entities of its own) and not compressed.
bool IsSvgDocument(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    bool root = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return false;
        if (token == QXmlStreamReader::StartElement && !root) {
            if (xml.name() != QLatin1String("svg"))
                return false;
            root = true;
        }
    }
    return root && !xml.hasError();
}

// Whatever an operation draws lies on its page or at most MaxOverhang past its edges.
bool OnPage(const TfrOp& op, const TfrPreparedPage& page)
{
    const QRectF reach(-frFrp::MaxOverhang, -frFrp::MaxOverhang, page.Width + 2 * frFrp::MaxOverhang,
                       page.Height + 2 * frFrp::MaxOverhang);
    const auto inside = [&](const QRectF& r) {
        return r.left() >= reach.left() && r.top() >= reach.top() && r.right() <= reach.right() &&
               r.bottom() <= reach.bottom();
    };
    switch (op.Kind) {
    case TfrOpKind::Text:
        return inside(op.Rect) && inside(op.Clip);
    case TfrOpKind::Line:
        return inside(QRectF(op.Line.p1(), op.Line.p2()).normalized());
    default:
        return inside(op.Rect);
    }
}

bool ReadOp(TReader& in, TfrOp& op, qint64& svgBytes)
{
    const quint8 kind = in.U8();
    op.Object = in.String(frFrp::MaxNameBytes, true);
    if (!in.Ok())
        return false;
    switch (kind) {
    case static_cast<quint8>(TfrOpKind::Text): {
        op.Kind = TfrOpKind::Text;
        op.Rect = in.Rect();
        op.Clip = in.Rect();
        const quint8 align = in.U8();
        if (align > static_cast<quint8>(TfrOpAlign::Right))
            in.Fail();
        op.Align = static_cast<TfrOpAlign>(align);
        op.Color = in.U32();
        op.Font.Family = in.String(frFrp::MaxNameBytes, false);
        op.Font.Size = in.Number(0, frFrp::MaxFontSize);
        if (!(op.Font.Size > 0))
            in.Fail();
        const quint8 style = in.U8();
        if (style > 3)
            in.Fail();
        op.Font.Bold = style & 1;
        op.Font.Italic = style & 2;
        op.Text = in.String(frFrp::MaxTextBytes, true);
        break;
    }
    case static_cast<quint8>(TfrOpKind::Line): {
        op.Kind = TfrOpKind::Line;
        const double x1 = in.Coordinate();
        const double y1 = in.Coordinate();
        const double x2 = in.Coordinate();
        const double y2 = in.Coordinate();
        op.Line = QLineF(x1, y1, x2, y2);
        op.PenWidth = in.Number(0, frFrp::MaxPenWidth);
        op.Color = in.U32();
        break;
    }
    case static_cast<quint8>(TfrOpKind::Rect):
        op.Kind = TfrOpKind::Rect;
        op.Rect = in.Rect();
        op.PenWidth = in.Number(0, frFrp::MaxPenWidth);
        op.Color = in.U32();
        break;
    case static_cast<quint8>(TfrOpKind::Fill):
        op.Kind = TfrOpKind::Fill;
        op.Rect = in.Rect();
        op.Color = in.U32();
        break;
    case static_cast<quint8>(TfrOpKind::Picture):
        op.Kind = TfrOpKind::Picture;
        op.Rect = in.Rect();
        op.Svg = in.Bytes(frFrp::MaxSvgBytes);
        svgBytes += op.Svg.size();
        if (in.Ok() && (op.Svg.isEmpty() || svgBytes > frFrp::MaxFileSize || !IsSvgDocument(op.Svg)))
            in.Fail();
        break;
    default:
        in.Fail();
    }
    return in.Ok();
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The system's own words for a failure, as Qt gives them for its files.
QString SystemText(int error)
{
    if (error == rtl::NotRegularFile)
        return QStringLiteral("não é um arquivo comum");
    return QString::fromLocal8Bit(std::strerror(error));
}

QString Count(quint32 n)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

QString UnsavableText(TfrFrpStatus status)
{
    switch (status) {
    case TfrFrpStatus::TooManyPages:
        return QStringLiteral("O relatório tem mais de %1 páginas e não pode ser gravado.").arg(Count(frFrp::MaxPages));
    case TfrFrpStatus::TooManyPageOps:
        return QStringLiteral("Uma página do relatório tem mais de %1 operações de desenho e o relatório não pode ser "
                              "gravado.")
            .arg(Count(frFrp::MaxOpsPerPage));
    case TfrFrpStatus::TooManyOps:
        return QStringLiteral("O relatório tem mais de %1 operações de desenho e não pode ser gravado.")
            .arg(Count(frFrp::MaxOps));
    case TfrFrpStatus::TooLarge:
        return QStringLiteral("O relatório é grande demais para ser gravado.");
    case TfrFrpStatus::NoPages:
        return QStringLiteral("O relatório não tem páginas e não pode ser gravado.");
    default:
        return QStringLiteral("O relatório tem dados que não podem ser gravados.");
    }
}

} // namespace

QByteArray EncodePreparedReport(const TfrPreparedReport& report)
{
    QByteArray data;
    {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        Configure(out);
        out.writeRawData(Magic.constData(), static_cast<int>(Magic.size()));
        out << frFrp::Version << static_cast<quint32>(report.Pages.size());
        for (const TfrPreparedPage& page : report.Pages) {
            out << page.Width << page.Height << static_cast<quint32>(page.Ops.size());
            for (const TfrOp& op : page.Ops)
                WriteOp(out, op);
        }
    }
    const quint32 crc = FrpCrc32(data.constData(), data.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    QDataStream out(&buffer);
    Configure(out);
    out << crc;
    return data;
}

TfrFrpStatus DecodePreparedReport(const QByteArray& data, TfrPreparedReport& report)
{
    if (data.size() < Magic.size() || !data.startsWith(Magic))
        return TfrFrpStatus::Foreign;
    if (data.size() < HeaderSize + TrailerSize)
        return TfrFrpStatus::Damaged;
    if (data.size() > frFrp::MaxFileSize)
        return TfrFrpStatus::TooLarge;

    const QByteArray payload = QByteArray::fromRawData(data.constData(), data.size() - TrailerSize);
    TReader in(payload);
    in.Skip(static_cast<int>(Magic.size())); // compared above
    const quint16 version = in.U16();
    if (!in.Ok() || version == 0)
        return TfrFrpStatus::Damaged;
    if (version > frFrp::Version)
        return TfrFrpStatus::NewVersion;

    const auto* trailer = reinterpret_cast<const uchar*>(data.constData() + data.size() - TrailerSize);
    const quint32 stored = quint32(trailer[0]) << 24 | quint32(trailer[1]) << 16 | quint32(trailer[2]) << 8 | trailer[3];
    if (stored != FrpCrc32(payload.constData(), payload.size()))
        return TfrFrpStatus::Damaged;

    // Counts that the bytes left cannot hold are damage; counts they hold but that are
    // over a limit belong to a sound file too large to open.
    const quint32 pageCount = in.U32();
    if (!in.Ok() || pageCount * MinPageSize > in.Remaining())
        return TfrFrpStatus::Damaged;
    if (pageCount > frFrp::MaxPages)
        return TfrFrpStatus::TooManyPages;

    TfrPreparedReport result;
    result.Pages.reserve(static_cast<qsizetype>(pageCount));
    quint64 totalOps = 0;
    qint64 svgBytes = 0;
    for (quint32 p = 0; p < pageCount; ++p) {
        TfrPreparedPage page;
        page.Width = in.Number(1, frFrp::MaxPageSize);
        page.Height = in.Number(1, frFrp::MaxPageSize);
        const quint32 opCount = in.U32();
        totalOps += opCount;
        if (!in.Ok() || static_cast<qint64>(opCount) * MinOpSize > in.Remaining())
            return TfrFrpStatus::Damaged;
        if (opCount > frFrp::MaxOpsPerPage)
            return TfrFrpStatus::TooManyPageOps;
        if (totalOps > frFrp::MaxOps)
            return TfrFrpStatus::TooManyOps;
        page.Ops.reserve(static_cast<qsizetype>(opCount));
        for (quint32 i = 0; i < opCount; ++i) {
            TfrOp op;
            if (!ReadOp(in, op, svgBytes))
                return in.Failure();
            if (!OnPage(op, page))
                return TfrFrpStatus::Damaged;
            page.Ops.append(std::move(op));
        }
        result.Pages.append(std::move(page));
    }
    if (!in.Ok() || in.Remaining() != 0)
        return TfrFrpStatus::Damaged;
    // The engine never makes a report without a page, and there is nothing to show.
    if (result.IsEmpty())
        return TfrFrpStatus::NoPages;
    report = std::move(result);
    return TfrFrpStatus::Ok;
}

bool SavePreparedReport(const QString& path, const TfrPreparedReport& report, QString* message)
{
    const QByteArray data = EncodePreparedReport(report);
    // The reader judges what is written, so that no file goes out that would not open.
    TfrPreparedReport check;
    const TfrFrpStatus status = DecodePreparedReport(data, check);
    if (status != TfrFrpStatus::Ok) {
        if (message)
            *message = UnsavableText(status);
        return false;
    }
    const int error = rtl::ReplaceFile(QFile::encodeName(path).toStdString(), data.constData(),
                                       static_cast<std::size_t>(data.size()));
    if (error != 0) {
        if (message)
            *message = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(Shown(path), SystemText(error));
        return false;
    }
    return true;
}

bool LoadPreparedReport(const QString& path, TfrPreparedReport& report, QString* message)
{
    const auto fail = [&](const QString& text) {
        if (message)
            *message = text;
        return false;
    };
    const auto foreign = [&] {
        return fail(QStringLiteral("O arquivo \"%1\" não é um relatório preparado.").arg(Shown(path)));
    };
    rtl::TOpenedFile opened;
    if (const int error = rtl::OpenToRead(QFile::encodeName(path).toStdString(), opened))
        return fail(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.").arg(Shown(path), SystemText(error)));
    QFile file;
    if (!file.open(opened.Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.Fd);
        return fail(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.").arg(Shown(path), file.errorString()));
    }
    // A pipe or a device is read by no one: it may never end, or never begin.
    if (!S_ISREG(opened.Info.st_mode))
        return foreign();
    const auto tooLarge = [&] {
        return fail(QStringLiteral("O arquivo \"%1\" é grande demais para um relatório preparado.").arg(Shown(path)));
    };
    if (file.size() > frFrp::MaxFileSize)
        return tooLarge();
    // In pieces: read(max) would set aside the whole limit at once.
    QByteArray data;
    while (!file.atEnd()) {
        const QByteArray piece = file.read(64 * 1024);
        if (piece.isEmpty())
            break;
        data += piece;
        if (data.size() > frFrp::MaxFileSize)
            return tooLarge();
    }
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2.").arg(Shown(path), file.errorString()));
    switch (DecodePreparedReport(data, report)) {
    case TfrFrpStatus::Ok:
        return true;
    case TfrFrpStatus::Foreign:
        return foreign();
    case TfrFrpStatus::NoPages:
        return fail(QStringLiteral("O arquivo \"%1\" não tem nenhuma página e não pode ser aberto.").arg(Shown(path)));
    case TfrFrpStatus::NewVersion:
        return fail(QStringLiteral("O arquivo \"%1\" foi gravado por uma versão mais nova do programa e não pode ser "
                                   "aberto.")
                        .arg(Shown(path)));
    case TfrFrpStatus::TooManyPages:
        return fail(QStringLiteral("O arquivo \"%1\" tem mais de %2 páginas e não pode ser aberto.")
                        .arg(Shown(path), Count(frFrp::MaxPages)));
    case TfrFrpStatus::TooManyPageOps:
        return fail(QStringLiteral("Uma página do arquivo \"%1\" tem mais de %2 operações de desenho e o arquivo não "
                                   "pode ser aberto.")
                        .arg(Shown(path), Count(frFrp::MaxOpsPerPage)));
    case TfrFrpStatus::TooManyOps:
        return fail(QStringLiteral("O arquivo \"%1\" tem mais de %2 operações de desenho e não pode ser aberto.")
                        .arg(Shown(path), Count(frFrp::MaxOps)));
    case TfrFrpStatus::TooLarge:
        return tooLarge();
    case TfrFrpStatus::Damaged:
        break;
    }
    return fail(QStringLiteral("O arquivo \"%1\" está danificado ou incompleto e não pode ser aberto.").arg(Shown(path)));
}
