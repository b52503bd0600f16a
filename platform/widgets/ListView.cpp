/*
 * TListView sets up a QTreeWidget as a flat, single-selection report list and lays out its columns
 * from TListColumn. It turns focus changes and selection-model changes into the Enter, Exit and
 * SelectItem signals, each emitted through RunProtected. ClearItems sends Clearing while the rows
 * still exist, then sets FClearing so that the selection changes caused by removing rows are not
 * reported. TBatch brackets bulk changes by turning updates off and putting back the earlier
 * state.
 */
#include "ListView.h"

#include "ErrorPresentation.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScopedValueRollback>

namespace {

// A menu, another window or a message box takes the focus only for a while: the list
// was neither left nor entered.
bool OnlyForAWhile(Qt::FocusReason reason)
{
    // Every other reason, such as Tab or a mouse click, counts as really entering or leaving the
    // list.
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

} // namespace

TListView::TListView(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TListView::SelectionChanged);
}

TListView::TBatch::TBatch(TListView* list) : FList(list), FWasEnabled(list->updatesEnabled())
{
    FList->setUpdatesEnabled(false);
}

TListView::TBatch::~TBatch()
{
    FList->setUpdatesEnabled(FWasEnabled);
}

void TListView::SetColumns(const QList<TListColumn>& columns)
{
    setColumnCount(columns.size());
    QStringList captions;
    for (const TListColumn& c : columns)
        captions << c.Caption;
    setHeaderLabels(captions);
    for (int k = 0; k < columns.size(); ++k) {
        header()->resizeSection(k, columns.at(k).Width);
        // The header alignment is what NewItem copies to each cell, so SetColumns must come before
        // rows are added. Rows that already exist keep their alignment.
        headerItem()->setTextAlignment(k, columns.at(k).Alignment | Qt::AlignVCenter);
    }
}

QTreeWidgetItem* TListView::AddItem(const QString& caption, const QStringList& subItems)
{
    QTreeWidgetItem* item = NewItem(caption, subItems);
    addTopLevelItem(item);
    return item;
}

QTreeWidgetItem* TListView::NewItem(const QString& caption, const QStringList& subItems) const
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, caption);
    // Sub-item k goes to column k+1, because column 0 holds the caption: two sub-items fill
    // columns 1 and 2.
    for (int k = 0; k < subItems.size(); ++k) {
        item->setText(k + 1, subItems.at(k));
        item->setTextAlignment(k + 1, Qt::Alignment(headerItem()->textAlignment(k + 1)));
    }
    return item;
}

void TListView::ClearItems()
{
    // Clearing is emitted before FClearing is set, so its handlers still see every row.
    RunProtected([this] { emit Clearing(); });
    // The rollback puts FClearing back on every way out of this scope.
    const QScopedValueRollback<bool> clearing(FClearing, true);
    clear();
}

QTreeWidgetItem* TListView::Selected() const
{
    const auto items = selectedItems();
    // In single-selection mode at most one row is selected.
    return items.isEmpty() ? nullptr : items.first();
}

void TListView::SetSelected(QTreeWidgetItem* item)
{
    // Making the row current also selects it in single-selection mode.
    if (item)
        setCurrentItem(item);
    else
        clearSelection();
}

void TListView::focusInEvent(QFocusEvent* event)
{
    // Selecting the first row is the window's business: keep Qt from doing it on focus.
    QTreeView::focusInEvent(event);
    if (!OnlyForAWhile(event->reason()))
        RunProtected([this] { emit Enter(); });
}

void TListView::focusOutEvent(QFocusEvent* event)
{
    QTreeView::focusOutEvent(event);
    if (!OnlyForAWhile(event->reason()))
        RunProtected([this] { emit Exit(); });
}

void TListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeWidget::drawRow(painter, option, index);
    // Grid lines: one under the row and one after every column.
    painter->save();
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    // x starts at the left edge less the horizontal scroll offset, so the lines follow scrolled
    // columns. Each line sits on a column's last pixel: with left 0, offset 30 and widths 100 and
    // 80, the lines are at 69 and 149.
    int x = option.rect.left() - header()->offset();
    for (int k = 0; k < header()->count(); ++k) {
        x += header()->sectionSize(k);
        painter->drawLine(x - 1, option.rect.top(), x - 1, option.rect.bottom());
    }
    painter->restore();
}

void TListView::SelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // Selection changes that happen while ClearItems removes rows produce no SelectItem.
    if (FClearing)
        return;
    // With row selection the selection holds one index per cell; keeping only column 0 gives one
    // entry per row.
    auto rowsOf = [this](const QItemSelection& selection) {
        QList<QTreeWidgetItem*> items;
        for (const QModelIndex& index : selection.indexes())
            if (index.column() == 0)
                if (QTreeWidgetItem* item = itemFromIndex(index))
                    items << item;
        return items;
    };
    RunProtected([&] {
        // Deselections are reported first, so moving from row A to row B sends A false, then B
        // true.
        for (QTreeWidgetItem* item : rowsOf(deselected))
            emit SelectItem(item, false);
        for (QTreeWidgetItem* item : rowsOf(selected))
            emit SelectItem(item, true);
    });
}
