/*
 * Starts at-spi2-core's bus launcher on a private session bus, asks that bus for the accessibility
 * bus's address, and connects to it under its own connection name. Every query then goes through
 * call() as a blocking D-Bus method call with a ten-second limit. application() polls the
 * registry's root until a program of the given name joins, and the other readers walk and inspect
 * that program's tree. Programs under test must start with programEnvironment() to reach the same
 * buses. If any setup step fails the reader has no bus, isRunning() says so, and every call
 * answers an empty message.
 */
#pragma once

#include "support/PrivateSessionBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// What a screen reader reads of the programs on a desktop: the AT-SPI tree
// on the accessibility bus, as Orca reads it. The session bus and the
// accessibility bus are the reader's own (at-spi2-core's bus launcher on a
// private session bus), so nothing reaches the machine's.
class AtSpiReader {
public:
    // One node of a program's tree: the program's bus name and its path.
    struct Node {
        // The program's bus name.
        QString service;
        // The object path of the node within that program.
        QString path;
    };

    // Each early return leaves m_bus empty, so isRunning() is false and every later query gets an
    // empty reply.
    AtSpiReader()
    {
        if (!m_session.isRunning())
            return;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_session.address());
        // The launcher makes its bus's socket in the runtime folder: one of its own.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        // HOME points at the same temporary folder, so whatever the launcher keeps under HOME also
        // lands there.
        environment.insert(QStringLiteral("HOME"), m_runtime.path());
        m_launcher.setProcessEnvironment(environment);
        m_launcher.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
            { QStringLiteral("--launch-immediately"), QStringLiteral("--a11y=1") });
        if (!m_launcher.waitForStarted())
            return;
        QDBusConnection session = m_session.connect(QStringLiteral("atspi-reader-session"));
        // The launcher may not have claimed org.a11y.Bus yet, so GetAddress is retried until it
        // answers a non-empty address or 30 s pass.
        QString address;
        (void)QTest::qWaitFor(
            [&] {
                const QDBusMessage reply = session.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
                    QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
                if (reply.type() == QDBusMessage::ReplyMessage)
                    address = reply.arguments().value(0).toString();
                return !address.isEmpty();
            },
            30000);
        if (address.isEmpty())
            return;
        // The connection is named so that the destructor can drop it by that name; Qt hands back
        // an existing connection of the same name rather than opening a second one.
        m_bus = QDBusConnection::connectToBus(address, QStringLiteral("atspi-reader"));
    }

    ~AtSpiReader()
    {
        // The named connection is dropped before the launcher is stopped, and the launcher then
        // gets up to five seconds to exit.
        QDBusConnection::disconnectFromBus(QStringLiteral("atspi-reader"));
        m_launcher.terminate();
        m_launcher.waitForFinished(5000);
    }

    // Copying is ruled out because the object owns a running process and a named bus connection.
    AtSpiReader(const AtSpiReader &) = delete;
    AtSpiReader &operator=(const AtSpiReader &) = delete;

    // Running needs both a connection made in the constructor and that connection still being up.
    bool isRunning() const { return m_bus.has_value() && m_bus->isConnected(); }

    // What a program started with these variables reads its buses from.
    QProcessEnvironment programEnvironment() const
    {
        // The environment starts empty, so it holds only these two variables.
        // QT_LINUX_ACCESSIBILITY_ALWAYS_ON has a Qt program put its tree on the accessibility bus
        // whether or not the desktop asks for it.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_session.address());
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        return environment;
    }

    // The root of the program of this name on the bus, once it has joined.
    std::optional<Node> application(const QString &name, int timeoutMs = 30000)
    {
        std::optional<Node> found;
        (void)QTest::qWaitFor(
            [&] {
                // The registry's root has one child for each program that has joined. Every child
                // is asked its name on each try, and when two share a name the last one listed
                // wins.
                for (const Node &candidate : children({ QStringLiteral("org.a11y.atspi.Registry"),
                         QStringLiteral("/org/a11y/atspi/accessible/root") })) {
                    if (this->name(candidate) == name)
                        found = candidate;
                }
                return found.has_value();
            },
            timeoutMs);
        return found;
    }

    QList<Node> children(const Node &node)
    {
        QList<Node> nodes;
        const QDBusMessage reply
            = call(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren"));
        // A failed call or an empty reply reads the same as a node without children.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return nodes;
        // The reply is an array of (bus name, object path) structures, read in the order given.
        const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString service;
            QDBusObjectPath path;
            list.beginStructure();
            list >> service >> path;
            list.endStructure();
            nodes.append({ service, path.path() });
        }
        list.endArray();
        return nodes;
    }

    QString name(const Node &node)
    {
        return property(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("Name")).toString();
    }
    QString description(const Node &node)
    {
        return property(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("Description")).toString();
    }
    // "push button", "check box", "slider", "tool bar", …
    QString role(const Node &node)
    {
        const QDBusMessage reply
            = call(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRoleName"));
        // A failed call has no arguments, so value(0) gives an empty role name.
        return reply.arguments().value(0).toString();
    }
    // The AT-SPI state bits (ATSPI_STATE_*), 64 of them.
    quint64 states(const Node &node)
    {
        const QDBusMessage reply = call(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetState"));
        const QDBusArgument words = reply.arguments().value(0).value<QDBusArgument>();
        QList<uint> bits;
        words >> bits;
        // GetState answers two 32-bit words, low word first, joined here into one value. Any other
        // count, as from a failed call, gives 0, meaning no states.
        return bits.size() == 2 ? (quint64(bits.at(1)) << 32) | bits.at(0) : 0;
    }
    // Bit 25 of that value is read as showing, so a node whose GetState fails counts as not
    // showing.
    bool isShowing(const Node &node) { return states(node) & (quint64(1) << 25); }

    // A slider's value, its range and step, read from the Value interface.
    struct Value {
        double current, minimum, maximum, increment;
    };
    std::optional<Value> value(const Node &node)
    {
        const QString interface = QStringLiteral("org.a11y.atspi.Value");
        const QVariant current = property(node, interface, QStringLiteral("CurrentValue"));
        // A node without CurrentValue gives nullopt. The other three properties are not checked:
        // one that cannot be read comes back as 0.
        if (!current.isValid())
            return std::nullopt;
        return Value { current.toDouble(), property(node, interface, QStringLiteral("MinimumValue")).toDouble(),
            property(node, interface, QStringLiteral("MaximumValue")).toDouble(),
            property(node, interface, QStringLiteral("MinimumIncrement")).toDouble() };
    }

    // The names of the node's actions, in their order.
    QStringList actions(const Node &node)
    {
        QStringList names;
        // A node without the Action interface answers an invalid NActions, which reads as 0 and so
        // gives no names.
        const int count = property(node, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("NActions")).toInt();
        for (int index = 0; index < count; ++index) {
            const QDBusMessage reply
                = call(node, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("GetName"), { index });
            names << reply.arguments().value(0).toString();
        }
        return names;
    }
    bool doAction(const Node &node, int index)
    {
        // The answer's boolean is the result, and a failed call reads as false.
        return call(node, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), { index })
            .arguments()
            .value(0)
            .toBool();
    }

    // Every node under `root` (itself included) that shows on screen, depth first.
    QList<Node> shown(const Node &root, int limit = 5000)
    {
        QList<Node> found;
        QList<Node> pending { root };
        while (!pending.isEmpty() && found.size() < limit) {
            const Node node = pending.takeFirst();
            // The root is kept even when not showing, so a walk from an application node always
            // starts. Below it, a node that isn't showing is dropped together with everything
            // under it.
            if (node.path != root.path && !isShowing(node))
                continue;
            found << node;
            // Children go in front of what is still pending, which gives depth-first order.
            // `limit` caps the nodes found, not the calls made.
            pending = children(node) + pending;
        }
        return found;
    }

private:
    QDBusMessage call(
        const Node &node, const QString &interface, const QString &method, const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
        message.setArguments(arguments);
        // Each call blocks for up to 10 s. Without a bus it returns an empty message, whose
        // arguments are empty, so every reader falls back to its empty result.
        return m_bus ? m_bus->call(message, QDBus::Block, 10000) : QDBusMessage();
    }

    QVariant property(const Node &node, const QString &interface, const QString &name)
    {
        const QDBusMessage reply
            = call(node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), { interface, name });
        // Properties are read through org.freedesktop.DBus.Properties.Get, which wraps the value
        // in a D-Bus variant; a failed call gives an invalid QVariant.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().first().value<QDBusVariant>().variant();
    }

    PrivateSessionBus m_session;
    // The launcher's runtime folder and HOME, removed with the reader.
    QTemporaryDir m_runtime;
    QProcess m_launcher;
    // Empty until the constructor reaches the accessibility bus.
    std::optional<QDBusConnection> m_bus;
};
