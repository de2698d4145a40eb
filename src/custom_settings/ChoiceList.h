#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

// One row of a settings list: what it shows and the text its key stores.
struct ListChoice {
    QString title;
    QString value;
    QString symbol;
    // A palette name or a plain colour name; empty draws the symbol in the text colour.
    QString tint = {};
    qreal tintOpacity = 1;
    std::optional<QString> subtitle = {};

    std::optional<QColor> tintColor() const;
};

// Rows under one section header (none when empty); a divider separates groups.
struct ListGroup {
    QString header;
    QList<ListChoice> choices;
};

// How a list is laid out and where its popover stands beside its button.
struct ListLook {
    // The list's width, its 12-point inset included.
    int width;
    qreal spacing = 0;
    // Above and below each divider between groups.
    qreal dividerPadding = 4;
    // A list this high, inset included, scrolls.
    std::optional<int> scrollHeight;
    QSizeF popoverSize;
    // From the button's top-left corner to the popover box's.
    QPointF popoverOffset;
};

// The table of one dropdown list of a settings page. Row ids count the
// choices from 0 in list order.
struct ChoiceList {
    QList<ListGroup> groups;
    ListLook look;
    // Highlighted when the list opens on a stored text that is none of its values.
    int fallbackID = 0;
    // Whether an id that is neither a row nor -1 closes the list.
    bool unknownIDCloses = true;

    int lastItem() const;
    const ListChoice *choice(int id) const;
    // The id of the row storing exactly `value`, or the fallback.
    int idOf(const QString &value) const;
};
