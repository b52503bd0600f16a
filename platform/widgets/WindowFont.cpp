#include "WindowFont.h"

#include "InstalledFonts.h"

QFont WindowFont()
{
    QFont font(InstalledFamily(QStringLiteral("MS Sans Serif")));
    font.setPointSize(8);
    // At 8 pt (10 2/3 pixels, which Qt sets as 11) it is still a little wide: narrowed
    // by 4 per cent, every caption fits beside its field and wraps where its box expects.
    font.setStretch(96);
    return font;
}
