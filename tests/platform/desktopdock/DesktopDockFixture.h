#pragma once

#include "platform/system/ShellRunner.h"
#include "support/PrivateSessionBus.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// A desktop dock's settings for the stand-in tools to keep in step with:
// the installed schemas of Plank, Dash to Dock and GNOME Shell compiled into a
// private folder, values in a key file of the temporary home (no bus needed),
// desktop entries in the temporary home's application folder, and a session
// bus of the test's own, on which only what the test starts runs.
class DesktopDockFixture {
public:
    DesktopDockFixture() = default;
    DesktopDockFixture(const DesktopDockFixture &) = delete;
    DesktopDockFixture &operator=(const DesktopDockFixture &) = delete;

    // Puts back what setUp() changed of this process's environment.
    ~DesktopDockFixture()
    {
        qputenv("XDG_DATA_DIRS", m_dataDirs);
        if (m_busAddress)
            qputenv("DBUS_SESSION_BUS_ADDRESS", *m_busAddress);
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("GSETTINGS_BACKEND");
    }

    static constexpr char plankPath[] = "net.launchpad.plank.dock.settings:/net/launchpad/plank/docks/dock1/";
    static constexpr char dashSchema[] = "org.gnome.shell.extensions.dash-to-dock";

    // Empty when it is ready, else why not.
    QString setUp()
    {
        const QString schemas = m_share.path() + QStringLiteral("/glib-2.0/schemas");
        QDir().mkpath(schemas);
        for (const char *name : { "net.launchpad.plank.gschema.xml", "org.gnome.shell.extensions.dash-to-dock.gschema.xml",
                 "org.gnome.shell.gschema.xml" }) {
            const QString installed = QStringLiteral("/usr/share/glib-2.0/schemas/") + QLatin1String(name);
            if (!QFile::copy(installed, schemas + u'/' + QLatin1String(name)))
                return QStringLiteral("not installed: ") + installed;
        }
        if (QProcess::execute(QStringLiteral("glib-compile-schemas"), { schemas }) != 0)
            return QStringLiteral("glib-compile-schemas failed");
        qputenv("XDG_DATA_DIRS", m_share.path().toLocal8Bit());
        qputenv("GSETTINGS_BACKEND", "keyfile");
        if (!m_bus.isRunning())
            return QStringLiteral("no dbus-daemon");
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toLocal8Bit());
        return {};
    }

    static QString config() { return qEnvironmentVariable("XDG_CONFIG_HOME"); }
    static QString launchers() { return config() + QStringLiteral("/plank/dock1/launchers"); }
    static QString applications() { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications"); }

    // Nothing of a dock, the domain or the record of the last take.
    static void clear()
    {
        QDir(config() + QStringLiteral("/glib-2.0")).removeRecursively();
        QDir(config() + QStringLiteral("/plank")).removeRecursively();
        QDir(QDir::homePath() + QStringLiteral("/Library")).removeRecursively();
    }

    static ShellResult run(const QString &command)
    {
        return ShellRunner::createDesktop()->runShellCommand(command, std::chrono::seconds(20));
    }

    static QString gsettings(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("gsettings"), arguments);
        process.waitForFinished(20000);
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
    static QString plank(const char *key) { return gsettings({ QStringLiteral("get"), plankPath, QLatin1String(key) }); }
    static void setPlank(const char *key, const QString &value)
    {
        gsettings({ QStringLiteral("set"), plankPath, QLatin1String(key), value });
    }
    static QString dash(const char *key) { return gsettings({ QStringLiteral("get"), dashSchema, QLatin1String(key) }); }

    static QString entryUrl(const QString &id) { return QStringLiteral("file://") + applications() + u'/' + id; }

    static void addEntry(const QString &id, const QString &name)
    {
        QDir().mkpath(applications());
        QFile file(applications() + u'/' + id);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=true\n");
    }

    // Plank's dock1 pinning the entries `ids`, in order, as Plank keeps them;
    // an id that is a URL ("docklet://clock", a folder's) is an item of its own.
    static void pinInPlank(const QStringList &ids)
    {
        QDir().mkpath(launchers());
        QStringList items;
        for (const QString &id : ids) {
            const bool app = id.endsWith(QStringLiteral(".desktop"));
            const QString item = app ? QString(id).replace(QStringLiteral(".desktop"), QStringLiteral(".dockitem"))
                                     : id.section(u'/', -1) + QStringLiteral(".dockitem");
            QFile file(launchers() + u'/' + item);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[PlankDockItemPreferences]\nLauncher=" + (app ? entryUrl(id) : id).toUtf8() + '\n');
            items << u'\'' + item + u'\'';
        }
        setPlank("dock-items", u'[' + items.join(QStringLiteral(", ")) + u']');
    }

    PrivateSessionBus &bus() { return m_bus; }

    // The data folders this process had before setUp() put the schemas first.
    const QByteArray &originalDataDirs() const { return m_dataDirs; }

private:
    QByteArray m_dataDirs = qgetenv("XDG_DATA_DIRS");
    std::optional<QByteArray> m_busAddress = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")
        ? std::optional(qgetenv("DBUS_SESSION_BUS_ADDRESS")) : std::nullopt;
    QTemporaryDir m_share;
    PrivateSessionBus m_bus;
};
