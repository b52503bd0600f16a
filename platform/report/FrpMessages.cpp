/*
 * Turns the format's status codes and the system's error numbers into the Portuguese sentences the
 * user reads, each naming the file by its path in the platform's separators. Unsavable speaks of a
 * report refused before it is written, and Unreadable of a file that was read and refused. The
 * open, read and write messages join a fixed sentence to a reason, which is either strerror's text
 * for an error number or words Qt already gave. Unreadable returns Foreign and TooLarge for those
 * statuses, so the same cases say the same words whether they come as a status or as a direct
 * call.
 */
#include "FrpMessages.h"

#include "FileAccess.h"

#include <QDir>
#include <QLocale>

#include <cstring>

namespace {

// On Windows "C:/a/b.frp" shows as "C:\a\b.frp"; elsewhere the path is unchanged.
QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The system's own words for a failure, as Qt gives them for its files.
QString SystemText(int error)
{
    // strerror knows only errno values, so rtl::NotRegularFile gets its own words before strerror
    // is asked.
    if (error == rtl::NotRegularFile)
        return QStringLiteral("não é um arquivo comum");
    // strerror's text is in the C library's local encoding, hence fromLocal8Bit rather than a
    // UTF-8 conversion.
    return QString::fromLocal8Bit(std::strerror(error));
}

QString Count(quint32 n)
{
    // Counts use Brazilian grouping whatever the system's locale, so 10000 shows as "10.000" and
    // matches the Portuguese sentence around it.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

} // namespace

namespace frFrpText {

QString Unsavable(TfrFrpStatus status)
{
    // Statuses without a case here (Ok, Foreign, Damaged, NewVersion) all fall to the default's
    // general sentence.
    switch (status) {
    case TfrFrpStatus::TooManyPages:
        // The number shown is the format's own constant, so the sentence follows any change to
        // MaxPages.
        return QStringLiteral("O relatório tem mais de %1 páginas e não pode ser gravado.").arg(Count(frFrp::MaxPages));
    case TfrFrpStatus::TooManyPageOps:
        return QStringLiteral("Uma página do relatório tem mais de %1 operações de desenho e o relatório não pode ser "
                              "gravado.")
            .arg(Count(frFrp::MaxOpsPerPage));
    case TfrFrpStatus::TooManyOps:
        return QStringLiteral("O relatório tem mais de %1 operações de desenho e não pode ser gravado.")
            .arg(Count(frFrp::MaxOps));
    case TfrFrpStatus::TooLarge:
        return QStringLiteral("O relatório é grande demais para ser gravado.");
    case TfrFrpStatus::NoPages:
        return QStringLiteral("O relatório não tem páginas e não pode ser gravado.");
    default:
        return QStringLiteral("O relatório tem dados que não podem ser gravados.");
    }
}

QString Unreadable(TfrFrpStatus status, const QString& path)
{
    // Every enumerator is named and there is no default: Ok, Damaged and any value outside the
    // enumeration leave the switch and get the damaged-file sentence below.
    switch (status) {
    case TfrFrpStatus::Foreign:
        return Foreign(path);
    case TfrFrpStatus::NoPages:
        return QStringLiteral("O arquivo \"%1\" não tem nenhuma página e não pode ser aberto.").arg(Shown(path));
    case TfrFrpStatus::NewVersion:
        return QStringLiteral("O arquivo \"%1\" foi gravado por uma versão mais nova do programa e não pode ser "
                              "aberto.")
            .arg(Shown(path));
    case TfrFrpStatus::TooManyPages:
        return QStringLiteral("O arquivo \"%1\" tem mais de %2 páginas e não pode ser aberto.")
            .arg(Shown(path), Count(frFrp::MaxPages));
    case TfrFrpStatus::TooManyPageOps:
        return QStringLiteral("Uma página do arquivo \"%1\" tem mais de %2 operações de desenho e o arquivo não "
                              "pode ser aberto.")
            .arg(Shown(path), Count(frFrp::MaxOpsPerPage));
    case TfrFrpStatus::TooManyOps:
        return QStringLiteral("O arquivo \"%1\" tem mais de %2 operações de desenho e não pode ser aberto.")
            .arg(Shown(path), Count(frFrp::MaxOps));
    case TfrFrpStatus::TooLarge:
        return TooLarge(path);
    case TfrFrpStatus::Ok:
    case TfrFrpStatus::Damaged:
        break;
    }
    return QStringLiteral("O arquivo \"%1\" está danificado ou incompleto e não pode ser aberto.").arg(Shown(path));
}

QString CannotWrite(const QString& path, int error)
{
    // SystemText has no closing period, so this sentence adds one after it.
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(Shown(path), SystemText(error));
}

QString CannotOpen(const QString& path, int error)
{
    // The error number becomes words here and then takes the same sentence as a reason Qt gave.
    return CannotOpen(path, SystemText(error));
}

QString CannotOpen(const QString& path, const QString& why)
{
    return QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.").arg(Shown(path), why);
}

QString CannotRead(const QString& path, const QString& why)
{
    return QStringLiteral("Não foi possível ler o arquivo \"%1\": %2.").arg(Shown(path), why);
}

QString Foreign(const QString& path)
{
    return QStringLiteral("O arquivo \"%1\" não é um relatório preparado.").arg(Shown(path));
}

QString TooLarge(const QString& path)
{
    return QStringLiteral("O arquivo \"%1\" é grande demais para um relatório preparado.").arg(Shown(path));
}

} // namespace frFrpText
