#pragma once
// The few places where the platform reaches into Qt's own widgets, which Qt does not
// publish: each reach is here alone, and tests/QtInternals_test.cpp fails when Qt moves
// one of them.

class QAction;
class QGraphicsView;
class QMenu;
class QWidget;

// The view a QPrintPreviewWidget draws its pages in: Qt keeps it as a private child, and
// the preview needs it for the area round the pages and to fit a page itself. nullptr when
// the widget has none.
QGraphicsView* PrintPreviewView(const QWidget& printPreview);

// The Paste command of QLineEdit::createStandardContextMenu, found by the object name Qt
// gives it ("edit-paste") rather than by its label, which Qt's translations change; a Qt
// that names no action is matched by its label. nullptr when the menu has none.
QAction* StandardPasteAction(const QMenu& menu);
