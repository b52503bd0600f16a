#pragma once
// TListView in report view: columns with captions, widths and alignment, grid lines,
// fixed captions, headers that ignore clicks. Reports entering, leaving, every change of
// a row's selection (the row and whether it is now selected) and the removal of all rows.

#include <QList>
#include <QTreeWidget>

class TListView : public QTreeWidget {
    Q_OBJECT
public:
    struct TListColumn {
        QString Caption;
        int Width;
        Qt::Alignment Alignment = Qt::AlignLeft;
    };

    explicit TListView(QWidget* parent = nullptr);

    // Repaints held off while a batch of rows changes; the list's updates state comes
    // back as it was on every way out of the scope.
    class TBatch {
    public:
        explicit TBatch(TListView* list);
        ~TBatch();
        TBatch(const TBatch&) = delete;
        TBatch& operator=(const TBatch&) = delete;

    private:
        TListView* FList;
        bool FWasEnabled;
    };

    void SetColumns(const QList<TListColumn>& columns);
    // Items.Add + Caption + SubItems.Add
    QTreeWidgetItem* AddItem(const QString& caption, const QStringList& subItems = {});
    // A row not yet in the list, each sub-item aligned as its column: many rows go in
    // faster as one batch (addTopLevelItems) than one at a time.
    QTreeWidgetItem* NewItem(const QString& caption, const QStringList& subItems = {}) const;
    void ClearItems();
    int Count() const { return topLevelItemCount(); }
    QTreeWidgetItem* Item(int index) const { return topLevelItem(index); }
    QTreeWidgetItem* Selected() const;
    void SetSelected(QTreeWidgetItem* item);

signals:
    void Enter();
    void Exit();
    void SelectItem(QTreeWidgetItem* item, bool selected);
    // ClearItems is about to remove every row; the rows are still there. Removed rows
    // send no selection notice: nobody unselected them.
    void Clearing();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void SelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

    bool FClearing = false;
};
