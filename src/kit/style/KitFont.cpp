/*
 * Derives every named text style from the application's font, changing only its pixel size and
 * weight, so the font family stays the platform's.
 */
#include "kit/style/KitFont.h"

#include <QApplication>

namespace KitFont {

QFont system(int pixelSize, QFont::Weight weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QFont headline()
{
    return system(13, QFont::Bold);
}

QFont body()
{
    return system(13);
}

QFont caption()
{
    return system(10);
}

} // namespace KitFont
