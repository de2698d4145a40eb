#pragma once

#include "dock/clock/ClockFace.h"
#include "dock/icons/DockViewServices.h"
#include "platform/settings/Setting.h"
#include "platform/time/Scheduler.h"

#include <QDateTime>
#include <QImage>
#include <QWidget>

#include <chrono>
#include <optional>
#include <utility>

// A small analogue clock face whose colours follow the dock's background
// colour. The dial is drawn once into an image, again only when its size or
// colours change, and the face (the dial with the hour and minute hands) each
// time one of those hands moves a visible step. While shown, a frame comes
// once a second and redraws only the square of the hands that moved: the
// face, then the second hand over it.
class AnalogClockView : public QWidget {
    Q_OBJECT
public:
    AnalogClockView(const DockViewServices &services, double clockSize, QWidget *parent = nullptr);
    ~AnalogClockView() override;

    QSize sizeHint() const override;

    // Each frame wakes the program and reaches the server on its own: the
    // second hand moves once a second.
    static constexpr std::chrono::milliseconds frameInterval { 1000 };

    // The dial as last drawn, with its rim and ticks but no hand; null before the first paint.
    const QImage &dial() const { return m_dial; }
    // The dial with the hour and minute hands as last drawn; null before the first paint.
    const QImage &face() const { return m_face; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showNextFrame();
    ClockFace::HandAngles handAnglesNow();
    QRect moveHands(const ClockFace::HandAngles &now);
    void paintSecondHand(QPainter &painter) const;
    const ClockFace::Colors &colors();
    void updateFace(const ClockFace::Colors &colors);
    void updateCentreDot(const ClockFace::Colors &colors);
    void stopFrames();

    DockViewServices m_services;
    double m_clockSize;
    Setting<QString> m_backgroundColorHex;
    std::optional<Scheduler::TaskId> m_frameTimer;
    std::optional<Scheduler::TaskId> m_minuteTask;
    // The local time's offset from UTC, in seconds, through one minute of UTC
    // (whole minutes since the epoch).
    struct KeptOffset {
        qint64 minute;
        int seconds;
    };
    std::optional<KeptOffset> m_utcOffset;
    std::optional<ClockFace::Colors> m_colors;
    bool m_colorsDark = false;
    QImage m_dial;
    ClockFace::Colors m_dialColors;
    QImage m_face;
    // The hour and minute hands' angles in the face.
    std::optional<std::pair<double, double>> m_faceHands;
    QImage m_centreDot;
    QPointF m_centreDotAt;
    // Where the hands were last drawn.
    std::optional<ClockFace::HandAngles> m_drawn;
};
