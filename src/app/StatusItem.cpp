/*
 * Builds the tray icon and its menu from the given callbacks: open, support, two community links,
 * a greyed version line and quit. Each entry passes its triggered signal on to the callback moved
 * into it. The menu has no Qt parent, so the destructor hides the icon and deletes the menu
 * itself. A left click pops up the same menu at the pointer.
 */
#include "app/StatusItem.h"

#include "platform/look/Symbols.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

// A menu title as it reads: "&" marks no shortcut.
QString literal(QString title)
{
    // For example, "Feedback & Support" becomes "Feedback && Support", which Qt draws as one
    // ampersand rather than reading it as a mnemonic marker.
    return title.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

StatusItem::StatusItem(Actions actions, QObject *parent)
    : QObject(parent)
    , m_menu(new QMenu)
    , m_trayIcon(new QSystemTrayIcon(this))
{
    // Each callback is moved into its connected lambda, so the Actions members are empty once
    // construction is done.
    const auto add = [this](const QString &title, const char *symbol, std::function<void()> action) {
        QAction *item = m_menu->addAction(Symbols::icon(QString::fromLatin1(symbol)), literal(title));
        connect(item, &QAction::triggered, this, [action = std::move(action)] { action(); });
    };
    add(QStringLiteral("Open Vantrel"), "dock.rectangle", std::move(actions.showAppWindow));
    m_menu->addSeparator();
    add(QStringLiteral("Feedback & Support"), "paperplane", std::move(actions.showSupport));
    add(QStringLiteral("Reddit Community"), "bubble.left.and.bubble.right", std::move(actions.openReddit));
    add(QStringLiteral("Follow Us on X"), "link", std::move(actions.openXCommunity));
    m_menu->addSeparator();
    // Shown greyed out: a disabled entry is drawn in the palette's grey.
    m_menu->addAction(literal(versionLine()))->setEnabled(false);
    QAction *quit = m_menu->addAction(literal(QStringLiteral("Quit Vantrel")));
    connect(quit, &QAction::triggered, this, [quitApp = std::move(actions.quitApp)] { quitApp(); });

    m_trayIcon->setIcon(icon());
    m_trayIcon->setToolTip(QStringLiteral("Vantrel"));
    m_trayIcon->setContextMenu(m_menu);
    // A click on the icon opens the menu directly, as a right click does.
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            showMenu();
    });
    m_trayIcon->show();
}

StatusItem::~StatusItem()
{
    m_trayIcon->hide();
    delete m_menu;
}

QIcon StatusItem::icon()
{
    return QIcon(QStringLiteral(":/icons/StatusItemIcon.svg"));
}

QString StatusItem::versionLine()
{
    const QString version = QCoreApplication::applicationVersion();
    // With no application version set, this reads "Version Unknown Version".
    return QStringLiteral("Version ") + (version.isEmpty() ? QStringLiteral("Unknown Version") : version);
}

void StatusItem::showMenu()
{
    m_menu->popup(QCursor::pos());
}
