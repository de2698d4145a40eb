#include "DesktopDockFixture.h"

#include "native/DockCommandLine.h"

#include <QRect>
#include <QRegularExpression>
#include <QTest>

#include "support/TestRegistry.h"

// Plank running on the test's display, on a private session bus, and the
// native pane's Apply reaching it: its settings and its window as X sees them.
class PlankDockTest : public QObject {
    Q_OBJECT

    using F = DesktopDockFixture;
    DesktopDockFixture m_fixture;
    QProcess m_plank;

    static QString output(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(20000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Plank's visible dock window; empty while there is none.
    static QString dockWindow()
    {
        return output(QStringLiteral("xdotool"), { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                     QStringLiteral("--class"), QStringLiteral("plank") })
            .section(u'\n', 0, 0)
            .trimmed();
    }

    static QRect geometry(const QString &window)
    {
        const QString info = output(QStringLiteral("xwininfo"), { QStringLiteral("-id"), window });
        const auto field = [&](const char *name) {
            const QRegularExpression pattern(QLatin1String(name) + QStringLiteral(":\\s+(-?\\d+)"));
            return pattern.match(info).captured(1).toInt();
        };
        return { field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height") };
    }

    // The space the dock reserves at the screen's edges: none while it hides.
    static QString strut(const QString &window)
    {
        return output(QStringLiteral("xprop"), { QStringLiteral("-id"), window, QStringLiteral("_NET_WM_STRUT") })
            .section(u'=', 1)
            .trimmed();
    }

private slots:
    void initTestCase()
    {
        const QString problem = m_fixture.setUp();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        F::clear();
        F::addEntry(QStringLiteral("a.desktop"), QStringLiteral("Alpha"));
        F::pinInPlank({ QStringLiteral("a.desktop") });
        F::setPlank("hide-mode", QStringLiteral("'none'"));

        // Plank runs on the fixture's session bus, which the tools see as this session's.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), environment.value(QStringLiteral("XDG_DATA_DIRS"))
                + u':' + QString::fromLocal8Bit(m_fixture.originalDataDirs().isEmpty() ? "/usr/share" : m_fixture.originalDataDirs()));
        m_plank.setProcessEnvironment(environment);
        m_plank.start(QStringLiteral("plank"), {});
        QVERIFY(m_plank.waitForStarted(20000));
        QTRY_VERIFY_WITH_TIMEOUT(!dockWindow().isEmpty(), 60000);
    }

    void cleanupTestCase()
    {
        m_plank.terminate();
        m_plank.waitForFinished(20000);
    }

    void applyMovesAndHidesPlank()
    {
        const QString window = dockWindow();
        QTRY_VERIFY_WITH_TIMEOUT(geometry(window).bottom() == 899 && geometry(window).width() > geometry(window).height(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(strut(window).section(u',', 3).toInt() > 0, 30000);
        const int bottomThickness = geometry(window).height();
        // The pane's Apply starts from what the domain holds.
        QCOMPARE(F::run(DockCommandLine::readCommand(QStringLiteral("tilesize"))).output, QStringLiteral("48\n"));

        DockTempSettings settings;
        settings.dockSize = 64;
        settings.dockPosition = QStringLiteral("left");
        settings.autoHideDock = true;
        const ShellResult apply = F::run(DockCommandLine::applyCommand(settings));
        QVERIFY2(apply.exitStatus == 0, qPrintable(apply.output));
        QCOMPARE(F::plank("icon-size"), QStringLiteral("64"));
        QCOMPARE(F::plank("position"), QStringLiteral("'left'"));
        QCOMPARE(F::plank("hide-mode"), QStringLiteral("'auto'"));

        // On the left edge, taller than wide and thicker for the larger icons; hiding, it reserves no space.
        QTRY_VERIFY_WITH_TIMEOUT(geometry(window).x() == 0 && geometry(window).height() > geometry(window).width(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(geometry(window).width() > bottomThickness, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(strut(window), QStringLiteral("0, 0, 0, 0"), 30000);

        // Plank's own change shows at the next read.
        F::setPlank("icon-size", QStringLiteral("56"));
        QCOMPARE(F::run(DockCommandLine::readCommand(QStringLiteral("tilesize"))).output, QStringLiteral("56\n"));
    }
};

VANTREL_TEST(PlankDockTest)
#include "PlankDockTest.moc"
