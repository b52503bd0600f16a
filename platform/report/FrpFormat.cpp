#include "FrpFormat.h"

#include "ReportTemplate.h"

#include <QByteArrayView>
#include <QtEndian>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QXmlStreamReader>

#include <array>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

const QByteArray Magic("VFRP\r\n\x1a\n", 8);
constexpr int HeaderSize = 8 + 2 + 4; // magic, version, page count
constexpr int TrailerSize = 4;        // CRC-32
constexpr qint64 MinPageSize = 8 + 8 + 4;
constexpr qint64 MinOpSize = 1 + 4 + 4 * 8 + 4; // kind, empty name, rectangle, colour

// Eight bytes at a step (the "slicing" tables), so that a large file sums at memory speed.
using TCrcTables = std::array<std::array<quint32, 256>, 8>;

const TCrcTables& CrcTables()
{
    static const TCrcTables tables = [] {
        TCrcTables t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (quint32 i = 0; i < 256; ++i)
            for (int k = 1; k < 8; ++k)
                t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu];
        return t;
    }();
    return tables;
}

} // namespace

quint32 FrpCrc32Update(quint32 state, const char* data, qint64 size)
{
    const TCrcTables& t = CrcTables();
    const auto* p = reinterpret_cast<const uchar*>(data);
    quint32 crc = state;
    for (; size >= 8; size -= 8, p += 8) {
        const quint32 lo = crc ^ (quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
        crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][p[4]] ^
              t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; size > 0; --size, ++p)
        crc = t[0][(crc ^ *p) & 0xFFu] ^ (crc >> 8);
    return crc;
}

quint32 FrpCrc32(const char* data, qint64 size)
{
    return FrpCrc32Update(0xFFFFFFFFu, data, size) ^ 0xFFFFFFFFu;
}

namespace {

// ---- what a file may hold, for the reader and the writer alike

bool InRange(double v, double min, double max)
{
    return std::isfinite(v) && v >= min && v <= max;
}

// Within reach of the largest page; OnPage holds each operation to its own page.
bool IsCoordinate(double v)
{
    return InRange(v, -frFrp::MaxOverhang, frFrp::MaxPageSize + frFrp::MaxOverhang);
}

bool IsRect(const QRectF& r)
{
    return IsCoordinate(r.x()) && IsCoordinate(r.y()) &&
           InRange(r.width(), 0, frFrp::MaxPageSize + 2 * frFrp::MaxOverhang) &&
           InRange(r.height(), 0, frFrp::MaxPageSize + 2 * frFrp::MaxOverhang);
}

bool IsPage(const TfrPreparedPage& page)
{
    return InRange(page.Width, 1, frFrp::MaxPageSize) && InRange(page.Height, 1, frFrp::MaxPageSize);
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

// The numbers in a list of coordinates or a path's data, counted as runs of digits.
int CountNumbers(QStringView text)
{
    int count = 0;
    bool inNumber = false;
    for (const QChar c : text) {
        const bool digit = c.isDigit() || c == QLatin1Char('.');
        if (digit && !inNumber)
            ++count;
        inNumber = digit;
    }
    return count;
}

// A plain number, as the program's own drawings write stroke widths.
bool PlainNumber(QStringView text, double& value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value >= 0;
}

bool OneOf(QStringView name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

// A picture is a plain SVG document (XML whose root is <svg>, without a document type and
// so without entities, not compressed) holding only plain shapes, as the program's own
// drawings do: nothing that refers to anything else, no styles, groups, text or images.
// Returns how many times over the shapes may paint the picture's box at most: once for
// a filled shape, and for a stroke its segments' reach times its width; or -1.
double SvgCost(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    bool root = false;
    bool rootClosed = false;
    int depth = 0;
    int shapes = 0;
    int numbers = 0;
    double cost = 0;
    double boxWidth = 0;
    double boxHeight = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return -1;
        if (token == QXmlStreamReader::EndElement) {
            rootClosed = --depth == 0;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (!root) {
            const QStringView space = xml.namespaceUri();
            if (xml.name() != QLatin1String("svg") ||
                (!space.isEmpty() && space != QLatin1String("http://www.w3.org/2000/svg")))
                return -1;
            root = true;
            for (const QXmlStreamAttribute& a : attributes)
                if (!OneOf(a.qualifiedName(), {"width", "height", "viewBox", "version"}))
                    return -1;
            const QStringList box = attributes.value(QLatin1String("viewBox"))
                                        .toString()
                                        .simplified()
                                        .replace(QLatin1Char(','), QLatin1Char(' '))
                                        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (box.size() == 4) {
                PlainNumber(box[2], boxWidth);
                PlainNumber(box[3], boxHeight);
            } else if (!PlainNumber(attributes.value(QLatin1String("width")), boxWidth) ||
                       !PlainNumber(attributes.value(QLatin1String("height")), boxHeight)) {
                return -1;
            }
            if (!(boxWidth > 0) || !(boxHeight > 0))
                return -1;
            continue;
        }
        if (depth != 2 || rootClosed ||
            !OneOf(xml.name(), {"path", "polyline", "polygon", "line", "rect", "circle", "ellipse"}))
            return -1;
        if (++shapes > frFrp::MaxSvgShapes)
            return -1;
        int segments = 4;
        double strokeWidth = 1;
        bool stroked = false;
        bool filled = !OneOf(xml.name(), {"line"});
        for (const QXmlStreamAttribute& a : attributes) {
            const QStringView name = a.qualifiedName();
            if (OneOf(name, {"d", "points"})) {
                const int n = CountNumbers(a.value());
                numbers += n;
                segments = n / 2 + 1;
            } else if (name == QLatin1String("stroke")) {
                stroked = a.value() != QLatin1String("none");
            } else if (name == QLatin1String("fill")) {
                filled = a.value() != QLatin1String("none");
            } else if (name == QLatin1String("stroke-width")) {
                if (!PlainNumber(a.value(), strokeWidth))
                    return -1;
            } else if (!OneOf(name, {"x", "y", "width", "height", "rx", "ry", "cx", "cy", "r", "x1", "y1", "x2", "y2",
                                     "stroke-dasharray", "stroke-linecap", "stroke-linejoin", "fill-rule"})) {
                return -1;
            }
        }
        if (numbers > frFrp::MaxSvgNumbers)
            return -1;
        // A segment clipped to the box reaches at most a few diagonals; a stroke covers
        // its reach times its width, and never more than the whole box per segment.
        const double diagonal = std::hypot(boxWidth, boxHeight);
        if (stroked)
            cost += segments * std::min(1.0, 4 * (diagonal + strokeWidth) * strokeWidth / (boxWidth * boxHeight));
        if (filled)
            cost += 1;
    }
    return root && !xml.hasError() ? cost : -1;
}

// A rectangle's area on the page's reach.
double AreaOnPage(const QRectF& r, const TfrPreparedPage& page)
{
    const QRectF reach(-frFrp::MaxOverhang, -frFrp::MaxOverhang, page.Width + 2 * frFrp::MaxOverhang,
                       page.Height + 2 * frFrp::MaxOverhang);
    const QRectF on = r.normalized().intersected(reach);
    return on.width() * on.height();
}

// The area an operation may paint, in page units squared: what a pen covers along a
// line or an outline, the glyphs' squares for a text, the box for a fill, and a picture's
// box as often as its shapes may cover it.
double PaintedArea(const TfrOp& op, const TfrPreparedPage& page, double pictureCost)
{
    const double pen = std::max(op.PenWidth, 1.0);
    switch (op.Kind) {
    case TfrOpKind::Text: {
        // Points to page units down; no glyph costs less than a small square.
        const double size = std::max(op.Font.Size / 72.0 * frUnits::PerInchY, 8.0);
        return static_cast<double>(op.Text.size()) * size * size;
    }
    case TfrOpKind::Line:
        return (op.Line.length() + pen) * pen;
    case TfrOpKind::Rect:
        return std::min(2 * (op.Rect.width() + op.Rect.height() + 2 * pen) * pen,
                        AreaOnPage(op.Rect.adjusted(-pen, -pen, pen, pen), page));
    case TfrOpKind::Fill:
        return AreaOnPage(op.Rect, page);
    case TfrOpKind::Picture:
        return pictureCost * AreaOnPage(op.Rect, page);
    }
    return 0;
}

// The checks that need no bytes: numbers in range, on the page, names where they must
// be. The painted area is added to painted.
bool SoundOp(const TfrOp& op, const TfrPreparedPage& page, double pictureCost, double& painted)
{
    bool sound = false;
    switch (op.Kind) {
    case TfrOpKind::Text:
        sound = IsRect(op.Rect) && IsRect(op.Clip) &&
                static_cast<quint8>(op.Align) <= static_cast<quint8>(TfrOpAlign::Right) && !op.Font.Family.isEmpty() &&
                InRange(op.Font.Size, 0, frFrp::MaxFontSize) && op.Font.Size > 0;
        break;
    case TfrOpKind::Line:
        sound = IsCoordinate(op.Line.x1()) && IsCoordinate(op.Line.y1()) && IsCoordinate(op.Line.x2()) &&
                IsCoordinate(op.Line.y2()) && InRange(op.PenWidth, 0, frFrp::MaxPenWidth);
        break;
    case TfrOpKind::Rect:
        sound = IsRect(op.Rect) && InRange(op.PenWidth, 0, frFrp::MaxPenWidth);
        break;
    case TfrOpKind::Fill:
        sound = IsRect(op.Rect);
        break;
    case TfrOpKind::Picture:
        sound = IsRect(op.Rect) && !op.Svg.isEmpty() && pictureCost >= 0;
        break;
    }
    if (!sound || !OnPage(op, page))
        return false;
    painted += PaintedArea(op, page, pictureCost);
    return true;
}

bool PaintsTooMuch(const TfrPreparedPage& page, double painted)
{
    return painted > frFrp::MaxPaintedPages * page.Width * page.Height;
}

// What the pictures of a report take of its file, and the cost of each picture worked
// out once, however many pages show it; the reader also shares the bytes of equal pictures.
class TPictures {
public:
    // -1 for a picture the format does not take.
    double Cost(QByteArray& svg)
    {
        FTotal += svg.size();
        for (const auto& [bytes, cost] : FSeen)
            if (bytes == svg) {
                svg = bytes;
                return cost;
            }
        const double cost = SvgCost(svg);
        if (FSeen.size() < 16)
            FSeen.emplace_back(svg, cost);
        return cost;
    }
    bool TooMany() const { return FTotal > frFrp::MaxPictureBytes; }

private:
    std::vector<std::pair<QByteArray, double>> FSeen;
    qint64 FTotal = 0;
};

// ---- writing

// Writes big-endian values into a buffer of its own, which goes to the sink, and into the
// checksum, each time it fills: the bytes pass once, while they are still in the cache,
// and a large report needs no room of its size.
class TWriter {
public:
    explicit TWriter(const TFrpSink& sink) : FSink(sink) { FBuffer.resize(PieceSize); }

    // Room for size more bytes at the returned place, to be handed back to Advance.
    char* Room(qsizetype size)
    {
        if (FBuffer.size() - FUsed < size) {
            Flush();
            if (FBuffer.size() < size)
                FBuffer.resize(size);
        }
        return FBuffer.data() + FUsed;
    }
    void Advance(const char* end) { FUsed = end - FBuffer.data(); }

    qint64 Size() const { return FFlushed + FUsed; }
    bool Failed() const { return FFailed; }

    // The bytes so far, closed by their checksum.
    void Finish()
    {
        Flush();
        char crc[4];
        PutU32(crc, FCrc ^ 0xFFFFFFFFu);
        Put(crc, 4);
    }

    static char* PutU8(char* at, quint8 v)
    {
        *at = static_cast<char>(v);
        return at + 1;
    }
    static char* PutU16(char* at, quint16 v)
    {
        qToBigEndian(v, at);
        return at + 2;
    }
    static char* PutU32(char* at, quint32 v)
    {
        qToBigEndian(v, at);
        return at + 4;
    }
    static char* PutNumber(char* at, double v)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        qToBigEndian(bits, at);
        return at + 8;
    }
    static char* PutRect(char* at, const QRectF& r)
    {
        at = PutNumber(at, r.x());
        at = PutNumber(at, r.y());
        at = PutNumber(at, r.width());
        return PutNumber(at, r.height());
    }
    static char* PutBytes(char* at, const QByteArray& bytes)
    {
        at = PutU32(at, static_cast<quint32>(bytes.size()));
        std::memcpy(at, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return at + bytes.size();
    }

    // The most bytes a text takes: its count, and three bytes for each UTF-16 unit.
    static qsizetype MaxStringSize(const QString& text) { return 4 + 3 * text.size(); }

    // A text's UTF-8 after its byte count. ASCII, which nearly every text is, goes byte by
    // byte; from the first other character on Qt's encoder takes over. count gets the
    // bytes written, and valid is cleared for half a surrogate pair, which UTF-8 cannot
    // bring back.
    char* PutString(char* at, const QString& text, quint32& count, bool& valid)
    {
        const auto* units = reinterpret_cast<const char16_t*>(text.constData());
        const qsizetype size = text.size();
        char* out = at + 4;
        qsizetype i = 0;
        while (i < size && units[i] < 0x80) {
            out[i] = static_cast<char>(units[i]);
            ++i;
        }
        char* end = out + i;
        if (i < size) {
            const QStringView rest(units + i, size - i);
            valid = rest.isValidUtf16() && valid;
            end = FEncoder.appendToBuffer(end, rest);
        }
        count = static_cast<quint32>(end - out);
        PutU32(at, count);
        return end;
    }

private:
    static constexpr qsizetype PieceSize = qsizetype(256) * 1024;

    void Flush()
    {
        if (FUsed == 0)
            return;
        FCrc = FrpCrc32Update(FCrc, FBuffer.constData(), FUsed);
        Put(FBuffer.constData(), FUsed);
        FFlushed += FUsed;
        FUsed = 0;
    }
    void Put(const char* data, qsizetype size)
    {
        if (!FFailed && !FSink(data, size))
            FFailed = true;
    }

    const TFrpSink& FSink;
    QByteArray FBuffer;
    qsizetype FUsed = 0;
    qint64 FFlushed = 0;
    quint32 FCrc = 0xFFFFFFFFu;
    bool FFailed = false;
    QStringEncoder FEncoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

// The fixed part of an operation at its largest: kind, two rectangles, alignment, colour,
// size, style and the counts of three texts.
constexpr qsizetype MaxFixedOpSize = 1 + 2 * 32 + 1 + 4 + 8 + 1 + 3 * 4 + 5 * 8;

// Writes one operation. fits is cleared when a text or a picture is over its limit, valid
// when a text cannot come back.
void WriteOp(TWriter& out, const TfrOp& op, bool& fits, bool& valid)
{
    qsizetype need = MaxFixedOpSize + TWriter::MaxStringSize(op.Object);
    if (op.Kind == TfrOpKind::Text)
        need += TWriter::MaxStringSize(op.Font.Family) + TWriter::MaxStringSize(op.Text);
    else if (op.Kind == TfrOpKind::Picture)
        need += 4 + op.Svg.size();
    char* at = TWriter::PutU8(out.Room(need), static_cast<quint8>(op.Kind));
    quint32 count = 0;
    at = out.PutString(at, op.Object, count, valid);
    fits = count <= frFrp::MaxNameBytes;
    switch (op.Kind) {
    case TfrOpKind::Text:
        at = TWriter::PutRect(at, op.Rect);
        at = TWriter::PutRect(at, op.Clip);
        at = TWriter::PutU8(at, static_cast<quint8>(op.Align));
        at = TWriter::PutU32(at, static_cast<quint32>(op.Color));
        at = out.PutString(at, op.Font.Family, count, valid);
        fits = count <= frFrp::MaxNameBytes && fits;
        at = TWriter::PutNumber(at, op.Font.Size);
        at = TWriter::PutU8(at, static_cast<quint8>((op.Font.Bold ? 1 : 0) | (op.Font.Italic ? 2 : 0)));
        at = out.PutString(at, op.Text, count, valid);
        fits = count <= frFrp::MaxTextBytes && fits;
        break;
    case TfrOpKind::Line:
        at = TWriter::PutNumber(at, op.Line.x1());
        at = TWriter::PutNumber(at, op.Line.y1());
        at = TWriter::PutNumber(at, op.Line.x2());
        at = TWriter::PutNumber(at, op.Line.y2());
        at = TWriter::PutNumber(at, op.PenWidth);
        at = TWriter::PutU32(at, static_cast<quint32>(op.Color));
        break;
    case TfrOpKind::Rect:
        at = TWriter::PutRect(at, op.Rect);
        at = TWriter::PutNumber(at, op.PenWidth);
        at = TWriter::PutU32(at, static_cast<quint32>(op.Color));
        break;
    case TfrOpKind::Fill:
        at = TWriter::PutRect(at, op.Rect);
        at = TWriter::PutU32(at, static_cast<quint32>(op.Color));
        break;
    case TfrOpKind::Picture:
        at = TWriter::PutRect(at, op.Rect);
        at = TWriter::PutBytes(at, op.Svg);
        fits = fits && op.Svg.size() <= frFrp::MaxSvgBytes;
        break;
    }
    out.Advance(at);
}

// Encodes the report into the sink, judged as the reader judges a file when check is set.
TfrFrpStatus Encode(const TfrPreparedReport& report, const TFrpSink& sink, const frFrp::TLimits* check)
{
    TWriter out(sink);
    {
        char* at = out.Room(HeaderSize);
        std::memcpy(at, Magic.constData(), static_cast<std::size_t>(Magic.size()));
        at = TWriter::PutU16(at + Magic.size(), frFrp::Version);
        out.Advance(TWriter::PutU32(at, static_cast<quint32>(report.Pages.size())));
    }
    if (check && static_cast<quint64>(report.Pages.size()) > check->Pages)
        return TfrFrpStatus::TooManyPages;
    quint64 totalOps = 0;
    TPictures pictures;
    for (const TfrPreparedPage& page : report.Pages) {
        char* at = TWriter::PutNumber(out.Room(MinPageSize), page.Width);
        at = TWriter::PutNumber(at, page.Height);
        out.Advance(TWriter::PutU32(at, static_cast<quint32>(page.Ops.size())));
        totalOps += static_cast<quint64>(page.Ops.size());
        if (check) {
            if (!IsPage(page))
                return TfrFrpStatus::Damaged;
            if (static_cast<quint64>(page.Ops.size()) > check->OpsPerPage)
                return TfrFrpStatus::TooManyPageOps;
            if (totalOps > check->Ops)
                return TfrFrpStatus::TooManyOps;
        }
        double painted = 0;
        for (const TfrOp& op : page.Ops) {
            bool fits = true;
            bool valid = true;
            WriteOp(out, op, fits, valid);
            if (!check)
                continue;
            if (!fits)
                return TfrFrpStatus::TooLarge;
            QByteArray svg = op.Svg;
            const double cost = op.Kind == TfrOpKind::Picture ? pictures.Cost(svg) : 0;
            if (pictures.TooMany())
                return TfrFrpStatus::TooLarge;
            if (!valid || !SoundOp(op, page, cost, painted))
                return TfrFrpStatus::Damaged;
        }
        if (check && PaintsTooMuch(page, painted))
            return TfrFrpStatus::Damaged;
        if (out.Failed())
            return TfrFrpStatus::Ok;
    }
    if (check && report.IsEmpty())
        return TfrFrpStatus::NoPages;
    if (check && out.Size() + TrailerSize > frFrp::MaxFileSize)
        return TfrFrpStatus::TooLarge;
    out.Finish();
    return TfrFrpStatus::Ok;
}

// Into one array, with room for about the bytes a report of its operations takes.
TfrFrpStatus EncodeInto(const TfrPreparedReport& report, QByteArray& data, const frFrp::TLimits* check)
{
    qsizetype estimate = HeaderSize + TrailerSize;
    for (const TfrPreparedPage& page : report.Pages)
        estimate += MinPageSize + page.Ops.size() * 72;
    data.clear();
    data.reserve(estimate);
    const TFrpSink append = [&data](const char* bytes, qsizetype size) {
        data.append(bytes, size);
        return true;
    };
    return Encode(report, append, check);
}

// ---- reading

// Reads big-endian values from bytes and checks that every value it is asked for is
// there before it reads or allocates anything. The first failure sticks.
class TReader {
public:
    TReader(const char* data, qsizetype size) : FAt(data), FEnd(data + size) {}

    bool Ok() const { return FOk; }
    qint64 Remaining() const { return FEnd - FAt; }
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
        if (FOk && (bytes < 0 || Remaining() < bytes))
            Fail();
        return FOk;
    }

    void Skip(qint64 bytes)
    {
        if (Need(bytes))
            FAt += bytes;
    }

    quint8 U8()
    {
        if (!Need(1))
            return 0;
        return static_cast<quint8>(*FAt++);
    }

    quint16 U16()
    {
        if (!Need(2))
            return 0;
        const auto* p = reinterpret_cast<const uchar*>(FAt);
        FAt += 2;
        return static_cast<quint16>(p[0] << 8 | p[1]);
    }

    quint32 U32()
    {
        if (!Need(4))
            return 0;
        const auto* p = reinterpret_cast<const uchar*>(FAt);
        FAt += 4;
        return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
    }

    double Number()
    {
        if (!Need(8))
            return 0;
        const double v = NumberAt(FAt);
        FAt += 8;
        return v;
    }

    // Four numbers after one look at the bytes left.
    QRectF Rect()
    {
        if (!Need(32))
            return QRectF();
        const QRectF r(NumberAt(FAt), NumberAt(FAt + 8), NumberAt(FAt + 16), NumberAt(FAt + 24));
        FAt += 32;
        return r;
    }

    // The next size-prefixed bytes, in place; empty when there are none or too many.
    QByteArrayView View(quint32 maxBytes)
    {
        const quint32 size = U32();
        if (!Need(size))
            return QByteArrayView();
        if (size > maxBytes) {
            Fail(TfrFrpStatus::TooLarge);
            return QByteArrayView();
        }
        const QByteArrayView view(FAt, static_cast<qsizetype>(size));
        FAt += size;
        return view;
    }

    QByteArray Bytes(quint32 maxBytes) { return View(maxBytes).toByteArray(); }

    // Valid UTF-8, given back as written: a leading byte-order mark is text too.
    // Control characters are text like any other: the engine prints a memo's
    // characters as they are, tabs and all. Names and font families repeat on every
    // page; they are decoded once and shared.
    QString String(quint32 maxBytes, bool allowEmpty)
    {
        const QByteArrayView bytes = View(maxBytes);
        if (!FOk)
            return QString();
        if (bytes.isEmpty()) {
            if (!allowEmpty)
                Fail();
            return QString();
        }
        const bool shared = bytes.size() <= 64;
        if (shared) {
            const auto found = FShared.find(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
            if (found != FShared.end())
                return found->second;
        }
        if (!bytes.isValidUtf8()) {
            Fail();
            return QString();
        }
        QString text = FDecoder.decode(bytes);
        if (shared && FShared.size() < 4096)
            FShared.emplace(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), text);
        return text;
    }

private:
    static double NumberAt(const char* at)
    {
        const quint64 bits = qFromBigEndian<quint64>(at);
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

    const char* FAt;
    const char* FEnd;
    bool FOk = true;
    TfrFrpStatus FWhy = TfrFrpStatus::Damaged;
    std::unordered_map<std::string_view, QString> FShared;
    QStringDecoder FDecoder{QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
};

bool ReadOp(TReader& in, TfrOp& op)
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
        op.Font.Size = in.Number();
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
        const double x1 = in.Number();
        const double y1 = in.Number();
        const double x2 = in.Number();
        const double y2 = in.Number();
        op.Line = QLineF(x1, y1, x2, y2);
        op.PenWidth = in.Number();
        op.Color = in.U32();
        break;
    }
    case static_cast<quint8>(TfrOpKind::Rect):
        op.Kind = TfrOpKind::Rect;
        op.Rect = in.Rect();
        op.PenWidth = in.Number();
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
        break;
    default:
        in.Fail();
    }
    return in.Ok();
}

} // namespace

QByteArray EncodePreparedReport(const TfrPreparedReport& report)
{
    QByteArray data;
    EncodeInto(report, data, nullptr);
    return data;
}

TfrFrpStatus EncodePreparedReport(const TfrPreparedReport& report, QByteArray& data, const frFrp::TLimits& limits)
{
    return EncodeInto(report, data, &limits);
}

TfrFrpStatus EncodePreparedReport(const TfrPreparedReport& report, const TFrpSink& sink, const frFrp::TLimits& limits)
{
    return Encode(report, sink, &limits);
}

TfrFrpStatus DecodePreparedReport(const QByteArray& data, TfrPreparedReport& report, const frFrp::TLimits& limits)
{
    if (data.size() < Magic.size() || !data.startsWith(Magic))
        return TfrFrpStatus::Foreign;
    if (data.size() < HeaderSize + TrailerSize)
        return TfrFrpStatus::Damaged;
    if (data.size() > frFrp::MaxFileSize)
        return TfrFrpStatus::TooLarge;

    TReader in(data.constData(), data.size() - TrailerSize);
    in.Skip(Magic.size()); // compared above
    const quint16 version = in.U16();
    if (!in.Ok() || version == 0)
        return TfrFrpStatus::Damaged;
    if (version > frFrp::Version)
        return TfrFrpStatus::NewVersion;

    const auto* trailer = reinterpret_cast<const uchar*>(data.constData() + data.size() - TrailerSize);
    const quint32 stored = quint32(trailer[0]) << 24 | quint32(trailer[1]) << 16 | quint32(trailer[2]) << 8 |
                           trailer[3];
    if (stored != FrpCrc32(data.constData(), data.size() - TrailerSize))
        return TfrFrpStatus::Damaged;

    // Counts that the bytes left cannot hold are damage; counts they hold but that are
    // over a limit belong to a sound file too large to open.
    const quint32 pageCount = in.U32();
    if (!in.Ok() || pageCount * MinPageSize > in.Remaining())
        return TfrFrpStatus::Damaged;
    if (pageCount > limits.Pages)
        return TfrFrpStatus::TooManyPages;

    TfrPreparedReport result;
    result.Pages.reserve(static_cast<qsizetype>(pageCount));
    quint64 totalOps = 0;
    TPictures pictures;
    for (quint32 p = 0; p < pageCount; ++p) {
        TfrPreparedPage page;
        page.Width = in.Number();
        page.Height = in.Number();
        const quint32 opCount = in.U32();
        totalOps += opCount;
        if (!in.Ok() || !IsPage(page) || static_cast<qint64>(opCount) * MinOpSize > in.Remaining())
            return TfrFrpStatus::Damaged;
        if (opCount > limits.OpsPerPage)
            return TfrFrpStatus::TooManyPageOps;
        if (totalOps > limits.Ops)
            return TfrFrpStatus::TooManyOps;
        page.Ops.resize(static_cast<qsizetype>(opCount));
        double painted = 0;
        for (TfrOp& op : page.Ops) {
            if (!ReadOp(in, op))
                return in.Failure();
            const double cost = op.Kind == TfrOpKind::Picture ? pictures.Cost(op.Svg) : 0;
            if (pictures.TooMany())
                return TfrFrpStatus::TooLarge;
            if (!SoundOp(op, page, cost, painted))
                return TfrFrpStatus::Damaged;
        }
        if (PaintsTooMuch(page, painted))
            return TfrFrpStatus::Damaged;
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
