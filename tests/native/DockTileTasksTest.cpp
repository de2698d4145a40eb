/*
 * Checks the write-then-verify loops of removeAllDockApps, addDockSpacer and addSmallDockSpacer. A
 * FakeShellRunner answers each read of persistent-apps from a scripted list of outputs. Each round
 * writes or restarts, then reads the list back and stops once the printed text shows the wanted
 * result. The expected command lists record how many rounds ran and what each round ran.
 */
#include "native/DockTileTasks.h"
#include "support/FakeShellRunner.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

const QString readBack = QStringLiteral("defaults read com.apple.dock persistent-apps");
const QString restart = QStringLiteral("killall Dock");
const QString emptyList = QStringLiteral("defaults write com.apple.dock persistent-apps -array;\nkillall Dock");
const QString appendSpacer = QStringLiteral(
    "defaults write com.apple.dock persistent-apps -array-add '{\"tile-type\"=\"spacer-tile\";}';\nkillall Dock");
const QString appendSmallSpacer = QStringLiteral(
    "defaults write com.apple.dock persistent-apps -array-add '{\"tile-type\"=\"small-spacer-tile\";}';\nkillall Dock");

// Printed persistent-apps arrays the read-back returns: empty, one app, one spacer and one small
// spacer.
const QString twoLineEmpty = QStringLiteral("(\n)\n");
const QString oneApp = QStringLiteral("(\n    {\n        \"tile-type\" = \"file-tile\";\n    }\n)\n");
const QString withSpacer = QStringLiteral("(\n    {\n        \"tile-type\" = \"spacer-tile\";\n    }\n)\n");
const QString withSmallSpacer = QStringLiteral("(\n    {\n        \"tile-type\" = \"small-spacer-tile\";\n    }\n)\n");

using Task = void (*)(ShellRunner &);

} // namespace

Q_DECLARE_METATYPE(Task)

class DockTileTasksTest : public QObject {
    Q_OBJECT
private slots:
    // Removal writes an empty list and reads back until a successful read shows an empty array,
    // for at most five rounds. Adding a spacer appends only in the first round, then restarts and
    // reads back until the list holds that exact tile type, also for at most five rounds. A small
    // spacer's type does not match a spacer's, nor the reverse.
    void retryLoop_data()
    {
        QTest::addColumn<Task>("task");
        QTest::addColumn<QList<ShellResult>>("reads");
        QTest::addColumn<QStringList>("expected");
        using R = QList<ShellResult>;
        const auto repeat = [](QStringList steps, int times) {
            QStringList all;
            for (int i = 0; i < times; ++i)
                all += steps;
            return all;
        };

        QTest::newRow("removal done after one write")
            << &removeAllDockApps << R{{twoLineEmpty, 0}} << QStringList{emptyList, readBack};
        QTest::newRow("removal: one-line empty array")
            << &removeAllDockApps << R{{QStringLiteral("()"), 0}} << QStringList{emptyList, readBack};
        QTest::newRow("removal rewrites until empty")
            << &removeAllDockApps << R{{oneApp, 0}, {oneApp, 0}, {twoLineEmpty, 0}}
            << repeat({emptyList, readBack}, 3);
        QTest::newRow("removal gives up after five writes")
            << &removeAllDockApps << R{{oneApp, 0}} << repeat({emptyList, readBack}, 5);
        // A read with status 1 does not count, even though its text is an empty array.
        QTest::newRow("removal: failed read is no success")
            << &removeAllDockApps << R{{QStringLiteral("()"), 1}, {twoLineEmpty, 0}}
            << repeat({emptyList, readBack}, 2);

        QTest::newRow("spacer already in the list")
            << &addDockSpacer << R{{withSpacer, 0}} << QStringList{appendSpacer, readBack};
        QTest::newRow("spacer appended once, then only restarts")
            << &addDockSpacer << R{{oneApp, 0}, {oneApp, 0}, {withSpacer, 0}}
            << QStringList{appendSpacer, readBack, restart, readBack, restart, readBack};
        QTest::newRow("small spacer does not count as a spacer")
            << &addDockSpacer << R{{withSmallSpacer, 0}}
            << QStringList{appendSpacer, readBack} + repeat({restart, readBack}, 4);
        QTest::newRow("small spacer")
            << &addSmallDockSpacer << R{{withSmallSpacer, 0}} << QStringList{appendSmallSpacer, readBack};
        QTest::newRow("spacer does not count as a small spacer")
            << &addSmallDockSpacer << R{{withSpacer, 0}}
            << QStringList{appendSmallSpacer, readBack} + repeat({restart, readBack}, 4);
    }

    void retryLoop()
    {
        QFETCH(Task, task);
        QFETCH(QList<ShellResult>, reads);
        QFETCH(QStringList, expected);
        FakeShellRunner runner;
        int readCount = 0;
        runner.setHandler([&](const QString &command) {
            // Writes and restarts succeed with no output, and only the read-back consumes the
            // script.
            if (command != readBack)
                return ShellResult{QString(), 0};
            // Clamping the index replays the last scripted read for every later round, so a
            // one-entry list gives the same answer each time.
            return reads[std::min<qsizetype>(readCount++, reads.size() - 1)];
        });
        task(runner);
        QCOMPARE(runner.commands(), expected);
    }
};

VANTREL_TEST(DockTileTasksTest)
#include "DockTileTasksTest.moc"
