#pragma once

#include "dock/DockViewServices.h"
#include "platform/Scheduler.h"
#include "platform/Setting.h"

#include <QDateTime>
#include <QWidget>

#include <optional>

// A small analogue clock face whose colours follow the dock's background
// colour. While shown it redraws ten times a second so the second hand sweeps.
class AnalogClockView : public QWidget {
    Q_OBJECT
public:
    AnalogClockView(const DockViewServices &services, double clockSize, QWidget *parent = nullptr);
    ~AnalogClockView() override;

    QSize sizeHint() const override;

    // Draws the face for `time` into the square `frame`.
    static void paintClock(QPainter &painter, const QRectF &frame, const QDateTime &time,
                           const QString &backgroundColorHex);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    DockViewServices m_services;
    double m_clockSize;
    Setting<QString> m_backgroundColorHex;
    std::optional<Scheduler::TaskId> m_frameTimer;
};
