#pragma once
// The link from a report's master-data band to an in-memory table. The band names the
// link by its objectName; expressions name the table by the table's objectName.

#include "MemoryData.h"

#include <QList>
#include <QObject>
#include <QPointer>

class TfrDBDataSet : public QObject {
    Q_OBJECT
public:
    explicit TfrDBDataSet(QObject* owner = nullptr);
    ~TfrDBDataSet() override;

    TRxMemoryData* DataSet() const { return FDataSet; }
    void SetDataSet(TRxMemoryData* dataSet) { FDataSet = dataSet; }

    // Every link alive, oldest first: the last place a report looks for one.
    static const QList<TfrDBDataSet*>& Instances();

private:
    QPointer<TRxMemoryData> FDataSet;
};
