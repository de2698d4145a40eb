#pragma once

#include "kit/controls/FocusRing.h"
#include "support/AccessibleWalk.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <cmath>

// Walking a window with the Tab key and looking at each stop: wherever the
// keyboard is, its ring shows, also on a control Tab scrolls into view.
namespace RingWalk {

inline bool isAccent(const QColor &colour)
{
    const QColor accent = FocusRing::colour();
    return std::abs(colour.red() - accent.red()) <= 8 && std::abs(colour.green() - accent.green()) <= 8
        && std::abs(colour.blue() - accent.blue()) <= 8;
}

// Whether the window shows the ring around `control`: the ring's top line, in
// the middle, is drawn in the accent colour, at any scale.
inline bool showsRing(QWidget *window, QWidget *control)
{
    for (const FocusRing *ring : window->findChildren<FocusRing *>()) {
        if (ring->widget() != control || !ring->isVisible())
            continue;
        const QPixmap grabbed = window->grab();
        const QImage picture = grabbed.toImage();
        // The middle of the line's top, in the window's device pixels.
        const QPointF top
            = QPointF(ring->mapTo(window, QPoint(0, 0))) + QPointF(ring->line().center().x(), ring->line().top());
        const QPoint at = (top * grabbed.devicePixelRatio()).toPoint();
        if (picture.rect().contains(at) && isAccent(picture.pixelColor(at)))
            return true;
    }
    return false;
}

// One line for each stop of one round of Tab, from where the focus is, that
// shows no ring.
inline QStringList unringedStops(QWidget *window, int limit = 200)
{
    QStringList faults;
    QList<QWidget *> visited;
    for (int press = 0; press < limit; ++press) {
        QWidget *before = QApplication::focusWidget();
        QTest::keyClick(before ? before : window, Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (now && now == before)
            continue;
        if (!now || visited.contains(now))
            break;
        visited << now;
        if (!QTest::qWaitFor([&] { return showsRing(window, now); }, 1000))
            faults << QStringLiteral("stop %1, %2 \"%3\", shows no ring")
                          .arg(press + 1)
                          .arg(QString::fromLatin1(now->metaObject()->className()), now->accessibleName());
    }
    return faults;
}

// What keeps a keyboard or a screen reader from `window`: a control that acts
// and that Tab never reaches, a control the reader cannot name, a stop that
// shows no ring (also where Tab scrolls the control into view). The window
// is made active and the keyboard put in it first.
inline QStringList keyboardAndReaderFaults(QWidget *window)
{
    window->activateWindow();
    // A dialog counts as active while its parent window is: it is waited for itself.
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        return { QStringLiteral("the window never became active") };
    QWidget *focus = QApplication::focusWidget();
    if (!focus || (focus != window && !window->isAncestorOf(focus)))
        QTest::keyClick(window, Qt::Key_Tab);
    return AccessibleWalk::unreachableByTab(window) + AccessibleWalk::readerFaults(window) + unringedStops(window);
}

} // namespace RingWalk
