#pragma once
// The few places where the platform reaches into Qt's own widgets, which Qt does not
// publish: each reach is here alone, and tests/QtInternals_test.cpp fails when Qt moves
// one of them.

class QAction;
class QMenu;

// The Paste command of QLineEdit::createStandardContextMenu, found by the object name Qt
// gives it ("edit-paste") rather than by its label, which Qt's translations change; a Qt
// that names no action is matched by its label. nullptr when the menu has none.
QAction* StandardPasteAction(const QMenu& menu);
