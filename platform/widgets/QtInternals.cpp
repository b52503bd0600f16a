#include "QtInternals.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

QAction* StandardPasteAction(const QMenu& menu)
{
    const QList<QAction*> actions = menu.actions();
    for (QAction* action : actions)
        if (action->objectName() == QLatin1String("edit-paste"))
            return action;
    // Qt 6.4 names none of the menu's actions: there the label is all there is, in the
    // translation Qt itself uses for it.
    const QString label = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : actions)
        if (action->objectName().isEmpty() && action->text().section(QLatin1Char('\t'), 0, 0) == label)
            return action;
    return nullptr;
}
