/*
 * Draws one selectable icon row: a rounded preview of the icon's artwork, or a grey "No Preview"
 * tile when no artwork file exists, then the elided name, then a mark at the right. The mark is a
 * green check while checked and a plain circle otherwise. A left-button release inside the row, or
 * Space, Return or Enter while it has focus, emits tapped with the row's icon. setChecked only
 * stores the state and redraws, so keeping a single row checked is left to the receiver of tapped.
 */
#include "main_window/AppIconRow.h"

#include "kit/controls/FocusRing.h"
#include "kit/style/KitFont.h"
#include "kit/style/SymbolPainter.h"
#include "platform/look/Palette.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal previewSize = 60;
constexpr qreal previewRadius = 10;
constexpr qreal spacing = 15;
// The title-3 size of the mark.
constexpr qreal markSize = 20;

QFont nameFont()
{
    return KitFont::system(13, QFont::DemiBold);
}

} // namespace

AppIconRow::AppIconRow(AppIcon icon, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_artwork(AppIcons::artworkPath(AppIcons::rawValue(icon)))
    , m_preview(m_artwork)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(AppIcons::displayName(icon));
    // Tab reaches the row too, and Space or Return taps it.
    setFocusPolicy(Qt::StrongFocus);
    FocusRing::setCornerRadius(this, previewRadius);
}

void AppIconRow::setChecked(bool checked)
{
    m_checked = checked;
    update();
}

QSize AppIconRow::sizeHint() const
{
    const qreal name = QFontMetricsF(nameFont()).horizontalAdvance(AppIcons::displayName(m_icon));
    // The width is preview, gap, name, gap and mark. For example, a 40-pixel name gives 60 + 15 +
    // 40 + 15 + 20 = 150; the height is the preview's 60.
    return QSizeF(previewSize + spacing + name + spacing + markSize, previewSize).toSize();
}

void AppIconRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Centres the preview vertically in the row.
    const qreal top = (height() - previewSize) / 2;
    const QRectF preview(0, top, previewSize, previewSize);
    QPainterPath clip;
    clip.addRoundedRect(preview, previewRadius, previewRadius);
    painter.save();
    // The clip rounds the artwork's corners at the focus ring's radius; save and restore keep the
    // clip off the mark and name drawn after it.
    painter.setClipPath(clip);
    if (hasPreview()) {
        m_preview.paint(&painter, preview.toRect());
    } else {
        QColor grey = Qt::gray;
        grey.setAlphaF(0.3f);
        painter.fillRect(preview, grey);
        painter.setFont(KitFont::caption());
        painter.setPen(Palette::color(QStringLiteral("PrimaryText")));
        painter.drawText(preview, Qt::AlignCenter, QStringLiteral("No Preview"));
    }
    painter.restore();

    const QRectF mark(width() - markSize, (height() - markSize) / 2, markSize, markSize);
    if (m_checked)
        SymbolPainter::paint(
            painter, mark, QStringLiteral("checkmark.circle.fill"), Palette::color(QStringLiteral("SystemGreen")));
    else
        SymbolPainter::paint(painter, mark, QStringLiteral("circle"), Palette::color(QStringLiteral("PrimaryText")));

    // The name gets the space between the preview and the mark, with spacing on both sides, and is
    // elided at its right end when too long.
    const QRectF name(previewSize + spacing, 0, mark.left() - spacing - previewSize - spacing, height());
    painter.setFont(nameFont());
    painter.setPen(Palette::color(QStringLiteral("PrimaryText")));
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(nameFont()).elidedText(AppIcons::displayName(m_icon), Qt::ElideRight, name.width()));
}

void AppIconRow::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press keeps the mouse on this row, so it receives the matching release.
    event->accept();
}

void AppIconRow::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the row, after dragging off, does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped(m_icon);
}

void AppIconRow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit tapped(m_icon);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void AppIconRow::changeEvent(QEvent *event)
{
    // Colours are read from the palette at paint time, so a repaint is enough after a palette
    // change.
    if (event->type() == QEvent::ApplicationPaletteChange)
        update();
    QWidget::changeEvent(event);
}
