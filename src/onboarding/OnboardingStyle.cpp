#include "onboarding/OnboardingStyle.h"

#include "kit/KitFont.h"
#include "platform/Palette.h"

namespace OnboardingStyle {

QColor color(const QString &name)
{
    return Palette::color(name, true);
}

QColor red()
{
    return color(QStringLiteral("SystemRed"));
}

QColor green()
{
    return color(QStringLiteral("SystemGreen"));
}

QColor gray()
{
    return color(QStringLiteral("SystemGray"));
}

QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(colour.alphaF() * alpha));
    return colour;
}

QFont font(int size, QFont::Weight weight)
{
    return KitFont::system(size, weight);
}

} // namespace OnboardingStyle
