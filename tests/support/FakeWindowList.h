#pragma once

#include "platform/desktop/WindowList.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

// Windows a test lists; a move takes effect at once unless the window's
// number is in `refusing`, which keeps the window's size as it was, or the
// window has a minimum size, which it takes instead of a smaller one.
class FakeWindowList : public WindowList {
public:
    QList<ListedWindow> windows;
    QList<quint32> refusing;
    QHash<quint32, QSizeF> minimumSizes;
    QStringList moves;

    QList<ListedWindow> onScreenWindows() const override { return windows; }
    void moveWindow(quint32 number, const QRectF &frame) override
    {
        moves.append(QStringLiteral("%1 %2,%3 %4x%5")
                         .arg(number)
                         .arg(frame.x())
                         .arg(frame.y())
                         .arg(frame.width())
                         .arg(frame.height()));
        for (ListedWindow &window : windows) {
            if (window.number == number && window.bounds) {
                const QSizeF size = refusing.contains(number) ? window.bounds->size()
                                                              : frame.size().expandedTo(minimumSizes.value(number));
                window.bounds = QRectF(frame.topLeft(), size);
            }
        }
    }

    static ListedWindow normal(quint32 number, const QRectF &bounds, qint64 pid = 4242,
                               const QString &owner = QStringLiteral("Editor"))
    {
        return ListedWindow{pid, 0, owner, number, bounds};
    }
};
