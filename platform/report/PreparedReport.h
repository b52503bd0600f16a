#pragma once
// Prepared pages: what the engine made of a template, as a device-independent list of
// drawing operations in page units. The painter draws them on any device; the ".frp"
// file stores them.

#include <QByteArray>
#include <QLineF>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QVector>

enum class TfrOpKind : quint8 {
    Text = 1,    // one line of text
    Line = 2,    // a straight line
    Rect = 3,    // a rectangle's outline
    Fill = 4,    // a filled rectangle
    Picture = 5, // an SVG drawing stretched into Rect
};

struct TfrOpFont {
    QString Family;
    double Size = 8; // points
    bool Bold = false;
    bool Italic = false;

    bool operator==(const TfrOpFont& other) const
    {
        return Family == other.Family && Size == other.Size && Bold == other.Bold && Italic == other.Italic;
    }
    bool operator!=(const TfrOpFont& other) const { return !(*this == other); }
};

// Horizontal placement of a text line inside its Rect.
enum class TfrOpAlign : quint8 { Left = 0, Center = 1, Right = 2 };

struct TfrOp {
    TfrOpKind Kind = TfrOpKind::Text;
    QString Object; // the template object it came from
    QRectF Rect;    // Text: the line's box; Rect/Fill: the rectangle; Picture: target
    QRectF Clip;    // Text: the memo's box, nothing of the line shows outside it
    QLineF Line;    // Line
    QString Text;   // Text
    TfrOpFont Font; // Text
    TfrOpAlign Align = TfrOpAlign::Left;
    QRgb Color = 0xff000000; // Text, Line, Rect, Fill
    double PenWidth = 1;     // Line, Rect, in page units
    QByteArray Svg;          // Picture

    bool operator==(const TfrOp& other) const;
    bool operator!=(const TfrOp& other) const { return !(*this == other); }
};

struct TfrPreparedPage {
    double Width = 752;
    double Height = 1071;
    QVector<TfrOp> Ops;

    bool operator==(const TfrPreparedPage& other) const
    {
        return Width == other.Width && Height == other.Height && Ops == other.Ops;
    }
    bool operator!=(const TfrPreparedPage& other) const { return !(*this == other); }

    // Look-ups for callers and tests.
    QStringList Texts() const;                                       // every text line, in order
    QStringList TextsOf(const QString& object) const;                // the lines of one object
    const TfrOp* FindText(const QString& object, int nth = 0) const; // nth line of an object
    QVector<const TfrOp*> OpsOf(const QString& object) const;        // object names ignore case
};

struct TfrPreparedReport {
    QVector<TfrPreparedPage> Pages;

    int Count() const { return Pages.size(); }
    bool IsEmpty() const { return Pages.isEmpty(); }
    void Clear() { Pages.clear(); }
    bool operator==(const TfrPreparedReport& other) const { return Pages == other.Pages; }
    bool operator!=(const TfrPreparedReport& other) const { return !(*this == other); }
};
