#include "dock/overlay/HoverLabelWindow.h"

#include "platform/desktop/FloatingWindow.h"
#include "platform/look/Appearance.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace {
constexpr double slide = 10.0;
constexpr qsizetype keptPictures = 8;
} // namespace

HoverLabelWindow::HoverLabelWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HoverLabelWindow::present(const HoverLabel &label, QPointF centre, const QRect &display, bool interactive)
{
    m_label = label;
    const QSizeF size = label.size();
    const double margin = HoverLabel::shadowMargin;
    QRect frame = QRectF(centre.x() - size.width() / 2 - margin, centre.y() - size.height() / 2 - margin,
                         size.width() + 2 * margin, size.height() + 2 * margin + slide)
                      .toAlignedRect();
    // Only the label itself has to stay on the display; its shadow may fall off the edge.
    const QRectF body = QRectF(frame).adjusted(margin, margin, -margin, -margin - slide);
    if (display.isValid()) {
        const QRectF room(display);
        frame.translate(qRound(std::max(0.0, room.left() - body.left()) + std::min(0.0, room.right() - body.right())),
                        qRound(std::max(0.0, room.top() - body.top()) + std::min(0.0, room.bottom() - body.bottom())));
    }
    setGeometry(frame);
    if (testAttribute(Qt::WA_TransparentForMouseEvents) == interactive) {
        setAttribute(Qt::WA_TransparentForMouseEvents, !interactive);
        setWindowFlag(Qt::WindowTransparentForInput, !interactive);
    }
    m_shaped = !FloatingWindow::compositing();
    updateShape();
    update();
}

void HoverLabelWindow::setAppearance(double progress)
{
    m_progress = progress;
    updateShape();
    update();
}

QPainterPath HoverLabelWindow::labelOutline() const
{
    const double margin = HoverLabel::shadowMargin;
    return HoverLabel::outline(QRectF(QPointF(margin, margin + slide * (1 - m_progress)), m_label.size()));
}

// Without a compositor the clear parts of the window would be drawn black:
// only the label's own outline is left of it, following its slide.
void HoverLabelWindow::updateShape()
{
    if (!m_shaped) {
        if (!mask().isEmpty())
            clearMask();
        return;
    }
    setMask(QRegion(labelOutline().toFillPolygon().toPolygon()));
}

void HoverLabelWindow::paintEvent(QPaintEvent *)
{
    const double opacity = std::clamp(m_progress, 0.0, 1.0);
    if (opacity <= 0)
        return;
    QPainter painter(this);
    painter.setOpacity(opacity);
    painter.drawImage(QPointF(0, slide * (1 - m_progress)), picture());
}

// The label with its blurred shadow, drawn once for all frames of its fade-in.
const QImage &HoverLabelWindow::picture()
{
    const PictureSource source { m_label, devicePixelRatioF(), Appearance::isDark() };
    const auto kept = std::find_if(
        m_pictures.begin(), m_pictures.end(), [&source](const auto &picture) { return picture.first == source; });
    if (kept != m_pictures.end()) {
        std::rotate(m_pictures.begin(), kept, kept + 1);
        return m_pictures.first().second;
    }

    const double margin = HoverLabel::shadowMargin;
    // As tall as the window, so the shadow below the label fits as it did.
    const QSizeF size = m_label.size() + QSizeF(2 * margin, 2 * margin + slide);
    QImage picture((size * source.ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(source.ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        m_label.paint(painter, QRectF(QPointF(margin, margin), m_label.size()));
    }
    if (m_pictures.size() == keptPictures)
        m_pictures.removeLast();
    m_pictures.prepend({ source, picture });
    return m_pictures.first().second;
}
