/*
 * Supplies the quiet capsule's font, padding and colours. look() blends the released colours
 * towards the held ones by the press fraction, so an animated press fades smoothly between them.
 */
#include "kit/style/MinimalButtonStyle.h"

#include "kit/style/KitFont.h"
#include "platform/look/Palette.h"

namespace {

QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// Linear for each channel, alpha included: progress 0 gives `from`, 1 gives `to`, and 0.5 the
// midpoint.
QColor mix(const QColor &from, const QColor &to, qreal progress)
{
    const auto blend = [progress](float a, float b) { return a + (b - a) * float(progress); };
    return QColor::fromRgbF(blend(from.redF(), to.redF()), blend(from.greenF(), to.greenF()),
                            blend(from.blueF(), to.blueF()), blend(from.alphaF(), to.alphaF()));
}

} // namespace

QFont MinimalButtonStyle::font() const
{
    return KitFont::system(12);
}

QMarginsF MinimalButtonStyle::padding() const
{
    return {18, 6, 18, 6};
}

ButtonStyle::Look MinimalButtonStyle::look(qreal pressed, bool dark) const
{
    const QColor schemeColour = dark ? QColor(Qt::white) : QColor(Qt::black);
    const QColor gray = Palette::color(QStringLiteral("SystemGray"), dark);
    const Look released{schemeColour, withAlpha(schemeColour, 0.1), withAlpha(schemeColour, 0.2)};
    // Only the foreground and fill are mixed; the border stays the same in both states. For
    // example, in light mode at pressed 0.5 the fill's alpha is 0.15, halfway between 0.1 and 0.2.
    const Look held{gray, withAlpha(gray, 0.2), released.border};
    return {mix(released.foreground, held.foreground, pressed), mix(released.fill, held.fill, pressed),
            released.border};
}

std::chrono::milliseconds MinimalButtonStyle::pressDuration() const
{
    return std::chrono::milliseconds(100);
}
