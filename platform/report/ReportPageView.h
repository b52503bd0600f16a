#pragma once
// The preview's page view: the pages of a prepared report one below the other on a grey
// ground, each sheet white with a shadow at its right and bottom. A page is drawn from its
// prepared operations when, and only where, it is painted: showing a report lays out its
// page rectangles and records nothing.
//
// Zoom 1 shows a sheet as large as on paper at the screen's resolution. A fixed zoom stays
// as set; fitting the width keeps the current page's width across the view as it resizes.
// The current page is the one that shows most; pages count from 1.

#include "PreparedReport.h"

#include <QGraphicsView>
#include <QList>
#include <QSizeF>

class QGraphicsItem;
class QResizeEvent;
class QShowEvent;

class TfrPageView : public QGraphicsView {
    Q_OBJECT
public:
    explicit TfrPageView(QWidget* parent = nullptr);
    ~TfrPageView() override;

    // Lays the pages out, all on the first page's paper. The view reads them whenever it
    // paints, so they stay as given until the next call.
    void SetPages(const TfrPreparedReport* pages);
    int PageCount() const { return static_cast<int>(FItems.size()); }

    double ZoomFactor() const { return FZoomFactor; }
    void SetZoomFactor(double factor); // a fixed zoom
    void FitToWidth();                 // the current page's width across the view
    bool FitsWidth() const { return FFitWidth; }

    int CurrentPage() const { return FCurrentPage; }
    // Scrolls to the page when it is another one than the current.
    void SetCurrentPage(int page);
    // A page (clamped to the pages there are) in scene coordinates, with its shadow and
    // the space round it; an empty rectangle without pages.
    QRectF PageRect(int page) const;
    // The sheet of a page alone, in scene coordinates.
    QRectF SheetRect(int page) const;

    // Scene units per inch: the view scales them to the screen by the zoom.
    static constexpr int SceneDpi = 1200;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ApplyZoom();
    void Refit(bool fromCommand);
    void FollowScroll();
    int PageShowingMost() const;
    int ItemPage(const QGraphicsItem* item) const;

    QList<QGraphicsItem*> FItems;
    QSizeF FPaper;
    int FCurrentPage = 1;
    double FZoomFactor = 1;
    bool FFitWidth = false;
};
