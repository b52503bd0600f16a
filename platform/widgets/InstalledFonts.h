#pragma once
// The Windows faces the windows and reports were laid out in, each resolved once to the
// family installed here that stands in for it with the same metrics. Qt then finds the
// face at once; asked for a name this machine lacks, it would run fontconfig's
// substitution and fallback search for every style of it.

#include <QString>

// `family`'s stand-in when it is installed, otherwise `family` itself, left to Qt's search.
QString InstalledFamily(const QString& family);
