#include "WindowFont.h"

QFont WindowFont()
{
    // The bitmap font is missing here; Liberation Sans has close widths.
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    // At 8 pt (10 2/3 pixels, which Qt sets as 11) it is still a little wider than the
    // bitmap font the windows were laid out in: narrowed by 4 per cent, every caption
    // fits beside its field and wraps as designed.
    font.setStretch(96);
    return font;
}
