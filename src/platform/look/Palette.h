#pragma once

#include <QColor>
#include <QString>

// The named colours of the program, each with a light and a dark value.
namespace Palette {

// The colour for the current appearance; an unknown name gives an invalid colour.
QColor color(const QString &name);
QColor color(const QString &name, bool dark);
bool contains(const QString &name);

} // namespace Palette
