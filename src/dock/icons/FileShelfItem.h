#pragma once

#include "dock/icons/DockViewServices.h"
#include "dock/menus/DockMenuEntry.h"
#include "platform/settings/Setting.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

class DockShelf;
class TemporaryFileIconView;

// One entry of the file shelf as the dock's row shows it: the file's icon,
// room for the open-application indicator so it lines up with application
// icons, a menu, and a drag that takes the file off the shelf.
class FileShelfItem : public QWidget {
    Q_OBJECT
public:
    FileShelfItem(const DockViewServices &services, DockShelf &shelf, QUrl url, QWidget *parent = nullptr);

    const QUrl &url() const { return m_url; }
    TemporaryFileIconView *iconView() const { return m_icon; }

    DockMenuEntries fileShelfItemMenu() const;
    void revealShelfFile() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Puts the indicator's room under the icon, over it in a dock at "Right",
    // or takes it away while indicators are off.
    void placeIndicatorRoom();
    void startDrag();

    DockViewServices m_services;
    QPointer<DockShelf> m_shelf;
    QUrl m_url;
    TemporaryFileIconView *m_icon;
    QWidget *m_indicatorRoom;
    Setting<bool> m_openAppsIndicator;
    Setting<QString> m_position;
    QPoint m_pressPosition;
    bool m_pressed = false;
};
