#pragma once

#include <QApplication>
#include <QList>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <algorithm>

// Walking a window with the Tab key as a keyboard user does.
namespace TabWalk {

// The widgets Tab gives the focus to once round, starting from the one that
// has it, until the focus comes back or `limit` presses. A widget that keeps
// the focus for a press (a label moving on to its next link) is passed on.
inline QList<QWidget *> cycle(QWidget *window, int limit = 80)
{
    QList<QWidget *> visited;
    if (QWidget *start = QApplication::focusWidget())
        visited.append(start);
    for (int press = 0; press < limit; ++press) {
        QWidget *before = QApplication::focusWidget();
        QTest::keyClick(before ? before : window, Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (now && now == before)
            continue;
        if (!now || visited.contains(now))
            break;
        visited.append(now);
    }
    return visited;
}

// The first pair of a round of Tab inside `area` out of reading order (the
// later one above the earlier, or on its line to its left), the round read
// from the widget nearest the top; empty when all are in order.
inline QString readingOrderFault(const QList<QWidget *> &round, const QWidget *area)
{
    const auto frameOf = [area](const QWidget *widget) {
        return QRect(widget->mapTo(area->window(), QPoint(0, 0)), widget->size());
    };
    QList<const QWidget *> widgets;
    for (const QWidget *widget : round) {
        if (area->isAncestorOf(widget))
            widgets.append(widget);
    }
    const auto first = std::min_element(widgets.begin(), widgets.end(), [&](const QWidget *a, const QWidget *b) {
        const QRect one = frameOf(a), other = frameOf(b);
        return one.top() != other.top() ? one.top() < other.top() : one.left() < other.left();
    });
    std::rotate(widgets.begin(), first, widgets.end());
    const QWidget *previous = nullptr;
    QRect before;
    for (const QWidget *widget : widgets) {
        const QRect frame = frameOf(widget);
        if (previous) {
            const bool sameLine = frame.top() < before.bottom() && before.top() < frame.bottom();
            const bool inOrder = sameLine ? frame.left() >= before.right() : frame.top() >= before.bottom();
            if (!inOrder)
                return QStringLiteral("%1 at %2,%3 after %4 at %5,%6")
                    .arg(QString::fromLatin1(widget->metaObject()->className()))
                    .arg(frame.x())
                    .arg(frame.y())
                    .arg(QString::fromLatin1(previous->metaObject()->className()))
                    .arg(before.x())
                    .arg(before.y());
        }
        previous = widget;
        before = frame;
    }
    return {};
}

} // namespace TabWalk
