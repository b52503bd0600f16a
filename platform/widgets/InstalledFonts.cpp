#include "InstalledFonts.h"

#include <QFontDatabase>
#include <QHash>

QString InstalledFamily(const QString& family)
{
    static const struct {
        const char* Windows;
        const char* StandIn;
    } standIns[] = {
        // The bitmap font is missing here; Liberation Sans has close widths.
        {"MS Sans Serif", "Liberation Sans"},
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
    };
    static QHash<QString, QString> resolved;
    const QString key = family.toCaseFolded();
    const auto found = resolved.constFind(key);
    if (found != resolved.constEnd())
        return found.value();

    QString installed = family;
    for (const auto& s : standIns) {
        if (key != QLatin1String(s.Windows).toString().toCaseFolded())
            continue;
        const QString standIn = QString::fromLatin1(s.StandIn);
        if (QFontDatabase::families().contains(standIn, Qt::CaseInsensitive))
            installed = standIn;
        break;
    }
    resolved.insert(key, installed);
    return installed;
}
