/*
 * Subscribes to the Update signal of com.canonical.Unity.LauncherEntry from any sender on any path
 * and passes each well-formed update to LauncherEntries. Every sender seen is added to a service
 * watcher; when that bus name unregisters, its entries are forgotten and the watch is dropped.
 */
#include "platform/desktop/LauncherEntryListener.h"

#include "platform/desktop/LauncherEntries.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QVariantMap>

LauncherEntryListener::LauncherEntryListener(const QDBusConnection &bus, LauncherEntries *entries)
    : QObject(entries)
    , m_entries(entries)
    , m_senders(new QDBusServiceWatcher(QString(), bus, QDBusServiceWatcher::WatchForUnregistration, this))
{
    connect(m_senders, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString &sender) {
        // The watch is removed so the watched list does not grow with names that are gone.
        m_senders->removeWatchedService(sender);
        m_entries->forgetSender(sender);
    });
    QDBusConnection connection = bus;
    // The copy is needed because connect is non-const; m_listening stays false when the bus is
    // down or the subscription fails.
    m_listening = connection.isConnected()
        && connection.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                              QStringLiteral("Update"), this, SLOT(takeUpdate(QDBusMessage)));
}

void LauncherEntryListener::takeUpdate(const QDBusMessage &message)
{
    const QList<QVariant> arguments = message.arguments();
    // Only (app URI string, a{sv} properties) is accepted; any other shape is ignored without
    // notice.
    if (arguments.size() != 2 || arguments[0].typeId() != QMetaType::QString
        || arguments[1].userType() != qMetaTypeId<QDBusArgument>())
        return;
    const auto properties = arguments[1].value<QDBusArgument>();
    if (properties.currentSignature() != QLatin1String("a{sv}"))
        return;
    // The check keeps each name in the watcher's list once.
    if (!m_senders->watchedServices().contains(message.service()))
        m_senders->addWatchedService(message.service());
    m_entries->update(arguments[0].toString(), qdbus_cast<QVariantMap>(properties), message.service());
}
