/*
 * Keeps a process-wide list of the live links, oldest first: each constructor appends its link and
 * each destructor removes it.
 */
#include "ReportDataLink.h"

namespace {

QList<TfrDBDataSet*>& DataSets()
{
    static QList<TfrDBDataSet*> list;
    return list;
}

} // namespace

TfrDBDataSet::TfrDBDataSet(QObject* owner) : QObject(owner)
{
    DataSets().append(this);
}

TfrDBDataSet::~TfrDBDataSet()
{
    DataSets().removeAll(this);
}

const QList<TfrDBDataSet*>& TfrDBDataSet::Instances()
{
    return DataSets();
}
