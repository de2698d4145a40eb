/*
 * Maps each hover animation to the text it is stored as and back, by a linear search of one table
 * of pairs. Text lookups are exact and case-sensitive, and played() falls back to None for any
 * text the table lacks.
 */
#include "items/HoverAnimation.h"

#include <array>
#include <utility>

namespace HoverAnimations {

namespace {

using enum HoverAnimation;

// None and NamedNone both play nothing but differ in stored text, the empty text versus "None", so
// each round-trips to itself.
constexpr auto animationTexts = std::to_array<std::pair<HoverAnimation, const char *>>({
    { None, "" },
    { NamedNone, "None" },
    { Enlarge, "Enlarge" },
    { Shrink, "Shrink" },
    { MoveUp, "Move Up" },
    { MoveDown, "Move Down" },
    { Flip, "Flip" },
    { Spin, "Spin" },
    { Shadow, "Shadow" },
    { Backdrop, "Backdrop" },
    { Dim, "Dim" },
    { DimOthers, "Dim Others" },
    { RevealTitle, "Reveal Title" },
});

} // namespace

QString storedText(HoverAnimation animation)
{
    for (const auto &[each, text] : animationTexts) {
        if (each == animation)
            return QString::fromLatin1(text);
    }
    return {};
}

std::optional<HoverAnimation> fromStoredText(const QString &text)
{
    for (const auto &[animation, stored] : animationTexts) {
        if (text == QLatin1String(stored))
            return animation;
    }
    return std::nullopt;
}

HoverAnimation played(const QString &text)
{
    return fromStoredText(text).value_or(None);
}

} // namespace HoverAnimations
