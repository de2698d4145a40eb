/*
 * Builds one shelf entry as a column holding the file's icon and a fixed-size spacer that stands
 * in for the open-application indicator. The constructor wires the icon's click to revealing the
 * file, its right-click menu to fileShelfItemMenu, and installs this item as the icon's event
 * filter. eventFilter watches for a left press followed by a move past the drag distance, and
 * startDrag then hands a drag of the URL to the shelf. The spacer is placed again on every
 * indicator change. The menu's removal and the drag both hold the shelf through a QPointer, since
 * removing a file rebuilds the row and deletes this item.
 */
#include "dock/icons/FileShelfItem.h"

#include "dock/icons/TemporaryFileIconView.h"
#include "dock/menus/DockMenu.h"
#include "dock/model/DockSettingsWatcher.h"
#include "dock/model/DockShelf.h"
#include "items/DockPosition.h"
#include "items/HoverAnimation.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/Workspace.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

FileShelfItem::FileShelfItem(const DockViewServices &services, DockShelf &shelf, QUrl url, QWidget *parent)
    : QWidget(parent), m_services(services), m_shelf(&shelf), m_url(std::move(url)),
      m_openAppsIndicator(Keys::customDockOpenAppsIndicator, *services.defaults),
      m_position(Keys::customDockPosition, *services.defaults)
{
    UserDefaults &defaults = *services.defaults;
    const QString path = m_url.toLocalFile();
    // A folder's URL may end in a slash; its name is the last component before it.
    const QString name = m_url.adjusted(QUrl::StripTrailingSlash).fileName();
    // The icon's label is the file name and its picture the workspace's icon for the local path.
    m_icon = new TemporaryFileIconView(services, name, services.workspace->iconForFile(path), this);
    // The hover animation and icon size are read from the settings once, here at construction.
    m_icon->setSelectedAnimation(HoverAnimations::played(Setting<QString>(Keys::customDockIconHoverAnimation, defaults)()));
    m_icon->setIconSize(Setting<double>(Keys::customDockIconSize, defaults)());
    m_icon->setOnClick([this] { revealShelfFile(); });
    m_icon->setContextMenuFactory([this](QWidget *menuParent) { return new DockMenu(fileShelfItemMenu(), menuParent); });
    // Lets eventFilter see the icon's mouse events before the icon does, so a drag can be
    // detected.
    m_icon->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    layout->addWidget(m_icon, 0, Qt::AlignHCenter);
    // The room of an application icon's indicator (a 4-point dot and its gap)
    // keeps the file in line with the applications.
    m_indicatorRoom = new QWidget(this);
    m_indicatorRoom->setFixedSize(4, 8);
    // Placed once now; the connection below repeats this on each indicator change.
    placeIndicatorRoom();
    connect(services.settingsWatcher, &DockSettingsWatcher::indicatorChanged, this,
            &FileShelfItem::placeIndicatorRoom);
}

void FileShelfItem::placeIndicatorRoom()
{
    // The static_cast relies on the constructor having installed a QVBoxLayout on this widget.
    auto *column = static_cast<QVBoxLayout *>(layout());
    // Removing first keeps repeated calls from inserting the room twice.
    column->removeWidget(m_indicatorRoom);
    if (!m_openAppsIndicator()) {
        m_indicatorRoom->hide();
        return;
    }
    const bool right = DockPosition::fromStoredText(m_position()).is(DockPosition::Place::Right);
    // Index 0 puts the room above the icon, which moves to index 1; index 1 puts it just below the
    // icon.
    column->insertWidget(right ? 0 : 1, m_indicatorRoom, 0, Qt::AlignHCenter);
    m_indicatorRoom->show();
}

DockMenuEntries FileShelfItem::fileShelfItemMenu() const
{
    // Remove holds the shelf weakly, so a menu that outlives the shelf does nothing instead of
    // reaching a deleted object.
    const QPointer<DockShelf> shelf = m_shelf;
    return {
        DockMenuEntry::button(QStringLiteral("Reveal in Finder"), [this] { revealShelfFile(); }),
        DockMenuEntry::button(QStringLiteral("Remove"),
                              [shelf, url = m_url] {
                                  if (shelf)
                                      shelf->removeFileFromShelf(url);
                              }),
    };
}

void FileShelfItem::revealShelfFile() const
{
    m_services.workspace->revealInFileManager({m_url.toLocalFile()});
}

bool FileShelfItem::eventFilter(QObject *watched, QEvent *event)
{
    // Only the icon's events are handled; anything else passes through untouched.
    if (watched != m_icon)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Any other button clears the flag, so right or middle presses never start a drag.
        m_pressed = mouse->button() == Qt::LeftButton;
        m_pressPosition = mouse->position().toPoint();
    } else if (event->type() == QEvent::MouseMove && m_pressed) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Manhattan distance against the platform threshold: with a threshold of 10, a move of (6,
        // 5) totals 11 and drags, while (4, 5) totals 9 and does not.
        if ((mouse->position().toPoint() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared first so later moves of the same press cannot start a second drag.
            m_pressed = false;
            startDrag();
            // Returning true swallows this move so the icon never sees it.
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // A release without a drag leaves the click to the icon itself.
        m_pressed = false;
    }
    return false;
}

void FileShelfItem::startDrag()
{
    // With the shelf already gone there is nothing to drag from.
    if (!m_shelf)
        return;
    // The picture is grabbed now while this item exists; the deferred lambda holds only copies of
    // the shelf pointer, URL and picture.
    const QPixmap picture = m_icon->grab();
    // The drag runs from the shelf, outside this widget's event handling: taking
    // the file off the shelf rebuilds the row and deletes this item meanwhile.
    QTimer::singleShot(0, m_shelf, [shelf = m_shelf, url = m_url, picture] {
        auto *data = new QMimeData;
        data->setUrls({url});
        auto *drag = new QDrag(shelf);
        drag->setMimeData(data);
        drag->setPixmap(picture);
        // The hot spot sits at the picture's centre in logical pixels: an 80 by 80 grab at ratio 2
        // gives (80, 80) / 4 = (20, 20).
        drag->setHotSpot(QPoint(picture.width(), picture.height()) / (2 * picture.devicePixelRatio()));
        // Queued rather than called directly, so the removal runs on a later pass of the event
        // loop and not before exec below starts the drag.
        QMetaObject::invokeMethod(shelf, [shelf, url] { shelf->removeFileFromShelf(url); }, Qt::QueuedConnection);
        // Copy is the default action, while move and link are also offered.
        drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
    });
}
