#pragma once

#include <QColor>
#include <QFont>
#include <QMarginsF>

#include <chrono>

// How a capsule button is drawn: its font, padding and colours. `pressed` runs
// from 0 (released) to 1 (held), in between while a press animates.
class ButtonStyle {
public:
    struct Look {
        QColor foreground;
        QColor fill;
        QColor border;
    };

    virtual ~ButtonStyle() = default;

    virtual QFont font() const = 0;
    virtual QMarginsF padding() const = 0;
    virtual Look look(qreal pressed, bool dark) const = 0;
    // How long a change of the pressed state takes to draw; zero draws it at once.
    virtual std::chrono::milliseconds pressDuration() const { return std::chrono::milliseconds(0); }

    static constexpr qreal cornerRadius = 20;
};
