#include "dock/clock/AnalogClockView.h"

#include "items/SettingsKeys.h"
#include "platform/desktop/WindowSystem.h"
#include "platform/look/Appearance.h"
#include "platform/look/Palette.h"

#include <QLineF>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace {

// Each hand's angle, length as a share of the clock's size, and line width.
struct Hand {
    double ClockFace::HandAngles::*angle;
    double length;
    double width;
};
constexpr Hand hourHand { &ClockFace::HandAngles::hour, 0.35, 2 };
constexpr Hand minuteHand { &ClockFace::HandAngles::minute, 0.45, 1.2 };
constexpr Hand secondHand { &ClockFace::HandAngles::second, 0.45, 0.7 };
constexpr std::array<Hand, 3> hands { hourHand, minuteHand, secondHand };

// A hand is drawn anew once its tip has moved a quarter of a device pixel:
// the second hand in every frame, the others every few seconds.
constexpr double visibleMove = 0.25;

// What a hand from the centre to `tip` covers: its round cap, the centre dot
// and the antialiased edge included.
QRectF handBounds(double size, QPointF tip)
{
    constexpr double reach = 2.5;
    return QRectF(QPointF(size / 2, size / 2), tip).normalized().adjusted(-reach, -reach, reach, reach);
}

// The face, its rim and ticks: everything but the hands.
void paintDial(QPainter &painter, double size, const ClockFace::Colors &colors)
{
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
}

void paintHand(QPainter &painter, double size, const Hand &hand, double angle, const QColor &colour)
{
    painter.setPen(QPen(colour, hand.width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(size / 2, size / 2), ClockFace::handEnd(size, hand.length * size, angle));
}

void paintCentreDot(QPainter &painter, double size, const QColor &colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(size / 2, size / 2), 1.5, 1.5);
}

} // namespace

AnalogClockView::AnalogClockView(const DockViewServices &services, double clockSize, QWidget *parent)
    : QWidget(parent), m_services(services), m_clockSize(clockSize),
      m_backgroundColorHex(Keys::customDockBackgroundColor, *services.defaults)
{
    setFixedSize(sizeHint());
    m_backgroundColorHex.onChanged(this, [this] {
        m_colors.reset();
        update();
    });
}

AnalogClockView::~AnalogClockView()
{
    stopFrames();
}

QSize AnalogClockView::sizeHint() const
{
    return QSizeF(m_clockSize, m_clockSize).toSize();
}

void AnalogClockView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_services.live() && !m_frameTimer) {
        m_frameTimer = m_services.scheduler->repeating(frameInterval, this, [this] { showNextFrame(); });
        // Also at once when the time zone changes.
        m_minuteTask = m_services.scheduler->everyMinute(this, [this] { m_utcOffset.reset(); });
    }
}

void AnalogClockView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    stopFrames();
}

void AnalogClockView::showNextFrame()
{
    // A frame changes only where the moving hands were and are.
    const QRect moved = moveHands(handAnglesNow());
    if (!moved.isEmpty())
        WindowSystem::present(m_services.windowPictures, this, moved);
}

// Asking the time zone for local time costs a look at its file each time: the
// offset is kept until the next minute, when daylight saving time may start
// or end, or until the zone changes.
ClockFace::HandAngles AnalogClockView::handAnglesNow()
{
    const QDateTime now = m_services.scheduler->now();
    const qint64 msecs = now.toMSecsSinceEpoch();
    const qint64 minute = msecs / 60000 - (msecs % 60000 < 0 ? 1 : 0);
    if (!m_utcOffset || m_utcOffset->minute != minute)
        m_utcOffset = KeptOffset { minute, now.toLocalTime().offsetFromUtc() };
    return ClockFace::handAngles(now, m_utcOffset->seconds);
}

// Sets the hands that have visibly moved to `now`; answers where the clock changed.
QRect AnalogClockView::moveHands(const ClockFace::HandAngles &now)
{
    if (!m_drawn) {
        m_drawn = now;
        return rect();
    }
    const double size = m_clockSize;
    const qreal ratio = devicePixelRatioF();
    QRectF changed;
    for (const Hand &hand : hands) {
        double &drawn = (*m_drawn).*hand.angle;
        const QPointF from = ClockFace::handEnd(size, hand.length * size, drawn);
        const QPointF to = ClockFace::handEnd(size, hand.length * size, now.*hand.angle);
        if (QLineF(from, to).length() * ratio < visibleMove)
            continue;
        changed |= handBounds(size, from) | handBounds(size, to);
        drawn = now.*hand.angle;
    }
    return changed.toAlignedRect() & rect();
}

void AnalogClockView::stopFrames()
{
    for (std::optional<Scheduler::TaskId> *task : { &m_frameTimer, &m_minuteTask }) {
        if (*task)
            m_services.scheduler->cancel(**task);
        task->reset();
    }
}

void AnalogClockView::paintEvent(QPaintEvent *event)
{
    // A frame shows the hands where they were last moved to; a whole new
    // picture shows them where they stand. A region covering the clock is
    // the one rectangle of the clock, or larger.
    const QRegion &area = event->region();
    if (!m_drawn || (area.rectCount() == 1 && area.boundingRect().contains(rect())))
        m_drawn = handAnglesNow();
    updateFace(colors());
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_face);
    paintSecondHand(painter);
}

void AnalogClockView::paintSecondHand(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    paintHand(painter, m_clockSize, secondHand, m_drawn->second, Qt::red);
    painter.drawImage(m_centreDotAt, m_centreDot);
}

// The colours follow the background colour setting and the appearance: they
// are worked out again only after one of those changed, not for each frame.
const ClockFace::Colors &AnalogClockView::colors()
{
    const bool dark = Appearance::isDark();
    if (!m_colors || m_colorsDark != dark) {
        m_colors = ClockFace::colors(m_backgroundColorHex(), Palette::color(QStringLiteral("SecondaryLabel"), dark));
        m_colorsDark = dark;
    }
    return *m_colors;
}

// The hour and minute hands move a visible step only every few seconds: in
// the face, they are not drawn again for each frame of the second hand.
void AnalogClockView::updateFace(const ClockFace::Colors &colors)
{
    const qreal ratio = devicePixelRatioF();
    const bool newDial = m_dial.isNull() || m_dialColors != colors || m_dial.devicePixelRatio() != ratio;
    if (newDial) {
        m_dial = QImage(QSizeF(m_clockSize * ratio, m_clockSize * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        m_dial.setDevicePixelRatio(ratio);
        m_dial.fill(Qt::transparent);
        QPainter dialPainter(&m_dial);
        dialPainter.setRenderHint(QPainter::Antialiasing);
        paintDial(dialPainter, m_clockSize, colors);
        m_dialColors = colors;
        updateCentreDot(colors);
    }
    const std::pair faceHands(m_drawn->hour, m_drawn->minute);
    if (!newDial && faceHands == m_faceHands)
        return;
    m_face = m_dial.copy();
    QPainter facePainter(&m_face);
    facePainter.setRenderHint(QPainter::Antialiasing);
    paintHand(facePainter, m_clockSize, hourHand, faceHands.first, colors.hands);
    paintHand(facePainter, m_clockSize, minuteHand, faceHands.second, colors.hands);
    m_faceHands = faceHands;
}

// The centre dot never moves: drawn once into the device pixels it covers,
// it is put over each frame's second hand.
void AnalogClockView::updateCentreDot(const ClockFace::Colors &colors)
{
    const qreal ratio = devicePixelRatioF();
    const double centre = m_clockSize / 2 * ratio;
    const double reach = 1.5 * ratio + 1;
    const QRect pixels = QRectF(centre - reach, centre - reach, 2 * reach, 2 * reach).toAlignedRect();
    m_centreDotAt = QPointF(pixels.topLeft()) / ratio;
    m_centreDot = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    m_centreDot.setDevicePixelRatio(ratio);
    m_centreDot.fill(Qt::transparent);
    QPainter painter(&m_centreDot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-m_centreDotAt);
    paintCentreDot(painter, m_clockSize, colors.hands);
}
