#pragma once
// Icons drawn from SVG artwork. The file is parsed when the icon is first drawn, once for
// the icon and all its copies (a menu, a tool bar and a pop-up menu share one), and each
// size is rendered once; building a window parses nothing.

#include <QIcon>

QIcon SvgIcon(const QString& file);
// SVG files the icons have parsed so far in this process.
int SvgIconParses();
