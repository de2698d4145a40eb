#pragma once

#include <QFont>

// The text styles of the settings panes, in device-independent pixels so that
// paddings and fonts keep the proportions the panes are drawn with.
namespace KitFont {

QFont system(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont headline();
QFont body();
QFont caption();

} // namespace KitFont
