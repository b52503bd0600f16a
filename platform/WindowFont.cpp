#include "WindowFont.h"

QFont WindowFont()
{
    // MS Sans Serif draws as Liberation Sans, whose widths are close to it.
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    // At 8 pt (10 2/3 pixels, which Qt sets as 11) it is still a little wide: narrowed
    // by 4 per cent, every caption fits beside its field and wraps where its box expects.
    font.setStretch(96);
    return font;
}
