#include "main_window/PaneCard.h"

#include "platform/look/Palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr qreal cardCornerRadius = 10;

} // namespace

PaneCard::PaneCard(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    // The pane stays inside the outline.
    layout->setContentsMargins(1, 1, 1, 1);
}

void PaneCard::setPane(QWidget *pane)
{
    if (m_pane) {
        layout()->removeWidget(m_pane);
        m_pane->hide();
        // Later: the old pane may be the one whose handler is running.
        m_pane->deleteLater();
    }
    m_pane = pane;
    layout()->addWidget(pane);
    // At once, not on the next turn as a layout would show it.
    pane->show();
}

void PaneCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cardCornerRadius, cardCornerRadius);
    QColor fill = Palette::color(QStringLiteral("SystemGray"));
    fill.setAlphaF(0.1f);
    painter.fillPath(shape, fill);
    painter.strokePath(shape, QPen(Palette::color(QStringLiteral("Shadow")), 1));
}
