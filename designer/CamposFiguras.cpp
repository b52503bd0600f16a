/*
 * Copies the changed field's value into its figure of Projeto; a sender not in the list changes
 * nothing.
 */
#include "CamposFiguras.h"

#include "CurrencyEdit.h"
#include "Global.h"

void GuardarFigura(const TCamposFiguras& Campos, QObject* Sender)
{
    for (const TCampoFigura& c : Campos)
        if (c.Campo == Sender)
            Projeto.*c.Figura = c.Campo->Value();
}
