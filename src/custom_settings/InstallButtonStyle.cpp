/*
 * Builds the install button's style on the modern button style, handing it system grey at two
 * opacities, then overrides only the text colour of each look it computes.
 */
#include "custom_settings/InstallButtonStyle.h"

#include "platform/look/Palette.h"

namespace {

QColor systemGray(qreal opacity)
{
    QColor colour = Palette::color(QStringLiteral("SystemGray"));
    colour.setAlphaF(float(opacity));
    return colour;
}

} // namespace

InstallButtonStyle::InstallButtonStyle()
    : ModernButtonStyle(systemGray(0.1), Qt::black, systemGray(0.5))
{
}

ButtonStyle::Look InstallButtonStyle::look(qreal pressed, bool dark) const
{
    Look look = ModernButtonStyle::look(pressed, dark);
    // Set whatever the press amount, so the text colour depends only on the appearance.
    look.foreground = dark ? Qt::white : Qt::black;
    return look;
}
