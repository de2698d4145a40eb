/*
 * Shows a hover label in a frameless, unfocusable window sized around the label, its shadow margin
 * and the slide distance. Painting draws the label lowered by the part of the slide still to go
 * and faded by the progress, with opacity clamped to 0 to 1.
 */
#include "dock/HoverLabelWindow.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr double slide = 10.0;
}

HoverLabelWindow::HoverLabelWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HoverLabelWindow::present(const HoverLabel &label, QPointF centre, bool interactive)
{
    m_label = label;
    const QSizeF size = label.size();
    const double margin = HoverLabel::shadowMargin;
    // The extra slide height goes below the label's own place, so the label's centre stays on
    // centre while it rises into place.
    const QRectF frame(centre.x() - size.width() / 2 - margin, centre.y() - size.height() / 2 - margin,
                       size.width() + 2 * margin, size.height() + 2 * margin + slide);
    setGeometry(frame.toAlignedRect());
    // The attribute equals interactive exactly when the mode must flip, so the flags are touched
    // only then.
    if (testAttribute(Qt::WA_TransparentForMouseEvents) == interactive) {
        setAttribute(Qt::WA_TransparentForMouseEvents, !interactive);
        setWindowFlag(Qt::WindowTransparentForInput, !interactive);
    }
    update();
}

void HoverLabelWindow::setAppearance(double progress)
{
    m_progress = progress;
    update();
}

void HoverLabelWindow::paintEvent(QPaintEvent *)
{
    const double opacity = std::clamp(m_progress, 0.0, 1.0);
    // At zero progress nothing is painted, and the translucent background leaves the window clear.
    if (opacity <= 0)
        return;
    QPainter painter(this);
    painter.setOpacity(opacity);
    const double margin = HoverLabel::shadowMargin;
    // The offset is slide·(1−progress): 0 puts the label 10 points low, 0.5 puts it 5 low, and 1
    // puts it in place.
    const QRectF frame(QPointF(margin, margin + slide * (1 - m_progress)), m_label.size());
    m_label.paint(painter, frame);
}
