/*
 * A full-width rounded button with centred text on the palette's onboarding-button colour. It
 * expands across its layout but keeps a fixed height.
 */
#include "custom_contents/WideButton.h"

#include "kit/KitFont.h"
#include "platform/Palette.h"

#include <QPainter>
#include <QPainterPath>

WideButton::WideButton(const QString &text, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(text);
    // The text is drawn as it stands: an "&" is no shortcut mark.
    setShortcut({});
    setFont(KitFont::system(14));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QSize WideButton::sizeHint() const
{
    // 120 wide by 43 high: 23 for the text plus 10 above and below.
    return {120, 23 + 2 * 10};
}

void WideButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset keeps the one-pixel outline within the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    QColor fill = Palette::color(QStringLiteral("LighterOnboardingButton"));
    // Pressed, the fill is drawn 10% darker.
    if (isDown())
        fill = fill.darker(110);
    painter.fillPath(shape, fill);
    QColor outline(Qt::gray);
    outline.setAlphaF(0.3f);
    painter.strokePath(shape, QPen(outline, 1));
    painter.setPen(Palette::color(QStringLiteral("PrimaryText")));
    painter.drawText(rect(), Qt::AlignCenter, text());
}
