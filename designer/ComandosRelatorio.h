#pragma once
// What the two windows that own a report share: the print and preview commands and the
// report start's way of writing a line into a named text object.

#include <QString>

class QAbstractButton;
class QWidget;
class TPrintDialog;
class TfrReport;

// Ok from code first, so the report shows the figures of this moment (what Ok computed
// stays also when the command stops later); then the print dialog, the preparation and
// the print with the dialog's copies. An error of Ok ends the command.
void ImprimirRelatorio(QWidget* janela, QAbstractButton* btnOk, TPrintDialog* PrintDialog1, TfrReport* frReport1);

// Ok from code, a first preparation (a cancel ends the command), then a new preview
// window owned by `janela`, titled, showing the report prepared once more, shown modally.
void VisualizarRelatorio(QWidget* janela, QAbstractButton* btnOk, TfrReport* frReport1, const QString& titulo);

// Empties the named text object of the report's first page and writes one line, as
// plain text that the report never evaluates.
void EscreverMemo(TfrReport* frReport1, const char* nome, const QString& texto);
