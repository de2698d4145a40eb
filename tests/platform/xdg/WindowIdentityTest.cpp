/*
 * Checks WindowIdentity::matchIn, which picks from a list of DesktopEntry values the index of the
 * entry a window belongs to, or none. A window is built from five properties in this order:
 * application id, desktop file, instance, class and the programs of its process. The entries come
 * from installed(), a fixed set of ids, Exec lines and StartupWMClass values. Data rows pair a
 * window with the expected id, where an empty string means no match. Further cases check that the
 * closest kind of name wins whatever the entry order, and that a predicate passed to matchIn can
 * pass over an entry.
 */
#include "platform/xdg/WindowIdentity.h"
#include "support/TestRegistry.h"

#include <QTest>

// Registered so that addColumn and QFETCH can carry a WindowIdentity through the data tables.
Q_DECLARE_METATYPE(WindowIdentity)

namespace {

// Sets only the id, the Exec line and an optional StartupWMClass; every other field keeps its
// default.
DesktopEntry entry(const QString &id, const QString &exec, const QString &startupWMClass = {})
{
    DesktopEntry made;
    made.id = id;
    made.exec = exec;
    made.startupWMClass = startupWMClass;
    return made;
}

// Desktop entries as Debian, Flatpak and vendors install them.
QList<DesktopEntry> installed()
{
    // Several Exec lines begin with a wrapper such as env, an absolute launcher path or extra
    // options, and end with field codes such as %U, so a program name is not always the first
    // word.
    return {
        entry(QStringLiteral("org.xfce.mousepad"), QStringLiteral("mousepad %U")),
        entry(QStringLiteral("org.gnome.Terminal"), QStringLiteral("gnome-terminal")),
        entry(QStringLiteral("firefox-esr"), QStringLiteral("/usr/lib/firefox-esr/firefox-esr %u")),
        entry(QStringLiteral("libreoffice-startcenter"), QStringLiteral("libreoffice %U"),
            QStringLiteral("libreoffice-startcenter")),
        entry(QStringLiteral("libreoffice-writer"), QStringLiteral("libreoffice --writer %U"),
            QStringLiteral("libreoffice-writer")),
        entry(QStringLiteral("org.gnome.Calculator"),
            QStringLiteral("/usr/bin/flatpak run --branch=stable --arch=x86_64 --command=gnome-calculator "
                           "org.gnome.Calculator")),
        entry(QStringLiteral("org.kde.kate"),
            QStringLiteral("/usr/bin/flatpak run --branch=stable --arch=x86_64 --command=kate org.kde.kate %U")),
        entry(QStringLiteral("signal-desktop"), QStringLiteral("/opt/Signal/signal-desktop --no-sandbox %U")),
        entry(QStringLiteral("code"), QStringLiteral("env GDK_BACKEND=x11 /usr/share/code/code --unity-launch %F"),
            QStringLiteral("Code")),
        entry(QStringLiteral("xterm"), QStringLiteral("xterm")),
        entry(QStringLiteral("uxterm"), QStringLiteral("uxterm"), QStringLiteral("UXTerm")),
    };
}

} // namespace

// Windows matched to their desktop entries the way desktop docks match them,
// with the properties the real applications set.
class WindowIdentityTest : public QObject {
    Q_OBJECT
private slots:
    void matchesTheEntryDocksWould_data()
    {
        QTest::addColumn<WindowIdentity>("window");
        QTest::addColumn<QString>("id");
        // Takes plain C strings so that each row fits on one line. An empty string gives an empty
        // QString, meaning the window lacks that property.
        const auto window = [](const char *applicationId, const char *desktopFile, const char *instance,
                                const char *windowClass, QStringList programs) {
            return WindowIdentity { QString::fromLatin1(applicationId), QString::fromLatin1(desktopFile),
                QString::fromLatin1(instance), QString::fromLatin1(windowClass), std::move(programs) };
        };
        // There is no application id or desktop file here. The instance equals the last
        // dot-separated part of the entry id, which is the only link to that entry.
        QTest::newRow("mousepad: the id's last part") << window("", "", "mousepad", "Mousepad", { "mousepad" })
                                                      << "org.xfce.mousepad";
        QTest::newRow("gnome-terminal: the GTK application id")
            << window("org.gnome.Terminal", "", "gnome-terminal-server", "Gnome-terminal", { "gnome-terminal-server" })
            << "org.gnome.Terminal";
        // The class differs from the entry id only in case, while the instance names nothing, so
        // the expected match implies the class is compared to ids without regard to case.
        QTest::newRow("firefox-esr: the class against the id")
            << window("", "", "Navigator", "Firefox-esr", { "firefox-esr" }) << "firefox-esr";
        // Both office entries share one Exec program, and the process runs a program named in no
        // Exec line, so only StartupWMClass, equal to the class, tells the two rows apart.
        QTest::newRow("libreoffice: StartupWMClass of the writer")
            << window("", "", "libreoffice", "libreoffice-writer", { "soffice.bin" }) << "libreoffice-writer";
        QTest::newRow("libreoffice: StartupWMClass of the start centre")
            << window("", "", "libreoffice", "libreoffice-startcenter", { "soffice.bin" })
            << "libreoffice-startcenter";
        QTest::newRow("a Flatpak: the GTK application id")
            << window("org.gnome.Calculator", "", "gnome-calculator", "Gnome-calculator", { "gnome-calculator" })
            << "org.gnome.Calculator";
        // The desktop file property carries the .desktop suffix, and the expected id is the same
        // name without it.
        QTest::newRow("a Flatpak: the KDE desktop file")
            << window("", "org.kde.kate.desktop", "kate", "kate", { "kate" }) << "org.kde.kate";
        // Neither the instance nor the class names an entry, so only the process program, equal to
        // an entry id and to the last path part of its Exec program, leads to it.
        QTest::newRow("an Electron app: the program of its process")
            << window("", "", "signal", "Signal", { "signal-desktop" }) << "signal-desktop";
        // The class equals this entry's StartupWMClass, and the instance equals its id, so both
        // paths lead to the same entry.
        QTest::newRow("an Electron app: StartupWMClass") << window("", "", "code", "Code", { "code" }) << "code";
        // The instance names xterm and the class names uxterm, both installed. uxterm is expected,
        // so the class is tried before the instance.
        QTest::newRow("the class before the instance") << window("", "", "xterm", "UXTerm", { "xterm" }) << "uxterm";
        QTest::newRow("no property names an entry") << window("", "", "xmessage", "Xmessage", { "xmessage" }) << "";
        // soffice.bin is neither an entry id nor the program of any Exec line, so nothing is
        // expected to match even though it appears in earlier rows.
        QTest::newRow("a program met by chance in no entry")
            << window("", "", "tool", "Tool", { "soffice.bin" }) << "";
    }

    // Builds the fixed list afresh for each row and maps the returned index back to an id. No
    // match maps to an empty QString, which compares equal to the row's empty expectation.
    void matchesTheEntryDocksWould()
    {
        QFETCH(WindowIdentity, window);
        QFETCH(QString, id);
        const QList<DesktopEntry> entries = installed();
        const std::optional<qsizetype> match = window.matchIn(entries);
        QCOMPARE(match ? entries.at(*match).id : QString(), id);
    }

    // A closer name wins over a looser one, whatever the order of the entries.
    void theMostSpecificMatchWins_data()
    {
        QTest::addColumn<WindowIdentity>("window");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("id");
        // The instance equals one entry's whole id and only the last part of the other's, and the
        // whole id is expected to win.
        QTest::newRow("the whole id before its last part")
            << WindowIdentity::ofClass(QStringLiteral("mousepad"), QStringLiteral("Mousepad"))
            << QStringList { "org.xfce.mousepad", "mousepad" } << "mousepad";
        // The application id equals one id exactly, while the class matches the other only when
        // case is ignored.
        QTest::newRow("the application id before the class")
            << WindowIdentity { QStringLiteral("org.gnome.Terminal"), {}, QStringLiteral("gnome-terminal-server"),
                   QStringLiteral("Gnome-terminal"), {} }
            << QStringList { "gnome-terminal", "org.gnome.Terminal" } << "org.gnome.Terminal";
        // The class matches signal when case is ignored, and the program matches signal-desktop.
        // The class is expected to win.
        QTest::newRow("the class before the program")
            << WindowIdentity { {}, {}, QStringLiteral("signal"), QStringLiteral("Signal"), { "signal-desktop" } }
            << QStringList { "signal-desktop", "signal" } << "signal";
    }

    void theMostSpecificMatchWins()
    {
        QFETCH(WindowIdentity, window);
        QFETCH(QStringList, ids);
        QFETCH(QString, id);
        // Each row runs with the entries in the given order and then reversed, so a match that
        // merely takes the first or last candidate cannot pass both runs.
        for (const bool reversed : { false, true }) {
            QList<DesktopEntry> entries;
            for (const QString &each : ids)
                entries.append(entry(each, QStringLiteral("/usr/bin/") + ids.constFirst()));
            if (reversed)
                std::reverse(entries.begin(), entries.end());
            const std::optional<qsizetype> match = window.matchIn(entries);
            QVERIFY(match);
            QCOMPARE(entries.at(*match).id, id);
        }
    }

    // An entry that is not usable here (not installed) gives way to the next closest.
    void anUnusableEntryIsPassedOver()
    {
        const QList<DesktopEntry> entries = installed();
        const WindowIdentity window = WindowIdentity::ofClass(QStringLiteral("xterm"), QStringLiteral("UXTerm"));
        // The predicate rejects uxterm, which the class would otherwise pick as in the data row
        // above. The next closest name, the instance, is then expected to give xterm.
        const std::optional<qsizetype> match
            = window.matchIn(entries, [](const DesktopEntry &entry) { return entry.id != u"uxterm"; });
        QVERIFY(match);
        QCOMPARE(entries.at(*match).id, QStringLiteral("xterm"));
    }
};

VANTREL_TEST(WindowIdentityTest)
#include "WindowIdentityTest.moc"
