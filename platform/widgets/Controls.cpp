#include "Controls.h"

#include "CurrencyEdit.h"
#include "Label.h"

TCurrencyEdit* NewNumericField(QWidget* parent, const QString& name, const QRect& place)
{
    // The field's own display format and two decimals are the number display.
    auto* field = new TCurrencyEdit(parent);
    field->setObjectName(name);
    field->setGeometry(place);
    return field;
}

TLabel* NewCaption(QWidget* parent, const QString& name, const QString& caption, int left, int top)
{
    auto* label = new TLabel(parent, name);
    label->SetCaption(caption);
    label->SetGrowingFromLeft(left, top);
    return label;
}
