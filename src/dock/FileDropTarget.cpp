/*
 * Filters its host widget's drag events. A drag entering with data the shelf accepts is taken, and
 * the drop zone is placed over the host and faded in. Leaving or dropping fades the zone out, and
 * a drop hands its data to the shelf if the shelf still exists. The zone is hidden when a fade-out
 * ends, and placed again on resize during a drag. The position and corner radius settings are read
 * each time the zone is placed.
 */
#include "dock/FileDropTarget.h"

#include "dock/FileDropZone.h"
#include "dock/FileShelf.h"
#include "items/SettingsKeys.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QVariantAnimation>
#include <QWidget>

namespace {
constexpr int fadeMilliseconds = 200;
} // namespace

FileDropTarget::FileDropTarget(QWidget *host, FileShelf &shelf, UserDefaults &defaults, bool animated)
    : QObject(host), m_host(host), m_shelf(&shelf), m_defaults(defaults), m_zone(new FileDropZone(host)),
      m_fade(new QVariantAnimation(this))
{
    host->setAcceptDrops(true);
    host->installEventFilter(this);
    m_zone->hide();
    // A zero duration makes the fade jump straight to its end value.
    m_fade->setDuration(animated ? fadeMilliseconds : 0);
    connect(m_fade, &QVariantAnimation::valueChanged, m_zone,
            [this](const QVariant &value) { m_zone->setOpacity(value.toDouble()); });
    // A drag that begins again before the fade-out ends keeps the zone shown.
    connect(m_fade, &QVariantAnimation::finished, m_zone, [this] {
        if (!m_isDraggingFile)
            m_zone->hide();
    });
}

void FileDropTarget::setDraggingFile(bool dragging)
{
    // Repeated calls are ignored, so the signal is emitted only on a real change.
    if (m_isDraggingFile == dragging)
        return;
    m_isDraggingFile = dragging;
    if (dragging) {
        placeZone();
        m_zone->show();
        m_zone->raise();
    }
    // The fade restarts from its full start value, not the current opacity: leaving halfway
    // through a fade-in jumps to 1, then fades to 0.
    m_fade->stop();
    m_fade->setStartValue(dragging ? 0.0 : 1.0);
    m_fade->setEndValue(dragging ? 1.0 : 0.0);
    m_fade->start();
    emit isDraggingFileChanged(dragging);
}

void FileDropTarget::placeZone()
{
    const QString position = Setting<QString>(Keys::customDockPosition, m_defaults)();
    const bool vertical = position == QLatin1String("Left") || position == QLatin1String("Right");
    m_zone->setVertical(vertical);
    m_zone->setCornerRadius(double(Setting<qint64>(Keys::customDockCornerRadiusWhole, m_defaults)()));
    const QRect host = m_host->rect();
    // A dock at Left or Right gets a centred strip verticalWidth wide and the host's full height;
    // any other position covers the whole host.
    m_zone->setGeometry(vertical ? QRect((host.width() - FileDropZone::verticalWidth) / 2, 0,
                                         FileDropZone::verticalWidth, host.height())
                                 : host);
}

bool FileDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_host)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *drag = static_cast<QDragEnterEvent *>(event);
        if (!FileShelf::acceptsDrop(drag->mimeData())) {
            drag->ignore();
            // The rejected drag is still consumed, so the host never handles it.
            return true;
        }
        drag->acceptProposedAction();
        setDraggingFile(true);
        return true;
    }
    case QEvent::DragMove:
        static_cast<QDragMoveEvent *>(event)->acceptProposedAction();
        return true;
    case QEvent::DragLeave:
        setDraggingFile(false);
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // The QPointer is null once the shelf is destroyed; the drop is then accepted with nothing
        // stored.
        if (m_shelf)
            m_shelf->handleFileDrop(drop->mimeData());
        drop->acceptProposedAction();
        setDraggingFile(false);
        return true;
    }
    case QEvent::Resize:
        if (m_isDraggingFile)
            placeZone();
        // Resize returns false so the host still handles it.
        return false;
    default:
        return false;
    }
}
