/*
 * Builds the Ok push button with the shared check-mark SVG icon at the given geometry, calls
 * UseButtonRules and hands the button back to the caller.
 */
#include "BotaoOk.h"

#include "ButtonRules.h"
#include "SvgIcon.h"

#include <QIcon>
#include <QPushButton>

QPushButton* CriarBotaoOk(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    auto* botao = new QPushButton(SvgIcon(QStringLiteral(":/shared/images/ok.svg")), caption, parent);
    botao->setObjectName(name);
    botao->setGeometry(place);
    UseButtonRules();
    return botao;
}
