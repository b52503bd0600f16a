#pragma once
// Typing into a numeric field as a user does.

#include "CurrencyEdit.h"

#include <QString>
#include <QTest>

// Replaces the field's text: focus, select all, delete, then the keys one at a time.
inline void Digitar(TCurrencyEdit* campo, const QString& texto)
{
    campo->setFocus(Qt::TabFocusReason);
    campo->selectAll();
    if (!campo->text().isEmpty())
        QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, texto);
}
