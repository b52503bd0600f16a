#include "FileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHideEvent>

TFileDialog::TFileDialog(QWidget* owner, AcceptMode mode, const QString& filter, const QString& defaultExtension)
    : QFileDialog(owner)
{
    // The desktop's own dialog would look and behave differently from desktop to desktop.
    setOption(DontUseNativeDialog);
    setAcceptMode(mode);
    setNameFilter(filter);
    setDefaultSuffix(defaultExtension);
}

void TFileDialog::hideEvent(QHideEvent* event)
{
    QFileDialog::hideEvent(event);
    // Not when the desktop hides it (minimised): the dialog is still in use.
    if (!event->spontaneous())
        CloseOwnWindows();
}

void TFileDialog::CloseOwnWindows()
{
    // The completion list is a window without a parent: hiding the dialog leaves it up,
    // grabbing every key and click, until the dialog shows again.
    for (QCompleter* completer : findChildren<QCompleter*>())
        if (QAbstractItemView* list = completer->popup(); list->isVisible())
            list->hide();
    for (QWidget* child : findChildren<QWidget*>())
        if (child->isWindow() && child->isVisible())
            child->close();
}
