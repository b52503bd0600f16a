#pragma once
// The input fields that each hold one figure of the design record: every change of a
// field's text stores the value it now reads in its figure of Projeto.

#include <QList>

class QObject;
class TCurrencyEdit;
struct TProjeto;

struct TCampoFigura {
    TCurrencyEdit* Campo;
    double TProjeto::*Figura;
};
using TCamposFiguras = QList<TCampoFigura>;

// The figure of the field that raised the change := the field's value.
void GuardarFigura(const TCamposFiguras& Campos, QObject* Sender);
