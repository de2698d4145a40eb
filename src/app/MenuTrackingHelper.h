#pragma once

#include <QObject>
#include <QSet>

class QMenu;

// Relays the tracking of every menu of the program (status menu, menu bar,
// the dock's context menus) as "VantrelContextMenuDidOpen" when a menu
// session begins and "VantrelContextMenuDidClose" when it ends. Submenus
// belong to the session of the menu they open from.
class MenuTrackingHelper : public QObject {
    Q_OBJECT
public:
    static MenuTrackingHelper &shared();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MenuTrackingHelper();

    void forgetMenu(QObject *menu);
    void menuDidBeginTracking();
    void menuDidEndTracking();

    QSet<QObject *> m_openMenus;
};
