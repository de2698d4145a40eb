/*
 * Draws a small clock in a fixed square widget. The dial (gradient face, rim and twelve ticks) is
 * rendered into a cached image at the screen's pixel ratio, and that image is rebuilt only when
 * the colours or the ratio change. The hour, minute and red second hands are painted over it on
 * every paint, using the scheduler's time. While the widget is shown and its services are live, a
 * repeating scheduler task asks for frames at an interval chosen so that the second hand's tip
 * moves about one device pixel per frame. Hiding or destroying the widget cancels that task, and a
 * change of the background colour setting triggers a repaint.
 */
#include "dock/AnalogClockView.h"

#include "items/SettingsKeys.h"
#include "platform/Palette.h"
#include "platform/WindowSystem.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace std::chrono_literals;

namespace {

// The second hand's length as a share of the clock's size.
constexpr double secondHandLength = 0.45;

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
    stopFrames();
}

QSize AnalogClockView::sizeHint() const
{
    return QSizeF(m_clockSize, m_clockSize).toSize();
}

// Worked example: a clock 32 wide at ratio 2 gives 2π·0.45·32·2 ≈ 181 pixels per minute, so about
// 332 ms per pixel. Of the candidates, 250 ms has distance |ln(250/332)| ≈ 0.28 and 500 ms has
// about 0.41, so the result is 250 ms.
std::chrono::milliseconds AnalogClockView::frameInterval(double clockSize, qreal devicePixelRatio)
{
    // The tip travels the hand's circumference, in device pixels, once a minute.
    const double pixelsPerMinute = 2 * std::numbers::pi * secondHandLength * clockSize * devicePixelRatio;
    // A zero or negative size or ratio falls back to 1000 ms per pixel; the search below then
    // picks 1000 exactly.
    const double onePixel = pixelsPerMinute > 0 ? 60000.0 / pixelsPerMinute : 1000.0;
    // A whole fraction of a second, the nearest to the time the tip takes for
    // a pixel: some frames then fall on the dock's one-second ticks and share
    // their wake-up.
    static constexpr std::array<int, 10> fractions { 1000, 500, 250, 200, 125, 100, 50, 40, 25, 20 };
    // Distances are compared as log ratios, so an interval twice too long counts the same as one
    // half too short.
    const auto distance = [onePixel](int interval) { return std::abs(std::log(interval / onePixel)); };
    return std::chrono::milliseconds(*std::min_element(
        fractions.cbegin(), fractions.cend(), [&distance](int a, int b) { return distance(a) < distance(b); }));
}

void AnalogClockView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The timer check keeps a repeated show from starting a second repeating task. The interval is
    // fixed at show time, so a later change of pixel ratio takes effect only after the widget is
    // hidden and shown again.
    if (m_services.live && !m_frameTimer) {
        m_frameTimer = m_services.scheduler->repeating(
            frameInterval(m_clockSize, devicePixelRatioF()), this, [this] { showNextFrame(); });
    }
}

void AnalogClockView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    stopFrames();
}

void AnalogClockView::showNextFrame()
{
    // A frame changes only the clock's square: put straight on screen, it
    // costs one request to the window system instead of Qt's flush.
    if (!WindowSystem::repaintDirectly(this))
        update();
}

// The task id is cleared after cancelling, so a second call (the destructor after a hideEvent)
// does nothing and the next show starts a new task.
void AnalogClockView::stopFrames()
{
    if (m_frameTimer)
        m_services.scheduler->cancel(*m_frameTimer);
    m_frameTimer.reset();
}

void AnalogClockView::paintEvent(QPaintEvent *)
{
    const ClockFace::Colors colors =
        ClockFace::colors(m_backgroundColorHex(), Palette::color(QStringLiteral("SecondaryLabel")));
    const QRectF frame(0, 0, m_clockSize, m_clockSize);
    const qreal ratio = devicePixelRatioF();
    // The dial is redrawn only when it is missing, its colours differ, or the widget now sits on a
    // screen with another pixel ratio.
    if (m_dial.isNull() || m_dialColors != colors || m_dial.devicePixelRatio() != ratio) {
        // The image is sized in device pixels: a clock 32 wide at ratio 2 gets a 64×64 image that
        // still paints 32 points wide.
        m_dial = QImage(QSizeF(m_clockSize * ratio, m_clockSize * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        m_dial.setDevicePixelRatio(ratio);
        m_dial.fill(Qt::transparent);
        QPainter dialPainter(&m_dial);
        paintDial(dialPainter, frame, colors);
        m_dialColors = colors;
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_dial);
    paintHands(painter, frame, m_services.scheduler->now(), colors);
}

void AnalogClockView::paintDial(QPainter &painter, const QRectF &frame, const ClockFace::Colors &colors)
{
    const double size = frame.width();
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
        // Each tick is 1 wide and 3 long, centred 3 points inside the edge. For a clock 32 wide it
        // spans 11.5 to 14.5 from the centre before rotation.
        painter.drawRect(QRectF(-0.5, -(size / 2 - 3) - 1.5, 1, 3));
        painter.restore();
    }
    painter.restore();
}

void AnalogClockView::paintHands(QPainter &painter, const QRectF &frame, const QDateTime &time,
                                 const ClockFace::Colors &colors)
{
    const double size = frame.width();
    const ClockFace::HandAngles angles = ClockFace::handAngles(time);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(frame.topLeft());
    const QPointF centre(size / 2, size / 2);
    const auto hand = [&](double angle, double length, const QColor &colour, double width) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre, ClockFace::handEnd(size, length, angle));
    };
    // Lengths are shares of the size; the second hand uses the same share as frameInterval, so the
    // frame timing matches its tip.
    hand(angles.hour, 0.35 * size, colors.hands, 2);
    hand(angles.minute, 0.45 * size, colors.hands, 1.2);
    hand(angles.second, secondHandLength * size, Qt::red, 0.7);

    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.hands);
    painter.drawEllipse(centre, 1.5, 1.5);
    painter.restore();
}
