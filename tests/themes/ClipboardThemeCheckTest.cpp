/*
 * Tests how a clipboard check finds a theme ID, prints what it found, downloads the theme and
 * applies it. Each test starts with fresh defaults whose theme service points at a loopback server
 * that answers with a small theme. It puts something on the application clipboard, calls
 * checkClipboardForTheme while output is captured, and then reads back four things: the printed
 * lines, the requests the server saw, the stored settings and what the clipboard holds afterwards.
 */
#include "items/SettingsKeys.h"
#include "platform/system/HostLookup.h"
#include "platform/system/NotificationCenter.h"
#include "platform/time/Scheduler.h"
#include "support/CapturedOutput.h"
#include "support/LoopbackHttpServer.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"
#include "themes/ClipboardThemeCheck.h"
#include "themes/ThemeInstaller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

class ClipboardThemeCheckTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TemporaryDefaults> m_defaults;
    std::unique_ptr<NotificationCenter> m_notifications;
    QtScheduler m_scheduler;
    SystemHostLookup m_hostLookup;
    std::unique_ptr<ThemeInstaller> m_installer;
    std::unique_ptr<LoopbackHttpServer> m_server;

    static QClipboard &clipboard() { return *QGuiApplication::clipboard(); }

private slots:
    // The objects are built in dependency order: the installer is given the defaults, the
    // notification center, the scheduler and the host lookup. The service setting needs the
    // server's port, so it is written only after the server exists.
    void init()
    {
        m_defaults = std::make_unique<TemporaryDefaults>();
        m_notifications = std::make_unique<NotificationCenter>();
        m_installer = std::make_unique<ThemeInstaller>(*m_defaults, *m_notifications, m_scheduler, m_hostLookup);
        m_server = std::make_unique<LoopbackHttpServer>();
        m_server->setReply(200, R"({"themeData": {"iconSize": 64}})");
        m_defaults->setValue(Keys::themeServiceURL.key(), QStringLiteral("http://127.0.0.1:%1").arg(m_server->port()));
    }
    void cleanup()
    {
        // The clipboard belongs to the whole application, so it is cleared first; otherwise its
        // text would reach the next test. Then the objects are destroyed in the reverse order of
        // init, so the installer goes before the defaults and the notification center it was built
        // on.
        clipboard().clear();
        m_server.reset();
        m_installer.reset();
        m_notifications.reset();
        m_defaults.reset();
    }

    void clipboardTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("themeID");

        const QString none;
        // Every occurrence of the prefix is removed, not just the first: the twice-prefixed text
        // below still yields the ID 1234.
        QTest::newRow("theme") << "vantrel_theme_1234"
                               << QStringList{"Clipboard contents: vantrel_theme_1234", "Detected valid theme ID: 1234"}
                               << "1234";
        QTest::newRow("prefix twice") << "vantrel_theme_12vantrel_theme_34"
                                      << QStringList{"Clipboard contents: vantrel_theme_12vantrel_theme_34",
                                                     "Detected valid theme ID: 1234"}
                                      << "1234";
        // An empty ID after the prefix is reported as an invalid format, and nothing is fetched.
        QTest::newRow("prefix alone") << "vantrel_theme_"
                                      << QStringList{"Clipboard contents: vantrel_theme_",
                                                     "Clipboard contains invalid theme format."}
                                      << none;
        // The ID keeps its line break and forms no address: nothing is sent.
        QTest::newRow("line break") << "vantrel_theme_1234\n"
                                    << QStringList{"Clipboard contents: vantrel_theme_1234", "Detected valid theme ID: 1234"}
                                    << none;
        // The prefix must start the text exactly, in lowercase. Any other text is neither printed
        // nor fetched, so the contents of a non-theme clipboard never reach the output.
        QTest::newRow("capital prefix") << "Vantrel_theme_1234" << QStringList() << none;
        QTest::newRow("blank before the prefix") << " vantrel_theme_1234" << QStringList() << none;
        QTest::newRow("other text is never printed") << "correct horse battery staple" << QStringList() << none;
        QTest::newRow("nothing") << "" << QStringList() << none;
    }

    void clipboardTexts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QFETCH(QString, themeID);

        clipboard().setText(text);
        CapturedOutput output;
        checkClipboardForTheme(clipboard(), *m_installer);
        // These lines are printed before the call returns. Anything the download prints arrives
        // later, through the event loop.
        QCOMPARE(output.lines(), lines);

        // With no ID to fetch, the clipboard keeps the text that was set.
        if (themeID.isNull()) {
            QCOMPARE(clipboard().text(), text);
            return;
        }
        // Waits until the download adds a line after the synchronous ones.
        QTRY_VERIFY(output.lines().size() > lines.size());
        QCOMPARE(output.lines().constLast(), QStringLiteral("Theme applied successfully from clipboard ID: ") + themeID);
        QCOMPARE(m_server->requests().size(), 1);
        // Exactly one request per check, with the ID appended unchanged: the ID 1234 gives a query
        // ending in id=1234.
        QCOMPARE(m_server->requests().first().path, "/api/getThemeByID.php?id=" + themeID.toUtf8());
        // The theme's integer iconSize of 64 is stored as the double 64.0.
        QCOMPARE(m_defaults->value(Keys::customDockIconSize.key()), QVariant(64.0));
        // Once a theme from the clipboard is applied, the clipboard is emptied.
        QVERIFY(clipboard().text().isEmpty());
    }

    // The text stays for the next activation when the download fails.
    void failedDownloadKeepsTheText()
    {
        // A 404 with an HTML body. The status is not reported; the body fails to parse as JSON,
        // and that failure is the third line, after the contents line and the detected-ID line.
        m_server->setReply(404, "<html>Not found</html>");
        clipboard().setText(QStringLiteral("vantrel_theme_1234"));
        CapturedOutput output;
        checkClipboardForTheme(clipboard(), *m_installer);
        QTRY_COMPARE(output.lines().size(), 3);
        QVERIFY(output.lines().constLast().startsWith(QStringLiteral("Failed to parse JSON: ")));
        QCOMPARE(clipboard().text(), QStringLiteral("vantrel_theme_1234"));
    }

    // What the user copied while the theme was downloading is theirs to keep.
    void textReplacedMidDownloadStays()
    {
        clipboard().setText(QStringLiteral("vantrel_theme_1234"));
        CapturedOutput output;
        checkClipboardForTheme(clipboard(), *m_installer);
        // The text is replaced before the event loop runs, so the download is still pending at
        // this point.
        clipboard().setText(QStringLiteral("meeting notes"));
        QTRY_VERIFY(output.lines().size() > 2);
        QCOMPARE(output.lines().constLast(), QStringLiteral("Theme applied successfully from clipboard ID: 1234"));
        // The theme is still applied, but the clipboard is emptied only while it still holds the
        // theme text.
        QCOMPARE(clipboard().text(), QStringLiteral("meeting notes"));
    }

    void imageAlonePrintsNothing()
    {
        // The clipboard takes ownership of the mime data passed to setMimeData, so it is not
        // deleted here.
        auto *data = new QMimeData;
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        data->setImageData(image);
        clipboard().setMimeData(data);
        CapturedOutput output;
        checkClipboardForTheme(clipboard(), *m_installer);
        QVERIFY(output.lines().isEmpty());
        // Only text is examined: an image alone is neither printed nor removed.
        QVERIFY(clipboard().mimeData()->hasImage());
    }
};

// Registers the class with TestRegistry under its class name.
VANTREL_TEST(ClipboardThemeCheckTest)
#include "ClipboardThemeCheckTest.moc"
