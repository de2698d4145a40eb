#include "native/HeaderButtonStyle.h"

#include "kit/KitFont.h"
#include "kit/ModernButtonStyle.h"

namespace {

QColor withOpacity(QColor colour, float opacity)
{
    colour.setAlphaF(opacity);
    return colour;
}

} // namespace

HeaderButtonStyle::HeaderButtonStyle(QColor tint) : m_tint(tint) {}

QFont HeaderButtonStyle::font() const
{
    return KitFont::system(12, QFont::Light);
}

QMarginsF HeaderButtonStyle::padding() const
{
    return ModernButtonStyle(m_tint, m_tint, m_tint).padding();
}

ButtonStyle::Look HeaderButtonStyle::look(qreal pressed, bool dark) const
{
    const ModernButtonStyle modern(withOpacity(m_tint, dark ? 0.1f : 0.2f), dark ? Qt::white : Qt::black,
                                   withOpacity(m_tint, 0.5f));
    return modern.look(pressed, dark);
}
