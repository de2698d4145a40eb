/*
 * A full-width rounded button that paints its own fill from a named palette colour, darkened while
 * pressed, a faint grey outline, and a label centred between the vertical paddings. The public
 * constructor supplies the default fill, label height and padding; the protected one lets
 * subclasses choose them, and a subclass can replace paintLabel to draw something other than the
 * text.
 */
#include "kit/controls/WideButton.h"

#include "kit/controls/FocusRing.h"
#include "kit/style/KitFont.h"
#include "platform/look/Palette.h"

#include <QPainter>
#include <QPainterPath>

WideButton::WideButton(const QString &text, QWidget *parent)
    : WideButton(text, QStringLiteral("LighterOnboardingButton"), 23, 10, parent)
{
    // Set here rather than in the protected constructor, so subclasses pick their own font.
    setFont(KitFont::system(14));
}

WideButton::WideButton(
    const QString &text, const QString &fillName, int labelHeight, int verticalPadding, QWidget *parent)
    : QAbstractButton(parent)
    , m_fillName(fillName)
    , m_labelHeight(labelHeight)
    , m_verticalPadding(verticalPadding)
{
    setText(text);
    setAccessibleName(text);
    // The text is drawn as it stands: an "&" is no shortcut mark.
    setShortcut({});
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    FocusRing::setCornerRadius(this, 8);
}

QSize WideButton::sizeHint() const
{
    // The width 120 is only a floor for the Expanding policy; the height with the defaults is 23 +
    // 2 × 10 = 43.
    return {120, m_labelHeight + 2 * m_verticalPadding};
}

void WideButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Inset by half a pixel so the 1-pixel outline lies on whole pixels and is not clipped at the
    // widget's edges.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    QColor fill = Palette::color(m_fillName);
    if (isDown())
        fill = fill.darker(m_pressedDarkness);
    painter.fillPath(shape, fill);
    QColor outline(Qt::gray);
    outline.setAlphaF(0.3f);
    painter.strokePath(shape, QPen(outline, 1));
    // The label rect leaves out both paddings: a 43-high button gives a 23-high rect.
    paintLabel(painter, QRectF(rect()).adjusted(0, m_verticalPadding, 0, -m_verticalPadding),
        Palette::color(QStringLiteral("PrimaryText")));
}

void WideButton::paintLabel(QPainter &painter, const QRectF &rect, const QColor &colour)
{
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignCenter, text());
}
