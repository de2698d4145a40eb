/*
 * A horizontal slider that paints its track, fill, hover handle, step marks and two labels itself,
 * and maps pointer positions and keys onto the scale. Pointer and key input go through edit, which
 * stores the value with setValue and then emits valueEdited; setValue alone repaints, notifies
 * accessibility and emits valueChanged. Positions are mirrored through xAt and editTo in
 * right-to-left layouts. SliderScale does the conversion between values and fractions of the
 * track.
 */
#include "kit/controls/CompactSlider.h"

#include "kit/style/KitFont.h"
#include "platform/look/Appearance.h"
#include "platform/look/Palette.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int trackHeight = 24;
constexpr qreal sliderCornerRadius = 6;
constexpr qreal labelInset = 8;
constexpr qreal handleWidth = 3;
// Step marks closer than this would fuse into a grey band.
constexpr qreal minimumMarkSpacing = 4;

QFont labelFont()
{
    return KitFont::system(11);
}

} // namespace

CompactSlider::CompactSlider(const SliderScale &scale, const QString &defaultText, const SliderValueFormat &format,
                             QWidget *parent)
    : QWidget(parent)
    , m_scale(scale)
    , m_defaultText(defaultText)
    , m_format(format)
    , m_value(scale.lower())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(trackHeight);
    setAttribute(Qt::WA_Hover);
    // Strong focus lets Tab and clicks give the slider the keyboard for the arrow, Home and End
    // keys.
    setFocusPolicy(Qt::StrongFocus);
}

void CompactSlider::setValue(double value)
{
    // NaN never equals itself, so without the second test every setValue(NaN) would repaint and
    // emit again.
    if (value == m_value || (std::isnan(value) && std::isnan(m_value)))
        return;
    m_value = value;
    update();
    // Assistive technology hears of the new value before the change signal goes out.
    QAccessibleValueChangeEvent announcement(this, m_value);
    QAccessible::updateAccessibility(&announcement);
    emit valueChanged(m_value);
}

void CompactSlider::editValue(double value)
{
    const double range = m_scale.upper() - m_scale.lower();
    // The value becomes a fraction of the range and the scale turns it back into a value: on
    // 0..10, 7 gives 0.7 for valueAt. An empty or inverted range goes to the lower end.
    edit(range > 0 ? m_scale.valueAt((value - m_scale.lower()) / range) : m_scale.lower());
}

QString CompactSlider::valueText() const
{
    return m_format.text(m_value);
}

QSize CompactSlider::sizeHint() const
{
    return {240, trackHeight};
}

QSize CompactSlider::minimumSizeHint() const
{
    return {120, trackHeight};
}

qreal CompactSlider::xAt(double fraction) const
{
    // On a track 200 wide, fraction 0.25 gives 50, or 150 when right to left.
    const qreal x = fraction * width();
    return isRightToLeft() ? width() - x : x;
}

void CompactSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = Appearance::isDark();
    const QRectF track = rect();
    QPainterPath trackPath;
    trackPath.addRoundedRect(track, sliderCornerRadius, sliderCornerRadius);

    QColor trackFill = Palette::color(QStringLiteral("SystemGray"), dark);
    trackFill.setAlphaF(0.15f);
    painter.fillPath(trackPath, trackFill);

    const double fraction = m_scale.fraction(m_value);
    const qreal edge = xAt(fraction);
    QColor fill = Palette::color(QStringLiteral("SystemBlue"), dark);
    fill.setAlphaF(0.35f);
    painter.save();
    painter.setClipPath(trackPath);
    // The filled part always runs from the leading edge to the value's position.
    const QRectF filled = isRightToLeft() ? QRectF(QPointF(edge, 0), track.bottomRight())
                                          : QRectF(track.topLeft(), QPointF(edge, track.bottom()));
    painter.fillRect(filled, fill);

    if (m_hovered) {
        const int steps = m_scale.stepCount();
        // Marks are drawn only when there are at least two steps and they fall 4 or more apart:
        // 100 steps on a 240-wide track (2.4 apart) show none.
        if (steps > 1 && width() / qreal(steps) >= minimumMarkSpacing) {
            QColor mark = Palette::color(QStringLiteral("PrimaryLabel"), dark);
            mark.setAlphaF(0.25f);
            for (int step = 1; step < steps; ++step) {
                const qreal x = xAt(double(step) / steps);
                painter.fillRect(QRectF(x - 0.5, track.bottom() - 4, 1, 3), mark);
            }
        }
        // The clamp keeps the 3-wide handle inside the track at the ends: at fraction 0 the edge
        // is 0, and −1.5 becomes 0.
        const qreal handleX = std::clamp(edge - handleWidth / 2, 0.0, width() - handleWidth);
        QPainterPath handle;
        handle.addRoundedRect(QRectF(handleX, 2, handleWidth, height() - 4), handleWidth / 2, handleWidth / 2);
        painter.fillPath(handle, Palette::color(QStringLiteral("PrimaryLabel"), dark));
    }
    painter.restore();

    painter.setFont(labelFont());
    painter.setPen(Palette::color(QStringLiteral("PrimaryLabel"), dark));
    const QRectF labels = track.adjusted(labelInset, 0, -labelInset, 0);
    // Both labels share one inset rectangle; leading and trailing alignment place them at opposite
    // ends, swapping sides right to left.
    painter.drawText(labels, Qt::AlignLeading | Qt::AlignVCenter, m_defaultText);
    painter.drawText(labels, Qt::AlignTrailing | Qt::AlignVCenter, valueText());
}

void CompactSlider::editTo(qreal x)
{
    // A zero-width slider reads every position as the start.
    double fraction = width() > 0 ? x / width() : 0;
    if (isRightToLeft())
        fraction = 1 - fraction;
    edit(m_scale.valueAt(fraction));
}

void CompactSlider::edit(double value)
{
    // Moves that stay on the same value, such as a drag within one step, emit nothing.
    if (value == m_value)
        return;
    setValue(value);
    emit valueEdited(value);
}

// The arrow keys move a step (a twentieth of the range where the slider has
// no steps), Home and End to the ends.
void CompactSlider::keyPressEvent(QKeyEvent *event)
{
    const double range = m_scale.upper() - m_scale.lower();
    // Without a scale step the keys move a twentieth of the range: on 0..100, 5.
    const double step = m_scale.step() > 0 ? m_scale.step() : range / 20;
    const double current
        = std::clamp(std::isnan(m_value) ? m_scale.lower() : m_value, m_scale.lower(), m_scale.upper());
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        editValue(current - step);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        editValue(current + step);
        break;
    case Qt::Key_Home:
        edit(m_scale.lower());
        break;
    case Qt::Key_End:
        edit(m_scale.upper());
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CompactSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        // Other buttons pass on to the parent, and no drag starts.
        event->ignore();
        return;
    }
    // The press itself moves the value; the flag lets later moves follow the pointer until the
    // left button is released.
    m_dragging = true;
    editTo(event->position().x());
}

void CompactSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        editTo(event->position().x());
}

void CompactSlider::mouseReleaseEvent(QMouseEvent *event)
{
    // Only releasing the left button ends the drag, matching the button that started it.
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void CompactSlider::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void CompactSlider::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void CompactSlider::changeEvent(QEvent *event)
{
    // Colours come from the palette at paint time, so a palette change only needs a repaint.
    if (event->type() == QEvent::ApplicationPaletteChange)
        update();
    QWidget::changeEvent(event);
}
