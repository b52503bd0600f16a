#pragma once
// Prepared-report files (".frp"): the pages of a prepared report, their drawing
// operations and pictures (SVG), in a layout of our own, big-endian with IEEE doubles
// (as QDataStream wrote it when it was the file's writer):
//
//   magic "VFRP\r\n\x1a\n", quint16 version (1), quint32 page count,
//   per page: double width, height (page units), quint32 operation count, operations,
//   quint32 CRC-32 of every byte before it.
//
// Strings are quint32 byte counts and UTF-8 bytes. The reader takes a file as untrusted:
// every count and length is checked against limits and against the bytes left before
// anything is allocated, and the result is all or nothing. The writer refuses what the
// reader would: a file it writes always opens again.
//
// The limits hold the largest report the program makes (the baffle report of 32 767
// glare stops: 505 pages, 328 000 operations, 23 MB) many times over, and the page limit
// comes first for pages like the main report's (206 operations, 19 KB each). They also
// bound the cost of drawing a page: every operation lies on its page, or at most
// MaxOverhang past its edges (a line far past the page costs the painter seconds for
// nothing that shows), pages are no larger than twice the largest paper, and a page holds
// at most fifteen times the operations of the baffle report's fullest page. Counts alone
// do not bound the painter's work: a few kilobytes of thick lines, page-sized fills or
// huge glyphs cost seconds. So what a page paints, in area (lines by length and pen width,
// texts by characters and size, pictures by their shapes), is held to MaxPaintedPages
// times the page's own area, over twenty-five times what the program's fullest page
// paints (the main report's, with its two drawings). Pictures hold only what the program's own drawings use: plain
// shapes, no references, no styles, no text.

#include "PreparedReport.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace frFrp {
constexpr quint16 Version = 1;
constexpr qint64 MaxFileSize = 256ll * 1024 * 1024;
constexpr quint32 MaxPages = 10000;
constexpr quint32 MaxOpsPerPage = 10000;
constexpr quint32 MaxOps = 4000000;
constexpr quint32 MaxNameBytes = 1024;
constexpr quint32 MaxTextBytes = 64 * 1024;
constexpr quint32 MaxSvgBytes = 64 * 1024;            // one picture
constexpr quint32 MaxPictureBytes = 16 * 1024 * 1024; // all pictures of a report
constexpr int MaxSvgShapes = 256;                     // shapes in one picture
constexpr int MaxSvgNumbers = 8192;                   // coordinates in one picture
constexpr double MaxPageSize = 10000;                 // page units, about 2.8 m
constexpr double MaxOverhang = 100;
constexpr double MaxFontSize = 1000;
constexpr double MaxPenWidth = 1000;
constexpr double MaxPaintedPages = 32;

// The counts a file is held to; the format's own unless a caller asks for less.
struct TLimits {
    quint32 Pages = MaxPages;
    quint32 OpsPerPage = MaxOpsPerPage;
    quint32 Ops = MaxOps;
};
} // namespace frFrp

enum class TfrFrpStatus {
    Ok,
    Foreign,        // not a prepared-report file at all
    Damaged,        // truncated, corrupted or inconsistent
    NewVersion,     // written by a newer version of the format
    TooManyPages,   // sound, but over MaxPages
    TooManyPageOps, // sound, but a page over MaxOpsPerPage
    TooManyOps,     // sound, but over MaxOps in all
    TooLarge,       // sound, but over MaxFileSize, or a text or picture over its limit
    NoPages,        // sound, but without a page
};

// The standard CRC-32 (as zip and PNG use it) that closes every file.
quint32 FrpCrc32(const char* data, qint64 size);
// The same over bytes that come in pieces: the state starts at 0xFFFFFFFF, and the
// checksum is the last state with every bit inverted.
quint32 FrpCrc32Update(quint32 state, const char* data, qint64 size);

// Takes the next piece of a file's bytes; false to stop.
using TFrpSink = std::function<bool(const char* data, qsizetype size)>;

// The bytes of any report, whether the reader would take them or not.
QByteArray EncodePreparedReport(const TfrPreparedReport& report);
// The bytes of a report the reader takes, or why it would not (data is then undefined).
TfrFrpStatus EncodePreparedReport(const TfrPreparedReport& report, QByteArray& data,
                                  const frFrp::TLimits& limits = frFrp::TLimits());
// The same, handed to sink in pieces as they are made, so that no room of the file's size
// is needed. Pieces already handed over are no file when the result is not Ok. Encoding
// stops at the first piece the sink refuses; that failure is the sink's to tell.
TfrFrpStatus EncodePreparedReport(const TfrPreparedReport& report, const TFrpSink& sink,
                                  const frFrp::TLimits& limits = frFrp::TLimits());
// report is only written when the whole file was read and found sound.
TfrFrpStatus DecodePreparedReport(const QByteArray& data, TfrPreparedReport& report,
                                  const frFrp::TLimits& limits = frFrp::TLimits());
