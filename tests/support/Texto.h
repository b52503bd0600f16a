#pragma once
// Texts in tests: UTF-8 literals as QString, and a QString in a failed check's message
// shown as its text rather than as a list of characters.

#include <QString>

#include <ostream>

inline QString Utf8(const char* texto)
{
    return QString::fromUtf8(texto);
}

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
