#pragma once
// Report template: a page in page units with its bands and objects. The template is
// plain data; the engine (Report.h) turns it into prepared pages and the painter
// (ReportPainter.h) draws those.
//
// Page units are measured from the sheet's top-left corner, x to the right and y
// downwards: 91.0 units to the inch across, 91.63 down, so an A4 sheet is 752 x 1071.

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace frUnits {
constexpr double PerInchX = 91.0;
constexpr double PerInchY = 91.63;
constexpr double A4Width = 752;
constexpr double A4Height = 1071;
constexpr double DefaultMargin = 36;
// Gaps between a memo's edges and its text.
constexpr double TextGapX = 2;
constexpr double TextGapY = 1;
} // namespace frUnits

// Frame sides of an object, or-ed together.
enum TfrFrameSide : unsigned {
    frNone = 0,
    frLeft = 1,
    frTop = 2,
    frRight = 4,
    frBottom = 8,
    frAll = frLeft | frTop | frRight | frBottom,
};

enum class TfrHAlign { Left, Center, Right };
enum class TfrVAlign { Top, Middle, Bottom };

struct TfrFont {
    QString Name = QStringLiteral("Arial");
    double Size = 8; // points
    bool Bold = false;
    bool Italic = false;
    QColor Color = Qt::black;
};

// Display format of a memo. It only ever applies to the values of bracketed expressions.
struct TfrFormat {
    enum TKind { fmNone, fmNumber, fmDate };
    TKind Kind = fmNone;
    QString Pattern; // FormatFloat pattern ("00", "#,##0.00;-#,##0.00") or date ("dd/mm/yyyy")

    static TfrFormat Number(const QString& pattern) { return {fmNumber, pattern}; }
    static TfrFormat Date(const QString& pattern) { return {fmDate, pattern}; }
};

enum class TfrViewType { Memo, Picture };

// An object of the page: a box in sheet units with optional frame and fill.
class TfrView {
public:
    virtual ~TfrView() = default;
    virtual TfrViewType Type() const = 0;

    QString Name;
    double X = 0;
    double Y = 0;
    double Width = 0;
    double Height = 0;
    unsigned Frame = frNone;
    double FrameWidth = 1;
    QColor FrameColor = Qt::black;
    QColor FillColor; // invalid: no fill, what lies beneath shows

    QRectF Rect() const { return QRectF(X, Y, Width, Height); }

protected:
    TfrView() = default;
};

// A text box. Its text is a list of lines; each line wraps inside the box when WordWrap
// is on. Bracketed parts ([DATE], [table."Field"]) are evaluated only when the template
// marks the memo as an expression: text written into a plain memo always prints as it is.
class TfrMemoView : public TfrView {
public:
    TfrViewType Type() const override { return TfrViewType::Memo; }

    QStringList Memo;
    TfrFont Font;
    TfrHAlign HAlign = TfrHAlign::Left;
    TfrVAlign VAlign = TfrVAlign::Top;
    bool WordWrap = true;
    // The box takes the width of its widest line as soon as it holds text: a
    // right-aligned box keeps its right edge, any other its left edge. It never wraps.
    bool AutoWidth = false;
    // Lines after the first that would not fit whole inside the box are left out instead
    // of showing cut at its lower edge, so no part of a further line peeks into the box.
    bool WholeLines = false;
    bool Expression = false;
    TfrFormat Format;

    // The template's own expression text, e.g. "[dtDados.\"Descricao\"]" or "[DATE]".
    void SetExpression(const QString& text);
};

// A vector drawing (SVG) scaled into its box with its proportions kept and anchored at
// the box's top-left corner; the frame follows the whole box.
class TfrPictureView : public TfrView {
public:
    TfrViewType Type() const override { return TfrViewType::Picture; }

    QByteArray Svg;

    // From a file or a Qt resource path. Raises EInOutError (and leaves no picture) when
    // the file cannot be opened.
    void LoadFromFile(const QString& path);
};

enum class TfrBandType { btReportTitle, btMasterData, btPageFooter };

// A horizontal strip of the design. An object belongs to the band whose vertical extent
// holds its top edge and keeps its offset from the band's top when the band prints.
class TfrBand {
public:
    QString Name;
    TfrBandType Type = TfrBandType::btReportTitle;
    double Y = 0;
    double Height = 0;
    QString DataSet; // master data: the name of the TfrDBDataSet it runs over

    bool Holds(double top) const { return top >= Y && top < Y + Height; }
};

class TfrPage {
public:
    TfrPage() = default; // A4 portrait, margins of 36 units
    TfrPage(const TfrPage&) = delete;
    TfrPage& operator=(const TfrPage&) = delete;

    double Width = frUnits::A4Width;
    double Height = frUnits::A4Height;
    double MarginLeft = frUnits::DefaultMargin;
    double MarginTop = frUnits::DefaultMargin;
    double MarginRight = frUnits::DefaultMargin;
    double MarginBottom = frUnits::DefaultMargin;

    TfrBand* AddBand(TfrBandType type, const QString& name, double y, double height);
    TfrMemoView* AddMemo(const QString& name, double x, double y, double width, double height);
    TfrPictureView* AddPicture(const QString& name, double x, double y, double width, double height);

    // The first object of that name, letter case ignored; nullptr when none.
    TfrView* FindObject(const QString& name) const;
    TfrBand* FindBand(const QString& name) const;
    // The band that holds the object's top edge; nullptr for an object outside every band.
    TfrBand* BandOf(const TfrView* view) const;

    const std::vector<std::unique_ptr<TfrBand>>& Bands() const { return FBands; }
    const std::vector<std::unique_ptr<TfrView>>& Objects() const { return FObjects; }

private:
    std::vector<std::unique_ptr<TfrBand>> FBands;
    std::vector<std::unique_ptr<TfrView>> FObjects;
};
