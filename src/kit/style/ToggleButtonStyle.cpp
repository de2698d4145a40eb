/*
 * Measures and draws the on/off pill: a capsule tinted green or red at 20% opacity, the matching
 * symbol at the left, and the translated label after it. pillSize() and paint() share the padding,
 * spacing and symbol-size constants, so a pill painted at its measured size fits its content
 * exactly.
 */
#include "kit/style/ToggleButtonStyle.h"

#include "kit/style/KitFont.h"
#include "kit/style/SymbolPainter.h"
#include "platform/look/Palette.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal horizontalPadding = 16;
constexpr qreal verticalPadding = 4;
constexpr qreal toggleCornerRadius = 20;
constexpr qreal spacing = 6;
constexpr qreal symbolSize = 13;

QFont pillFont()
{
    return KitFont::system(12, QFont::Light);
}

QString symbol(bool on)
{
    return on ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("xmark.circle.fill");
}

QColor tint(bool on)
{
    return Palette::color(on ? QStringLiteral("SystemGreen") : QStringLiteral("SystemRed"));
}

} // namespace

// Both texts go through translate() under the "ToggleButtonStyle" context, so the measured width
// follows the current language.
QString ToggleButtonStyle::text(bool on)
{
    return on ? QCoreApplication::translate("ToggleButtonStyle", "Enabled")
              : QCoreApplication::translate("ToggleButtonStyle", "Disabled");
}

QSizeF ToggleButtonStyle::pillSize(bool on) const
{
    const QFontMetricsF metrics(pillFont());
    const qreal contentWidth = symbolSize + spacing + metrics.horizontalAdvance(text(on));
    // The taller of the symbol and the text line sets the height. For example, a 15-pixel line
    // gives 15 + 2 × 4 = 23; the width is 13 + 6 + text width + 32.
    const qreal contentHeight = std::max(symbolSize, metrics.height());
    return {contentWidth + 2 * horizontalPadding, contentHeight + 2 * verticalPadding};
}

void ToggleButtonStyle::paint(QPainter &painter, const QRectF &pill, bool on, bool dark) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    QColor fill = tint(on);
    fill.setAlphaF(0.2f);
    // The radius is capped at half the height so a short pill keeps round ends; from 40 pixels
    // tall upward, the corner stays at 20.
    const qreal radius = std::min(toggleCornerRadius, pill.height() / 2);
    QPainterPath capsule;
    capsule.addRoundedRect(pill, radius, radius);
    painter.fillPath(capsule, fill);

    const QRectF content = pill.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    // The symbol sits at the content's left edge, centred vertically; the text starts after the
    // symbol and the spacing.
    const QRectF symbolRect(content.left(), content.center().y() - symbolSize / 2, symbolSize, symbolSize);
    SymbolPainter::paint(painter, symbolRect, symbol(on), tint(on));

    painter.setFont(pillFont());
    painter.setPen(dark ? Qt::white : Qt::black);
    const QRectF textRect = content.adjusted(symbolSize + spacing, 0, 0, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text(on));
    painter.restore();
}
