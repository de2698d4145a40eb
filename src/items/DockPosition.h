#pragma once

#include <QString>

#include <optional>

class UserDefaults;

// Where the custom dock stands on its display, read from the text
// "CustomDockPosition" stores. The eight places the settings offer are
// matched exactly (case-sensitive); any other text is no place, and each
// rule that reads the position treats it as it always has: as "Bottom
// Center" mostly, by the words the text holds where a rule reads those.
class DockPosition {
public:
    enum class Place { TopLeft, TopCenter, TopRight, Left, Right, BottomLeft, BottomCenter, BottomRight };
    // A screen edge named by a position's text.
    enum class Edge { Top, Bottom, Left, Right };

    // "Bottom Center", the key's default.
    DockPosition();
    explicit DockPosition(Place place);

    static DockPosition fromStoredText(const QString &text);
    // The position stored in `defaults`.
    static DockPosition stored(UserDefaults &defaults);
    // The text each place is stored as.
    static QString storedText(Place place);

    // None for a text that is none of the eight.
    std::optional<Place> place() const { return m_place; }
    bool is(Place place) const { return m_place == place; }
    // A column along a side of the display: "Left" or "Right".
    bool isVertical() const { return is(Place::Left) || is(Place::Right); }
    // One of the three places along the top edge, or along the bottom edge.
    bool isTop() const;
    bool isBottom() const;

    // The looser readings a few rules make of the text; for the eight places
    // each agrees with the place.
    // The text begins with "Left" or "Right": the window layout's column.
    bool beginsWithSide() const { return m_beginsWithSide; }
    // The text contains "Top", in that case: the hover label's and the
    // reveal animation's dock at the top.
    bool mentionsTop() const { return m_mentionsTop; }
    // The first of "top", "bottom", "left" and "right" the text holds in any
    // case, tested in that order: the edge whose strip the dock reserves.
    std::optional<Edge> namedEdge() const { return m_namedEdge; }

    bool operator==(const DockPosition &other) const = default;

private:
    explicit DockPosition(const QString &text);

    std::optional<Place> m_place;
    bool m_beginsWithSide = false;
    bool m_mentionsTop = false;
    std::optional<Edge> m_namedEdge;
};
