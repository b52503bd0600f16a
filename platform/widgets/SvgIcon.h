#pragma once
// Icons drawn from SVG artwork. The file is parsed when the icon is first drawn, once for
// the icon and all its copies (a menu, a tool bar and a pop-up menu share one), and each
// size is rendered once; building a window parses nothing. The file is read through the
// services' ReadArtwork.

#include <QIcon>

QIcon SvgIcon(const QString& file);
