#include "dock/AnalogClockView.h"

#include "dock/ClockFace.h"
#include "items/SettingsKeys.h"
#include "platform/Palette.h"

#include <QPainter>
#include <QRadialGradient>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// At this size the second hand moves well under a pixel between frames.
constexpr auto frameInterval = 100ms;

} // namespace

AnalogClockView::AnalogClockView(const DockViewServices &services, double clockSize, QWidget *parent)
    : QWidget(parent), m_services(services), m_clockSize(clockSize),
      m_backgroundColorHex(Keys::customDockBackgroundColor, *services.defaults)
{
    setFixedSize(sizeHint());
    m_backgroundColorHex.onChanged(this, [this] { update(); });
}

AnalogClockView::~AnalogClockView()
{
    if (m_frameTimer)
        m_services.scheduler->cancel(*m_frameTimer);
}

QSize AnalogClockView::sizeHint() const
{
    return QSizeF(m_clockSize, m_clockSize).toSize();
}

void AnalogClockView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_services.live && !m_frameTimer)
        m_frameTimer = m_services.scheduler->repeating(frameInterval, this, [this] { update(); });
}

void AnalogClockView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_frameTimer)
        m_services.scheduler->cancel(*m_frameTimer);
    m_frameTimer.reset();
}

void AnalogClockView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintClock(painter, QRectF(0, 0, m_clockSize, m_clockSize), m_services.scheduler->now(), m_backgroundColorHex());
}

void AnalogClockView::paintClock(QPainter &painter, const QRectF &frame, const QDateTime &time,
                                 const QString &backgroundColorHex)
{
    const double size = frame.width();
    const ClockFace::Colors colors = ClockFace::colors(backgroundColorHex, Palette::color(QStringLiteral("SecondaryLabel")));
    const ClockFace::HandAngles angles = ClockFace::handAngles(time);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(frame.topLeft());
    const QPointF centre(size / 2, size / 2);

    QRadialGradient face(centre, size / 2);
    // The gradient starts one point out from the centre.
    face.setColorAt(size > 0 ? 1.0 / (size / 2) : 0.0, colors.faceCenter);
    face.setColorAt(1.0, colors.faceRim);
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    painter.drawEllipse(QRectF(0, 0, size, size));

    QPen rim(colors.rim, 0.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    rim.setMiterLimit(10);
    painter.setPen(rim);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(0, 0, size, size));

    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.ticks);
    for (int i = 0; i < 12; ++i) {
        painter.save();
        painter.translate(centre);
        painter.rotate(i * 30.0);
        painter.drawRect(QRectF(-0.5, -(size / 2 - 3) - 1.5, 1, 3));
        painter.restore();
    }

    const auto hand = [&](double angle, double length, const QColor &colour, double width) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre, ClockFace::handEnd(size, length, angle));
    };
    hand(angles.hour, 0.35 * size, colors.hands, 2);
    hand(angles.minute, 0.45 * size, colors.hands, 1.2);
    hand(angles.second, 0.45 * size, Qt::red, 0.7);

    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.hands);
    painter.drawEllipse(centre, 1.5, 1.5);
    painter.restore();
}
