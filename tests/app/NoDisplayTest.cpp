/*
 * Runs the built program as a child process in a temporary home, with its display and session
 * variables removed or pointed at nothing, and checks its exit status, exit code, standard output
 * and standard error against each data row. Rows without a reachable X display expect exit code 1
 * and a one-line complaint whose wording depends on whether a Wayland session is set. The
 * --version and --help rows expect exit code 0, output that starts with the given text, and
 * nothing on standard error.
 */
#include "support/TestRegistry.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program started where there is no X display to open, from a home
// folder of its own.
class NoDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void answersWithoutADisplay_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("session");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("errors");
        const QString needsX11 = QStringLiteral("Vantrel needs an X11 session");
        const QString needsXwayland = QStringLiteral("Vantrel needs Xwayland in a Wayland session");
        const QString wayland = QStringLiteral("wayland");
        // An empty display leaves DISPLAY unset, and an empty session sets no Wayland variables.
        // An empty output or errors value means that stream must be empty; otherwise the stream
        // only has to start with the given text.
        QTest::newRow("no display") << QString() << QString() << QStringList() << 1 << QString() << needsX11;
        // The row relies on nothing serving display :987 on the machine that runs the tests.
        QTest::newRow("a display nobody answers")
            << QStringLiteral(":987") << QString() << QStringList() << 1 << QString() << needsX11;
        QTest::newRow("a link, no display")
            << QString() << QString() << QStringList { QStringLiteral("vantrel://App") } << 1 << QString() << needsX11;
        QTest::newRow("a Wayland session without Xwayland")
            << QString() << wayland << QStringList() << 1 << QString() << needsXwayland;
        QTest::newRow("a Wayland session, an X display nobody answers")
            << QStringLiteral(":987") << wayland << QStringList() << 1 << QString() << needsXwayland;
        // The output must begin with the version compiled in as VANTREL_VERSION, with no display
        // present.
        QTest::newRow("--version") << QString() << QString() << QStringList { QStringLiteral("--version") } << 0
                                   << QStringLiteral("vantrel " VANTREL_VERSION) << QString();
        QTest::newRow("--help") << QString() << QString() << QStringList { QStringLiteral("--help") } << 0
                                << QStringLiteral("Usage: ") << QString();
    }

    // Without a display the program says in one line that it needs an X11
    // session, or Xwayland in a Wayland session, and ends with 1, where Qt
    // would abort it or open a Wayland window that is no dock; --help and
    // --version answer as ever.
    void answersWithoutADisplay()
    {
        QFETCH(QString, display);
        QFETCH(QString, session);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, errors);
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The test machine's own session is cleared first, so only the row decides which display
        // and session the program sees.
        for (const char *name : { "DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE" })
            environment.remove(QString::fromLatin1(name));
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        if (!session.isEmpty()) {
            // A compositor the program is not to reach: it runs through Xwayland.
            environment.insert(QStringLiteral("XDG_SESSION_TYPE"), session);
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-vantrel-none"));
        }
        // Settings and runtime paths resolve inside the temporary folder, which is removed when
        // `home` goes out of scope.
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VANTREL_BINARY), arguments);
        // A run that has not ended within 30 s fails here, before either stream is read.
        QVERIFY(program.waitForFinished(30'000));
        const QString printed = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString complaint = QString::fromLocal8Bit(program.readAllStandardError());
        // NormalExit rules out a crash or an abort, since the exit code alone would not show one.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        if (output.isEmpty())
            QCOMPARE(printed, QString());
        else
            QVERIFY2(printed.startsWith(output), qPrintable(printed));
        if (errors.isEmpty()) {
            QCOMPARE(complaint, QString());
        } else {
            // The complaint must be exactly one line: it starts with the expected text, contains a
            // single newline, and ends with that newline.
            QVERIFY2(complaint.startsWith(errors) && complaint.count(u'\n') == 1 && complaint.endsWith(u'\n'),
                qPrintable(complaint));
        }
    }
};

VANTREL_TEST(NoDisplayTest)
#include "NoDisplayTest.moc"
