/*
 * Reads the stored position text once, at construction, into an exact place from the table and
 * three looser readings taken from the text's words. A position built from a Place goes through
 * its stored text, so both routes produce equal objects.
 */
#include "items/DockPosition.h"

#include "items/SettingsKeys.h"

#include <array>
#include <utility>

namespace {

using Place = DockPosition::Place;

constexpr auto positionTexts = std::to_array<std::pair<Place, const char *>>({
    {Place::TopLeft, "Top Left"},
    {Place::TopCenter, "Top Center"},
    {Place::TopRight, "Top Right"},
    {Place::Left, "Left"},
    {Place::Right, "Right"},
    {Place::BottomLeft, "Bottom Left"},
    {Place::BottomCenter, "Bottom Center"},
    {Place::BottomRight, "Bottom Right"},
});

std::optional<DockPosition::Edge> edgeNamedIn(const QString &text)
{
    using Edge = DockPosition::Edge;
    // The edges are tested in this order: "Bottom Left" holds no "top" but does hold "bottom", so
    // it gives Bottom, and "Top Right" gives Top.
    for (const auto &[edge, name] : {std::pair{Edge::Top, "top"}, std::pair{Edge::Bottom, "bottom"},
                                     std::pair{Edge::Left, "left"}, std::pair{Edge::Right, "right"}}) {
        if (text.contains(QLatin1String(name), Qt::CaseInsensitive))
            return edge;
    }
    return std::nullopt;
}

} // namespace

DockPosition::DockPosition()
    : DockPosition(Place::BottomCenter)
{
}

DockPosition::DockPosition(Place place)
    : DockPosition(storedText(place))
{
}

DockPosition::DockPosition(const QString &text)
    : m_beginsWithSide(text.startsWith(QLatin1String("Left")) || text.startsWith(QLatin1String("Right")))
    , m_mentionsTop(text.contains(QLatin1String("Top")))
    , m_namedEdge(edgeNamedIn(text))
{
    // Text that matches no entry leaves the place empty: "bottom center" in lower case has no
    // place, yet its named edge is Bottom.
    for (const auto &[place, stored] : positionTexts) {
        if (text == QLatin1String(stored))
            m_place = place;
    }
}

DockPosition DockPosition::fromStoredText(const QString &text)
{
    return DockPosition(text);
}

DockPosition DockPosition::stored(UserDefaults &defaults)
{
    return fromStoredText(Setting<QString>(Keys::customDockPosition, defaults).value());
}

QString DockPosition::storedText(Place place)
{
    for (const auto &[each, text] : positionTexts) {
        if (each == place)
            return QString::fromLatin1(text);
    }
    return {};
}

bool DockPosition::isTop() const
{
    return is(Place::TopLeft) || is(Place::TopCenter) || is(Place::TopRight);
}

bool DockPosition::isBottom() const
{
    return is(Place::BottomLeft) || is(Place::BottomCenter) || is(Place::BottomRight);
}
