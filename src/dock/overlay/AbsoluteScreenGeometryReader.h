#pragma once

#include "platform/time/Scheduler.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <optional>

class QWidget;

// Reports where a part of a widget is on the screen (global coordinates)
// whenever the widget or one of its ancestors moves, resizes or is shown, at
// most once per 0.1 s. A change inside that interval is reported when it ends,
// so the last position is never lost.
class AbsoluteScreenGeometryReader : public QObject {
    Q_OBJECT
public:
    using Area = std::function<QRectF()>;
    using Report = std::function<void(const QRectF &screenRect)>;

    // `area` gives the part to report in the widget's own coordinates.
    AbsoluteScreenGeometryReader(QWidget *view, Scheduler &scheduler, Area area, Report onChange);

    // Reports now (within the throttle), as after a view update.
    void update();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchAncestors();
    void report();

    QWidget *m_view;
    Scheduler &m_scheduler;
    Area m_area;
    Report m_onChange;
    QDateTime m_lastUpdateTime;
    std::optional<Scheduler::TaskId> m_trailing;
    QList<QPointer<QWidget>> m_watched;
};
