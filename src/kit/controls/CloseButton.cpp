/*
 * Paints the borderless close control as the "xmark" symbol in half-transparent system grey, at a
 * fixed 16 by 16 size, with a pointing-hand cursor and a capsule-shaped focus ring.
 */
#include "kit/controls/CloseButton.h"

#include "kit/controls/FocusRing.h"
#include "kit/style/SymbolPainter.h"
#include "platform/look/Palette.h"

#include <QPainter>

CloseButton::CloseButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setAccessibleName(QStringLiteral("Close"));
    setCursor(Qt::PointingHandCursor);
    FocusRing::setCornerRadius(this, FocusRing::capsule);
}

QSize CloseButton::sizeHint() const
{
    return { 16, 16 };
}

void CloseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor grey = Palette::color(QStringLiteral("SystemGray"));
    grey.setAlphaF(0.5);
    // Inset by 2 on each side, so the 16 by 16 button draws its symbol in a 12 by 12 square.
    SymbolPainter::paint(painter, QRectF(rect()).adjusted(2, 2, -2, -2), QStringLiteral("xmark"), grey);
}
