/*
 * Returns three caller-chosen colours as the look, ignoring the dark flag. With no pressDuration
 * override, a press is drawn at once.
 */
#include "kit/style/ModernButtonStyle.h"

#include "kit/style/KitFont.h"

ModernButtonStyle::ModernButtonStyle(QColor backgroundColor, QColor foregroundColor, QColor borderColor)
    : m_backgroundColor(backgroundColor)
    , m_foregroundColor(foregroundColor)
    , m_borderColor(borderColor)
{
}

QFont ModernButtonStyle::font() const
{
    return KitFont::system(12, QFont::DemiBold);
}

QMarginsF ModernButtonStyle::padding() const
{
    return {16, 4, 16, 4};
}

ButtonStyle::Look ModernButtonStyle::look(qreal pressed, bool) const
{
    QColor fill = m_backgroundColor;
    // Any press above zero dims the fill to 80% of its alpha straight away, with no blend. For
    // example, alpha 1 becomes 0.8.
    if (pressed > 0)
        fill.setAlphaF(float(fill.alphaF() * 0.8));
    return {m_foregroundColor, fill, m_borderColor};
}
