/*
 * Binds a button to one boolean setting. A click writes the setting's negation, and the setting's
 * change callback relabels the button, so the label also follows writes made elsewhere. paintEvent
 * reads the flag itself to pick red or green.
 */
#include "custom_contents/ComponentToggleButton.h"

#include "kit/style/KitFont.h"
#include "platform/look/Palette.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {
// The platform's standard padding around the label.
constexpr int togglePadding = 12;
constexpr qreal toggleRadius = 8;
} // namespace

ComponentToggleButton::ComponentToggleButton(Setting<bool> flag, QWidget *parent)
    : QAbstractButton(parent)
    , m_flag(std::move(flag))
{
    setFont(KitFont::system(14, QFont::Bold));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &ComponentToggleButton::toggleComponentVisibility);
    // The subscription keeps later changes in view; the direct call after it sets the first label.
    m_flag.onChanged(this, [this] { showFlag(); });
    showFlag();
}

void ComponentToggleButton::toggleComponentVisibility()
{
    m_flag.setValue(!m_flag.value());
}

void ComponentToggleButton::showFlag()
{
    setText(m_flag.value() ? QStringLiteral("Disable") : QStringLiteral("Enable"));
}

QSize ComponentToggleButton::sizeHint() const
{
    // A width of 120 with a height of the font plus 12 above and below; the expanding policy lets
    // the width grow.
    return {120, QFontMetrics(font()).height() + 2 * togglePadding};
}

void ComponentToggleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = Palette::color(m_flag.value() ? QStringLiteral("SystemRed") : QStringLiteral("SystemGreen"));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toggleRadius, toggleRadius);
    QColor fill = colour;
    // The fill deepens from 0.1 to 0.2 alpha while the button is pressed; the outline stays at
    // 0.2.
    fill.setAlphaF(isDown() ? 0.2f : 0.1f);
    painter.fillPath(shape, fill);
    QColor outline = colour;
    outline.setAlphaF(0.2f);
    painter.strokePath(shape, QPen(outline, 1));
    painter.setPen(colour);
    painter.drawText(rect(), Qt::AlignCenter, text());
}
