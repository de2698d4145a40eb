/*
 * Lays out entry widgets one after another along one axis, adding end padding, each entry's own
 * padding and spacing between entries, and centres each across the row with an optional shift.
 * Icon widgets are grown by an overflow margin and made transparent to the mouse. The row
 * hit-tests each icon's hit area itself and passes hover, click and context-menu events to the
 * icon found. Any setter change, a resize or a child's layout request runs relayout() again.
 * m_hovered and m_pressed are guarded pointers, so a deleted icon drops out of them.
 */
#include "dock/view/DockItemsRow.h"

#include "dock/icons/DockIconView.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

DockItemsRow::DockItemsRow(QWidget *parent)
    : QWidget(parent)
{
    // Mouse tracking sends move events even with no button held, which is what drives hovering.
    setMouseTracking(true);
}

void DockItemsRow::setVertical(bool vertical)
{
    // An unchanged value skips the new size hint and layout, as in the other setters.
    if (m_vertical == vertical)
        return;
    m_vertical = vertical;
    updateGeometry();
    relayout();
}

void DockItemsRow::setSpacing(double spacing)
{
    if (m_spacing == spacing)
        return;
    m_spacing = spacing;
    updateGeometry();
    relayout();
}

void DockItemsRow::setEndPadding(double padding)
{
    if (m_endPadding == padding)
        return;
    m_endPadding = padding;
    updateGeometry();
    relayout();
}

void DockItemsRow::setEntries(const QList<Entry> &entries)
{
    m_entries = entries;
    for (const Entry &entry : std::as_const(m_entries)) {
        // A widget already in the row is not reparented again.
        if (entry.widget->parentWidget() != this)
            entry.widget->setParent(this);
        if (auto *icon = qobject_cast<DockIconView *>(entry.widget)) {
            // The grown icon widgets overlap their neighbours. Making them transparent sends the
            // pointer to the row, which picks the icon by hit area.
            icon->setAttribute(Qt::WA_TransparentForMouseEvents);
            // The margin is about 30% of the icon size plus 24: an icon size of 40 gives ceil(12)
            // + 24 = 36 pixels on every side.
            icon->setOverflowMargin(std::ceil(icon->iconSize() * 0.3) + 24);
        }
        entry.widget->show();
    }
    // Later entries draw over earlier ones, as in the row's order.
    for (const Entry &entry : std::as_const(m_entries))
        entry.widget->raise();
    updateGeometry();
    relayout();
}

QSizeF DockItemsRow::frameSize(const QWidget *widget) const
{
    // An icon's frame is its itemSize(), not its widget size, which includes the overflow margin.
    // Other widgets use their size hint, grown to their minimum size and clamped at zero, so an
    // invalid hint of -1 by -1 counts as 0 by 0.
    if (const auto *icon = qobject_cast<const DockIconView *>(widget))
        return icon->itemSize();
    const QSize hint = widget->sizeHint().expandedTo(widget->minimumSize());
    return QSizeF(hint.expandedTo(QSize(0, 0)));
}

double DockItemsRow::along(const QSizeF &size) const
{
    return m_vertical ? size.height() : size.width();
}

double DockItemsRow::across(const QSizeF &size) const
{
    return m_vertical ? size.width() : size.height();
}

QSize DockItemsRow::sizeHint() const
{
    // The length is both end paddings, plus each entry's paddings and frame length, plus spacing
    // between neighbours. Two entries 40 long, with spacing 20 and end padding 5, give 10 + 40 +
    // 40 + 20 = 110. Each entry's thickness is widened by twice its shift, so the row fits it
    // shifted either way: 40 with a shift of 4 needs 48.
    double length = 2 * m_endPadding;
    double thickness = 0;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries[i];
        const QSizeF frame = frameSize(entry.widget);
        length += entry.leadingPadding + along(frame) + entry.trailingPadding + (i > 0 ? m_spacing : 0);
        thickness = std::max(thickness, across(frame) + 2 * std::abs(entry.acrossShift));
    }
    const QSizeF size = m_vertical ? QSizeF(thickness, length) : QSizeF(length, thickness);
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

void DockItemsRow::relayout()
{
    double position = m_endPadding;
    // This holds the row's whole extent across the row; halving it at the next step gives the
    // centre line.
    const double centreLine = across(QSizeF(size()));
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries[i];
        if (i > 0)
            position += m_spacing;
        position += entry.leadingPadding;
        const QSizeF frame = frameSize(entry.widget);
        // A row 60 thick holding a frame 40 thick starts the frame at 30 - 20 = 10.
        const double start = centreLine / 2 - across(frame) / 2;
        // Row-frame "down" is the screen's left in a column.
        const QRectF rect = m_vertical ? QRectF(start - entry.acrossShift, position, frame.width(), frame.height())
                                       : QRectF(position, start + entry.acrossShift, frame.width(), frame.height());
        const double margin = [&] {
            const auto *icon = qobject_cast<const DockIconView *>(entry.widget);
            return icon ? icon->overflowMargin() : 0.0;
        }();
        // The widget covers its frame plus the overflow margin on every side, rounded to whole
        // pixels.
        entry.widget->setGeometry(rect.adjusted(-margin, -margin, margin, margin).toRect());
        position += along(frame) + entry.trailingPadding;
    }
}

QRectF DockItemsRow::frameOf(const QWidget *widget) const
{
    const auto *icon = qobject_cast<const DockIconView *>(widget);
    const double margin = icon ? icon->overflowMargin() : 0.0;
    // This undoes the margin that relayout() added.
    return QRectF(widget->geometry()).adjusted(margin, margin, -margin, -margin);
}

DockIconView *DockItemsRow::iconAt(const QPointF &pos) const
{
    // Hit areas are in the icon's own coordinates, so they are moved by the icon's position. The
    // first entry in list order whose area holds the point wins.
    for (const Entry &entry : m_entries) {
        auto *icon = qobject_cast<DockIconView *>(entry.widget);
        if (icon && icon->hitArea().translated(icon->pos()).contains(pos))
            return icon;
    }
    return nullptr;
}

bool DockItemsRow::event(QEvent *event)
{
    // An icon whose size changed (a revealed title) asks for a new layout.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        relayout();
    }
    // A scroll moves the row under a pointer that stays still: no motion
    // event tells which icon the pointer is on now.
    if (event->type() == QEvent::Move && (m_hovered || underMouse()))
        followPointer();
    return QWidget::event(event);
}

void DockItemsRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void DockItemsRow::hoverIcon(DockIconView *icon)
{
    // The old icon is told it lost the hover before the new one is told it has it. A repeat of the
    // same icon sends nothing.
    if (m_hovered == icon)
        return;
    if (m_hovered)
        m_hovered->handleHover(false);
    m_hovered = icon;
    if (icon)
        icon->handleHover(true);
}

void DockItemsRow::mouseMoveEvent(QMouseEvent *event)
{
    hoverIcon(iconAt(event->position()));
}

void DockItemsRow::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    hoverIcon(nullptr);
}

void DockItemsRow::mousePressEvent(QMouseEvent *event)
{
    // Only a left press on an icon is kept. Any other press is ignored, so it goes on to the
    // parent widgets.
    m_pressed = event->button() == Qt::LeftButton ? iconAt(event->position()) : nullptr;
    if (!m_pressed)
        event->ignore();
}

void DockItemsRow::mouseReleaseEvent(QMouseEvent *event)
{
    // m_pressed is cleared whatever happens next. The click fires only when the left button is
    // released over the same icon it was pressed on.
    DockIconView *pressed = m_pressed;
    m_pressed = nullptr;
    if (pressed && event->button() == Qt::LeftButton && iconAt(event->position()) == pressed)
        pressed->handleIconClick();
    else
        event->ignore();
}

void DockItemsRow::contextMenuEvent(QContextMenuEvent *event)
{
    // With no icon under the pointer, or no menu from the icon, the event is ignored so the parent
    // widgets can offer theirs.
    DockIconView *icon = iconAt(event->pos());
    QMenu *menu = icon ? icon->showContextMenu() : nullptr;
    if (!menu) {
        event->ignore();
        return;
    }
    // The menu holds the pointer while it is open, so the row does not see it
    // leave; once the menu closes, whichever entry was chosen, the hover
    // state follows the pointer again.
    connect(menu, &QMenu::aboutToHide, this, &DockItemsRow::followPointer);
}

void DockItemsRow::followPointer()
{
    // A pointer outside the row's visible part, for example over a part scrolled out of view,
    // hovers nothing.
    const QPoint pos = mapFromGlobal(QCursor::pos());
    hoverIcon(isVisible() && visibleRegion().contains(pos) ? iconAt(pos) : nullptr);
}
