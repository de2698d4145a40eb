/*
 * Maps a named palette tint onto a ModernButtonStyle for each appearance, reusing that style's
 * padding and look and choosing only the colours.
 */
#include "native/HeaderButtonStyle.h"

#include "kit/style/KitFont.h"
#include "kit/style/ModernButtonStyle.h"
#include "platform/look/Palette.h"

namespace {

QColor withOpacity(QColor colour, float opacity)
{
    colour.setAlphaF(opacity);
    return colour;
}

} // namespace

HeaderButtonStyle::HeaderButtonStyle(QString tintName) : m_tintName(std::move(tintName)) {}

QFont HeaderButtonStyle::font() const
{
    return KitFont::system(12, QFont::Light);
}

QMarginsF HeaderButtonStyle::padding() const
{
    return ModernButtonStyle(QColor(), QColor(), QColor()).padding();
}

ButtonStyle::Look HeaderButtonStyle::look(qreal pressed, bool dark) const
{
    const QColor tint = Palette::color(m_tintName, dark);
    // The fill is the tint at 10 % in dark mode and 20 % in light, the text is white or black, and
    // the third colour is the tint at 50 %; the palette is read on every call.
    const ModernButtonStyle modern(withOpacity(tint, dark ? 0.1f : 0.2f), dark ? Qt::white : Qt::black,
                                   withOpacity(tint, 0.5f));
    return modern.look(pressed, dark);
}
