/*
 * Sends play/pause, next and previous to MPRIS players on a D-Bus connection. send lists the
 * registered bus names, keeps those under the MPRIS prefix and asks belongsTo whether each belongs
 * to the wanted application; the first that does gets a method call without waiting for a reply.
 */
#include "platform/desktop/MprisPlayers.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

namespace {

const QString playerPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");

// A player that does not answer within this is taken for none.
constexpr int propertyTimeout = 500;

QString methodOf(MediaPlayers::Command command)
{
    switch (command) {
    case MediaPlayers::Command::PlayPause: return QStringLiteral("PlayPause");
    case MediaPlayers::Command::Next: return QStringLiteral("Next");
    case MediaPlayers::Command::Previous: return QStringLiteral("Previous");
    }
    // Reached only for a value outside the enumerators, giving an empty method name.
    return {};
}

} // namespace

MprisPlayers::MprisPlayers(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

bool MprisPlayers::send(Command command, const QStringList &names)
{
    // Without a connection or a bus-daemon interface there is no list of names to search.
    if (!m_bus.isConnected() || !m_bus.interface())
        return false;
    const QDBusReply<QStringList> services = m_bus.interface()->registeredServiceNames();
    if (!services.isValid())
        return false;
    // The search follows the daemon's order, and only the first matching player gets the command.
    for (const QString &service : services.value()) {
        if (!service.startsWith(playerPrefix) || !belongsTo(service, names))
            continue;
        QDBusMessage call = QDBusMessage::createMethodCall(service, objectPath,
                                                           QStringLiteral("org.mpris.MediaPlayer2.Player"),
                                                           methodOf(command));
        // A player that is not running is not started by bus activation just to take a command.
        call.setAutoStartService(false);
        // True means the message was queued, not that the player acted on it.
        return m_bus.send(call);
    }
    return false;
}

bool MprisPlayers::belongsTo(const QString &service, const QStringList &names) const
{
    const auto isOneOf = [&](const QString &value) {
        // An empty value never matches, even when `names` holds an empty string.
        return !value.isEmpty() && names.contains(value, Qt::CaseInsensitive);
    };
    // A second instance of a player adds ".instance<pid>" to the name.
    if (isOneOf(service.mid(playerPrefix.size()).section(QLatin1Char('.'), 0, 0))
        || isOneOf(service.mid(playerPrefix.size())))
        return true;
    // Name checks run first because they cost nothing; each property query can block up to 500 ms,
    // so a player not matched by name may cost about a second.
    for (const QString &property : {QStringLiteral("Identity"), QStringLiteral("DesktopEntry")}) {
        QDBusMessage get = QDBusMessage::createMethodCall(service, objectPath,
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.mpris.MediaPlayer2") << property;
        get.setAutoStartService(false);
        const QDBusReply<QDBusVariant> reply = m_bus.call(get, QDBus::Block, propertyTimeout);
        if (reply.isValid() && isOneOf(reply.value().variant().toString()))
            return true;
    }
    return false;
}
