/*
 * Describes an icon's hover state for each animation and mixes two states for animation frames.
 * named builds a resting or hovered target and takes its scale from scaleFor. blend interpolates
 * between two targets by a spring's progress, and turnedClockwise maps offsets for a side dock.
 * HoverBackdrop derives the Backdrop shape from its settings.
 */
#include "dock/geometry/HoverEffect.h"

#include "items/HoverAnimation.h"

#include <algorithm>

namespace {

double mix(double from, double to, double progress)
{
    return from + (to - from) * progress;
}

QPointF mix(QPointF from, QPointF to, double progress)
{
    return from + (to - from) * progress;
}

QColor mix(const QColor &from, const QColor &to, double progress)
{
    // Colour progress is clamped, unlike the numbers, so that a spring overshoot keeps each
    // channel within 0 to 1.
    const double p = std::clamp(progress, 0.0, 1.0);
    return QColor::fromRgbF(float(mix(from.redF(), to.redF(), p)), float(mix(from.greenF(), to.greenF(), p)),
                            float(mix(from.blueF(), to.blueF(), p)), float(mix(from.alphaF(), to.alphaF(), p)));
}

// A vector of the row's frame as the screen shows it once the row is a column.
QPointF turned(QPointF v)
{
    // (x, y) becomes (-y, x), so MoveUp's (0, -7.5) becomes (7.5, 0).
    return {-v.y(), v.x()};
}

} // namespace

QColor systemGray()
{
    return QColor(142, 142, 147);
}

HoverEffect HoverEffect::named(HoverAnimation animation, bool hovered, double intensity)
{
    using enum HoverAnimation;
    HoverEffect effect;
    if (animation == DimOthers) {
        // DimOthers changes the state when not hovered too, so it returns before the check that
        // leaves other animations unchanged at rest.
        effect.opacity = hovered ? 1.0 : 0.5;
        return effect;
    }
    if (!hovered)
        return effect;

    effect.scale = scaleFor(animation, hovered, intensity);
    switch (animation) {
    case MoveUp:
        // At intensity 1 the icon moves 7.5 points; y grows downward, so the negative value lifts
        // it.
        effect.offset = {0, -5 * 1.5 * intensity};
        break;
    case MoveDown:
        effect.offset = {0, 5 * 1.5 * intensity};
        break;
    case Flip:
        effect.flipDegrees = 180;
        break;
    case Spin:
        effect.spinDegrees = 360;
        break;
    case Shadow: {
        QColor gray = systemGray();
        // Alpha is intensity · 1.05, capped at 1: intensity 0.5 gives 0.525, and intensity 1 gives
        // 1.
        gray.setAlphaF(float(std::clamp(intensity * 0.7 * 1.5, 0.0, 1.0)));
        effect.shadowColor = gray;
        effect.shadowRadius = 18;
        effect.shadowOffset = {6, 10};
        break;
    }
    case Dim:
        effect.opacity = 0.5;
        break;
    case Backdrop:
        effect.backdrop = true;
        break;
    case RevealTitle:
        effect.revealTitle = true;
        break;
    case None:
    case NamedNone:
    case Enlarge:
    case Shrink:
    case DimOthers:
        break;
    }
    return effect;
}

double HoverEffect::scaleFor(HoverAnimation animation, bool hovered, double intensity)
{
    if (!hovered)
        return 1.0;
    switch (animation) {
    case HoverAnimation::Enlarge:
        // At intensity 1 the icon grows to 1.2; the result is not clamped.
        return intensity * 1.2;
    case HoverAnimation::Shrink:
        // Stronger intensity shrinks the icon more: 1 gives 0.8 and 2 gives 0.4. Zero is guarded
        // to avoid dividing by it.
        return intensity == 0.0 ? 1.0 : 0.8 / intensity;
    default:
        return 1.0;
    }
}

HoverEffect HoverEffect::turnedClockwise() const
{
    HoverEffect result = *this;
    result.offset = turned(offset);
    result.shadowOffset = turned(shadowOffset);
    return result;
}

HoverEffect HoverEffect::blend(const HoverEffect &from, const HoverEffect &to, double progress)
{
    HoverEffect result;
    result.scale = mix(from.scale, to.scale, progress);
    result.flipDegrees = mix(from.flipDegrees, to.flipDegrees, progress);
    result.spinDegrees = mix(from.spinDegrees, to.spinDegrees, progress);
    // A progress beyond 1 can push opacity past 1 or the radius below 0, so both are bounded.
    // Offsets and scale may overshoot.
    result.opacity = std::clamp(mix(from.opacity, to.opacity, progress), 0.0, 1.0);
    result.offset = mix(from.offset, to.offset, progress);
    result.shadowColor = mix(from.shadowColor, to.shadowColor, progress);
    result.shadowRadius = std::max(0.0, mix(from.shadowRadius, to.shadowRadius, progress));
    result.shadowOffset = mix(from.shadowOffset, to.shadowOffset, progress);
    // At progress 0 the flags are still the starting state's; any positive progress switches them.
    const bool arrived = progress > 0.0;
    result.backdrop = arrived ? to.backdrop : from.backdrop;
    result.revealTitle = arrived ? to.revealTitle : from.revealTitle;
    return result;
}

namespace HoverBackdrop {

double cornerRadius(const QString &shape)
{
    // Any shape other than "square" is rounded to 50.
    return shape == QLatin1String("square") ? 10.0 : 50.0;
}

double opacity(double intensity)
{
    // This reduces to intensity - 0.7, clamped: 0.9 gives 0.2, and 1.2 gives 0.5.
    return std::clamp((intensity - 0.9) / 0.3 * 0.3 + 0.2, 0.0, 1.0);
}

double edge(double iconSize)
{
    return 1.15 * iconSize;
}

} // namespace HoverBackdrop
