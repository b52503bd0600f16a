#include "ReportPageView.h"

#include "ErrorPresentation.h"
#include "ReportPainter.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>
#include <QRadialGradient>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace {

// One sheet with its shadow and the space round it. It draws its page whenever it is
// painted, at the view's scale, and keeps nothing of it: a page scrolled past holds no
// memory, and a repaint costs the drawing of the pages that show.
class TPageItem : public QGraphicsItem {
public:
    TPageItem(const TfrPreparedReport* pages, int index, const QSize& paper)
        : FPages(pages), FIndex(index), FPaper(paper)
    {
        // Whole pixels of the scene, as Qt's own print preview leaves them.
        const int border = std::max(paper.height(), paper.width()) / 25;
        FBounds = QRectF(QPointF(-border, -border), QSizeF(paper) + QSizeF(2 * border, 2 * border));
    }

    int Index() const { return FIndex; }
    QRectF boundingRect() const override { return FBounds; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* /*widget*/) override
    {
        const QRectF paper(0, 0, FPaper.width(), FPaper.height());
        painter->setClipRect(option->exposedRect);
        // The shadow fades from black along the right and bottom edges, round at the corner.
        const qreal shadow = paper.width() / 100;
        const QRectF right(paper.topRight() + QPointF(0, shadow), paper.bottomRight() + QPointF(shadow, 0));
        QLinearGradient rightFade(right.topLeft(), right.topRight());
        rightFade.setColorAt(0.0, QColor(0, 0, 0, 255));
        rightFade.setColorAt(1.0, QColor(0, 0, 0, 0));
        painter->fillRect(right, QBrush(rightFade));
        const QRectF bottom(paper.bottomLeft() + QPointF(shadow, 0), paper.bottomRight() + QPointF(0, shadow));
        QLinearGradient bottomFade(bottom.topLeft(), bottom.bottomLeft());
        bottomFade.setColorAt(0.0, QColor(0, 0, 0, 255));
        bottomFade.setColorAt(1.0, QColor(0, 0, 0, 0));
        painter->fillRect(bottom, QBrush(bottomFade));
        const QRectF corner(paper.bottomRight(), paper.bottomRight() + QPointF(shadow, shadow));
        QRadialGradient cornerFade(corner.topLeft(), shadow, corner.topLeft());
        cornerFade.setColorAt(0.0, QColor(0, 0, 0, 255));
        cornerFade.setColorAt(1.0, QColor(0, 0, 0, 0));
        painter->fillRect(corner, QBrush(cornerFade));

        painter->setClipRect(paper & option->exposedRect);
        painter->fillRect(paper, Qt::white);
        if (FIndex < FPages->Count())
            DrawPreparedPage(*painter, FPages->Pages.at(FIndex), paper);
    }

private:
    const TfrPreparedReport* FPages;
    int FIndex;
    QSize FPaper;
    QRectF FBounds;
};

} // namespace

TfrPageView::TfrPageView(QWidget* parent) : QGraphicsView(parent)
{
    setInteractive(false);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    auto* scene = new QGraphicsScene(this);
    // The pages never move, and a few hundred rectangles are looked through at once.
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    scene->setBackgroundBrush(Qt::gray);
    setScene(scene);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, Protected([this] { FollowScroll(); }));
    ApplyZoom();
}

TfrPageView::~TfrPageView() = default;

void TfrPageView::SetPages(const TfrPreparedReport* pages)
{
    // The scene holds the pages alone.
    scene()->clear();
    FItems.clear();

    const int count = pages ? pages->Count() : 0;
    const QSize paper =
        PageLayoutOf(count > 0 ? pages->Pages.front() : TfrPreparedPage()).fullRectPixels(SceneDpi).size();
    FPaper = QSizeF(paper);
    for (int index = 0; index < count; ++index) {
        auto* item = new TPageItem(pages, index, paper);
        scene()->addItem(item);
        FItems.append(item);
    }
    if (!FItems.isEmpty()) {
        const qreal height = FItems.front()->boundingRect().height();
        for (int index = 0; index < count; ++index)
            FItems.at(index)->setPos(0, index * height);
        scene()->setSceneRect(scene()->itemsBoundingRect());
    }
    FCurrentPage = count > 0 ? std::clamp(FCurrentPage, 1, count) : 0;
    if (FFitWidth)
        Refit(false);
    updateGeometry();
}

void TfrPageView::SetZoomFactor(double factor)
{
    FFitWidth = false;
    FZoomFactor = factor;
    ApplyZoom();
}

void TfrPageView::ApplyZoom()
{
    // In the same steps and precision as Qt's own print preview, so a page sits on the
    // same pixels as it did there.
    resetTransform();
    const double scale = FZoomFactor * (logicalDpiY() / float(SceneDpi));
    QGraphicsView::scale(scale, scale);
}

void TfrPageView::FitToWidth()
{
    FFitWidth = true;
    Refit(true);
}

void TfrPageView::Refit(bool fromCommand)
{
    if (!FFitWidth || FCurrentPage < 1 || FCurrentPage > PageCount())
        return;
    if (fromCommand)
        FCurrentPage = PageShowingMost();
    const QRectF target = FItems.at(FCurrentPage - 1)->sceneBoundingRect();
    QTransform transform;
    const qreal scale = viewport()->width() / target.width();
    transform.scale(scale, scale);
    setTransform(transform);
    if (fromCommand) {
        QRectF shown = viewportTransform().mapRect(QRectF(viewport()->rect()));
        shown.moveTop(target.top());
        ensureVisible(shown);
    }
    FZoomFactor = this->transform().m11() * (float(SceneDpi) / logicalDpiY());
}

void TfrPageView::SetCurrentPage(int page)
{
    if (page < 1 || page > PageCount())
        return;
    const int last = FCurrentPage;
    FCurrentPage = page;
    if (last == page || last < 1 || last > PageCount())
        return;
    // The page's top left corner a little inside the view's.
    const QPointF corner = transform().map(FItems.at(page - 1)->pos());
    verticalScrollBar()->setValue(int(corner.y()) - 10);
    horizontalScrollBar()->setValue(int(corner.x()) - 10);
}

QRectF TfrPageView::PageRect(int page) const
{
    if (FItems.isEmpty())
        return {};
    return FItems.at(std::clamp(page, 1, PageCount()) - 1)->sceneBoundingRect();
}

QRectF TfrPageView::SheetRect(int page) const
{
    if (FItems.isEmpty())
        return {};
    return QRectF(FItems.at(std::clamp(page, 1, PageCount()) - 1)->pos(), FPaper);
}

void TfrPageView::resizeEvent(QResizeEvent* event)
{
    {
        // A resize scrolls the view, but it does not move to another page.
        const QSignalBlocker blocker(verticalScrollBar());
        QGraphicsView::resizeEvent(event);
    }
    Refit(false);
}

void TfrPageView::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    Refit(false);
}

void TfrPageView::FollowScroll()
{
    if (PageCount() > 0)
        FCurrentPage = PageShowingMost();
}

int TfrPageView::ItemPage(const QGraphicsItem* item) const
{
    return static_cast<const TPageItem*>(item)->Index() + 1;
}

int TfrPageView::PageShowingMost() const
{
    int most = 0;
    int page = FCurrentPage;
    const QRect shown = viewport()->rect();
    const QList<QGraphicsItem*> items = this->items(shown);
    for (const QGraphicsItem* item : items) {
        const QRect overlap = mapFromScene(item->sceneBoundingRect()).boundingRect() & shown;
        const int area = overlap.width() * overlap.height();
        const int number = ItemPage(item);
        if (area > most) {
            most = area;
            page = number;
        } else if (area == most && number < page) {
            page = number;
        }
    }
    return page;
}
