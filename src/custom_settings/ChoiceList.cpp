/*
 * Row lookups over a list of groups, counting ids across all groups in order, and the conversion
 * of a row's tint into a colour.
 */
#include "custom_settings/ChoiceList.h"

#include "platform/look/Palette.h"

std::optional<QColor> ListChoice::tintColor() const
{
    if (tint.isEmpty())
        return std::nullopt;
    // A palette name wins; anything else is parsed as a colour name, which yields an invalid
    // colour if it is not one.
    QColor colour = Palette::contains(tint) ? Palette::color(tint) : QColor(tint);
    // An opacity of 0.5 halves the colour's own alpha.
    colour.setAlphaF(float(colour.alphaF() * tintOpacity));
    return colour;
}

// With groups of 3, 2 and 3 choices the last id is 7; with no choices it is -1.
int ChoiceList::lastItem() const
{
    int count = 0;
    for (const ListGroup &group : groups)
        count += int(group.choices.size());
    return count - 1;
}

// With groups of 3, 2 and 3, id 4 skips the first group (4 - 3 = 1) and returns the second choice
// of the second group; ids past the end give null.
const ListChoice *ChoiceList::choice(int id) const
{
    if (id < 0)
        return nullptr;
    for (const ListGroup &group : groups) {
        if (id < group.choices.size())
            return &group.choices.at(id);
        id -= int(group.choices.size());
    }
    return nullptr;
}

// The first matching row wins if values repeat.
int ChoiceList::idOf(const QString &value) const
{
    int id = 0;
    for (const ListGroup &group : groups) {
        for (const ListChoice &choice : group.choices) {
            if (choice.value == value)
                return id;
            ++id;
        }
    }
    return fallbackID;
}
