#pragma once

#include "dock/ClockFace.h"
#include "dock/DockViewServices.h"
#include "platform/Scheduler.h"
#include "platform/Setting.h"

#include <QDateTime>
#include <QImage>
#include <QWidget>

#include <chrono>
#include <optional>

// A small analogue clock face whose colours follow the dock's background
// colour. The dial is drawn once into an image, again only when its size or
// colours change; while shown, a frame comes each time the second hand's tip
// has moved about a pixel, so the hand sweeps, and redraws only the square of
// the hands that moved over the dial.
class AnalogClockView : public QWidget {
    Q_OBJECT
public:
    AnalogClockView(const DockViewServices &services, double clockSize, QWidget *parent = nullptr);
    ~AnalogClockView() override;

    QSize sizeHint() const override;

    // How often a clock `clockSize` square at `devicePixelRatio` is redrawn.
    static std::chrono::milliseconds frameInterval(double clockSize, qreal devicePixelRatio);

    // The face, its rim and ticks: everything but the hands.
    static void paintDial(QPainter &painter, const QRectF &frame, const ClockFace::Colors &colors);
    static void paintHands(QPainter &painter, const QRectF &frame, const ClockFace::HandAngles &angles,
                           const ClockFace::Colors &colors);

    // The dial as last drawn; null before the first paint.
    const QImage &dial() const { return m_dial; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showNextFrame();
    QRect moveHands(const ClockFace::HandAngles &now);
    void stopFrames();

    DockViewServices m_services;
    double m_clockSize;
    Setting<QString> m_backgroundColorHex;
    std::optional<Scheduler::TaskId> m_frameTimer;
    QImage m_dial;
    ClockFace::Colors m_dialColors;
    // Where the hands were last drawn.
    std::optional<ClockFace::HandAngles> m_drawn;
};
