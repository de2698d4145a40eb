/*
 * Hosts a single row widget, kept at its own size hint, with no scroll bars and a clear
 * background, and scrolls it along one axis only. Wheel and touchpad input becomes a step along
 * that axis. An event filter on the row turns a left-button drag past the start-drag distance into
 * scrolling. It then swallows the drag's moves and its release, so the row sees no click.
 */
#include "dock/view/DockScrollArea.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>

DockScrollArea::DockScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background: transparent;"));
    // The area does not stretch the row; fitRow() gives it its own size hint, and anything longer
    // than the viewport scrolls.
    setWidgetResizable(false);
    // A row shorter than the viewport sits in its centre.
    setAlignment(Qt::AlignCenter);
}

void DockScrollArea::setVertical(bool vertical)
{
    // Only later wheel and drag input follows the new axis; nothing is laid out again here.
    m_vertical = vertical;
}

QScrollBar *DockScrollArea::alongBar() const
{
    return m_vertical ? verticalScrollBar() : horizontalScrollBar();
}

void DockScrollArea::setRow(QWidget *row)
{
    setWidget(row);
    // A scroll area fills its widget's background; the row stays clear.
    row->setAutoFillBackground(false);
    // The filter sees the row's presses, moves and releases before the row does.
    row->installEventFilter(this);
    fitRow();
}

void DockScrollArea::fitRow()
{
    if (QWidget *row = widget())
        row->resize(row->sizeHint());
}

bool DockScrollArea::viewportEvent(QEvent *event)
{
    // The row grew or shrank (a new item, a revealed title): the parent lays
    // out the area again.
    if (event->type() == QEvent::LayoutRequest) {
        fitRow();
        updateGeometry();
    }
    return QScrollArea::viewportEvent(event);
}

void DockScrollArea::wheelEvent(QWheelEvent *event)
{
    // A wheel turns one way only and a touchpad swipes either way: whichever
    // way, the row moves along.
    const auto dominant
        = [](const QPoint &delta) { return std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y(); };
    QScrollBar *bar = alongBar();
    // Pixel deltas are used as they are when the device gives them. Otherwise 120 angle units, one
    // notch of a standard wheel, move by the wheel-scroll lines times the bar's single step: with
    // 3 lines and a step of 20, that is 60 pixels.
    const int step = event->pixelDelta().isNull()
        ? dominant(event->angleDelta()) * QApplication::wheelScrollLines() * bar->singleStep() / 120
        : dominant(event->pixelDelta());
    // A positive delta moves back toward the start of the row.
    bar->setValue(bar->value() - step);
    event->accept();
}

// The row moves as it scrolls; the viewport stays.
QPoint DockScrollArea::inViewport(const QMouseEvent &event) const
{
    // The row moves while it is dragged, so positions are taken in the viewport. In row
    // coordinates, each scroll step would shift the pointer's position and feed back into the
    // drag.
    return widget()->mapTo(viewport(), event.position().toPoint());
}

bool DockScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != widget())
        return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // The press point and the bar value are the reference for the whole drag.
            m_pressPosition = inViewport(*mouse);
            m_pressValue = alongBar()->value();
            m_dragging = false;
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!(mouse->buttons() & Qt::LeftButton))
            break;
        const int moved = along(inViewport(*mouse) - m_pressPosition);
        // Until the pointer moves the start-drag distance, the move passes on to the row, which
        // keeps hovering.
        if (!m_dragging && std::abs(moved) < QApplication::startDragDistance())
            break;
        m_dragging = true;
        // The content follows the pointer: a press at value 100 and a 30-pixel move give 70.
        alongBar()->setValue(m_pressValue - moved);
        return true;
    }
    case QEvent::MouseButtonRelease:
        // Swallowing the release after a drag keeps the row from treating it as a click on an
        // icon.
        if (m_dragging && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_dragging = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}
