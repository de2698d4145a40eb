#pragma once

#include <QDateTime>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <chrono>
#include <optional>
#include <utility>

class Scheduler;
class WindowPictures;

// The onboarding's backdrop: a vertical gradient of "OnboardingBackground"
// with a large, soft red glow that drifts between the lower right and the
// upper left, one 5 s ease-in-out pass after the other, for as long as it is
// on screen. Hidden, it stops and later goes on from where it stood.
class AnimatedBackground : public QWidget {
    Q_OBJECT
public:
    static constexpr double passSeconds = 5;
    static constexpr qreal glowBlur = 80;

    // Where the glow stands: its offset from the centre and its scale.
    struct Drift {
        QPointF offset;
        qreal scale;

        bool operator==(const Drift &) const = default;
    };

    // Frames go on screen through `pictures`, or through Qt's repaints where null.
    AnimatedBackground(Scheduler &scheduler, WindowPictures *pictures, QWidget *parent = nullptr);

    // Where the glow stands `seconds` after it started drifting: from (150,
    // 200) at 0.8 to (−150, −200) at 1.2 and back, each pass eased in and out.
    static Drift drift(double seconds);

    // How long the glow has drifted on screen.
    double driftSeconds() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static qreal edgeMovement(const Drift &from, const Drift &to, qreal radius);
    qreal glowRadius() const;
    std::chrono::milliseconds nextFrameDelay() const;
    void scheduleFrame();
    const QImage &glow(qreal scale);
    const QImage &backdrop(qreal ratio);

    Scheduler &m_scheduler;
    WindowPictures *m_pictures;
    double m_driftBefore = 0;
    std::optional<QDateTime> m_shownSince;
    quint64 m_tick = 0;
    // For a glow radius, how far its edge moves in a frame at its fastest.
    mutable std::pair<qreal, qreal> m_largestStep { -1, 0 };
    QImage m_glow;
    // The gradient, and the gradient with the glow where it stands: both at
    // the glow's resolution, the second made again for each frame.
    QImage m_gradient;
    QImage m_backdrop;
    // A band of the window's width in device pixels, scaled up from the backdrop.
    QImage m_band;
};
