#include "custom_contents/FramedList.h"

#include "custom_contents/ContentParts.h"
#include "kit/controls/ScrollBar.h"
#include "kit/pages/KitAccessibility.h"

#include <QDrag>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr qreal listRadius = 12;

QPainterPath outline(const QRectF &rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, listRadius, listRadius);
    return path;
}

} // namespace

// The rows as item widgets. A drag carries the picture of the row; a drop
// reports where it landed, after the drop has finished, so that the rows can
// be rebuilt without pulling them from under the view.
class FramedList::ListWidget : public QListWidget {
public:
    explicit ListWidget(FramedList *owner)
        : QListWidget(owner)
        , m_owner(owner)
    {
        // To a screen reader, a list of the rows and their buttons, not of
        // the empty cells the row widgets lie over.
        KitAccessibility::setRole(this, QAccessible::List);
    }

protected:
    void startDrag(Qt::DropActions) override
    {
        QListWidgetItem *item = currentItem();
        if (!item)
            return;
        auto *drag = new QDrag(this);
        drag->setMimeData(model()->mimeData({currentIndex()}));
        if (QWidget *rowWidget = itemWidget(item))
            drag->setPixmap(rowWidget->grab());
        drag->exec(Qt::MoveAction);
    }

    void dropEvent(QDropEvent *event) override
    {
        const int from = currentRow();
        if (event->source() != this || from < 0) {
            event->ignore();
            return;
        }
        const QModelIndex target = indexAt(event->position().toPoint());
        int destination = count();
        if (target.isValid())
            destination = dropIndicatorPosition() == BelowItem ? target.row() + 1 : target.row();
        // The view moves nothing itself: the store's new order rebuilds it.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        stopAutoScroll();
        setState(NoState);
        viewport()->update();
        QMetaObject::invokeMethod(
            m_owner, [owner = m_owner, from, destination] { emit owner->moved({from}, destination); },
            Qt::QueuedConnection);
    }

private:
    FramedList *m_owner;
};

FramedList::FramedList(int height, bool reorderable, QWidget *parent)
    : QWidget(parent)
    , m_list(new ListWidget(this))
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    ScrollBar::install(m_list);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setAttribute(Qt::WA_TranslucentBackground);
    // Rows are not picked, only dragged: a selection draws nothing.
    QPalette colours = m_list->palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::Highlight, Qt::transparent);
    m_list->setPalette(colours);
    if (reorderable) {
        m_list->setSelectionMode(QAbstractItemView::SingleSelection);
        m_list->setDragDropMode(QAbstractItemView::InternalMove);
        m_list->setDefaultDropAction(Qt::MoveAction);
    } else {
        m_list->setSelectionMode(QAbstractItemView::NoSelection);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_list);
}

void FramedList::setRows(const QList<QWidget *> &rows)
{
    m_list->clear();
    for (QWidget *rowWidget : rows) {
        auto *item = new QListWidgetItem(m_list);
        item->setSizeHint(rowWidget->sizeHint());
        m_list->setItemWidget(item, rowWidget);
    }
}

QWidget *FramedList::makeRow(const QString &name)
{
    auto *row = new QWidget;
    KitAccessibility::setRole(row, QAccessible::ListItem);
    row->setAccessibleName(name);
    return row;
}

int FramedList::count() const
{
    return m_list->count();
}

QWidget *FramedList::row(int index) const
{
    QListWidgetItem *item = m_list->item(index);
    return item ? m_list->itemWidget(item) : nullptr;
}

void FramedList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = outline(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.fillPath(shape, ContentParts::gray(0.1f));
    painter.strokePath(shape, QPen(ContentParts::gray(0.2f), 1));
}
