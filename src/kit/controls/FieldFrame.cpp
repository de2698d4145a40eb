/*
 * Wraps a field widget in a rounded, filled frame with the given padding around it. The outline is
 * faint grey normally and system red while setAlert is on.
 */
#include "kit/controls/FieldFrame.h"

#include "platform/look/Palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr qreal fieldCornerRadius = 8;

} // namespace

FieldFrame::FieldFrame(QWidget *field, const QMargins &padding, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->addWidget(field);
}

void FieldFrame::setAlert(bool alert)
{
    m_alert = alert;
    update();
}

void FieldFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset puts the 1-pixel outline on pixel centres, so it stays crisp and inside
    // the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), fieldCornerRadius, fieldCornerRadius);
    painter.fillPath(shape, Palette::color(QStringLiteral("OnboardingButton")));
    QColor outline = Qt::gray;
    outline.setAlphaF(0.3f);
    // While alerted, red replaces the translucent grey outline; the fill stays the same.
    painter.strokePath(shape, QPen(m_alert ? Palette::color(QStringLiteral("SystemRed")) : outline, 1));
}
