#pragma once

#include <QList>
#include <QString>

#include <functional>

// One entry of a dock menu, kept as data so a menu can be checked without showing it.
struct DockMenuEntry {
    enum class Kind { Button, Separator };

    Kind kind = Kind::Button;
    QString title;
    // A system symbol drawn with the title (such as "checkmark"); empty for none.
    QString symbol;
    std::function<void()> action;

    static DockMenuEntry button(QString title, std::function<void()> action, QString symbol = {})
    {
        return {Kind::Button, std::move(title), std::move(symbol), std::move(action)};
    }
    static DockMenuEntry separator() { return {Kind::Separator, {}, {}, {}}; }

    bool isSeparator() const { return kind == Kind::Separator; }
};

using DockMenuEntries = QList<DockMenuEntry>;
