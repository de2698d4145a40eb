#pragma once

#include <QObject>
#include <QSet>

class NotificationCenter;
class QMenu;

// Relays the tracking of every menu of the program (status menu, menu bar,
// the dock's context menus) as "VantrelContextMenuDidOpen" when a menu
// session begins and "VantrelContextMenuDidClose" when it ends. Submenus
// belong to the session of the menu they open from.
class MenuTrackingHelper : public QObject {
    Q_OBJECT
public:
    // Watches every menu of the application from here on.
    explicit MenuTrackingHelper(NotificationCenter &notifications, QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void forgetMenu(QObject *menu);
    void menuDidBeginTracking();
    void menuDidEndTracking();

    NotificationCenter &m_notifications;
    QSet<QObject *> m_openMenus;
};
