/*
 * Uses Qt's override-cursor stack: each hourglass call pushes one wait cursor, the reset pops
 * every level, and the check reads the top.
 */
#include "Cursor.h"

#include <QCursor>
#include <QGuiApplication>

void SetHourglassCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void SetDefaultCursor()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

bool HourglassCursorShown()
{
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}
