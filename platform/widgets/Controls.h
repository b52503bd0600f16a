#pragma once
// The controls every window places the same way: a numeric field in the number display,
// and a caption that grows to the right from where it starts.

#include <QRect>
#include <QString>

class QWidget;
class TCurrencyEdit;
class TLabel;

TCurrencyEdit* NewNumericField(QWidget* parent, const QString& name, const QRect& place);
TLabel* NewCaption(QWidget* parent, const QString& name, const QString& caption, int left, int top);
