#include "dock/overlay/HoverLabelWindow.h"

#include "platform/look/Appearance.h"

#include <QPainter>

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

void HoverLabelWindow::present(const HoverLabel &label, QPointF centre, bool interactive)
{
    m_label = label;
    const QSizeF size = label.size();
    const double margin = HoverLabel::shadowMargin;
    const QRectF frame(centre.x() - size.width() / 2 - margin, centre.y() - size.height() / 2 - margin,
                       size.width() + 2 * margin, size.height() + 2 * margin + slide);
    setGeometry(frame.toAlignedRect());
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
