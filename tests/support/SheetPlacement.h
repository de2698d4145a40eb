#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWidget>

#include <algorithm>

// Where a sheet stands on a real X server: over the window it was opened
// from, and inside the screen's free area with every button in reach.
namespace SheetPlacement {

// Waits until a window manager frames new windows: one that starts late
// places the windows it finds by its own rules.
inline bool waitForWindowManager()
{
    QWidget probe;
    probe.setGeometry(100, 100, 200, 100);
    probe.show();
    return QTest::qWaitFor([&] { return probe.frameGeometry() != probe.geometry(); }, 15000);
}

// Where a sheet stands on the screen: frameless and of a fixed size, it is
// its position and that size. (Right after a window manager takes it over,
// Qt may report its size as 1 × 1 for a while.)
inline QRect frame(const QWidget *sheet)
{
    return QRect(sheet->pos(), sheet->minimumSize());
}

// Empty when `sheet`, once shown, is inside the screen's free area and
// centred over `window` as far as the free area allows; else what is wrong,
// for the failure message.
inline QString misplacement(const QWidget *sheet, const QWidget *window)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QString problem;
    const bool placed = QTest::qWaitFor(
        [&] {
            const QRect shown = frame(sheet);
            QRect centred = shown;
            centred.moveCenter(window->geometry().center());
            centred.moveLeft(std::clamp(centred.left(), free.left(), free.right() - centred.width() + 1));
            centred.moveTop(std::clamp(centred.top(), free.top(), free.bottom() - centred.height() + 1));
            const QPoint off = shown.topLeft() - centred.topLeft();
            if (!free.contains(shown))
                problem = QStringLiteral("reaches outside the screen's free area");
            else if (off.manhattanLength() > 1)
                problem = QStringLiteral("stands %1, %2 off its window's centre").arg(off.x()).arg(off.y());
            return free.contains(shown) && off.manhattanLength() <= 1;
        },
        10000);
    if (placed)
        return {};
    const QRect shown = frame(sheet);
    return QStringLiteral("%1 at %2, %3 (%4 × %5) %6")
        .arg(QString::fromLatin1(sheet->metaObject()->className()))
        .arg(shown.x())
        .arg(shown.y())
        .arg(shown.width())
        .arg(shown.height())
        .arg(problem);
}

} // namespace SheetPlacement
