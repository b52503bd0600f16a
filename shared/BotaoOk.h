#pragma once
// The Ok button of the windows of both programs: the check mark beside its caption.

#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

QPushButton* CriarBotaoOk(QWidget* parent, const QString& name, const QString& caption, const QRect& place);
