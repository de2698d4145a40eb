/*
 * Turns the show and hide events of every menu, seen through an application-wide event filter,
 * into one begin and one end notification per session. The set of open menus decides. The first
 * menu shown begins a session, and the last one hidden or destroyed ends it, so submenus opening
 * inside a session post nothing.
 */
#include "app/MenuTrackingHelper.h"

#include "platform/system/NotificationCenter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

#include <iostream>

MenuTrackingHelper::MenuTrackingHelper(NotificationCenter &notifications, QObject *parent)
    : QObject(parent)
    , m_notifications(notifications)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool MenuTrackingHelper::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && qobject_cast<QMenu *>(watched)) {
        // A repeated show of a menu already in the set changes nothing.
        if (type == QEvent::Show && !m_openMenus.contains(watched)) {
            const bool began = m_openMenus.isEmpty();
            m_openMenus.insert(watched);
            // UniqueConnection keeps a menu shown again from gaining a second destroyed handler.
            connect(watched, &QObject::destroyed, this, &MenuTrackingHelper::forgetMenu, Qt::UniqueConnection);
            if (began)
                menuDidBeginTracking();
        } else if (type == QEvent::Hide && m_openMenus.remove(watched) && m_openMenus.isEmpty()) {
            menuDidEndTracking();
        }
    }
    return QObject::eventFilter(watched, event);
}

// A menu deleted while open never sends its hide.
void MenuTrackingHelper::forgetMenu(QObject *menu)
{
    if (m_openMenus.remove(menu) && m_openMenus.isEmpty())
        menuDidEndTracking();
}

void MenuTrackingHelper::menuDidBeginTracking()
{
    std::cout << "Global: Context menu tracking began" << std::endl;
    m_notifications.post(QStringLiteral("VantrelContextMenuDidOpen"));
}

void MenuTrackingHelper::menuDidEndTracking()
{
    std::cout << "Global: Context menu tracking ended" << std::endl;
    m_notifications.post(QStringLiteral("VantrelContextMenuDidClose"));
}
