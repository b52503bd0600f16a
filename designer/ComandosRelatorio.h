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

// The report start's writer: each call empties the named text object of the report's
// first page and writes one line into it, as plain text that the report never
// evaluates (a description holding "[DATE]" prints as typed).
class TEscritorMemos {
public:
    explicit TEscritorMemos(TfrReport* frReport1) : FReport(frReport1) {}

    void operator()(const char* nome, const QString& texto) const;
    // A figure in a number format of UTF-8 text: "D1 = %n", the text table's formats.
    void operator()(const char* nome, const char* formato, double valor) const;

private:
    TfrReport* FReport;
};
