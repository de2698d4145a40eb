/*
 * Draws a confetti burst over its parent. fire() draws random pieces from the settings and
 * restarts a 3-second animation whose value is the seconds elapsed. Each animation step triggers a
 * repaint, and paintEvent asks poseAt() where every piece is at that moment. For the first 0.4 s a
 * piece flies out along its angle and eases to a stop; for the rest of the flight it falls while
 * swaying. When the animation finishes the pieces are cleared, so nothing more is drawn.
 */
#include "main_window/ConfettiBurst.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QVariantAnimation>

#include <cmath>

namespace {

// The pieces fly out for this long, then rain down for the rest of the flight.
constexpr qreal burstSeconds = 0.4;

// generateDouble() lies in [0, 1), so the result lies in [from, to).
qreal uniform(qreal from, qreal to)
{
    return from + (to - from) * QRandomGenerator::global()->generateDouble();
}

template <typename T> const T &anyOf(const QList<T> &list)
{
    return list.at(QRandomGenerator::global()->bounded(int(list.size())));
}

// The shape is centred on (0, 0), so the rotation in paintPiece turns it about its own centre.
// With size 10, a square is 10×10 and a slim rectangle is 10×2.5.
QPainterPath shapePath(ConfettiBurst::Shape shape, qreal size)
{
    QPainterPath path;
    const qreal half = size / 2;
    switch (shape) {
    case ConfettiBurst::Shape::circle:
        path.addEllipse(QPointF(0, 0), half, half);
        break;
    case ConfettiBurst::Shape::triangle:
        path.moveTo(0, -half);
        path.lineTo(half, half);
        path.lineTo(-half, half);
        path.closeSubpath();
        break;
    case ConfettiBurst::Shape::square:
        path.addRect(-half, -half, size, size);
        break;
    case ConfettiBurst::Shape::slimRectangle:
        path.addRect(-half, -size / 8, size, size / 4);
        break;
    case ConfettiBurst::Shape::roundedCross: {
        const qreal arm = size / 3;
        path.addRoundedRect(-half, -arm / 2, size, arm, arm / 2, arm / 2);
        path.addRoundedRect(-arm / 2, -half, arm, size, arm / 2, arm / 2);
        // With winding fill the square where the two bars overlap is filled; odd-even fill would
        // leave a hole there.
        path.setFillRule(Qt::WindingFill);
        break;
    }
    }
    return path;
}

} // namespace

ConfettiBurst::ConfettiBurst(Settings settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(std::move(settings))
    , m_flight(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_flight->setStartValue(0.0);
    // The value counts seconds (0 to 3 over 3000 ms), so paintEvent passes currentValue() straight
    // to poseAt as `t`.
    m_flight->setEndValue(flightSeconds);
    m_flight->setDuration(int(flightSeconds * 1000));
    connect(m_flight, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_flight, &QVariantAnimation::finished, this, [this] {
        m_pieces.clear();
        update();
    });
}

bool ConfettiBurst::isRunning() const
{
    return m_flight->state() == QAbstractAnimation::Running;
}

void ConfettiBurst::fire(QPointF origin)
{
    m_origin = origin;
    m_pieces.clear();
    // Distance is 20–100 % of the radius (60–300 px at radius 300). Drift is up to ±3 piece sizes
    // (±30 px at size 10). Spin is −2 to 2 whole turns over the flight.
    for (int i = 0; i < m_settings.num; ++i) {
        m_pieces << Piece { anyOf(m_settings.shapes), anyOf(m_settings.colors),
            uniform(m_settings.openingAngle, m_settings.closingAngle), uniform(0.2, 1.0) * m_settings.radius,
            uniform(-1, 1) * m_settings.confettiSize * 3, uniform(-2, 2) };
    }
    raise();
    // Stopping first restarts the flight from 0 even while a burst is running.
    m_flight->stop();
    m_flight->start();
}

ConfettiBurst::Pose ConfettiBurst::poseAt(const Piece &piece, qreal t) const
{
    const qreal radians = piece.angle * M_PI / 180;
    // The sine is negated because widget y grows downward, so 90° points up.
    const QPointF direction(std::cos(radians), -std::sin(radians));
    if (t < burstSeconds) {
        // Shot out fast, slowing to a halt.
        const qreal u = t / burstSeconds;
        // This is an ease-out: at u = 0.5, out = 0.75, so a 300 px piece is 225 px from the
        // origin.
        const qreal out = 1 - (1 - u) * (1 - u);
        return { direction * piece.distance * out, piece.spin * 360 * t / flightSeconds, m_settings.opacity };
    }
    // Then falling, faster and faster, swaying sideways.
    const qreal u = std::min<qreal>(1, (t - burstSeconds) / (flightSeconds - burstSeconds));
    const QPointF fall(piece.drift * std::sin(u * 2 * M_PI), m_settings.rainHeight * u * u);
    const qreal opacity = m_settings.opacity * (m_settings.fadesOut ? 1 - u : 1);
    return { direction * piece.distance + fall, piece.spin * 360 * t / flightSeconds, opacity };
}

void ConfettiBurst::paintEvent(QPaintEvent *)
{
    // With no burst in flight no painter is created.
    if (m_pieces.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal t = m_flight->currentValue().toReal();
    for (const Piece &piece : std::as_const(m_pieces))
        paintPiece(painter, piece, poseAt(piece, t));
}

void ConfettiBurst::paintPiece(QPainter &painter, const Piece &piece, const Pose &pose) const
{
    painter.save();
    painter.translate(m_origin + pose.offset);
    painter.rotate(pose.rotation);
    painter.setOpacity(pose.opacity);
    painter.fillPath(shapePath(piece.shape, m_settings.confettiSize), piece.color);
    painter.restore();
}
